// The store's backups and recovery: an empty or missing store beside a backup, backup
// generations and which one is restored, copies that may not replace a backup, a full
// disk; and the modes of the files and folders around it.
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/PrivateFiles.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using platform::KeyValueStore;
using platform::StoreRecovery;

namespace {

// Damages, empties or removes a store and checks what the next opening makes of it. OpenStore
// works on one folder below the test's own, where backups lie beside the store file: the daily
// copy, older daily copies and one made after a run. Opening picks a backup when the store is
// unusable and reports the choice in OpenReport. The later tests cover a full disk, the modes of
// files and folders, escaped log text and numbers too large for their type.
fs::path DataDir() { return testsupport::TempDir() / "data"; }
fs::path StoreFile() { return DataDir() / KeyValueStore::kFileName; }

std::unique_ptr<KeyValueStore> OpenStore() { return KeyValueStore::Open(DataDir()); }

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  // The wider mask also keeps the set-id and sticky bits, so a stray one would show up in the
  // comparison.
  return st.st_mode & 07777;
}

void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// A store holding `diamonds`, with its daily backup taken at that value.
void StoreWithBackup(int diamonds) {
  auto store = OpenStore();
  // The value must be set before the copy, since a store without progress is not backed up. The
  // store closes when the function returns, which frees the folder for the next opening.
  store->SetInt("LocalData_Diamond", diamonds);
  store->BackupNow();
}

}  // namespace

TEST(StoreRecovery, AnEmptyOrMissingStoreBesideABackupWithProgressIsRestored) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "zero bytes");
    // Each round starts without a folder; otherwise the first round's backup could serve the
    // second.
    fs::remove_all(DataDir());
    StoreWithBackup(321);
    if (missing) {
      fs::remove(StoreFile());
    } else {
      // SQLite takes a zero-byte file for a new, empty database, so without a check of its own
      // this case would pass as a first start.
      fs::resize_file(StoreFile(), 0);
    }
    auto log = platform::LogCapture::Attach();
    auto store = OpenStore();
    log->Detach();
    EXPECT_EQ(store->OpenReport().recovery, StoreRecovery::RestoredFromBackup);
    EXPECT_EQ(store->GetInt("LocalData_Diamond"), 321);
    EXPECT_TRUE(log->Contains(missing ? "was missing; restored from the backup" : "was empty; restored from the backup"));
    // Releases the folder, which the next line opens again.
    store.reset();
    // The restored store is the store from now on: the next start has nothing to do.
    EXPECT_EQ(OpenStore()->OpenReport().recovery, StoreRecovery::None);
  }
}

TEST(StoreRecovery, AFirstStartWithNoBackupIsAFreshStoreWithoutANotice) {
  auto store = OpenStore();
  EXPECT_EQ(store->OpenReport().recovery, StoreRecovery::None);
  EXPECT_FALSE(fs::exists(store->BackupPath())) << "an empty store is not worth a copy";
}

TEST(StoreRecovery, TheNewestReadableBackupIsRestored) {
  struct Case {
    const char* name;
    bool damageRunCopy;
    int want;
  };
  for (const Case& c : {Case{"the end of the last run", false, 2}, Case{"a damaged run copy: the daily one", true, 1}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(DataDir());
    StoreWithBackup(1);
    // Two hours later is still the same day, so opening leaves the daily copy at 1. The copy after
    // the run then holds 2 and is the newer of the two.
    testsupport::Clock().Advance(std::chrono::hours(2));
    {
      auto store = OpenStore();
      store->SetInt("LocalData_Diamond", 2);
      store->BackupAfterRun();
      EXPECT_TRUE(fs::exists(store->RunBackupPath()));
    }
    // With the run copy unreadable, recovery must go on to the daily copy and give 1 instead of
    // failing.
    if (c.damageRunCopy) WriteFile(StoreFile().string() + ".backup.run", "not a database at all");
    // A run of x has no SQLite header, so the file cannot be opened as a database.
    WriteFile(StoreFile(), std::string(8192, 'x'));  // the store itself is damaged
    auto store = OpenStore();
    EXPECT_EQ(store->OpenReport().recovery, StoreRecovery::RestoredFromBackup);
    EXPECT_EQ(store->GetInt("LocalData_Diamond"), c.want);
  }
}

TEST(StoreRecovery, DailyCopiesOfTheLastThreeDaysAreKept) {
  for (int day = 1; day <= 4; ++day) {
    // The first day finds an empty store and copies nothing. The second copies 10, the third 20,
    // the fourth 30, and the opening after the loop 40. With three copies kept, 40, 30 and 20
    // remain and 10 is dropped.
    auto store = OpenStore();  // the first start of the day copies what the day before left
    store->SetInt("LocalData_Diamond", day * 10);
    store.reset();
    testsupport::Clock().Advance(std::chrono::hours(24));
  }
  auto store = OpenStore();
  // Reads a backup by opening a copy of it as a store in a folder of its own, since the main store
  // is still open and holds its folder. Each call overwrites the copy from the one before.
  auto diamondsIn = [](const fs::path& backup) {
    EXPECT_TRUE(fs::exists(backup)) << backup;
    fs::copy_file(backup, testsupport::TempDir() / "peek" / KeyValueStore::kFileName, fs::copy_options::overwrite_existing);
    return KeyValueStore::Open(testsupport::TempDir() / "peek")->GetInt("LocalData_Diamond");
  };
  fs::create_directories(testsupport::TempDir() / "peek");
  EXPECT_EQ(diamondsIn(store->BackupPath()), 40);
  EXPECT_EQ(diamondsIn(store->OlderBackupPath(1)), 30);
  EXPECT_EQ(diamondsIn(store->OlderBackupPath(2)), 20);
  EXPECT_FALSE(fs::exists(store->OlderBackupPath(3))) << "three days are kept";
}

TEST(StoreRecovery, AStoreWithoutProgressNeverReplacesABackup) {
  StoreWithBackup(77);
  auto store = OpenStore();
  // The store is now empty but still valid. Had either call below copied it, the 77 would be lost.
  store->DeleteAll();
  store->BackupNow();
  store->BackupAfterRun();
  EXPECT_FALSE(fs::exists(store->RunBackupPath()));
  store.reset();
  // Removing the store forces a restore, which shows what the daily backup still holds.
  fs::remove(StoreFile());
  EXPECT_EQ(OpenStore()->GetInt("LocalData_Diamond"), 77) << "the backup still holds the progress";
}

TEST(StoreRecovery, AFullDiskKeepsTheValuesTellsOnceAndWritesAgainWhenSpaceReturns) {
  // Declared outside the block so that it outlives the store, whose handler refers to it.
  std::vector<bool> told;
  {
    auto store = OpenStore();
    store->SetInt("LocalData_Diamond", 5);
    // The handler hears changes of state: true when writes start to fail, false when they work
    // again.
    store->SetWriteStateHandler([&](bool failing) { told.push_back(failing); });
    store->SimulateFullDisk(true);
    for (int frame = 0; frame < 5; ++frame) {
      store->BeginBatch();
      // Each frame writes another key, so the failed changes pile up and all of them must be kept
      // until a write succeeds.
      store->SetString("LocalData_Board" + std::to_string(frame), std::string(20000, static_cast<char>('a' + frame)));
      store->EndBatch();
    }
    store->SetString("LocalData_Outside", std::string(20000, 'z'));  // a write outside a frame fails too
    EXPECT_TRUE(store->WritesFailing());
    EXPECT_EQ(told, std::vector<bool>{true}) << "told once, not once per frame";
    EXPECT_EQ(store->GetString("LocalData_Board4"), std::string(20000, 'e')) << "the game reads what it set";
    store->SimulateFullDisk(false);
    // An empty batch normally commits nothing, but here it must retry what the failed frames left
    // behind.
    store->BeginBatch();
    store->EndBatch();  // the next frame writes everything still pending
    EXPECT_FALSE(store->WritesFailing());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
  }
  // Reopening reads from the disk, which shows that the pending values were written and not just
  // held in memory.
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("LocalData_Diamond"), 5);
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(store->GetString("LocalData_Board" + std::to_string(frame)), std::string(20000, static_cast<char>('a' + frame)));
  }
  EXPECT_EQ(store->GetString("LocalData_Outside"), std::string(20000, 'z'));
}

TEST(PrivateFiles, AFolderAtTheStorePathStopsTheStartAndKeepsItsMode) {
  fs::create_directories(StoreFile());
  ::chmod(StoreFile().c_str(), 0755);
  // The path must be recognised as a folder before any mode is set; otherwise the 0755 checked
  // below would have become 0600.
  EXPECT_THROW(OpenStore(), platform::StoreError);
  EXPECT_EQ(ModeOf(StoreFile()), 0755u);
}

TEST(PrivateFiles, OurOwnWiderDataFolderIsTightenedWithALogLine) {
  fs::create_directories(DataDir());
  ::chmod(DataDir().c_str(), 0755);
  auto log = platform::LogCapture::Attach();
  OpenStore();
  log->Detach();
  // A folder that is merely too open is no reason to refuse the start: its mode is corrected and
  // the change is logged.
  EXPECT_EQ(ModeOf(DataDir()), 0700u);
  EXPECT_TRUE(log->Contains("from 0755 to 0700"));
}

TEST(PrivateFiles, FilesAre0600WhateverTheUmaskAndOtherKindsOfPathAreLeftAlone) {
  // With a umask of 0, a new file gets exactly the mode asked for, so 0600 has to be requested. It
  // also lets mkfifo below create its 0644 unreduced.
  const mode_t old = ::umask(0);
  std::string error;
  const fs::path dir = testsupport::TempDir();
  EXPECT_TRUE(platform::EnsurePrivateFile(dir / "new.log", error)) << error;
  EXPECT_EQ(ModeOf(dir / "new.log"), 0600u);
  WriteFile(dir / "wide.log", "x");
  ::chmod((dir / "wide.log").c_str(), 0666);
  EXPECT_TRUE(platform::EnsurePrivateFile(dir / "wide.log", error)) << error;
  EXPECT_EQ(ModeOf(dir / "wide.log"), 0600u) << "our own file is tightened";

  WriteFile(dir / "target", "keep");
  ::chmod((dir / "target").c_str(), 0644);
  fs::create_symlink(dir / "target", dir / "link.log");
  // chmod follows links, so tightening this path would have changed the target's 0644.
  EXPECT_FALSE(platform::EnsurePrivateFile(dir / "link.log", error));
  EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
  EXPECT_EQ(ModeOf(dir / "target"), 0644u) << "a link's target is not ours";
  ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0644), 0);
  // A fifo is refused without opening it to wait for a partner, and its mode stays as it was.
  EXPECT_FALSE(platform::EnsurePrivateFile(dir / "fifo.log", error));
  EXPECT_EQ(ModeOf(dir / "fifo.log"), 0644u);
  fs::create_directory(dir / "folder.log");
  ::chmod((dir / "folder.log").c_str(), 0755);
  EXPECT_FALSE(platform::EnsurePrivateFile(dir / "folder.log", error));
  EXPECT_EQ(ModeOf(dir / "folder.log"), 0755u);
  ::umask(old);
}

TEST(Log, ControlCharactersInALoggedValueAreEscaped) {
  auto log = platform::LogCapture::Attach();
  // The value holds a newline followed by text shaped like a log entry, then a terminal sequence
  // that clears the screen. Written raw, it would read as two entries.
  const std::string forged = "name\n2026-03-14 10:00:00.000 info store writes work again\x1b[2J\t\r\x7f";
  spdlog::warn("stored name {}", forged);
  log->Detach();
  const std::vector<std::string> lines = log->Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The doubled backslashes stand for single ones in the log: a newline comes out as a backslash
  // and an n.
  EXPECT_EQ(lines[0], "stored name name\\n2026-03-14 10:00:00.000 info store writes work again\\x1b[2J\\t\\r\\x7f");
}

TEST(StoreRecovery, HandWrittenNumbersBeyondIntOrFloatStopAtTheirEndsInsteadOfWrapping) {
  fs::create_directories(DataDir());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  // The rows are inserted directly because SetInt and SetFloat cannot carry such values. The value
  // column has no declared type, so integers and reals are stored as given.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO kv VALUES('big', 2147483648), ('small', -3000000000), ('huge', 1e300), ('tiny', -1e300);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto store = OpenStore();
  // 2147483648 is one above the largest int; wrapping would turn it into the smallest.
  EXPECT_EQ(store->GetInt("big"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetInt("small"), std::numeric_limits<int>::min());
  // 1e300 is far above the largest float, about 3.4e38, so the end of its range is infinity.
  EXPECT_EQ(store->GetFloat("huge"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetFloat("tiny"), -std::numeric_limits<float>::infinity());
}
