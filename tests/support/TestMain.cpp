// The test main: resets the process-wide state before and after every test.
#include <stdlib.h>

#include <ctime>
#include <memory>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "platform/Dates.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Singletons.h"
#include "support/TestSupport.h"

namespace testsupport {
namespace {

std::unique_ptr<platform::FakeClock> g_clock;
std::unique_ptr<platform::KeyValueStore> g_store;
std::filesystem::path g_tempDir;

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    platform::Singletons::ResetAll();
    g_clock = std::make_unique<platform::FakeClock>(DefaultNow());
    platform::Clock::Install(g_clock.get());
    platform::Random::SetProcessSeed(kSeed);
    InstallStore(platform::KeyValueStore::OpenInMemory());
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    platform::Singletons::ResetAll();
    platform::KeyValueStore::Install(nullptr);
    g_store.reset();
    platform::Clock::Install(nullptr);
    g_clock.reset();
    if (!g_tempDir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(g_tempDir, ec);
      g_tempDir.clear();
    }
  }
};

}  // namespace

platform::TimePoint DefaultNow() { return platform::MakeLocal({2026, 3, 14, 10, 0, 0}); }

platform::FakeClock& Clock() { return *g_clock; }

platform::KeyValueStore& Store() { return *g_store; }

void InstallStore(std::unique_ptr<platform::KeyValueStore> store) {
  platform::KeyValueStore::Install(store.get());
  g_store = std::move(store);
}

std::filesystem::path TempDir() {
  if (g_tempDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "numbrook-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    g_tempDir = pattern;
  }
  return g_tempDir;
}

}  // namespace testsupport

// The user's folders of this test process (settings, log, data) lie in a folder of its own,
// so that no test reads or writes the real ones, nor another test process's.
std::string g_userFolders;

void UseOwnUserFolders() {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbrook-home-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  g_userFolders = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_userFolders, ec);
  });
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    const std::filesystem::path folder = std::filesystem::path(pattern) / name;
    std::filesystem::create_directories(folder);
    setenv(name, folder.c_str(), 1);
  }
}

int main(int argc, char** argv) {
  // Local dates in tests are those of one fixed zone, whatever the machine's.
  setenv("TZ", "UTC", 1);
  tzset();
  UseOwnUserFolders();
  spdlog::set_level(spdlog::level::warn);
  platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS_FOR_TESTS);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshState);
  return RUN_ALL_TESTS();
}
