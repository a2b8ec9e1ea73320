// Pointer routing: hit tests, drag versus click, buttons, toggles and the polled state.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

using ui::PointerEvent;
using ui::PointerKind;
using ui::Vec2;
using uitest::CanvasTest;
using uitest::Journal;

// Feeds presses, moves, releases and keys into a canvas and checks which views hear of them, in
// what order, and what polling reports a frame later. Handlers append short lines such as
// "strip.down" to the fixture's journal, so comparing its lines checks both content and order.
// Input is fed first and Frames then advances the canvas; reading polled state before that shows
// the previous frame. Boxes are centred on their position, with y pointing up.
class UiInput : public CanvasTest {
 protected:
  // Logs every pointer event a view receives.
  void Listen(ui::View& view) {
    // Each handler keeps its own copy of the name, so the log lines stay the same whatever later
    // happens to the view.
    const std::string name = view.Name();
    view.OnPointerDown([this, name](const PointerEvent&) { journal.Add(name + ".down"); });
    view.OnBeginDrag([this, name](const PointerEvent&) { journal.Add(name + ".begin"); });
    view.OnDrag([this, name](const PointerEvent&) { journal.Add(name + ".drag"); });
    view.OnEndDrag([this, name](const PointerEvent&) { journal.Add(name + ".end"); });
    view.OnPointerUp([this, name](const PointerEvent&) { journal.Add(name + ".up"); });
  }
  // Returns the button so that a test can change it afterwards, for example to switch off
  // interactable.
  ui::Button& ClickLogged(ui::View& view) {
    ui::Button& button = view.AddButton();
    button.AddListener([this, name = view.Name()] { journal.Add(name + ".click"); });
    return button;
  }
};

// At (0, 0) both boxes match: below spans x -100 to 100 and above spans -50 to 150. At -60 above
// is out of reach and child, spanning -75 to -25, wins. At (-90, 90) below alone is left.
TEST_F(UiInput, HitTestsTakeTheTopmostActiveViewThatTakesThePointer) {
  ui::View& below = Box(Root(), "below", {0, 0}, {200, 200});
  ui::View& above = Box(Root(), "above", {50, 0}, {200, 200});
  ui::View& child = Box(below, "child", {-50, 0}, {50, 50});
  ui::View& label = Root().AddChild("label");
  label.AddText().value = "over everything";
  // The label covers the whole canvas and is the last sibling, so it would win every hit below if
  // texts took the pointer.
  label.SetSize({720, 1280});

  EXPECT_EQ(ui::Input::HitTest(Root(), {0, 0}), &above);          // later sibling on top; texts let it through
  EXPECT_EQ(ui::Input::HitTest(Root(), {-60, 0}), &child);        // a child is above its parent
  EXPECT_EQ(ui::Input::HitTest(Root(), {-90, 90}), &below);
  above.SetActive(false);
  EXPECT_EQ(ui::Input::HitTest(Root(), {0, 0}), &below);
  // This switches off the view itself but not its subtree: child can still be hit, unlike after
  // SetActive(false).
  below.SetTakesPointer(false);
  EXPECT_EQ(ui::Input::HitTest(Root(), {0, 0}), nullptr);
  EXPECT_EQ(ui::Input::HitTest(Root(), {-60, 0}), &child);
  below.SetActive(false);  // an inactive parent hides its subtree
  EXPECT_EQ(ui::Input::HitTest(Root(), {-60, 0}), nullptr);
  below.SetActive(true);
  child.Destroy();
  EXPECT_EQ(ui::Input::HitTest(Root(), {-60, 0}), nullptr);
}

TEST_F(UiInput, ClicksBubbleToTheNearestHandlerAndAreBlockedByViewsInFront) {
  ui::View& button = Box(Root(), "button", {0, 0}, {200, 80});
  ClickLogged(button);
  ui::View& icon = Box(button, "icon", {-60, 0}, {40, 40});
  // The icon has no handler of its own, so the click has to climb to its parent to be logged.
  Tap(icon.Position());
  EXPECT_EQ(journal.lines, std::vector<std::string>{"button.click"});

  // The backdrop has no handler either, but it is a sibling of the button. Bubbling goes up
  // through parents and not to views behind, so the second tap logs nothing.
  Box(Root(), "backdrop", {0, 0}, {720, 1280});  // a dialog's dimming layer
  Tap({0, 0});
  EXPECT_EQ(journal.lines.size(), 1u);
}

TEST_F(UiInput, ADragCancelsTheClickAPressThatStaysPutClicks) {
  ui::View& strip = Box(Root(), "strip", {0, 0}, {720, 400});
  Listen(strip);
  ui::View& card = Box(strip, "card", {0, 0}, {200, 200});
  ClickLogged(card);

  // Down and up bubble from the card to the strip, which listens for them, while the click goes to
  // the card's button. The up comes before the click.
  Press({0, 0});
  MoveTo({6, 0});  // under the threshold of 10 design units
  Release({6, 0});
  Frames(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"strip.down", "strip.up", "card.click"}));
  journal.lines.clear();

  Press({0, 0});
  Frames(1);
  // The move to 30 passes the threshold, giving begin and the first drag; the move to 60 gives the
  // second. Both fall in one frame and are not merged. The release then sends up before end, and
  // no click.
  MoveTo({30, 0});
  MoveTo({60, 0});
  Frames(1);
  Release({60, 0});
  Frames(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"strip.down", "strip.begin", "strip.drag", "strip.drag",
                                                      "strip.up", "strip.end"}));
}

TEST_F(UiInput, EventsCarryDesignAndScreenPositions) {
  Pointer().Mapping().SetWindowSize({1440, 1280});  // wide window: the canvas is centred, 1:1
  ui::View& pad = Box(Root(), "pad", {100, 100}, {300, 300});
  std::vector<PointerEvent> events;
  pad.OnPointerDown([&](const PointerEvent& e) { events.push_back(e); });
  pad.OnDrag([&](const PointerEvent& e) { events.push_back(e); });
  // The canvas is 720 wide in a 1440 window, so the left bar takes 360. Screen (820, 540) becomes
  // x = 820 - 360 - 360 = 100 and y = 640 - 540 = 100.
  Pointer().PointerDown({820, 540});
  Pointer().PointerMove({840, 520});
  Frames(1);
  // Stops the test here on a wrong count, because the lines below index both events.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].position, (Vec2{100, 100}));
  EXPECT_EQ(events[0].screenPosition, (Vec2{820, 540}));
  EXPECT_EQ(events[0].target, &pad);
  EXPECT_EQ(events[1].position, (Vec2{120, 120}));
  EXPECT_EQ(events[1].pressPosition, (Vec2{100, 100}));
  EXPECT_EQ(events[1].delta, (Vec2{20, 20}));
  EXPECT_TRUE(events[1].dragging);
  EXPECT_EQ(pad.WorldToLocal(events[1].position), (Vec2{20, 20}));
}

TEST_F(UiInput, ReleasingElsewhereSendsTheReleaseButNoClick) {
  ui::View& button = Box(Root(), "button", {0, 0}, {100, 100});
  ClickLogged(button);
  Listen(button);
  Press({0, 0});
  // The release lands 300 units away with no move before it. The pressed view still gets its up,
  // and the jump alone does not start a drag.
  Release({0, 300});
  Frames(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"button.down", "button.up"}));
}

TEST_F(UiInput, ANonInteractableButtonTakesTheClickAndDoesNothing) {
  ui::View& below = Box(Root(), "below", {0, 0}, {300, 300});
  ClickLogged(below);
  ui::View& button = Box(Root(), "button", {0, 0}, {100, 100});
  ui::Button& disabled = ClickLogged(button);
  disabled.interactable = false;
  // The disabled button lies in front and still takes the hit, so neither it nor the box below
  // logs a click.
  Tap({0, 0});
  EXPECT_TRUE(journal.lines.empty());
  disabled.interactable = true;
  Tap({0, 0});
  EXPECT_EQ(journal.lines, std::vector<std::string>{"button.click"});
}

TEST_F(UiInput, TogglesInAGroupKeepOneOn) {
  ui::View& list = Root().AddChild("languages");
  ui::ToggleGroup& group = list.AddToggleGroup();
  std::vector<ui::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    ui::View& row = Box(list, "toggle" + std::to_string(i), {0, 100.0f * static_cast<float>(i)}, {200, 80});
    ui::Toggle& toggle = row.AddToggle();
    toggle.SetGroup(&group);
    toggle.AddListener([this, i](bool on) { journal.Add(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(&toggle);
  }
  toggles[0]->SetIsOn(true);
  // Row 1 is centred at y = 100 and 80 high, so this tap hits it. The group turns the old toggle
  // off before it reports the new one on.
  Tap({0, 100});
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
  EXPECT_EQ(group.FirstOn(), toggles[1]);

  journal.lines.clear();
  Tap({0, 100});  // the last one on stays on
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(toggles[1]->IsOn());
  group.allowSwitchOff = true;
  Tap({0, 100});
  EXPECT_EQ(journal.lines, std::vector<std::string>{"1 off"});
  EXPECT_EQ(group.FirstOn(), nullptr);
}

TEST_F(UiInput, PolledStateOfOnePointerAndTheBackKey) {
  Press({10, 20});
  Frames(1);
  EXPECT_TRUE(Pointer().Pressed());
  EXPECT_TRUE(Pointer().Held());
  EXPECT_FALSE(Pointer().Released());
  EXPECT_EQ(Pointer().Position(), (Vec2{10, 20}));

  // A press while one is held is ignored: Pressed stays false and the position follows the first
  // pointer.
  Press({200, 200});  // a second finger: multi-touch is off
  MoveTo({40, 20});
  Frames(1);
  EXPECT_FALSE(Pointer().Pressed());
  EXPECT_TRUE(Pointer().Held());
  EXPECT_TRUE(Pointer().Dragging());
  EXPECT_EQ(Pointer().Position(), (Vec2{40, 20}));

  Release({40, 20});
  Frames(1);
  EXPECT_TRUE(Pointer().Released());
  EXPECT_FALSE(Pointer().Held());
  // Released lasts for one frame, so a frame without input clears it.
  Frames(1);
  EXPECT_FALSE(Pointer().Released());

  Release({0, 0});  // no release without a press
  Pointer().BackKey();
  Frames(1);
  EXPECT_FALSE(Pointer().Released());
  EXPECT_TRUE(Pointer().BackReleased());
  Frames(1);
  EXPECT_FALSE(Pointer().BackReleased());

  Press({0, 0});  // a tap within one frame
  // Both edges must survive when press and release arrive between two frames, or quick taps would
  // be missed by code that polls. Held reports the state at the end, hence false.
  Release({0, 0});
  Frames(1);
  EXPECT_TRUE(Pointer().Pressed());
  EXPECT_TRUE(Pointer().Released());
  EXPECT_FALSE(Pointer().Held());
}

TEST_F(UiInput, ACancelledPressLetsGoWithoutAClick) {
  ui::View& button = Box(Root(), "button", {0, 0}, {100, 100});
  ClickLogged(button);
  Listen(button);
  Press({0, 0});
  Frames(1);
  EXPECT_TRUE(button.GetButton()->IsPressed());
  // The pointer is still over the button, so a plain release would have clicked. Cancelling sends
  // the up and clears the pressed state without that click.
  Pointer().PointerCancel();
  Frames(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"button.down", "button.up"}));
  EXPECT_TRUE(Pointer().Released());
  EXPECT_FALSE(button.GetButton()->IsPressed());
}

TEST_F(UiInput, LetterboxedWindowsMapToDesignUnits) {
  ui::ScreenMapping mapping;
  // Screen origin is the top left with y down; design origin is the centre with y up. At scale 0.5
  // screen (0, 0) maps to (-360, 640).
  mapping.SetWindowSize({360, 640});  // half size
  EXPECT_EQ(mapping.ToDesign({0, 0}), (Vec2{-360, 640}));
  EXPECT_EQ(mapping.ToDesign({180, 320}), (Vec2{0, 0}));
  // The height fits at scale 1, leaving (1000 - 720) / 2 = 140 for each bar. Design x = 360
  // therefore lands at 140 + 720 = 860.
  mapping.SetWindowSize({1000, 1280});  // wider: bars left and right
  EXPECT_EQ(mapping.ToDesign({140, 1280}), (Vec2{-360, -640}));
  EXPECT_EQ(mapping.ToScreen({360, 640}), (Vec2{860, 0}));
}

}  // namespace

TEST_F(UiInput, KeysLastOneFrameAndAreTakenOnce) {
  Pointer().KeyDown(ui::Key::Right);
  Pointer().KeyDown(ui::Key::Digit2);
  EXPECT_FALSE(Pointer().KeyPressed(ui::Key::Right)) << "fed keys wait for the frame";
  Frames(1);
  EXPECT_TRUE(Pointer().KeyPressed(ui::Key::Right));
  EXPECT_EQ(Pointer().Keys(), (std::vector<ui::Key>{ui::Key::Right, ui::Key::Digit2}));
  // Taking a key also hides it from KeyPressed for the rest of the frame, so two readers cannot
  // both act on it.
  EXPECT_TRUE(Pointer().ConsumeKey(ui::Key::Digit2));
  EXPECT_FALSE(Pointer().ConsumeKey(ui::Key::Digit2)) << "a key is taken once";
  EXPECT_FALSE(Pointer().KeyPressed(ui::Key::Digit2));
  Frames(1);
  EXPECT_TRUE(Pointer().Keys().empty());
  EXPECT_EQ(ui::DigitOf(ui::Key::Digit7), 7);
  EXPECT_EQ(ui::DigitOf(ui::Key::Enter), -1);
  EXPECT_EQ(ui::KeyFromName("backtab"), ui::Key::BackTab);
  EXPECT_EQ(ui::KeyFromName("F1"), std::nullopt);
}
