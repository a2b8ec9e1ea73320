// The real app opened on one progression page, driven as a player would: taps on the
// rows and dialogs, the back key, the fake clock for new days, screenshots to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GM.h"
#include "core/Language.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace pagestest {

inline AppOptions PageOptions(const std::string& scene, const std::filesystem::path& dataDir = {}) {
  AppOptions options;
  options.scene = scene;
  options.dataDir = dataDir;
  return options;
}

// Where screenshots go: NUMBROOK_SHOTS when set (to keep them), else the test's folder.
inline std::filesystem::path ShotDir() {
  const char* keep = std::getenv("NUMBROOK_SHOTS");
  std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : testsupport::TempDir();
  std::filesystem::create_directories(dir);
  return dir;
}

class PagesDriver {
 public:
  explicit PagesDriver(const std::string& scene) : m_app(std::make_unique<AppDriver>(PageOptions(scene))) {
    Language::GetInstance().SetId(Language::kEnglish);
    m_app->Step(2);
  }

  AppDriver& App() { return *m_app; }
  ui::View& Page(const std::string& name) {
    ui::View* page = m_app->Get().Canvas().FindNamed(name);
    EXPECT_NE(page, nullptr) << name;
    return *page;
  }
  // Hides and shows the page again, as the menu does between two visits; its rows settle.
  void Revisit(const std::string& name) {
    Page(name).SetActive(false);
    Page(name).SetActive(true);
    m_app->StepSeconds(0.6);
  }
  // Taps the centre of a view (a path below `root`).
  void TapIn(ui::View& root, const std::string& path) {
    ui::View* view = root.Find(path);
    ASSERT_NE(view, nullptr) << path;
    m_app->Tap(view->Position());
  }
  ui::View* TopDialog() { return DialogManager::Instance() ? DialogManager::Instance()->Top() : nullptr; }
  size_t Dialogs() { return DialogManager::Instance() ? DialogManager::Instance()->Count() : 0; }
  std::string Text(ui::View& root, const std::string& path) {
    ui::View* view = root.Find(path);
    return view && view->GetText() ? view->GetText()->value : "(none)";
  }
  // Whether any visible text on screen reads `value` (toasts live on the modal layer).
  bool Shows(const std::string& value) { return Finds(m_app->Get().Canvas().Root(), value); }
  int Diamonds() { return GM::GetInstance().diamond; }
  void Shot(const std::string& name) { SaveShot(*m_app, name); }
  static void SaveShot(AppDriver& app, const std::string& name) {
    ASSERT_TRUE(app.Screenshot(ShotDir() / (name + ".png"))) << name;
  }

 private:
  static bool Finds(const ui::View& view, const std::string& value) {
    if (!view.ActiveSelf()) return false;
    if (view.GetText() && view.GetText()->value == value) return true;
    for (const auto& child : view.Children()) {
      if (Finds(*child, value)) return true;
    }
    return false;
  }

  std::unique_ptr<AppDriver> m_app;
};

}  // namespace pagestest
