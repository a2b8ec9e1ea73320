// The persistent key-value store: ints, floats and texts by key over one SQLite file.
//
// Reads come from an in-memory copy. Outside a batch every change is written and committed
// at once. Inside a batch (the main loop opens one per frame) changes are kept in memory
// and each changed key is written once, in one transaction, when the batch ends: a
// frame's changes land whole or not at all, and a value a frame sets five times is
// written once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/InstanceLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The store cannot be opened at all (a symbolic link at its path, an unwritable folder).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What opening the store had to do to a damaged file; the shell tells the player.
enum class StoreRecovery { None, StartedFresh, RestoredFromBackup };

struct StoreOpenReport {
  StoreRecovery recovery = StoreRecovery::None;
  std::filesystem::path movedAsideTo;  // where the damaged file went, if it was moved
  std::filesystem::path restoredFrom;  // the backup that was restored, if one was
};

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "store.sqlite";
  static constexpr const char* kBackupSuffix = ".backup";
  // Daily copies kept: today's (or the last day played) and the days before it.
  static constexpr int kDailyBackups = 3;

  // Opens or creates the store in `dataDir` (made 0700 when missing). Holds the folder's
  // instance lock for its lifetime: throws AlreadyRunningError when another process has
  // it, StoreError when the store cannot be opened.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<KeyValueStore> OpenInMemory();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // One transaction for everything changed between the two calls (they nest).
  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return m_batchDepth > 0; }

  // Copies the store beside itself when today's copy is not there yet (outside a batch).
  // A backup is only ever replaced by a copy that reads back as a whole store with
  // entries; opening restores the newest readable backup (this run's end, today's,
  // the days before) when the store is damaged, or empty or missing beside a backup.
  void BackupIfDue();
  void BackupNow();
  // The copy made at the end of a clean run.
  void BackupAfterRun();

  const StoreOpenReport& OpenReport() const { return m_report; }
  // Called when writes start failing (a full disk, a read-only folder: true) and when they
  // work again (false). The values stay in memory and are written again once they can be.
  void SetWriteStateHandler(std::function<void(bool failing)> handler) { m_writeStateHandler = std::move(handler); }
  bool WritesFailing() const { return m_writeFailing; }
  // Caps the file at the size it has now, so writes that need more room fail as on a
  // full disk (false lifts the cap). For the tests of a full disk.
  void SimulateFullDisk(bool full);
  // Transactions committed to the file since it was opened.
  uint64_t CommitCount() const { return m_commits; }
  const std::filesystem::path& FilePath() const { return m_path; }
  std::filesystem::path BackupPath() const;  // the daily copy
  std::filesystem::path RunBackupPath() const;
  std::filesystem::path OlderBackupPath(int daysBack) const;
  // Every backup's path, present or not.
  std::vector<std::filesystem::path> BackupPaths() const;

  // The process-wide store that the game reads and writes. Tests and the app install
  // their own; before that, an empty in-memory store.
  static KeyValueStore& Current();
  static void Install(KeyValueStore* store);

 private:
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  KeyValueStore() = default;
  bool Connect(const std::string& uri, int flags, std::string& error);
  void Disconnect();
  bool PrepareAndLoad(bool checkIntegrity, std::string& error);
  void Exec(const char* sql);
  void Write(std::string_view key, Value value);
  bool Upsert(std::string_view key, const Value& value);
  bool Remove(std::string_view key);
  void FlushBatch();
  bool ReportWrite(bool ok, std::string_view what);
  bool MakeVerifiedCopy(const std::filesystem::path& partial);
  std::vector<std::filesystem::path> BackupsNewestFirst() const;
  bool HasBackupWithData() const;
  static int OnCommit(void* self);

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  Cache m_cache;
  std::filesystem::path m_path;
  std::unique_ptr<InstanceLock> m_lock;
  StoreOpenReport m_report;
  int m_batchDepth = 0;
  // The batch's changes not yet written: a key with no value is a deletion.
  std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> m_pending;
  bool m_pendingDeleteAll = false;
  bool m_writeFailing = false;
  std::function<void(bool)> m_writeStateHandler;
  bool m_damaged = false;  // the last open failed because the file is not a sound database
  uint64_t m_commits = 0;

  friend class StoreOpener;
};

}  // namespace platform
