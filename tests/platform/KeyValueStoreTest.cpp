// The store: kinds and defaults, write-through and batches, recovery of damaged files,
// refusal of links and second copies, and the files' permissions.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <variant>

#include <gtest/gtest.h>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using platform::KeyValueStore;
using platform::StoreRecovery;

namespace {

// Sets, deletes and reads values in a key-value store, then often reopens its folder to see what
// reached the disk. A test uses either the store that the test support installed or its own,
// opened in DataDir through OpenStore. Changes commit one by one, or together between BeginBatch
// and EndBatch. A folder admits one open store at a time, so a test releases its store before it
// opens the folder again. Damage, links, a killed process and wide permissions are set up around
// that same cycle.
fs::path DataDir() { return testsupport::TempDir() / "data"; }

std::unique_ptr<KeyValueStore> OpenStore() { return KeyValueStore::Open(DataDir()); }

mode_t ModeOf(const fs::path& p) {
  // lstat reports on a link itself instead of following it, and the mask drops the file type so
  // that the result compares directly with 0600 or 0700.
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

TEST(KeyValueStore, EachKindRoundTripsAndAbsentKeysGiveTheirDefault) {
  KeyValueStore& s = testsupport::Store();
  // Reading an absent key returns the default without storing it: HasKey is still false after the
  // three reads.
  EXPECT_EQ(s.GetInt("LocalData_Lv", 1), 1);
  EXPECT_EQ(s.GetFloat("LocalData_OldPosX", 0.5f), 0.5f);
  EXPECT_EQ(s.GetString("LocalData_OldScore", "0,0,0"), "0,0,0");
  EXPECT_FALSE(s.HasKey("LocalData_Lv"));

  s.SetInt("LocalData_Lv", -7);
  // -123.25 has an exact binary form, so it can be compared for equality.
  s.SetFloat("LocalData_OldPosX", -123.25f);
  s.SetString("LocalData_OldScore", "10,0,3");
  // An empty string is a value of its own, not an absent key: the read below gives "" and not its
  // default "x".
  s.SetString("LocalData_OldGame", "");
  EXPECT_EQ(s.GetInt("LocalData_Lv", 1), -7);
  EXPECT_EQ(s.GetFloat("LocalData_OldPosX"), -123.25f);
  EXPECT_EQ(s.GetString("LocalData_OldScore"), "10,0,3");
  EXPECT_TRUE(s.HasKey("LocalData_OldGame"));
  EXPECT_EQ(s.GetString("LocalData_OldGame", "x"), "");
}

TEST(KeyValueStore, AKeyHoldsOneKindAndASetOfAnotherKindReplacesIt) {
  KeyValueStore& s = testsupport::Store();
  s.SetInt("k", 5);
  // A read as another kind does not convert: the stored 5 gives "none" as a string and 2.0 as a
  // float.
  EXPECT_EQ(s.GetString("k", "none"), "none");
  EXPECT_EQ(s.GetFloat("k", 2.0f), 2.0f);
  s.SetString("k", "five");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "five");
}

TEST(KeyValueStore, DeleteKeyAndDeleteAll) {
  KeyValueStore& s = testsupport::Store();
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.DeleteKey("a");
  // Deleting an absent key must pass quietly and leave the other keys alone.
  s.DeleteKey("never-there");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("b"), 2);
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("b"));
}

TEST(KeyValueStore, KeysAndValuesWithQuotesAndSqlRoundTripUnchanged) {
  auto store = OpenStore();
  const std::vector<std::string> texts = {
      "it's", "\"quoted\"", "'); DROP TABLE kv; --", "a' OR '1'='1", "semi;colon", "null\0byte",
      "tab\tnew\nline", "ключ", "键", "%_*?", std::string(5000, 'x')};
  for (size_t i = 0; i < texts.size(); ++i) {
    // Each text serves once as a key and once as its neighbour's value; the modulo gives the last
    // key the first text. The number goes under a key with a suffix, since a SetInt on the same
    // key would replace the string.
    store->SetString(texts[i], texts[(i + 1) % texts.size()]);
    store->SetInt(texts[i] + "#n", static_cast<int>(i));
  }
  // The reset has to come first: in a bare assignment the new store would open while the old one
  // still holds the folder, and be refused.
  store.reset();
  store = OpenStore();
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(store->GetString(texts[i]), texts[(i + 1) % texts.size()]) << texts[i];
    EXPECT_EQ(store->GetInt(texts[i] + "#n", -1), static_cast<int>(i));
  }
}

TEST(KeyValueStore, DataSurvivesReopening) {
  {
    auto store = OpenStore();
    store->SetInt("LocalData_Diamond", 250);
    store->SetFloat("LocalData_OldPosY", 3.5f);
    store->SetString("LocalData_InitTime", "2026-03-14");
    // A delete followed by a set must end with the set: 260 is expected after reopening, neither
    // 250 nor an absent key.
    store->DeleteKey("LocalData_Diamond");
    store->SetInt("LocalData_Diamond", 260);
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("LocalData_Diamond"), 260);
  EXPECT_EQ(store->GetFloat("LocalData_OldPosY"), 3.5f);
  EXPECT_EQ(store->GetString("LocalData_InitTime"), "2026-03-14");
  EXPECT_EQ(store->OpenReport().recovery, StoreRecovery::None);
}

TEST(KeyValueStore, OutsideABatchEachChangeCommitsAndAnUnchangedValueWritesNothing) {
  auto store = OpenStore();
  // Counting from here keeps commits made while opening out of the comparison.
  const uint64_t before = store->CommitCount();
  store->SetInt("a", 1);
  store->SetString("b", "x");
  EXPECT_EQ(store->CommitCount(), before + 2);
  // Setting the same value of the same kind and deleting an absent key both leave the count at
  // before + 2.
  store->SetInt("a", 1);
  store->SetString("b", "x");
  store->DeleteKey("absent");
  EXPECT_EQ(store->CommitCount(), before + 2);
  store->SetFloat("a", 1.0f);  // another kind is a change
  EXPECT_EQ(store->CommitCount(), before + 3);
}

TEST(KeyValueStore, ABatchWritesEachChangedKeyOnceAndReadsSeeItsChangesAtOnce) {
  auto store = OpenStore();
  store->SetString("LocalData_OldGame", "0");
  store->SetInt("gone", 1);
  store->BeginBatch();
  for (int i = 1; i <= 5; ++i) store->SetString("LocalData_OldGame", std::to_string(i));
  // The key is already on disk from before the batch, so delete, set and delete must end as a
  // delete in the file. Were the three steps to cancel out, the old 1 would come back on
  // reopening.
  store->DeleteKey("gone");
  store->SetInt("gone", 2);
  store->DeleteKey("gone");
  // Reads inside the batch already see its pending changes, before EndBatch has written them.
  EXPECT_EQ(store->GetString("LocalData_OldGame"), "5");
  EXPECT_FALSE(store->HasKey("gone"));
  store->EndBatch();
  store->BeginBatch();
  // Order counts within a batch: the clearing removes what came before it, while the later "after"
  // must survive.
  store->DeleteAll();
  store->SetInt("after", 3);
  store->EndBatch();
  store.reset();
  store = OpenStore();
  EXPECT_FALSE(store->HasKey("LocalData_OldGame")) << "the delete-all of the second frame holds";
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetInt("after"), 3);
}

TEST(KeyValueStore, TenThousandSetsInOneBatchLandInOneCommit) {
  auto store = OpenStore();
  const uint64_t before = store->CommitCount();
  store->BeginBatch();
  // The modulo gives each of 2,500 keys four values, of which the last must win: key0 is set at i
  // = 0, 2500, 5000 and 7500, key2499 finally at 9999.
  for (int i = 0; i < 10000; ++i) store->SetInt("key" + std::to_string(i % 2500), i);
  EXPECT_EQ(store->CommitCount(), before);
  store->EndBatch();
  EXPECT_EQ(store->CommitCount(), before + 1);
  store->BeginBatch();
  store->EndBatch();
  EXPECT_EQ(store->CommitCount(), before + 1) << "an empty frame commits nothing";
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetInt("key0"), 7500);
  EXPECT_EQ(store->GetInt("key2499"), 9999);
}

TEST(KeyValueStore, AProcessKilledInTheMiddleOfAFrameReopensWithThePreviousFrameWhole) {
  { OpenStore(); }  // create the folder before forking
  // The store opened above is closed again by now, so neither its lock nor its SQLite connection
  // crosses the fork; the child opens its own.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = OpenStore();
    store->BeginBatch();
    store->SetString("LocalData_OldGame", "1,2,3");
    store->SetInt("LocalData_Diamond", 100);
    store->SetString("LocalData_OldScore", "10,0,0");
    store->EndBatch();
    store->BeginBatch();
    store->SetString("LocalData_OldGame", "4,5,6");
    store->SetInt("LocalData_Diamond", 90);
    // SIGKILL runs no destructors, so nothing can write this second batch on the way out.
    for (int i = 0; i < 500; ++i) store->SetInt("filler" + std::to_string(i), i);
    // One half-written frame, then a hard kill before its commit.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child must have died from a signal; a normal exit would mean that the kill never took
  // place.
  ASSERT_TRUE(WIFSIGNALED(status));
  auto store = OpenStore();
  // An interrupted batch is not damage: the store opens as it is, without a backup.
  EXPECT_EQ(store->OpenReport().recovery, StoreRecovery::None);
  // All three values come from the first batch. A mix such as "1,2,3" with 90 diamonds would mean
  // that half a batch had landed.
  EXPECT_EQ(store->GetString("LocalData_OldGame"), "1,2,3");
  EXPECT_EQ(store->GetInt("LocalData_Diamond"), 100);
  EXPECT_EQ(store->GetString("LocalData_OldScore"), "10,0,0");
  EXPECT_FALSE(store->HasKey("filler0"));
}

TEST(KeyValueStore, AGarbageFileIsMovedAsideAndAFreshStoreOpens) {
  fs::create_directories(DataDir());
  const fs::path file = DataDir() / KeyValueStore::kFileName;
  const std::string garbage = "this is not a database, just the player's bytes\n";
  WriteFile(file, garbage);
  // The capture starts before the store opens because the line is written during opening.
  auto log = platform::LogCapture::Attach();
  auto store = OpenStore();
  log->Detach();

  EXPECT_EQ(store->OpenReport().recovery, StoreRecovery::StartedFresh);
  const fs::path aside = store->OpenReport().movedAsideTo;
  ASSERT_TRUE(fs::exists(aside));
  // The suffix is the test clock's date and time, 2026-03-14 10:00:00. A search instead of an
  // equality leaves room for more text after it.
  EXPECT_NE(aside.filename().string().find("store.sqlite.damaged-20260314-100000"), std::string::npos) << aside;
  std::ifstream in(aside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage) << "never changed, only moved";
  EXPECT_TRUE(log->Contains("moved aside")) << "one log line says what happened";
  store->SetInt("LocalData_Lv", 2);
  EXPECT_EQ(store->GetInt("LocalData_Lv"), 2);
}

TEST(KeyValueStore, ATruncatedStoreIsRestoredFromItsBackup) {
  {
    auto store = OpenStore();
    // Some 80,000 bytes of values make sure that cutting the file in half loses real data.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    store->SetInt("LocalData_Diamond", 321);
    store->BackupNow();
    store->SetInt("LocalData_Diamond", 999);  // after the backup: lost with the damage
  }
  const fs::path file = DataDir() / KeyValueStore::kFileName;
  // The block above has closed the store, so the file is cut while nothing has it open.
  fs::resize_file(file, fs::file_size(file) / 2);
  auto store = OpenStore();
  EXPECT_EQ(store->OpenReport().recovery, StoreRecovery::RestoredFromBackup);
  EXPECT_EQ(store->GetInt("LocalData_Diamond"), 321);
  // 399 % 26 is 9, so the last value consists of the letter j.
  EXPECT_EQ(store->GetString("key399"), std::string(200, static_cast<char>('a' + 399 % 26)));
  EXPECT_TRUE(fs::exists(store->OpenReport().movedAsideTo));
}

TEST(KeyValueStore, TheBackupIsMadeOncePerDay) {
  OpenStore()->SetInt("LocalData_Lv", 2);  // an empty store is never copied: it holds no progress
  // Opening makes the day's copy by itself, so the backup holds the level but not the diamonds set
  // below.
  auto store = OpenStore();
  const fs::path backup = store->BackupPath();
  ASSERT_TRUE(fs::exists(backup)) << "the first start of a day copies the store";
  store->SetInt("LocalData_Diamond", 5);
  // The day already has its copy, so this call must leave it as it is, without the 5 diamonds.
  store->BackupIfDue();
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetInt("LocalData_Diamond"), 5);
  KeyValueStore::Install(nullptr);
  store.reset();
  // The copy is still the one from the first start: the same day asks for no new one.
  fs::remove(DataDir() / KeyValueStore::kFileName);
  // A backup is itself a store file: put in the store's place, it can be opened and read like one.
  fs::copy_file(backup, DataDir() / KeyValueStore::kFileName);
  store = OpenStore();
  EXPECT_FALSE(store->HasKey("LocalData_Diamond"));
  // A new day makes a new copy.
  store->SetInt("LocalData_Diamond", 6);
  // Twenty-four hours move the test clock to the next date, so the copy is due again and takes in
  // the 6 diamonds.
  testsupport::Clock().Advance(std::chrono::hours(24));
  store->BackupIfDue();
  store.reset();
  fs::remove(DataDir() / KeyValueStore::kFileName);
  fs::copy_file(backup, DataDir() / KeyValueStore::kFileName);
  store = OpenStore();
  EXPECT_EQ(store->GetInt("LocalData_Diamond"), 6);
}

TEST(KeyValueStore, ASymbolicLinkAtTheStorePathIsRefusedAndItsTargetIsUntouched) {
  fs::create_directories(DataDir());
  const fs::path target = testsupport::TempDir() / "elsewhere.txt";
  WriteFile(target, "keep me");
  fs::create_symlink(target, DataDir() / KeyValueStore::kFileName);
  try {
    OpenStore();
    FAIL() << "a link must be refused";
  } catch (const platform::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("symbolic link"), std::string::npos) << e.what();
  }
  // Opening the link as a database could have written into its target, so the contents are checked
  // as well as the error.
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  EXPECT_TRUE(fs::is_symlink(DataDir() / KeyValueStore::kFileName));
}

TEST(KeyValueStore, ASecondCopyOnTheSameFolderIsToldTheGameIsRunning) {
  auto first = OpenStore();
  try {
    OpenStore();
    FAIL() << "a second store on one folder must be refused";
  } catch (const platform::AlreadyRunningError& e) {
    EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
  }
  // The folder is free again only once the first store is gone.
  first.reset();
  EXPECT_NO_THROW(OpenStore()) << "the lock goes with the first copy";
}

TEST(KeyValueStore, UnderAnOpenUmaskTheFolderIsPrivateAndTheFilesToo) {
  // With a umask of 0 the system removes no permission bits, so private modes must come from the
  // store itself. The umask belongs to the whole process and has to be put back.
  const mode_t old = ::umask(0);
  {
    OpenStore()->SetInt("LocalData_Lv", 3);
    auto store = OpenStore();  // the second start copies the store that holds progress
    store->SetInt("LocalData_Lv", 4);
    ::umask(old);
    EXPECT_EQ(ModeOf(DataDir()), 0700u);
    // The checks run while the store is open because SQLite normally removes the -wal and -shm
    // files when the last connection closes.
    for (const char* name : {"store.sqlite", "store.sqlite-wal", "store.sqlite-shm", "store.sqlite.backup", "numbrook.lock"}) {
      EXPECT_EQ(ModeOf(DataDir() / name), 0600u) << name;
    }
  }
  ::umask(old);
}

TEST(KeyValueStore, TheFrameBatchRollsIntoTheInstalledStore) {
  // Current must hand out the very store that the test support installed, not a second one.
  KeyValueStore& s = KeyValueStore::Current();
  EXPECT_EQ(&s, &testsupport::Store());
  s.BeginBatch();
  s.SetInt("x", 1);
  EXPECT_TRUE(s.InBatch());
  s.EndBatch();
  EXPECT_FALSE(s.InBatch());
  EXPECT_EQ(s.GetInt("x"), 1);
}
