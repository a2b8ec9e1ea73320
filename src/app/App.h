// The application: start-up, one frame at a time (Tick) and the loop around it (Run).
// Tick is separate from Run so that another host can drive the same frames.
#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "core/JsonLinesAnalyticsSink.h"
#include "core/Main.h"
#include "platform/Paths.h"

namespace platform {
class KeyValueStore;
}

class App {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit App(AppOptions options);
  ~App();

  // Everything before the first frame. Throws on a fault that stops the start.
  void Start();
  // One frame: every write of the frame lands in one store transaction.
  void Tick(double deltaSeconds);
  // Runs frames until the player quits or the frame count is reached; the exit status.
  int Run();

  const platform::Paths& Paths() const { return m_paths; }
  platform::KeyValueStore& Store() { return *m_store; }
  long FrameCount() const { return m_frame; }

 private:
  void ReportWhereDataLives() const;

  AppOptions m_options;
  platform::Paths m_paths;
  std::unique_ptr<platform::KeyValueStore> m_store;
  std::unique_ptr<JsonLinesAnalyticsSink> m_analytics;
  Main m_main;
  long m_frame = 0;
};
