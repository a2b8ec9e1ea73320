// The component lifecycle in frame order, and finding components by type.
#include <algorithm>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Component.h"

namespace {

using uitest::CanvasTest;
using uitest::Journal;

// Writes each lifecycle callback into a shared journal as "name.Callback", so a test can compare
// the exact order of calls across components. The tests build views under the canvas root, run
// frames or change state, then take the journal, which also empties it. Some callbacks come at
// once from the call that causes them and others wait for a frame, so where a test takes the
// journal is part of what it checks.
class Recorder : public ui::Component {
 public:
  Recorder(Journal& journal, std::string name) : m_journal(&journal), m_name(std::move(name)) {}
  // Runs after the Update line is logged, so whatever it causes appears later in the journal. May
  // stay empty; Update tests for that, since calling an empty std::function throws.
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate(ui::Seconds) override { Log("FixedUpdate"); }
  void Update(ui::Seconds) override {
    Log("Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Log(paused ? "Paused" : "Resumed"); }
  void OnApplicationQuit() override { Log("Quit"); }

 private:
  void Log(const std::string& what) { m_journal->Add(m_name + "." + what); }
  // Not owned. The journal must outlive the recorder, because OnDisable and OnDestroy still write
  // to it during teardown.
  Journal* m_journal;
  std::string m_name;
};

// A base and a derived type, to show that a lookup for the base also finds the derived component,
// but not the reverse.
class Marker : public ui::Component {};
class SpecialMarker : public Marker {};

class UiComponent : public CanvasTest {
 protected:
  // Leaves the journal empty, so the next expectation covers only what happened since this call.
  std::vector<std::string> Take() { return std::exchange(journal.lines, {}); }
};

TEST_F(UiComponent, LifecycleRunsInTheDocumentedOrder) {
  ui::View& view = Root().AddChild("view");
  view.AddComponent<Recorder>(journal, "r");
  // No frame has run yet: Awake and OnEnable come from within AddComponent, while Start waits for
  // the first frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

  Frames(1);  // 1/60 s: no fixed step yet
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update"}));
  Frames(1);  // 1/30 s: the first fixed step, before the update
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.FixedUpdate", "r.Update"}));

  view.SetActive(false);
  Frames(3);
  view.SetActive(true);
  // The three inactive frames add no update of either kind, and switching the view back on does
  // not repeat Awake.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));

  view.Destroy();
  EXPECT_TRUE(Take().empty());
  Frames(1);  // still no Update once destroyed; torn down at the end of the frame
  const std::vector<std::string> last = Take();
  // Keeps end() - 2 below within the vector. Lines before the last two are allowed, as a fixed
  // step may still run in that frame; only Update is ruled out.
  ASSERT_GE(last.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(last.end() - 2, last.end()),
            (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(std::count(last.begin(), last.end(), "r.Update"), 0);
}

TEST_F(UiComponent, StartWaitsUntilTheComponentIsActiveAndEnabled) {
  ui::View& hidden = Root().AddChild("hidden");
  hidden.SetActive(false);
  Recorder& recorder = hidden.AddComponent<Recorder>(journal, "r");
  Frames(2);
  // Awake does not wait for the view to be active; OnEnable and Start do.
  EXPECT_EQ(Take(), std::vector<std::string>{"r.Awake"});

  hidden.SetActive(true);
  // No frame runs between the two calls, so the component is enabled and disabled again before
  // Start could come.
  recorder.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.OnDisable"}));

  recorder.SetEnabled(true);
  Frames(1);  // the fifth frame: it holds a fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update"}));
  EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST_F(UiComponent, AComponentMadeDuringAnUpdateStartsInTheNextFrame) {
  ui::View& view = Root().AddChild("view");
  Recorder& maker = view.AddComponent<Recorder>(journal, "maker");
  bool made = false;
  maker.onUpdate = [&] {
    // The exchange returns false the first time and true afterwards, so one child is made however
    // many updates run.
    if (std::exchange(made, true)) return;
    view.AddChild("late").AddComponent<Recorder>(journal, "late");
  };
  Frames(1);
  // The new component wakes inside the maker's Update, yet gets neither Start nor Update in that
  // frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"maker.Awake", "maker.OnEnable", "maker.Start", "maker.Update",
                                              "late.Awake", "late.OnEnable"}));
  Frames(1);
  // The frame goes phase by phase, not component by component: Start first, then the fixed step
  // for both, then Update for both.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "maker.FixedUpdate", "late.FixedUpdate", "maker.Update",
                                              "late.Update"}));
}

TEST_F(UiComponent, DestroyingATreeTearsDownParentsBeforeChildren) {
  ui::View& dialog = Root().AddChild("dialog");
  dialog.AddComponent<Recorder>(journal, "dialog");
  dialog.AddChild("button").AddComponent<Recorder>(journal, "button");
  Frames(1);
  // Drops the lines from setup and the first frame, so the check below sees teardown alone.
  Take();
  dialog.Destroy();
  Frames(1);
  // The dialog finishes both of its callbacks before the button gets its first; the disables are
  // not gathered into a pass of their own.
  EXPECT_EQ(Take(), (std::vector<std::string>{"dialog.OnDisable", "dialog.OnDestroy", "button.OnDisable",
                                              "button.OnDestroy"}));
}

TEST_F(UiComponent, AViewFreedByItsOwnerStillTearsDown) {
  std::unique_ptr<ui::View> pooled = Root().AddChild("pooled").Detach();
  pooled->AddComponent<Recorder>(journal, "p");
  // The test owns the detached view, so reset destroys it on the spot and the teardown lines are
  // there before another frame.
  pooled.reset();
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
  Frames(1);  // the lifecycle forgot it
  EXPECT_EQ(canvas.GetLifecycle().ComponentCount(), 0u);
}

TEST_F(UiComponent, AppPauseAndQuitReachActiveComponents) {
  Root().AddChild("menu").AddComponent<Recorder>(journal, "menu");
  ui::View& hidden = Root().AddChild("hidden");
  hidden.AddComponent<Recorder>(journal, "hidden");
  hidden.SetActive(false);
  Take();
  canvas.ApplicationPaused(true);
  canvas.ApplicationPaused(false);
  canvas.ApplicationQuitting();
  EXPECT_EQ(Take(), (std::vector<std::string>{"menu.Paused", "menu.Resumed", "menu.Quit"}));
}

TEST_F(UiComponent, LookupByTypeOnAViewItsChildrenAndParents) {
  ui::View& page = Root().AddChild("page");
  ui::View& row = page.AddChild("row");
  ui::View& cell = row.AddChild("cell");
  ui::View& hiddenCell = row.AddChild("hidden");
  Marker& pageMarker = page.AddComponent<Marker>();
  SpecialMarker& cellMarker = cell.AddComponent<SpecialMarker>();
  SpecialMarker& hiddenMarker = hiddenCell.AddComponent<SpecialMarker>();
  hiddenCell.SetActive(false);

  EXPECT_EQ(page.GetComponent<Marker>(), &pageMarker);
  EXPECT_EQ(page.GetComponent<SpecialMarker>(), nullptr);
  EXPECT_EQ(row.GetComponentInChildren<SpecialMarker>(), &cellMarker);
  EXPECT_EQ(row.GetComponentsInChildren<Marker>(), std::vector<Marker*>{&cellMarker});
  // Passing true takes in inactive views. The result follows the order in which the children were
  // added.
  EXPECT_EQ(row.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&cellMarker, &hiddenMarker}));
  // The search upwards starts at the view itself, so the cell finds its own marker before the
  // page's; the row has none and goes on to the page.
  EXPECT_EQ(cell.GetComponentInParent<Marker>(), &cellMarker);
  EXPECT_EQ(row.GetComponentInParent<Marker>(), &pageMarker);
  EXPECT_EQ(cellMarker.GetComponent<SpecialMarker>(), &cellMarker);
  EXPECT_EQ(&cellMarker.Owner(), &cell);
}

}  // namespace
