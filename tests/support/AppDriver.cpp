// The app driver over App's own frame and input calls.
#include "support/AppDriver.h"

#include <cmath>
#include <stdexcept>

#include "monetisation/ADSimulator.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/ui/Canvas.h"
#include "shell/DialogManager.h"
#include "platform/ui/View.h"
#include "support/TestSupport.h"

// Wraps an App so a test can play it by hand, one fixed-length frame at a time. Input calls go
// straight to the app and are followed by at least one Tick, so when a call returns the app has
// already run a frame with that input. Views are looked up by path from the canvas root on each
// call, and their positions feed the same taps as raw points.
AppDriver::AppDriver(AppOptions options) {
  options.headless = true;
  if (!options.seed) options.seed = testsupport::kSeed;
  if (options.dataDir.empty()) options.dataDir = testsupport::TempDir() / "data";
  if (options.assetsDir.empty()) options.assetsDir = NUMBROOK_SOURCE_ASSETS_FOR_TESTS;
  m_dataDir = options.dataDir;
  m_app = std::make_unique<App>(options);
  m_app->Start();
}

AppDriver::~AppDriver() = default;

void AppDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) m_app->Tick(App::kFrameSeconds);
}

// Rounds up to whole frames. The 1e-9 absorbs division noise: a quotient of 30.0000000001 gives 30
// frames, while 30.2 gives 31.
void AppDriver::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / App::kFrameSeconds - 1e-9))); }

void AppDriver::Tap(ui::Vec2 design) {
  m_app->PointerDown(design);
  Step(2);
  m_app->PointerUp(design);
  Step(1);
}

void AppDriver::Drag(ui::Vec2 from, ui::Vec2 to, double seconds, ui::PointerSource source) {
  m_app->PointerDown(from, source);
  Step(1);
  // At least one step, so a zero-second drag still reaches `to` and the fraction below never
  // divides by zero.
  const int steps = std::max(1, static_cast<int>(seconds / App::kFrameSeconds));
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    m_app->PointerMove(from + (to - from) * f);
    Step(1);
  }
  m_app->PointerUp(to);
  Step(1);
}

void AppDriver::TapView(std::string_view path) { Tap(CentreOf(path)); }

void AppDriver::Hover(ui::Vec2 design) {
  m_app->PointerHover(design);
  Step(1);
}

void AppDriver::Press(ui::Vec2 design) {
  m_app->PointerDown(design);
  Step(1);
}

void AppDriver::Release(ui::Vec2 design) {
  m_app->PointerUp(design);
  Step(1);
}

void AppDriver::Back() {
  m_app->BackKey();
  Step(1);
}

void AppDriver::PressKey(ui::Key key) {
  m_app->KeyDown(key);
  Step(1);
}

void AppDriver::UntilVideoLoaded() {
  // Gives up silently after 300 frames, so a test that needs the video must check for it.
  for (int i = 0; i < 300 && !sdk::DesktopSdks::Get().ads.IsLoaded(sdk::AdKind::RewardedVideo); ++i) Step(1);
}

bool AppDriver::WatchAdToTheEnd() {
  DialogManager* dialogs = DialogManager::Instance();
  ui::View* top = dialogs ? dialogs->Top() : nullptr;
  ADSimulator* simulator = top ? top->GetComponent<ADSimulator>() : nullptr;
  if (!simulator) return false;
  // Half-second ticks, capped at kCountFrom + 1 seconds so a stuck countdown cannot hang the test.
  for (int i = 0; i < 2 * ADSimulator::kCountFrom + 2 && simulator->Count() > 0; ++i) m_app->Tick(0.5);
  simulator->OnClickSkip();
  Step(1);
  return true;
}

ui::View* AppDriver::Find(std::string_view path) { return m_app->Canvas().Root().Find(path); }

ui::Vec2 AppDriver::CentreOf(std::string_view path) {
  ui::View* view = Find(path);
  // Throwing keeps a mistyped path from turning into a tap at some arbitrary point.
  if (!view) throw std::runtime_error("no view at " + std::string(path));
  return view->Position();
}

std::string AppDriver::TextOf(std::string_view path) {
  ui::View* view = Find(path);
  // A missing view and an empty text look the same to the caller.
  return view && view->GetText() ? view->GetText()->value : std::string();
}
