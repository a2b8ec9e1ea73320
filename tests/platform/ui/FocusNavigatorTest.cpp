// Keyboard focus: the top scope, the candidates, Tab order, arrow moves, presses, and a
// scope that keeps its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Focusable.h"

namespace {

using ui::Key;
using uitest::CanvasTest;

// Drives keyboard focus through a real canvas: a key is put into the input, a frame lets the
// navigator act on it, and the test then reads which view has the focus or which buttons were
// pressed. The navigator sits on a view of its own beside a screen that forms the base scope.
// Tests add further scopes above that screen to see where the focus and the keys go.
class UiFocus : public CanvasTest {
 protected:
  UiFocus() {
    navigator = &Root().AddChild("focus").AddComponent<ui::FocusNavigator>();
    screen = &Root().AddChild("screen");
    screen->SetSize({720, 1280});
    screen->AddComponent<ui::FocusScope>();
  }
  // A button that logs its presses; the grid below is 3 across and 2 down.
  ui::View& Button(ui::View& parent, const std::string& name, ui::Vec2 at) {
    ui::View& view = Box(parent, name, at);
    // The name is captured by copy, because the parameter is a reference that may not live as long
    // as the listener.
    view.AddButton().AddListener([this, name] { pressed.push_back(name); });
    return view;
  }
  void Key_(Key key) {
    canvas.GetInput().KeyDown(key);
    Frames(1);
  }
  std::string Focused() {
    // No focus gives a null view, reported as an empty name.
    ui::View* view = navigator->Focused();
    return view ? view->Name() : "";
  }

  ui::FocusNavigator* navigator = nullptr;
  ui::View* screen = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(UiFocus, TabGoesInTreeOrderAndArrowsToTheNearestInTheirDirection) {
  for (const auto& [name, at] : std::vector<std::pair<std::string, ui::Vec2>>{
           {"a", {-200, 100}}, {"b", {0, 100}}, {"c", {200, 100}}, {"d", {-200, -100}}, {"e", {0, -120}}, {"f", {200, -100}}}) {
    Button(*screen, name, at);
  }
  Frames(1);
  EXPECT_EQ(Focused(), "") << "nothing is shown before a key";
  Key_(Key::Tab);
  EXPECT_EQ(Focused(), "a") << "the first key shows the first button";
  struct Step {
    Key key;
    const char* to;
  };
  // Starts from a. Left from f reaches e although e lies 20 units lower, so a row need not line up
  // exactly. Left from d stays on d, as arrows do not wrap, while Tab goes round from f to a and
  // BackTab from a to f.
  const Step steps[] = {{Key::Tab, "b"},   {Key::Tab, "c"},  {Key::Tab, "d"},   {Key::BackTab, "c"}, {Key::Down, "f"},
                        {Key::Left, "e"},  {Key::Left, "d"}, {Key::Left, "d"},  {Key::Up, "a"},      {Key::Right, "b"},
                        {Key::Down, "e"},  {Key::Tab, "f"},  {Key::Tab, "a"},   {Key::BackTab, "f"}};
  for (const Step& step : steps) {
    Key_(step.key);
    EXPECT_EQ(Focused(), step.to) << "after key " << static_cast<int>(step.key);
  }
  // The last step left the focus on f, so Enter and Space each press it once.
  Key_(Key::Enter);
  Key_(Key::Space);
  EXPECT_EQ(pressed, (std::vector<std::string>{"f", "f"}));
  // The keys it used are taken: nothing after it sees them.
  canvas.GetInput().KeyDown(Key::Tab);
  Frames(1);
  EXPECT_TRUE(canvas.GetInput().Keys().empty());
}

TEST_F(UiFocus, OnlyTheTopScopesActiveButtonsOnTheCanvasTakeTheFocus) {
  Button(*screen, "menu_button", {0, 0});
  Button(*screen, "off_screen", {900, 0});
  ui::View& hidden = Button(*screen, "hidden", {0, 200});
  hidden.SetActive(false);
  ui::View& disabled = Button(*screen, "disabled", {0, -200});
  disabled.GetButton()->interactable = false;
  // Just menu_button counts: the others lie off the canvas at x = 900, are inactive, or are not
  // interactable.
  EXPECT_EQ(ui::FocusNavigator::Candidates(*screen).size(), 1u);

  // A dialog on top: the focus moves into it and stays there.
  ui::View& dialog = Root().AddChild("dialog");
  dialog.SetSize({600, 400});
  dialog.AddComponent<ui::FocusScope>();
  Button(dialog, "ok", {100, 0});
  Button(dialog, "cancel", {-100, 0});
  Frames(1);
  EXPECT_EQ(&ui::FocusNavigator::TopScope(Root()), &dialog);
  Key_(Key::Tab);
  Key_(Key::Tab);
  Key_(Key::Tab);
  // The order is ok, cancel, ok: it follows the tree, where ok was added first, and not the
  // positions, where cancel is further left.
  EXPECT_EQ(Focused(), "ok") << "three tabs go round the dialog's two buttons";
  dialog.Destroy();
  // Destroy takes effect at the end of a frame, so this one has to pass before the screen is the
  // top scope again.
  Frames(1);
  Key_(Key::Tab);
  EXPECT_EQ(Focused(), "menu_button") << "back on the screen once the dialog is gone";

  // A pointer press hides the ring.
  Tap({-300, 500});
  Frames(1);
  EXPECT_EQ(Focused(), "");
}

TEST_F(UiFocus, AFocusableTakesItsOwnKeysAndAScopeCanKeepEveryKey) {
  ui::View& carousel = Box(*screen, "carousel", {0, 200}, {600, 300});
  auto& focusable = carousel.AddComponent<ui::Focusable>();
  focusable.preferred = true;
  std::vector<std::string> seen;
  focusable.onKey = [&seen](Key key) {
    // Returning false hands the key back to the navigator, which is how Down later moves the focus
    // on to play.
    if (key != Key::Left && key != Key::Right) return false;
    seen.push_back(key == Key::Left ? "left" : "right");
    return true;
  };
  focusable.onPress = [&seen] { seen.push_back("press"); };
  Button(*screen, "play", {0, -200});
  Frames(1);
  Key_(Key::Right);
  EXPECT_EQ(Focused(), "carousel") << "the preferred view has the first focus";
  Key_(Key::Left);
  Key_(Key::Enter);
  // The first Right did two things: it showed the focus on the carousel and also reached onKey, so
  // "right" comes first. Enter arrives through onPress.
  EXPECT_EQ(seen, (std::vector<std::string>{"right", "left", "press"}));
  Key_(Key::Down);
  EXPECT_EQ(Focused(), "play");

  // A board that reads the keys itself.
  ui::View& board = Root().AddChild("board");
  board.SetSize({720, 1280});
  board.AddComponent<ui::FocusScope>().navigate = false;
  Button(board, "pause", {0, 0});
  Frames(1);
  // Both keys go in before a single frame, so that the count below can show that neither was
  // taken.
  canvas.GetInput().KeyDown(Key::Tab);
  canvas.GetInput().KeyDown(Key::Enter);
  Frames(1);
  EXPECT_EQ(Focused(), "");
  EXPECT_EQ(canvas.GetInput().Keys().size(), 2u) << "every key left to the board";
  // Enter did not press pause, though it is an active button in the top scope.
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
