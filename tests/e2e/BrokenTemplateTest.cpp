// Templates: every shipped one reads and builds (the contract), and one that is missing or
// broken when its dialog opens costs one log line and the dialog, never the game.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets to damage.
fs::path CopyOfAssets() {
  const fs::path copy = testsupport::TempDir() / "assets";
  fs::copy(NUMBROOK_SOURCE_ASSETS, copy, fs::copy_options::recursive);
  return copy;
}

AppOptions ShowcaseOn(const fs::path& assets) {
  AppOptions options;
  options.scene = "showcase";
  options.assetsDir = assets;
  return options;
}

}  // namespace

TEST(TemplateContract, EveryShippedTemplateReadsAndBuilds) {
  AppDriver app(ShowcaseOn({}));  // every subsystem's components are registered
  app.Step(1);
  const fs::path prefabs = fs::path(NUMBROOK_SOURCE_ASSETS) / "Prefabs";
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefabs)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string path = (fs::path("Prefabs") / fs::relative(entry.path(), prefabs)).replace_extension().string();
    if (path.rfind("Prefabs/common/style", 0) == 0) continue;  // the style table, not a template
    SCOPED_TRACE(path);
    EXPECT_NO_THROW(ui::Template::Load(path).InstantiateDetached());
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST(BrokenTemplate, ADialogWhoseTemplateIsMissingOrBrokenIsNotOpenedAndTheGameGoesOn) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: the file is removed
  };
  for (const Case& c : {Case{"missing", nullptr}, Case{"not JSON", "{\"name\": \"setting\", oops"},
                        Case{"an unknown component", R"({"name": "setting", "components": [{"type": "NoSuchThing"}]})"},
                        Case{"nested too deep", nullptr}}) {
    SCOPED_TRACE(c.name);
    const fs::path assets = CopyOfAssets();
    const fs::path file = assets / "Prefabs/setting.json";
    if (std::string(c.name) == "nested too deep") {
      std::string deep = "{\"name\": \"setting\", \"children\": [";
      for (int i = 0; i < 5000; ++i) deep += "{\"name\": \"n\", \"children\": [";
      deep += std::string(5001 * 2, ' ');
      std::ofstream(file) << deep;
    } else if (c.text) {
      std::ofstream(file) << c.text;
    } else {
      fs::remove(file);
    }
    ui::Template::ClearCache();
    {
      AppDriver app(ShowcaseOn(assets));
      app.StepSeconds(0.3);  // past the start's own lines (the attribution answer)
      auto log = platform::LogCapture::Attach();
      app.TapView("DialogButtons/Btn_Setting");
      app.Step(5);
      log->Detach();
      EXPECT_EQ(DialogManager::Instance()->Top(), nullptr) << "no dialog opened";
      ASSERT_EQ(log->Lines().size(), 1u) << "one line";
      EXPECT_NE(log->Lines()[0].find("setting"), std::string::npos) << log->Lines()[0];
      app.TapView("DialogButtons/Btn_Language");  // the rest of the game still works
      app.Step(5);
      EXPECT_NE(DialogManager::Instance()->Top(), nullptr);
    }
    ui::Template::ClearCache();
    fs::remove_all(assets);
  }
}

TEST(BrokenTemplate, ASceneTheSplashLoadsBrokenLogsOnceAndTheGameKeepsRunning) {
  const fs::path assets = CopyOfAssets();
  std::ofstream(assets / "Prefabs/MainScene.json", std::ios::trunc) << "{\"name\": \"MainScene\", [";
  ui::Template::ClearCache();
  AppOptions options = ShowcaseOn(assets);
  options.scene = "splash";
  AppDriver app(options);
  auto log = platform::LogCapture::Attach();
  app.StepSeconds(6);  // past the splash, which then builds the menu
  log->Detach();
  size_t lines = 0;
  for (const std::string& line : log->Lines()) lines += line.find("MainScene") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1u) << "one line, not one a frame";
  app.Step(2);  // still running
  ui::Template::ClearCache();
}
