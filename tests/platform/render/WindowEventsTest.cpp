// The window's event edge, headless: a game controller arrives as the keyboard's keys and
// the back key, and mouse buttons other than the left one do nothing.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/FontManifest.h"
#include "platform/render/Window.h"

namespace {

using K = render::HostEvent::Kind;

// Pushes hand-made SDL events onto SDL's queue and checks which host events a headless window
// hands back from polling. The helpers fill in a controller event and send it through the same
// push-and-poll step, so a result holds whatever that poll yields. Every test gets a new window,
// but within one test the stick's earlier position affects what the next axis event gives, so the
// order of those calls matters.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override { window = std::make_unique<render::Window>(render::WindowOptions{true}, fonts); }

  // The host events that one pushed SDL event turns into.
  std::vector<render::HostEvent> After(SDL_Event e) {
    SDL_PushEvent(&e);
    return window->PollEvents();
  }
  std::vector<render::HostEvent> Button(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return After(e);
  }
  std::vector<render::HostEvent> Stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return After(e);
  }

  // Declared before the window, so it is built first and destroyed last: the manifest outlives the
  // window constructed with it.
  render::FontManifest fonts = render::FontManifest::Load();
  std::unique_ptr<render::Window> window;
};

// The key is compared only when kind is K::Key; in the row for Back, Enter just fills the field.
struct ButtonCase {
  Uint8 button;
  K kind;
  ui::Key key;
};

TEST_F(WindowEvents, TheControllersButtonsAreTheArrowsEnterAndBack) {
  const ButtonCase cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, K::Key, ui::Key::Up},
                              {SDL_CONTROLLER_BUTTON_DPAD_DOWN, K::Key, ui::Key::Down},
                              {SDL_CONTROLLER_BUTTON_DPAD_LEFT, K::Key, ui::Key::Left},
                              {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, K::Key, ui::Key::Right},
                              {SDL_CONTROLLER_BUTTON_A, K::Key, ui::Key::Enter},
                              {SDL_CONTROLLER_BUTTON_B, K::Back, ui::Key::Enter}};
  for (const ButtonCase& c : cases) {
    const auto events = Button(c.button);
    ASSERT_EQ(events.size(), 1u) << int(c.button);
    EXPECT_EQ(events[0].kind, c.kind) << int(c.button);
    if (c.kind == K::Key) {
      EXPECT_EQ(events[0].key, c.key) << int(c.button);
    }
  }
  EXPECT_TRUE(Button(SDL_CONTROLLER_BUTTON_X).empty()) << "unmapped buttons do nothing";
}

TEST_F(WindowEvents, TheStickGivesOneArrowPerPushAndAnotherOnlyAfterComingBack) {
  // Enter stands for "not exactly one event". The stick is expected to give arrows, so no event or
  // two events fail the comparison too.
  auto key = [](const std::vector<render::HostEvent>& events) { return events.size() == 1 ? events[0].key : ui::Key::Enter; };
  EXPECT_TRUE(Stick(SDL_CONTROLLER_AXIS_LEFTX, 9000).empty()) << "a small push is the stick's play";
  EXPECT_EQ(key(Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000)), ui::Key::Right);
  EXPECT_TRUE(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32000).empty()) << "held: no repeat";
  // Falling from 32000 to 12000 does not arm the stick again, but 0 does, so the push to -30000
  // below gives a new arrow.
  EXPECT_TRUE(Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000).empty()) << "not yet back in the middle";
  EXPECT_TRUE(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0).empty());
  EXPECT_EQ(key(Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000)), ui::Key::Left);
  // The x axis is still held at -30000 here, so this Up shows that a held axis does not block the
  // other one.
  EXPECT_EQ(key(Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000)), ui::Key::Up) << "the axes are apart; y grows down";
  // Brings y back to the middle first; otherwise the next line would test a jump from one end to
  // the other, not a fresh push.
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(key(Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000)), ui::Key::Down);
  EXPECT_TRUE(Stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000).empty()) << "the other stick is not mapped";
}

TEST_F(WindowEvents, OnlyTheLeftMouseButtonPressesAndTheMouseHoversWithoutOne) {
  for (Uint8 button : {Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE), Uint8(SDL_BUTTON_X1)}) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = button;
    down.button.x = 100;
    down.button.y = 100;
    EXPECT_TRUE(After(down).empty()) << int(button);
    // The release is checked apart from the press, with the same button and position.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    EXPECT_TRUE(After(up).empty()) << int(button);
  }
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 40;
  motion.motion.y = 60;
  const auto events = After(motion);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, K::Hover);
}

}  // namespace
