// The event hub, the named events, the first-use singletons and the per-frame manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/EventCenter.h"
#include "core/GlobalEventHandle.h"
#include "core/MonoMgr.h"
#include "core/SingleBase.h"
#include "platform/Log.h"
#include "platform/Singletons.h"

namespace {

// A listener object with two member functions, writing what it hears into one log.
struct Listener {
  std::string name;
  // Not owned. Listeners share one log, so the order of calls across objects can be checked, and
  // the log has to outlive them.
  std::vector<std::string>* heard;
  void A(bool up) { heard->push_back(name + ".A(" + (up ? "true" : "false") + ")"); }
  void B(bool up) { heard->push_back(name + ".B(" + (up ? "true" : "false") + ")"); }
};

// A plain function cannot capture a log, so FreeListener reaches it through this pointer. It must
// be set before the event is raised, and it points at a local vector of the test that set it.
std::vector<std::string>* g_heard = nullptr;
void FreeListener(bool) { g_heard->push_back("free"); }

TEST(GlobalEventHandleTest, ListenersAreCalledInOrderAndRemovedFromTheEnd) {
  std::vector<std::string> heard;
  g_heard = &heard;
  Listener x{"x", &heard}, y{"y", &heard};
  // Two callbacks count as the same listener when both object and function match. These four
  // differ in one or the other, which is what the removal cases rely on.
  const Callback<bool> xA(&x, &Listener::A), xB(&x, &Listener::B), yA(&y, &Listener::A), free(&FreeListener);

  struct Step {
    // True subscribes the listener, false removes it.
    bool add;
    const Callback<bool>* listener;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"no listener", {}, {}},
      {"in the order added", {{true, &xA}, {true, &yA}, {true, &free}}, {"x.A(true)", "y.A(true)", "free"}},
      {"added twice, called twice", {{true, &xA}, {true, &xA}}, {"x.A(true)", "x.A(true)"}},
      {"remove takes the last occurrence",
       {{true, &xA}, {true, &xB}, {true, &xA}, {false, &xA}},
       {"x.A(true)", "x.B(true)"}},
      {"same function of another object stays", {{true, &xA}, {true, &yA}, {false, &xA}}, {"y.A(true)"}},
      {"another function of the same object stays", {{true, &xA}, {true, &xB}, {false, &xA}}, {"x.B(true)"}},
      {"removing one never added changes nothing", {{true, &xA}, {false, &yA}, {false, &free}}, {"x.A(true)"}},
      {"a plain function and a member function", {{true, &free}, {true, &xA}}, {"free", "x.A(true)"}},
  };
  for (const Case& c : cases) {
    // The event is static and keeps its listeners, so what one case leaves subscribed would be
    // called in the next.
    GlobalEventHandle::AddExpHandle.Clear();
    for (const Step& step : c.steps) {
      if (step.add) {
        GlobalEventHandle::add_AddExpHandle(*step.listener);
      } else {
        GlobalEventHandle::remove_AddExpHandle(*step.listener);
      }
    }
    heard.clear();
    GlobalEventHandle::EmitAddExpHandle(true);
    // The order tells which copy was removed: from A, B, A the last A must go, leaving A, B.
    // Taking the first one would leave B, A.
    EXPECT_EQ(heard, c.calls) << c.what;
  }
  // Callbacks built again from the same object and function find the ones added earlier.
  GlobalEventHandle::remove_AddExpHandle(Callback<bool>(&x, &Listener::A));
  // The last case leaves the plain function and x.A subscribed, so these two removals must empty
  // the event.
  GlobalEventHandle::remove_AddExpHandle(Callback<bool>(&FreeListener));
  EXPECT_TRUE(GlobalEventHandle::AddExpHandle.Empty());
}

TEST(GlobalEventHandleTest, AListenerThatRemovesItselfHearsTheCurrentRaiseOnly) {
  int calls = 0;
  Callback<> self;
  // self is declared before it is assigned because the lambda has to name it when it unsubscribes.
  // The removal happens while the event is being raised, so the raise must cope with its list
  // changing under it.
  self = Callback<>(&calls, [&] {
    ++calls;
    GlobalEventHandle::remove_DoGoHome(self);
  });
  GlobalEventHandle::add_DoGoHome(self);
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitDoGoHome();
  EXPECT_EQ(calls, 1);
}

// Each emitter raises its own event with its payload, and no other.
TEST(GlobalEventHandleTest, EveryEventCarriesItsPayload) {
  std::vector<std::string> heard;
  auto note = [&](std::string s) { heard.push_back(std::move(s)); };
  // One owner serves for all the callbacks here; that causes no mix-up because each event gets a
  // single listener.
  const void* me = &heard;
  using G = GlobalEventHandle;
  G::add_GetDiamondHandle(Callback<int, bool>(me, [&](int n, bool a) { note("diamond " + std::to_string(n) + (a ? "+" : "")); }));
  G::add_GetDiamondHandle2(Callback<int, bool>(me, [&](int n, bool a) { note("money " + std::to_string(n) + (a ? "+" : "")); }));
  G::add_ConsumeDiamondHandle(Callback<int>(me, [&](int n) { note("spend " + std::to_string(n)); }));
  G::add_AddExpHandle(Callback<bool>(me, [&](bool up) { note(up ? "level up" : "exp"); }));
  G::OnRefreshMaxScoreHandle += Callback<const G::ScoreTexts&>(me, [&](const G::ScoreTexts& t) { note("best " + t[0] + "," + t[1] + "," + t[2]); });
  G::OnRefreshAchiveHandle += Callback<int>(me, [&](int k) { note("achive " + std::to_string(k)); });
  G::OnRefreshTaskHandle += Callback<int>(me, [&](int id) { note("task " + std::to_string(id)); });
  G::DoTransiformSkin += Callback<>(me, [&] { note("skin"); });
  G::add_DoClickBottom(Callback<>(me, [&] { note("bottom"); }));
  G::add_DoGoHome(Callback<>(me, [&] { note("home"); }));
  // The payload is an int although the emitter below is given false, so the text heard ends in 0.
  G::add_OnClickPageButtonHandle(Callback<const std::string&, int>(me, [&](const std::string& n, int v) { note("page " + n + " " + std::to_string(v)); }));
  G::add_DoUseProps(Callback<bool, const G::ViewList&>(me, [&](bool del, const G::ViewList& objs) { note("props " + std::to_string(del) + " " + std::to_string(objs.size())); }));
  G::add_DoRefreshCheckPoint(Callback<int>(me, [&](int lv) { note("checkpoint " + std::to_string(lv)); }));
  G::add_AdsHandle(Callback<const std::string&, bool>(me, [&](const std::string& t, bool end) { note("ads " + t + (end ? " end" : "")); }));

  G::EmitGetDiamondHandle(5, true);
  G::EmitGetDiamondHandle2(2, false);
  G::EmitConsumeDiamondHandle(100);
  G::EmitAddExpHandle(false);
  G::EmitRefreshMaxScoreHandle({"1", "2", "3"});
  G::EmitRefreshAchiveHandle(6);
  G::EmitRefreshTaskHandle(100103);
  // Raised directly on the event, unlike the others, which go through their Emit function.
  G::DoTransiformSkin.Invoke();
  G::EmitDoClickBottom();
  G::EmitDoGoHome();
  G::EmitClickPageButtonHandle("main", false);
  // Twenty-six null entries: the listener reads just the size, so no real views are needed.
  G::EmitDoUseProps(false, G::ViewList(26, nullptr));
  G::EmitDoRefreshCheckPoint(3);
  G::EmitAdsHandle("00:30", true);
  // Fourteen raises give fourteen entries in the same order. An emitter that also raised another
  // event would add an entry and fail the comparison.
  EXPECT_EQ(heard, (std::vector<std::string>{"diamond 5+", "money 2", "spend 100", "exp", "best 1,2,3", "achive 6",
                                             "task 100103", "skin", "bottom", "home", "page main 0", "props 0 26",
                                             "checkpoint 3", "ads 00:30 end"}));
}

TEST(GlobalEventHandleTest, SlotsStartEmptyAfterAReset) {
  int calls = 0;
  GlobalEventHandle::add_DoGoHome(Callback<>(&calls, [&] { ++calls; }));
  platform::Singletons::ResetAll();
  EXPECT_TRUE(GlobalEventHandle::DoGoHome.Empty());
  // Raising the emptied event must be harmless and must not reach the listener added before the
  // reset.
  GlobalEventHandle::EmitDoGoHome();
  EXPECT_EQ(calls, 0);
  // Filled again, it is emptied again by the next reset.
  GlobalEventHandle::add_DoGoHome(Callback<>(&calls, [&] { ++calls; }));
  platform::Singletons::ResetAll();
  EXPECT_TRUE(GlobalEventHandle::DoGoHome.Empty());
}

TEST(EventCenterTest, NamedEventsCallTheirListenersInOrder) {
  EventCenter& center = EventCenter::Getinstate();
  std::vector<std::string> heard;
  const Callback<> stopOne(&heard, [&] { heard.push_back("one"); });
  const Callback<> stopTwo(&heard, [&] { heard.push_back("two"); });

  center.EventTrigger("停止抖动");  // no entry: nothing
  // Triggering an unknown name must look it up without inserting it, or the dictionary would gain
  // an empty entry.
  EXPECT_TRUE(center.eventDic.empty());

  center.AddEventListener("停止抖动", stopOne);
  center.AddEventListener("停止抖动", stopTwo);
  center.AddEventListener("停止抖动", stopOne);
  center.EventTrigger("停止抖动");
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "two", "one"}));

  heard.clear();
  // Removes the later of the two stopOne entries, so one, two, one becomes one, two.
  center.RemoveEventListener("停止抖动", stopOne);
  center.RemoveEventListener("抖动1", stopOne);  // no entry: nothing
  center.EventTrigger("停止抖动");
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));

  // Emptied lists keep their entry.
  center.RemoveEventListener("停止抖动", stopOne);
  center.RemoveEventListener("停止抖动", stopTwo);
  // The count is of names, not listeners: the name is still there with nothing subscribed to it,
  // and Clear is what drops it.
  EXPECT_EQ(center.eventDic.count("停止抖动"), 1u);
  heard.clear();
  center.EventTrigger("停止抖动");
  EXPECT_TRUE(heard.empty());

  center.Clear();
  EXPECT_TRUE(center.eventDic.empty());
}

TEST(EventCenterTest, OneArgumentEventsPassTheirInfo) {
  EventCenter& center = EventCenter::Getinstate();
  std::vector<int> heard;
  center.AddEventListener<int>("道具+2被触发", Callback<int>(&heard, [&](int n) { heard.push_back(n); }));
  center.EventTrigger<int>("道具+2被触发", 7);
  // Without the explicit type the argument type is deduced from 8 as int, so this reaches the same
  // listener as the line above.
  center.EventTrigger("道具+2被触发", 8);
  EXPECT_EQ(heard, (std::vector<int>{7, 8}));

  // A name used with the other kind of listener is a programming error: logged, ignored.
  auto log = platform::LogCapture::Attach();
  int plain = 0;
  // The name already belongs to int listeners, so this one is refused and the trigger without an
  // argument finds nothing to call: plain stays 0.
  center.AddEventListener("道具+2被触发", Callback<>(&plain, [&] { ++plain; }));
  center.EventTrigger("道具+2被触发");
  log->Detach();
  EXPECT_EQ(plain, 0);
  EXPECT_TRUE(log->Contains("道具+2被触发"));
}

// Needs no base class: BaseManager wraps it from outside, whereas Component below gets Instance by
// deriving from SingleBase.
struct Counter {
  int value = 0;
};
struct Component : SingleBase<Component> {
  int value = 0;
};

TEST(SingletonTest, FirstUseCreatesOneInstanceUntilTheReset) {
  Counter& first = BaseManager<Counter>::Getinstate();
  first.value = 5;
  EXPECT_EQ(&BaseManager<Counter>::Getinstate(), &first);
  EXPECT_EQ(&EventCenter::Getinstate(), &EventCenter::Getinstate());
  Component::Instance().value = 3;
  EXPECT_EQ(Component::Instance().value, 3);

  platform::Singletons::ResetAll();
  // Has to come before Getinstate, which would create a new instance. From here on the old
  // reference first is not used; the value is read through a new call.
  EXPECT_FALSE(BaseManager<Counter>::HasInstate());
  EXPECT_EQ(BaseManager<Counter>::Getinstate().value, 0);
  EXPECT_EQ(Component::Instance().value, 0);
}

TEST(MonoMgrTest, UpdateListenersAndRoutinesRunOncePerFrame) {
  // Must run before the first Getinstate in this test, since it checks that a frame update does
  // not create the manager.
  MonoMgr::UpdateIfCreated();  // nothing made yet: stays so
  EXPECT_FALSE(MonoMgr::HasInstate());

  MonoMgr& mono = MonoMgr::Getinstate();
  std::vector<std::string> heard;
  const Callback<> tick(&heard, [&] { heard.push_back("tick"); });
  mono.AddUpdateListener(tick);
  int steps = 0;
  // The routine returns true while it wants another frame. It returns false at step 3 and is then
  // dropped.
  mono.StartCoroutine([&] {
    heard.push_back("step " + std::to_string(++steps));
    return steps < 3;
  });
  EXPECT_EQ(heard, (std::vector<std::string>{"step 1"}));  // the first step runs at once

  MonoMgr::UpdateIfCreated();
  MonoMgr::UpdateIfCreated();
  mono.RemoveUpdateListener(tick);
  MonoMgr::UpdateIfCreated();
  // The start gives step 1. Two updates give tick then step 2, and tick then step 3, so listeners
  // run before routines within a frame. The third update adds nothing, as the listener was removed
  // and the routine has ended.
  EXPECT_EQ(heard, (std::vector<std::string>{"step 1", "tick", "step 2", "tick", "step 3"}));
  EXPECT_EQ(mono.Controller().RunningRoutines(), 0u);
  EXPECT_STREQ(MonoMgr::kControllerName, "MonoController");
}

}  // namespace
