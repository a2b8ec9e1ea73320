// Drives the real app headless inside a test: step frames, tap and drag at design
// positions or on views, read texts and the store, take screenshots.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/App.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Key.h"
#include "platform/ui/PointerEvent.h"

namespace ui {
class View;
}

class AppDriver {
 public:
  // Starts the app headless with a fresh data folder under the test's temporary folder
  // (or `options.dataDir` when set, to restart on the same data).
  explicit AppDriver(AppOptions options = {});
  ~AppDriver();

  App& Get() { return *m_app; }
  void Step(int frames = 1);
  void StepSeconds(double seconds);

  void Tap(ui::Vec2 design);
  void Drag(ui::Vec2 from, ui::Vec2 to, double seconds, ui::PointerSource source = ui::PointerSource::Mouse);
  // Taps the centre of the view at `path` (names from the canvas root, "a/b/c").
  void TapView(std::string_view path);
  // A mouse resting over a point with no button held, from the next frame on.
  void Hover(ui::Vec2 design);
  void Press(ui::Vec2 design);
  void Release(ui::Vec2 design);
  void Back();
  // A key pressed before the next frame (the arrows, Enter, Space, Tab, digits).
  void PressKey(ui::Key key);

  // Runs until the simulated rewarded video has loaded (the ad layer's load delay).
  void UntilVideoLoaded();
  // Plays the simulated ad on top (a rewarded video or an interstitial) to its end and
  // claims it, in large frames; false when none is on top.
  bool WatchAdToTheEnd();

  ui::View* Find(std::string_view path);
  ui::Vec2 CentreOf(std::string_view path);
  std::string TextOf(std::string_view path);
  bool Screenshot(const std::filesystem::path& file) { return m_app->Screenshot(file); }
  const std::filesystem::path& DataDir() const { return m_dataDir; }

 private:
  std::filesystem::path m_dataDir;
  std::unique_ptr<App> m_app;
};
