// The SQLite side of KeyValueStore: opening with checks and recovery, write-through, batches.
#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/PrivateFiles.h"
#include "platform/StoredKeyRules.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Serves a SQLite table of keys and values from a map loaded at opening, while changes go out
// through two prepared statements. Open takes the folder lock, tries the file, then falls back to
// the newest readable backup and at last to a fresh file. Changes reach the database at once or
// wait in memory for FlushBatch, which sends them as one transaction when the outermost batch
// ends. Backups are built under a temporary name, read back, and only then renamed into place.
// g_current points to the process-wide store without owning it.
KeyValueStore* g_current = nullptr;

void MakeDataDir(const fs::path& dir) {
  std::string error;
  if (!MakePrivateFolder(dir, error)) throw StoreError("cannot use the data folder: " + error);
}

// lstat looks at the link itself rather than its target; a path that cannot be examined counts as
// no link.
bool IsSymlink(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A dangling link counts as existing here, since lstat does not follow it, so MoveAside will not
// pick a name that such a link already holds.
bool Exists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Creates an empty file readable by the user only, or tightens our own existing file.
void CreatePrivateFile(const fs::path& p) {
  std::string error;
  if (!EnsurePrivateFile(p, error)) throw StoreError(error);
}

void RefuseSymlink(const fs::path& p) {
  if (IsSymlink(p)) {
    throw StoreError(fmt::format("refusing to open the store {}: it is a symbolic link", p.string()));
  }
}

// Appends to the file name itself, where the path operator / would add a folder level:
// "store.sqlite" and "-wal" give "store.sqlite-wal".
fs::path WithSuffix(const fs::path& p, std::string_view suffix) { return fs::path(p.string() + std::string(suffix)); }

// Moves the store and its journal files aside under one time stamp; returns the new name.
fs::path MoveAside(const fs::path& store) {
  const LocalDateTime now = ToLocal(Clock::Now());
  // Zero padding keeps the names in time order when sorted as text: 9:05:07 becomes 090507.
  const std::string stamp = fmt::format(".damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day,
                                        now.hour, now.minute, now.second);
  fs::path target = WithSuffix(store, stamp);
  // A second move within the same second finds the name taken and gets "-2" at its end, the next
  // one "-3".
  for (int n = 2; Exists(target); ++n) target = WithSuffix(store, fmt::format("{}-{}", stamp, n));
  std::error_code ec;
  fs::rename(store, target, ec);
  // SQLite finds a journal by the database's name plus its suffix, so the journals must move under
  // the same new name. Left behind, an old -wal would sit beside the next file made at this path,
  // and commits still held in it would be parted from the moved store.
  for (const char* journal : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(store, journal);
    if (Exists(from)) fs::rename(from, WithSuffix(target, journal), ec);
  }
  return target;
}

// The destination exists by the time of the copy, so overwrite_existing is needed for copy_file to
// go through. Failures surface as exceptions, a StoreError from the first step or a filesystem
// error from the second.
void CopyPrivate(const fs::path& from, const fs::path& to) {
  CreatePrivateFile(to);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A file SQLite reads as a whole store that holds at least one entry; opened read-only,
// so nothing about it changes.
bool IsReadableStoreWithData(const fs::path& file) {
  if (IsSymlink(file) || !Exists(file)) return false;
  sqlite3* db = nullptr;
  const std::string uri = "file:" + file.string() + "?mode=ro";
  bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
  // Runs one statement and passes only if it prepares, yields a row and that row satisfies
  // `check`. The statement is finalized on each outcome; finalizing a null one does nothing.
  auto single = [&](const char* sql, auto&& check) {
    sqlite3_stmt* stmt = nullptr;
    bool good = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW && check(stmt);
    sqlite3_finalize(stmt);
    return good;
  };
  ok = ok && single("PRAGMA quick_check", [](sqlite3_stmt* st) {
         const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
         return text && std::string_view(text) == "ok";
       });
  // A database without a kv table fails at prepare, so it is rejected just as an empty table is.
  ok = ok && single("SELECT count(*) FROM kv", [](sqlite3_stmt* st) { return sqlite3_column_int64(st, 0) > 0; });
  // A failed open can still hand back a handle, so the close runs whatever the result was; closing
  // null is a no-op.
  sqlite3_close_v2(db);
  return ok;
}

// A double beyond float's range reads as an infinity (a cast of it would be undefined).
float ToFloat(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  // The largest float is about 3.4e38, so 1e39 becomes infinity here and -1e39 negative infinity
  // on the next line.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// Zero when the file cannot be examined, which sorts it behind the dated backups in
// BackupsNewestFirst.
int64_t ModifiedSeconds(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

// Formatted with FormatDate so that it can be compared as text with FormatDate(Clock::Now());
// empty when the file cannot be examined.
std::string LocalDateOfFile(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return {};
  return FormatDate(std::chrono::system_clock::from_time_t(st.st_mtime));
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& dataDir) {
  MakeDataDir(dataDir);
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  // The lock comes before any look at the store, so a second process stops here and cannot move or
  // restore files that the first one has open.
  store->m_lock = InstanceLock::Acquire(dataDir);
  store->m_path = dataDir / kFileName;
  RefuseSymlink(store->m_path);
  // A link at any backup path stops the start too, because those paths are later read from,
  // renamed and replaced.
  for (const fs::path& backup : store->BackupPaths()) RefuseSymlink(backup);

  // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use the
  // store at the same time. CREATE is absent, which is why tryOpen makes the file first; SQLite
  // takes an empty file as an empty database.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
  // Only a file that SQLite calls damaged is moved aside; any other failure (no space,
  // no permission) leaves the player's file alone and stops the start.
  auto tryOpen = [&](std::string& error) {
    CreatePrivateFile(store->m_path);
    if (store->Connect(store->m_path.string(), flags, error) && store->PrepareAndLoad(true, error)) return true;
    // m_damaged tells the two kinds of failure apart: false ends Open with an exception, true
    // returns to the caller, which must disconnect and move the file aside.
    if (!store->m_damaged) {
      throw StoreError(fmt::format("cannot open the store {}: {}", store->m_path.string(), error));
    }
    return false;
  };
  // The newest backup that is a readable store with entries, copied into place.
  auto restoreNewest = [&]() -> fs::path {
    // Each backup that passes the read-only check is copied and opened like a normal store. If the
    // copy turns out damaged it is moved aside as well, so the next backup starts with a free
    // path; the backup itself is only read.
    for (const fs::path& backup : store->BackupsNewestFirst()) {
      if (!IsReadableStoreWithData(backup)) continue;
      CopyPrivate(backup, store->m_path);
      std::string backupError;
      if (tryOpen(backupError)) return backup;
      store->Disconnect();
      MoveAside(store->m_path);
    }
    return {};
  };

  // Must be asked before tryOpen, which creates the file when it is missing.
  const bool wasThere = Exists(store->m_path);
  std::string error;
  if (!tryOpen(error)) {
    // The connection has to be closed before the rename, so that SQLite no longer works on the
    // files being moved.
    store->Disconnect();
    store->m_report.movedAsideTo = MoveAside(store->m_path);
    const fs::path restored = restoreNewest();
    if (restored.empty()) {
      std::string freshError;
      if (!tryOpen(freshError)) throw StoreError(fmt::format("cannot create the store {}: {}", store->m_path.string(), freshError));
    }
    store->m_report.recovery = restored.empty() ? StoreRecovery::StartedFresh : StoreRecovery::RestoredFromBackup;
    store->m_report.restoredFrom = restored;
    spdlog::warn("store {} was damaged ({}); moved aside to {}; {}", store->m_path.string(), error,
                 store->m_report.movedAsideTo.string(),
                 restored.empty() ? std::string("started a fresh store")
                                  : "restored from the backup " + restored.filename().string() + " of " + LocalDateOfFile(restored));
  } else if (store->m_cache.empty() && store->HasBackupWithData()) {
    // An empty or missing store beside a backup that holds progress: the progress comes back.
    store->Disconnect();
    // A file that was missing at the start has only the empty one tryOpen made, which the restore
    // can overwrite; one that was there is kept under a new name.
    if (wasThere) store->m_report.movedAsideTo = MoveAside(store->m_path);
    const fs::path restored = restoreNewest();
    if (restored.empty()) {
      std::string freshError;
      if (!tryOpen(freshError)) throw StoreError(fmt::format("cannot create the store {}: {}", store->m_path.string(), freshError));
    }
    store->m_report.recovery = restored.empty() ? StoreRecovery::StartedFresh : StoreRecovery::RestoredFromBackup;
    store->m_report.restoredFrom = restored;
    spdlog::warn("store {} was {}; {}", store->m_path.string(), wasThere ? "empty" : "missing",
                 restored.empty() ? std::string("no backup could be read; started a fresh store")
                                  : "restored from the backup " + restored.filename().string() + " of " + LocalDateOfFile(restored));
  }
  // Runs last, so the day's copy is taken from the store as finally opened or restored. With an
  // empty store no copy is made.
  store->BackupIfDue();
  return store;
}

// Has no path and no folder lock; the empty m_path is what makes the backup methods return without
// doing anything.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  std::string error;
  if (!store->Connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error) ||
      !store->PrepareAndLoad(false, error)) {
    throw StoreError("cannot open an in-memory store: " + error);
  }
  return store;
}

// Closes whatever batches are still open so their changes get one attempt at being written, which
// needs the connection that Disconnect then closes. Clearing g_current keeps Current from
// returning a destroyed store.
KeyValueStore::~KeyValueStore() {
  while (InBatch()) EndBatch();
  if (g_current == this) g_current = nullptr;
  Disconnect();
}

bool KeyValueStore::Connect(const std::string& uri, int flags, std::string& error) {
  m_damaged = false;
  if (sqlite3_open_v2(uri.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    // SQLite normally returns a handle even when opening fails, and the message lives on it; null
    // means the handle could not be allocated. The handle stays in m_db for Disconnect to close.
    error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    return false;
  }
  // Results now carry detail in their upper bits, so code that wants the basic kind must mask
  // them, as PrepareAndLoad does.
  sqlite3_extended_result_codes(m_db, 1);
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(m_db, 2000);
  sqlite3_commit_hook(m_db, &KeyValueStore::OnCommit, this);
  return true;
}

void KeyValueStore::Disconnect() {
  // Statements go first: sqlite3_close_v2 keeps a connection alive until its last statement is
  // finalized. Null members are accepted, so this may run twice or after a failed open.
  sqlite3_finalize(m_upsert);
  sqlite3_finalize(m_delete);
  m_upsert = m_delete = nullptr;
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
  // PrepareAndLoad adds to the cache without emptying it, so entries of an abandoned file must not
  // remain when the next file is loaded.
  m_cache.clear();
}

// Checks the file, sets it up and reads every entry into the cache.
bool KeyValueStore::PrepareAndLoad(bool checkIntegrity, std::string& error) {
  auto fail = [&]() {
    error = sqlite3_errmsg(m_db);
    // The low byte is the basic result code: the extended code 267, a kind of corruption, gives
    // 267 & 0xff = 11, which is SQLITE_CORRUPT.
    const int code = sqlite3_errcode(m_db) & 0xff;
    m_damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return false;
  };
  m_damaged = false;
  if (checkIntegrity) {
    // Opening does not yet read the file, so one that is no database is first noticed here. In WAL
    // mode, synchronous=NORMAL can lose the last commits in a power cut but keeps the database
    // consistent.
    if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    std::string verdict;
    // quick_check returns a row for each problem, joined here with "; ", or the single row "ok".
    // Returning 0 lets sqlite3_exec go on to the next row.
    auto collect = [](void* out, int, char** values, char**) {
      auto& text = *static_cast<std::string*>(out);
      if (!text.empty()) text += "; ";
      text += values[0] ? values[0] : "";
      return 0;
    };
    if (sqlite3_exec(m_db, "PRAGMA quick_check", collect, &verdict, nullptr) != SQLITE_OK) return fail();
    if (verdict != "ok") {
      error = "quick_check: " + verdict;
      m_damaged = true;
      return false;
    }
  }
  // The value column has no declared type, so SQLite keeps each value in the form it was bound: a
  // float 1.0 stays a REAL and loads as a float again, not as an int.
  if (sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail();
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM kv", -1, &select, nullptr) != SQLITE_OK) return fail();
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), sqlite3_column_bytes(select, 0));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER:
        // A hand-written number beyond int stops at its end instead of wrapping round.
        m_cache.insert_or_assign(std::move(key), Value(static_cast<int>(std::clamp<sqlite3_int64>(
                                                     sqlite3_column_int64(select, 1), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()))));
        break;
      case SQLITE_FLOAT:
        m_cache.insert_or_assign(std::move(key), Value(ToFloat(sqlite3_column_double(select, 1))));
        break;
      // Texts arrive here along with blobs and NULL; a NULL has no text pointer and loads as an
      // empty string.
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        m_cache.insert_or_assign(std::move(key), Value(std::string(text ? text : "", sqlite3_column_bytes(select, 1))));
      }
    }
  }
  // Finalized before the check so that a failed read does not leak the statement; the error stays
  // on the connection for fail to report.
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail();
  // Both statements live until Disconnect, which the PERSISTENT flag tells SQLite. The upsert
  // replaces the value of an existing key, so callers need not know whether the row is there.
  if (sqlite3_prepare_v3(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(m_db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_delete, nullptr) != SQLITE_OK) {
    return fail();
  }
  return true;
}

// Every read of an int or a float goes through its key's rule (StoredKeyRules).
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = m_cache.find(key);
  if (it == m_cache.end()) return defaultValue;
  // There is no conversion between types: a key that holds the float 3.0 gives the default here.
  const int* value = std::get_if<int>(&it->second);
  return value ? StoredKeyRules::CheckInt(key, *value, defaultValue) : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = m_cache.find(key);
  if (it == m_cache.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  // The rule judges the value on its way out; the cache and the file keep what was stored.
  return value ? StoredKeyRules::CheckFloat(key, *value, defaultValue) : defaultValue;
}

// Texts pass through no key rule; a missing key or a value of another type gives the default.
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = m_cache.find(key);
  if (it == m_cache.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return m_cache.find(key) != m_cache.end(); }

void KeyValueStore::SetInt(std::string_view key, int value) { Write(key, Value(value)); }

void KeyValueStore::SetFloat(std::string_view key, float value) { Write(key, Value(value)); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  auto it = m_cache.find(key);
  if (it != m_cache.end()) {
    const std::string* held = std::get_if<std::string>(&it->second);
    // Comparing before a Value is built saves copying a text that has not changed.
    if (held && *held == value) return;
  }
  Write(key, Value(std::in_place_type<std::string>, value));
}

void KeyValueStore::Write(std::string_view key, Value value) {
  auto it = m_cache.find(key);
  // Variants are equal only when they hold the same type, so changing a key from int 1 to float
  // 1.0 is still written.
  if (it != m_cache.end() && it->second == value) return;
  if (InBatch()) {
    if (auto pending = m_pending.find(key); pending != m_pending.end()) {
      // Only the last value of a key survives until the flush; it also replaces a pending
      // deletion.
      pending->second = value;
    } else {
      m_pending.emplace(std::string(key), value);
    }
  } else if (!ReportWrite(Upsert(key, value), key)) {
    m_pending.insert_or_assign(std::string(key), value);  // written again with the next batch
  }
  // The cache is updated even when the database write failed, so reads in this run see the new
  // value. It comes last because `value` is moved away here.
  if (it != m_cache.end()) {
    it->second = std::move(value);
  } else {
    m_cache.emplace(std::string(key), std::move(value));
  }
}

bool KeyValueStore::Upsert(std::string_view key, const Value& value) {
  // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so key and value must
  // stay alive until the step is done.
  sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(m_upsert, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Widening a float to double is exact, so ToFloat gets the same float back on the next load.
    sqlite3_bind_double(m_upsert, 2, *f);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(m_upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  const bool ok = sqlite3_step(m_upsert) == SQLITE_DONE;
  // The statement must be reset before it can be bound again, after a failure too; clearing the
  // bindings drops the pointers to the caller's bytes.
  sqlite3_reset(m_upsert);
  sqlite3_clear_bindings(m_upsert);
  return ok;
}

bool KeyValueStore::Remove(std::string_view key) {
  sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
  const bool ok = sqlite3_step(m_delete) == SQLITE_DONE;
  sqlite3_reset(m_delete);
  return ok;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = m_cache.find(key);
  if (it == m_cache.end()) return;
  if (InBatch()) {
    // An empty optional marks a deletion and replaces any value set earlier in the batch.
    m_pending.insert_or_assign(std::string(key), std::nullopt);
  } else if (!ReportWrite(Remove(key), key)) {
    m_pending.insert_or_assign(std::string(key), std::nullopt);
  }
  m_cache.erase(it);
}

void KeyValueStore::DeleteAll() {
  // An empty cache is not enough to stop: pending changes may still be waiting to reach the file.
  if (m_cache.empty() && m_pending.empty()) return;
  if (InBatch()) {
    // Earlier changes are pointless once everything goes, and later ones collect anew: set a,
    // DeleteAll, set b leaves the flag and b, which FlushBatch writes in that order.
    m_pending.clear();
    m_pendingDeleteAll = true;
  } else if (!ReportWrite(sqlite3_exec(m_db, "DELETE FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK, "*")) {
    m_pending.clear();
    m_pendingDeleteAll = true;
  }
  m_cache.clear();
}

// A write that fails (a full disk, say) keeps the value in memory for this run; the
// failure is logged once, and again only after writes have recovered.
bool KeyValueStore::ReportWrite(bool ok, std::string_view what) {
  if (!ok && !m_writeFailing) spdlog::error("store write of \"{}\" failed: {}", what, sqlite3_errmsg(m_db));
  if (ok && m_writeFailing) spdlog::info("store writes work again");
  // Compared before the member changes, so the handler hears only of transitions: success,
  // failure, failure, success calls it with true and then with false. It runs after the update and
  // sees the new state in WritesFailing.
  const bool changed = m_writeFailing != !ok;
  m_writeFailing = !ok;
  if (changed && m_writeStateHandler) m_writeStateHandler(m_writeFailing);
  return ok;
}

void KeyValueStore::SimulateFullDisk(bool full) {
  // The page cap cannot go below the file's size: a cap of 1 is the size it has now.
  sqlite3_exec(m_db, full ? "PRAGMA max_page_count = 1" : "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
}

void KeyValueStore::BeginBatch() { ++m_batchDepth; }

void KeyValueStore::EndBatch() {
  // An EndBatch without a matching BeginBatch is ignored, so the depth cannot go below zero. At
  // depth 2 the call only lowers it to 1; the next one flushes.
  if (m_batchDepth == 0) return;
  if (--m_batchDepth == 0) FlushBatch();
}

// Writes the batch's changes in one transaction; a frame without changes costs nothing.
// When the commit fails (a full disk) the changes stay pending and go with the next frame.
void KeyValueStore::FlushBatch() {
  if (m_pending.empty() && !m_pendingDeleteAll) return;
  // IMMEDIATE takes the write lock at the start, so a locked database fails here before any row is
  // touched.
  bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Must precede the loop, or it would wipe the values set after the DeleteAll.
  if (ok && m_pendingDeleteAll) ok = sqlite3_exec(m_db, "DELETE FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) {
    ok = it->second ? Upsert(it->first, *it->second) : Remove(it->first);
  }
  ok = ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Reported before the ROLLBACK, which would replace the error message that ReportWrite logs.
  ReportWrite(ok, "(frame)");
  if (!ok) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  m_pending.clear();
  m_pendingDeleteAll = false;
}

int KeyValueStore::OnCommit(void* self) {
  // Returning 0 lets the commit proceed; any other value would turn it into a rollback.
  ++static_cast<KeyValueStore*>(self)->m_commits;
  return 0;
}

fs::path KeyValueStore::BackupPath() const { return WithSuffix(m_path, kBackupSuffix); }

fs::path KeyValueStore::RunBackupPath() const { return WithSuffix(m_path, std::string(kBackupSuffix) + ".run"); }

fs::path KeyValueStore::OlderBackupPath(int daysBack) const {
  return WithSuffix(m_path, fmt::format("{}.{}", kBackupSuffix, daysBack));
}

std::vector<fs::path> KeyValueStore::BackupPaths() const {
  // The order settles ties: BackupsNewestFirst sorts stably, so of two files with the same second
  // the run's copy comes before the daily one. With kDailyBackups at 3 the loop adds ".1" and
  // ".2".
  std::vector<fs::path> paths = {RunBackupPath(), BackupPath()};
  for (int n = 1; n < kDailyBackups; ++n) paths.push_back(OlderBackupPath(n));
  return paths;
}

std::vector<fs::path> KeyValueStore::BackupsNewestFirst() const {
  std::vector<fs::path> found;
  for (const fs::path& p : BackupPaths()) {
    if (Exists(p) && !IsSymlink(p)) found.push_back(p);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const fs::path& a, const fs::path& b) { return ModifiedSeconds(a) > ModifiedSeconds(b); });
  return found;
}

bool KeyValueStore::HasBackupWithData() const {
  const std::vector<fs::path> backups = BackupsNewestFirst();
  return std::any_of(backups.begin(), backups.end(), IsReadableStoreWithData);
}

void KeyValueStore::BackupIfDue() {
  if (m_path.empty()) return;
  const fs::path backup = BackupPath();
  // Any other date makes a copy due, including a later one left by a clock that was set back.
  if (Exists(backup) && LocalDateOfFile(backup) == FormatDate(Clock::Now())) return;
  BackupNow();
}

// The daily copy; the copies of earlier days move one place down, the oldest goes.
void KeyValueStore::BackupNow() {
  const fs::path backup = BackupPath();
  // Built beside the backup so that the final rename stays in one folder and replaces the old copy
  // in a single step.
  const fs::path partial = WithSuffix(backup, ".partial");
  if (!MakeVerifiedCopy(partial)) return;
  std::error_code ec;
  // A second copy on the same day replaces the first without shifting, so the older days are not
  // pushed out.
  if (Exists(backup) && LocalDateOfFile(backup) != FormatDate(Clock::Now())) {
    // Runs from the oldest down, so each name is freed before it is filled: ".1" moves onto ".2",
    // then the daily copy onto ".1".
    for (int n = kDailyBackups - 1; n >= 1; --n) {
      const fs::path newer = n == 1 ? backup : OlderBackupPath(n - 1);
      if (Exists(newer)) fs::rename(newer, OlderBackupPath(n), ec);
    }
  }
  fs::rename(partial, backup, ec);
  if (ec) spdlog::error("store backup not kept: {}", ec.message());
}

// The copy at the end of a clean run, so a restore keeps the day's play.
void KeyValueStore::BackupAfterRun() {
  const fs::path partial = WithSuffix(RunBackupPath(), ".partial");
  if (!MakeVerifiedCopy(partial)) return;
  std::error_code ec;
  fs::rename(partial, RunBackupPath(), ec);
  if (ec) spdlog::error("store backup not kept: {}", ec.message());
}

// VACUUM INTO a fresh private file, then a read-only check of the copy: only a whole
// store with entries may take a backup's place (an empty store never replaces progress).
bool KeyValueStore::MakeVerifiedCopy(const fs::path& partial) {
  // A copy made during a batch would miss the changes still waiting in m_pending.
  if (m_path.empty() || InBatch() || m_cache.empty()) return false;
  std::error_code ec;
  // VACUUM INTO accepts only a missing or empty target, so the remains of an interrupted copy must
  // go first.
  fs::remove(partial, ec);
  try {
    CreatePrivateFile(partial);
  } catch (const StoreError& e) {
    spdlog::error("store backup skipped: {}", e.what());
    return false;
  }
  sqlite3_stmt* vacuum = nullptr;
  bool ok = sqlite3_prepare_v2(m_db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
  if (ok) {
    const std::string target = partial.string();
    sqlite3_bind_text(vacuum, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(vacuum) == SQLITE_DONE;
  }
  if (!ok) spdlog::error("store backup failed: {}", sqlite3_errmsg(m_db));
  sqlite3_finalize(vacuum);
  if (ok && !IsReadableStoreWithData(partial)) {
    spdlog::error("store backup failed: the copy does not read back as a whole store; the earlier backups stay");
    ok = false;
  }
  if (!ok) {
    fs::remove(partial, ec);
    return false;
  }
  // The copy's time is the game clock's, so "today's copy" means the same day the game sees.
  const timespec stamp{std::chrono::system_clock::to_time_t(Clock::Now()), 0};
  // Access and modification time, in that order. The modification time is what BackupIfDue
  // compares by day and what BackupsNewestFirst sorts by.
  const timespec times[2] = {stamp, stamp};
  ::utimensat(AT_FDCWD, partial.c_str(), times, 0);
  return true;
}

KeyValueStore& KeyValueStore::Current() {
  if (!g_current) {
    // Created on the first call that finds nothing installed and kept until the program ends, so a
    // later fallback returns the same store with its entries.
    static std::unique_ptr<KeyValueStore> fallback = OpenInMemory();
    g_current = fallback.get();
  }
  return *g_current;
}

// The caller keeps ownership and must keep the store alive while installed; null sends the next
// Current call back to the in-memory store.
void KeyValueStore::Install(KeyValueStore* store) { g_current = store; }

}  // namespace platform
