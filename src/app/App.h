// The application: start-up, one frame at a time (Tick) and the loop around it (Run).
// Tick is separate from Run so that another host (a test driver, a phone's activity)
// can drive the same frames.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "core/JsonLinesAnalyticsSink.h"
#include "core/Main.h"
#include "platform/ui/PointerEvent.h"
#include "platform/Paths.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/ViewRenderer.h"
#include "platform/render/WalkOnlyRenderer.h"
#include "platform/ui/Geometry.h"

namespace platform {
class KeyValueStore;
class SdlAudio;
}
namespace render {
class FontManifest;
class Window;
}
namespace ui {
class Canvas;
}

class App {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr long kTrimEveryFrames = 600;  // ten seconds at 60 frames a second
  // The toasts about the store: progress restored from a backup, a fresh start after
  // damage, progress that cannot be saved for now.
  static constexpr const char* kRestoredToast = "TXT_NO_83001";
  static constexpr const char* kStartedFreshToast = "TXT_NO_83002";
  static constexpr const char* kWritesFailToast = "TXT_NO_83003";

  explicit App(AppOptions options);
  ~App();

  // Everything before the first frame. Throws on a fault that stops the start.
  void Start();
  // One frame: input, the game's frame steps, views and tweens, drawing. Every store
  // write of the frame lands in one transaction.
  void Tick(double deltaSeconds);
  // Runs frames until the player quits or the frame count is reached; the exit status.
  int Run();
  void RequestQuit() { m_quit = true; }
  bool QuitRequested() const { return m_quit; }

  // The pointer and the back key in design units; a press from a mouse unless told.
  void PointerDown(ui::Vec2 design, ui::PointerSource source = ui::PointerSource::Mouse);
  void PointerMove(ui::Vec2 design);
  void PointerUp(ui::Vec2 design);
  // A mouse resting over a point (no button held).
  void PointerHover(ui::Vec2 design);
  void BackKey();
  void KeyDown(ui::Key key);
  // The current frame as a PNG; a headless frame that was not rasterised is drawn first.
  bool Screenshot(const std::filesystem::path& file);
  // Whether the last frame was rasterised (a window's always is; see FrameIsLookedAt).
  bool LastFrameHasPixels() const { return m_pixelsCurrent; }
  // The window or offscreen canvas (pixels, the renderer of its frames).
  render::Window& GetWindow() { return *m_window; }
  // The sprites and texts of the last frame that was walked without pixels.
  size_t LastWalkedDraws() const { return m_walkOnly.Draws(); }
  // Frames rasterised so far (a frame that looks like the one before is not).
  long DrawnFrames() const { return m_drawnFrames; }
  // Nothing moves, nothing is held and the last frames looked alike: the loop may sleep
  // until input comes or a timer is due.
  bool AtRest() const;
  // How long a loop at rest may sleep: until the next timer, at most a second.
  double RestSeconds() const;

  const platform::Paths& Paths() const { return m_paths; }
  platform::KeyValueStore& Store() { return *m_store; }
  ui::Canvas& Canvas() { return *m_canvas; }
  long FrameCount() const { return m_frame; }
  // What the renderer keeps of textures and masks, in bytes (the soak reports it).
  size_t RenderCacheBytes() const;

 private:
  void ConnectSounds();
  void TellPlayerAboutTheStore();
  // Notes how long a start-up step took; the list is logged with the first frame.
  void MarkStartup(const char* step);
  void PumpWindowEvents();
  void InstallTextMeasure();
  // Feeds the script's inputs that are due; returns the screenshots to take after drawing.
  std::vector<std::filesystem::path> PlayScript();
  bool FrameIsLookedAt(const std::vector<std::filesystem::path>& screenshots) const;
  void Draw(bool pixels);
  void DrawPixels();
  // The mouse's hovered and held-down buttons, for their looks.
  render::PointerLook Look() const;
  void WriteScheduledScreenshot();
  ui::Vec2 ToPixels(ui::Vec2 design) const;

  AppOptions m_options;
  platform::Paths m_paths;
  std::unique_ptr<platform::KeyValueStore> m_store;
  std::unique_ptr<JsonLinesAnalyticsSink> m_analytics;
  std::unique_ptr<render::FontManifest> m_fonts;
  std::unique_ptr<render::Window> m_window;
  std::unique_ptr<platform::SdlAudio> m_audio;
  std::unique_ptr<ui::Canvas> m_canvas;
  render::WalkOnlyRenderer m_walkOnly;
  render::FrameSignature m_signature;
  uint64_t m_drawnSignature = 0;
  int m_unchangedFrames = 0;
  long m_drawnFrames = 0;
  bool m_pixelsCurrent = false;
  std::optional<InputScript> m_script;
  Main m_main;
  long m_frame = 0;
  std::chrono::steady_clock::time_point m_startedAt;
  std::chrono::steady_clock::time_point m_lastStartupMark;
  std::string m_startupSteps;
  double m_time = 0;
  bool m_quit = false;
  bool m_toldWritesFail = false;
  bool m_screenshotFailed = false;
};
