// The SQLite side of KeyValueStore: opening with checks and recovery, write-through, batches.
#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/Clock.h"
#include "platform/Dates.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

KeyValueStore* g_current = nullptr;

// Makes every missing folder of `dir` with mode 0700.
void MakeDataDir(const fs::path& dir) {
  fs::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) {
      ::chmod(partial.c_str(), 0700);
    } else if (errno != EEXIST) {
      throw StoreError(fmt::format("cannot create the data folder {}: {}", partial.string(), std::strerror(errno)));
    }
  }
}

bool IsSymlink(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Exists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Creates an empty file readable by the user only, unless something is already there.
void CreatePrivateFile(const fs::path& p) {
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return;
    throw StoreError(fmt::format("cannot create {}: {}", p.string(), std::strerror(errno)));
  }
  ::fchmod(fd, 0600);
  ::close(fd);
}

void RefuseSymlink(const fs::path& p) {
  if (IsSymlink(p)) {
    throw StoreError(fmt::format("refusing to open the store {}: it is a symbolic link", p.string()));
  }
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) { return fs::path(p.string() + std::string(suffix)); }

// Moves the store and its journal files aside under one time stamp; returns the new name.
fs::path MoveAside(const fs::path& store) {
  const LocalDateTime now = ToLocal(Clock::Now());
  const std::string stamp = fmt::format(".damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day,
                                        now.hour, now.minute, now.second);
  fs::path target = WithSuffix(store, stamp);
  for (int n = 2; Exists(target); ++n) target = WithSuffix(store, fmt::format("{}-{}", stamp, n));
  std::error_code ec;
  fs::rename(store, target, ec);
  for (const char* journal : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(store, journal);
    if (Exists(from)) fs::rename(from, WithSuffix(target, journal), ec);
  }
  return target;
}

void CopyPrivate(const fs::path& from, const fs::path& to) {
  CreatePrivateFile(to);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  ::chmod(to.c_str(), 0600);
}

std::string LocalDateOfFile(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return {};
  return FormatDate(std::chrono::system_clock::from_time_t(st.st_mtime));
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& dataDir) {
  MakeDataDir(dataDir);
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->m_lock = InstanceLock::Acquire(dataDir);
  store->m_path = dataDir / kFileName;
  RefuseSymlink(store->m_path);
  RefuseSymlink(store->BackupPath());

  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
  // Only a file that SQLite calls damaged is moved aside; any other failure (no space,
  // no permission) leaves the player's file alone and stops the start.
  auto tryOpen = [&](std::string& error) {
    CreatePrivateFile(store->m_path);
    ::chmod(store->m_path.c_str(), 0600);
    if (store->Connect(store->m_path.string(), flags, error) && store->PrepareAndLoad(true, error)) return true;
    if (!store->m_damaged) {
      throw StoreError(fmt::format("cannot open the store {}: {}", store->m_path.string(), error));
    }
    return false;
  };

  std::string error;
  if (!tryOpen(error)) {
    store->Disconnect();
    store->m_report.movedAsideTo = MoveAside(store->m_path);
    const fs::path backup = store->BackupPath();
    bool restored = false;
    if (Exists(backup)) {
      CopyPrivate(backup, store->m_path);
      std::string backupError;
      restored = tryOpen(backupError);
      if (!restored) {
        store->Disconnect();
        MoveAside(store->m_path);
      }
    }
    if (!restored) {
      std::string freshError;
      if (!tryOpen(freshError)) throw StoreError(fmt::format("cannot create the store {}: {}", store->m_path.string(), freshError));
    }
    store->m_report.recovery = restored ? StoreRecovery::RestoredFromBackup : StoreRecovery::StartedFresh;
    spdlog::warn("store {} was damaged ({}); moved aside to {}; {}", store->m_path.string(), error,
                 store->m_report.movedAsideTo.string(),
                 restored ? "restored from the backup of " + LocalDateOfFile(backup) : "started a fresh store");
  }
  store->BackupIfDue();
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  std::string error;
  if (!store->Connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error) ||
      !store->PrepareAndLoad(false, error)) {
    throw StoreError("cannot open an in-memory store: " + error);
  }
  return store;
}

KeyValueStore::~KeyValueStore() {
  while (InBatch()) EndBatch();
  if (g_current == this) g_current = nullptr;
  Disconnect();
}

bool KeyValueStore::Connect(const std::string& uri, int flags, std::string& error) {
  m_damaged = false;
  if (sqlite3_open_v2(uri.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    return false;
  }
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, 2000);
  sqlite3_commit_hook(m_db, &KeyValueStore::OnCommit, this);
  return true;
}

void KeyValueStore::Disconnect() {
  sqlite3_finalize(m_upsert);
  sqlite3_finalize(m_delete);
  m_upsert = m_delete = nullptr;
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_cache.clear();
}

// Checks the file, sets it up and reads every entry into the cache.
bool KeyValueStore::PrepareAndLoad(bool checkIntegrity, std::string& error) {
  auto fail = [&]() {
    error = sqlite3_errmsg(m_db);
    const int code = sqlite3_errcode(m_db) & 0xff;
    m_damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return false;
  };
  m_damaged = false;
  if (checkIntegrity) {
    if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    std::string verdict;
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
        m_cache.insert_or_assign(std::move(key), Value(static_cast<int>(sqlite3_column_int64(select, 1))));
        break;
      case SQLITE_FLOAT:
        m_cache.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(select, 1))));
        break;
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        m_cache.insert_or_assign(std::move(key), Value(std::string(text ? text : "", sqlite3_column_bytes(select, 1))));
      }
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail();
  if (sqlite3_prepare_v3(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(m_db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_delete, nullptr) != SQLITE_OK) {
    return fail();
  }
  return true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = m_cache.find(key);
  if (it == m_cache.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = m_cache.find(key);
  if (it == m_cache.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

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
    if (held && *held == value) return;
  }
  Write(key, Value(std::in_place_type<std::string>, value));
}

void KeyValueStore::Write(std::string_view key, Value value) {
  auto it = m_cache.find(key);
  if (it != m_cache.end() && it->second == value) return;
  if (InBatch()) {
    if (auto pending = m_pending.find(key); pending != m_pending.end()) {
      pending->second = value;
    } else {
      m_pending.emplace(std::string(key), value);
    }
  } else {
    ReportWrite(Upsert(key, value), key);
  }
  if (it != m_cache.end()) {
    it->second = std::move(value);
  } else {
    m_cache.emplace(std::string(key), std::move(value));
  }
}

bool KeyValueStore::Upsert(std::string_view key, const Value& value) {
  sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(m_upsert, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(m_upsert, 2, *f);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(m_upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  const bool ok = sqlite3_step(m_upsert) == SQLITE_DONE;
  sqlite3_reset(m_upsert);
  sqlite3_clear_bindings(m_upsert);
  return ok;
}

bool KeyValueStore::Remove(std::string_view key) {
  sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const bool ok = sqlite3_step(m_delete) == SQLITE_DONE;
  sqlite3_reset(m_delete);
  return ok;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = m_cache.find(key);
  if (it == m_cache.end()) return;
  if (InBatch()) {
    m_pending.insert_or_assign(std::string(key), std::nullopt);
  } else {
    ReportWrite(Remove(key), key);
  }
  m_cache.erase(it);
}

void KeyValueStore::DeleteAll() {
  if (m_cache.empty() && m_pending.empty()) return;
  if (InBatch()) {
    m_pending.clear();
    m_pendingDeleteAll = true;
  } else {
    ReportWrite(sqlite3_exec(m_db, "DELETE FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK, "*");
  }
  m_cache.clear();
}

// A write that fails (a full disk, say) keeps the value in memory for this run; the
// failure is logged once, and again only after writes have recovered.
void KeyValueStore::ReportWrite(bool ok, std::string_view what) {
  if (!ok && !m_writeFailing) spdlog::error("store write of \"{}\" failed: {}", what, sqlite3_errmsg(m_db));
  if (ok && m_writeFailing) spdlog::info("store writes work again");
  m_writeFailing = !ok;
}

void KeyValueStore::BeginBatch() { ++m_batchDepth; }

void KeyValueStore::EndBatch() {
  if (m_batchDepth == 0) return;
  if (--m_batchDepth == 0) FlushBatch();
}

// Writes the batch's changes in one transaction; a frame without changes costs nothing.
// When the commit fails (a full disk) the changes stay pending and go with the next frame.
void KeyValueStore::FlushBatch() {
  if (m_pending.empty() && !m_pendingDeleteAll) return;
  bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && m_pendingDeleteAll) ok = sqlite3_exec(m_db, "DELETE FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) {
    ok = it->second ? Upsert(it->first, *it->second) : Remove(it->first);
  }
  ok = ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  ReportWrite(ok, "(frame)");
  if (!ok) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  m_pending.clear();
  m_pendingDeleteAll = false;
}

int KeyValueStore::OnCommit(void* self) {
  ++static_cast<KeyValueStore*>(self)->m_commits;
  return 0;
}

fs::path KeyValueStore::BackupPath() const { return WithSuffix(m_path, kBackupSuffix); }

void KeyValueStore::BackupIfDue() {
  if (m_path.empty()) return;
  const fs::path backup = BackupPath();
  if (Exists(backup) && LocalDateOfFile(backup) == FormatDate(Clock::Now())) return;
  BackupNow();
}

// VACUUM INTO a fresh private file, then rename it over the old copy, so a backup is
// always a whole database.
void KeyValueStore::BackupNow() {
  if (m_path.empty() || InBatch()) return;
  const fs::path backup = BackupPath();
  const fs::path partial = WithSuffix(backup, ".partial");
  std::error_code ec;
  fs::remove(partial, ec);
  try {
    CreatePrivateFile(partial);
  } catch (const StoreError& e) {
    spdlog::error("store backup skipped: {}", e.what());
    return;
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
  if (ok) {
    // The copy's time is the game clock's, so "today's copy" means the same day the game sees.
    const timespec stamp{std::chrono::system_clock::to_time_t(Clock::Now()), 0};
    const timespec times[2] = {stamp, stamp};
    ::utimensat(AT_FDCWD, partial.c_str(), times, 0);
    fs::rename(partial, backup, ec);
  } else {
    fs::remove(partial, ec);
  }
}

KeyValueStore& KeyValueStore::Current() {
  if (!g_current) {
    static std::unique_ptr<KeyValueStore> fallback = OpenInMemory();
    g_current = fallback.get();
  }
  return *g_current;
}

void KeyValueStore::Install(KeyValueStore* store) { g_current = store; }

}  // namespace platform
