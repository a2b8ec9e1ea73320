// What a player sees of the store's troubles and of a start that cannot happen: the toast
// after a restore on the first screen, exit statuses and the log file, a screenshot that
// cannot be written.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "core/Language.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Every active text on the canvas.
void CollectTexts(const ui::View& view, std::vector<std::string>& out) {
  // An inactive view ends the descent, so texts under a hidden parent are not collected either.
  if (!view.ActiveInHierarchy()) return;
  if (view.GetText() && !view.GetText()->value.empty()) out.push_back(view.GetText()->value);
  for (const auto& child : view.Children()) CollectTexts(*child, out);
}

// Only a text equal to the whole string counts, and repeats are kept: two copies of a toast give
// 2, which fails a check for 1.
int CountText(AppDriver& app, const std::string& text) {
  std::vector<std::string> texts;
  CollectTexts(app.Get().Canvas().Root(), texts);
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

struct ProcessRun {
  // Stays -1 when the program could not be started or did not exit normally, a value no exit
  // status (0 to 255) can equal.
  int status = -1;
  std::string output;
};

// The numbrook binary with HOME (and so every XDG folder) under the test's folder.
ProcessRun RunNumbrook(const std::string& args) {
  const fs::path home = testsupport::TempDir() / "home";
  fs::create_directories(home);
  // The XDG variables are unset because they would win over HOME and move the log away from where
  // LogFile looks. The arguments pass through the shell, so callers quote their paths.
  const std::string command = "env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME HOME='" + home.string() + "' " NUMBROOK_BINARY_DIR
                              "/src/app/numbrook --headless " + args + " 2>&1";
  ProcessRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string LogFile() {
  // Reads under the same home folder that RunNumbrook sets. A file that does not exist gives an
  // empty string, so a search in it finds nothing and the check fails.
  std::ifstream in(testsupport::TempDir() / "home/.local/state/numbrook/numbrook.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(StoreNotice, TheFirstScreenToldOfARestoreOrAFreshStartAfterDamage) {
  struct Case {
    const char* name;
    bool keepBackup;
    const char* toast;
  };
  for (const Case& c : {Case{"restored", true, App::kRestoredToast}, Case{"fresh", false, App::kStartedFreshToast}}) {
    SCOPED_TRACE(c.name);
    const fs::path data = testsupport::TempDir() / c.name;
    {
      // The store lives in its own block so that it is released before its file is overwritten
      // below. BackupNow runs after SetInt, so the backup holds the 345.
      auto store = platform::KeyValueStore::Open(data);
      store->SetInt("LocalData_Diamond", 345);
      store->BackupNow();
    }
    if (!c.keepBackup) fs::remove(data / "store.sqlite.backup");
    // Replaces the whole database with 4096 '#' characters, which is no SQLite header, so only the
    // backup can still supply the value.
    std::ofstream(data / "store.sqlite", std::ios::trunc) << std::string(4096, '#');
    // Singletons outlive one pass of the loop, so they are reset before the next app starts on the
    // damaged folder.
    platform::Singletons::ResetAll();
    AppOptions options;
    options.dataDir = data;
    AppDriver app(options);
    app.Step(2);
    EXPECT_EQ(CountText(app, Language::GetText(c.toast)), 1) << "one toast on the first screen";
    // 345 can only have come from the backup; with the backup removed the key is gone and reads as
    // 0.
    EXPECT_EQ(app.Get().Store().GetInt("LocalData_Diamond"), c.keepBackup ? 345 : 0);
  }
}

TEST(StoreNotice, AFullDiskIsToldOnceAndTheRunGoesOn) {
  AppOptions options;
  AppDriver app(options);
  app.Step(2);
  platform::KeyValueStore& store = app.Get().Store();
  store.SimulateFullDisk(true);
  // Each pass writes a different value ('a', 'b', then 'c', 30000 times) and then runs frames, so
  // there are three chances for a toast and the count must still be 1.
  for (int i = 0; i < 3; ++i) {
    store.SetString("robust_probe", std::string(30000, static_cast<char>('a' + i)));
    app.Step(3);
  }
  EXPECT_EQ(CountText(app, Language::GetText(App::kWritesFailToast)), 1);
  store.SimulateFullDisk(false);
  // The failing state has to clear within one frame of space coming back, without a new write from
  // the test.
  app.Step(1);
  EXPECT_FALSE(store.WritesFailing());
}

TEST(FailedStart, ExitStatusThreeOnlyForAnotherCopyAndEveryFailureInTheLogFile) {
  const fs::path data = testsupport::TempDir() / "data";
  {
    // The holder has to stay open while the second process runs, since it is what makes the folder
    // taken; the block's end lets it go before the later runs.
    auto holder = platform::KeyValueStore::Open(data);
    const ProcessRun second = RunNumbrook("--frames 1 --data-dir '" + data.string() + "'");
    EXPECT_EQ(second.status, 3) << second.output;
    EXPECT_NE(LogFile().find("already running"), std::string::npos) << "the log file has it too";
  }
  // A regular file stands where a parent folder is needed, so the data folder below it cannot be
  // created.
  const fs::path notAFolder = testsupport::TempDir() / "file";
  std::ofstream(notAFolder) << "x";
  const ProcessRun blocked = RunNumbrook("--frames 1 --data-dir '" + (notAFolder / "data").string() + "'");
  EXPECT_EQ(blocked.status, 1) << blocked.output;
  EXPECT_NE(LogFile().find("cannot start"), std::string::npos) << LogFile();
  // The lock file goes first, because a folder cannot be created where a file of that name exists.
  fs::remove(data / "numbrook.lock");
  fs::create_directories(data / "numbrook.lock");  // a lock that cannot be opened is not "already running"
  const ProcessRun noLock = RunNumbrook("--frames 1 --data-dir '" + data.string() + "'");
  EXPECT_EQ(noLock.status, 1) << noLock.output;
}

TEST(FailedStart, AScreenshotThatCannotBeWrittenFailsTheRun) {
  const fs::path data = testsupport::TempDir() / "data";
  const fs::path blocked = testsupport::TempDir() / "file";
  std::ofstream(blocked) << "x";
  std::vector<std::string> targets = {(blocked / "shot.png").string()};
  struct stat st {};
  // /dev/full can be opened but refuses every write with "no space left", so it tests a failure
  // during writing, while the first target already fails on its path. Where the device is absent
  // the case is skipped.
  const bool haveDevFull = ::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode);
  if (haveDevFull) targets.push_back("/dev/full");
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const ProcessRun run = RunNumbrook("--frames 2 --data-dir '" + data.string() + "' --screenshot '" + target + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.find("info screenshot " + target), std::string::npos) << "not logged as written";
    EXPECT_NE(run.output.find("cannot write the PNG"), std::string::npos) << run.output;
  }
  if (haveDevFull) {
    // Looks at the device again, because a writer that deletes or replaces its target after a
    // failure would have removed it.
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is left as it is";
  }
  // The same options with a writable path exit with 0, which ties the earlier failures to the
  // target alone.
  const ProcessRun good = RunNumbrook("--frames 2 --data-dir '" + data.string() + "' --screenshot '" + (testsupport::TempDir() / "ok.png").string() + "'");
  EXPECT_EQ(good.status, 0) << good.output;
}
