// Helpers for the ad layer's whole-app tests: the dialog on top, the simulator, the
// events written so far and long waits in large frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Constant.h"
#include "core/GM.h"
#include "monetisation/ADSimulator.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "platform/render/Png.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace adse2e {

inline std::string TopDialog() {
  DialogManager* dialogs = DialogManager::Instance();
  ui::View* top = dialogs ? dialogs->Top() : nullptr;
  return top ? top->Name() : "";
}

inline ui::View* InTop(const std::string& path) {
  DialogManager* dialogs = DialogManager::Instance();
  ui::View* top = dialogs ? dialogs->Top() : nullptr;
  return top ? top->Find(path) : nullptr;
}

inline std::string TextInTop(const std::string& path) {
  ui::View* view = InTop(path);
  return view && view->GetText() ? view->GetText()->value : "<none>";
}

inline void TapInTop(AppDriver& app, const std::string& path) {
  ui::View* view = InTop(path);
  ASSERT_NE(view, nullptr) << path << " in " << TopDialog();
  app.Tap(view->Position());
}

// Waits `seconds` in frames of up to half a second (timers fire on the frame they are due).
// Whether the view at `path` is on screen; a page made only when first shown may be missing.
inline bool Shown(AppDriver& app, const std::string& path) {
  ui::View* view = app.Find(path);
  return view && view->ActiveInHierarchy();
}

inline void Wait(AppDriver& app, double seconds) {
  while (seconds > 1e-9) {
    const double step = std::min(0.5, seconds);
    app.Get().Tick(step);
    seconds -= step;
  }
}

// Plays the simulator on top to its end and claims (or skips) it.
inline void WatchToTheEnd(AppDriver& app) {
  ASSERT_EQ(TopDialog(), "ADSimulator");
  Wait(app, ADSimulator::kCountFrom + 0.1);
  app.Step(1);
  TapInTop(app, "btn_skip");
  app.Step(2);
}

// Runs until the rewarded video has loaded (the stand-in takes its load delay).
inline void UntilVideoLoaded(AppDriver& app) {
  for (int i = 0; i < 240 && !sdk::DesktopSdks::Get().ads.IsLoaded(sdk::AdKind::RewardedVideo); ++i) app.Step(1);
  ASSERT_TRUE(sdk::DesktopSdks::Get().ads.IsLoaded(sdk::AdKind::RewardedVideo));
}

// Every line of events.jsonl, parsed; a line that is not one JSON object fails the test.
inline std::vector<nlohmann::json> Events(const AppDriver& app) {
  std::vector<nlohmann::json> events;
  std::ifstream in(app.DataDir() / "events.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(event.is_object()) << line;
    events.push_back(event);
  }
  return events;
}

inline int Count(const std::vector<nlohmann::json>& events, const std::string& name) {
  int n = 0;
  for (const auto& e : events) n += e.value("event", "") == name ? 1 : 0;
  return n;
}

// The same start for a player past Game 1's tutorial, whose mask dims and blocks the
// cash layer's controls while it runs: a first run stores the finished tutorial.
inline AppOptions PastGameOnesGuide(AppOptions options) {
  if (options.dataDir.empty()) options.dataDir = testsupport::TempDir() / "past-guide";
  {
    AppDriver first(options);
    first.Get().Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);
  }
  platform::Singletons::ResetAll();
  return options;
}

// A screenshot kept in $NUMBROOK_SHOTS when set (for looking at), else in the test's folder.
inline std::filesystem::path Shot(AppDriver& app, const std::string& name) {
  const char* keep = std::getenv("NUMBROOK_SHOTS");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep) : testsupport::TempDir() / "shots";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / (name + ".png");
  EXPECT_TRUE(app.Screenshot(file)) << file;
  return file;
}

// A screenshot in the first skin, "NAME-skin2" in the dark one, then the first skin again.
inline void ShotInBothSkins(AppDriver& app, const std::string& name) {
  Shot(app, name);
  GM::GetInstance().SetLocalSkinID(2);
  app.Step(3);
  Shot(app, name + "-skin2");
  GM::GetInstance().SetLocalSkinID(1);
  app.Step(1);
}

}  // namespace adse2e
