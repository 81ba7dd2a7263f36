#include "platform/PreferenceStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "platform/RegularFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value in the storage class
// it was bound with: INTEGER for ints, REAL for floats, TEXT for texts. SQLite turns a
// NaN into NULL, so a NULL value reads back as a NaN float.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Why an open attempt failed: a bad file is moved aside and replaced, anything else
// leaves the file alone and the store in memory.
enum class OpenFailure { None, BadFile, CannotWrite };

OpenFailure Classify(int rc, const fs::path& file) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR)
    return OpenFailure::BadFile;
  std::error_code ec;
  if (fs::is_regular_file(file, ec) && ::access(file.c_str(), R_OK) != 0)
    return OpenFailure::BadFile;
  return OpenFailure::CannotWrite;
}

// A non-empty file that does not start with SQLite's header. Caught before SQLite opens
// it, because closing a connection deletes the -wal and -shm files it finds beside it.
bool HasForeignHeader(const fs::path& file) {
  constexpr std::string_view kHeader("SQLite format 3\0", 16);
  std::string unread;
  const std::optional<std::string> head = ReadRegularFileHead(file, kHeader.size(), unread);
  return head && !head->empty() && *head != kHeader;
}

std::string_view KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a pipe";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    default: return "something else";
  }
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Renames the store file and its -wal and -shm companions to "<file>.corrupt-<time>" so
// they can still be inspected. False when the store file itself could not be moved.
bool MoveAside(const fs::path& file) {
  std::error_code ec;
  fs::path aside = WithSuffix(file, ".corrupt-" + LocalStamp());
  for (int n = 2; fs::exists(aside, ec); ++n)
    aside = WithSuffix(file, ".corrupt-" + LocalStamp() + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) {
    spdlog::warn("PreferenceStore::Open: cannot move the bad store {} aside ({}); "
                 "fix its folder's permissions", file.string(), ec.message());
    return false;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, companion);
    if (fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, companion), ec);
  }
  spdlog::warn("PreferenceStore::Open: the store {} was damaged or unreadable; moved it to "
               "{} and started from defaults", file.string(), aside.string());
  return true;
}

}  // namespace

// One SQLite connection with the statements the store writes through.
class PreferenceStore::Database {
 public:
  struct Opened {
    std::unique_ptr<Database> db;
    Map values;
    OpenFailure failure = OpenFailure::None;
    std::string message;
  };

  static Opened Open(const fs::path& file) {
    Opened out;
    auto db = std::unique_ptr<Database>(new Database());
    int rc = sqlite3_open_v2(file.c_str(), &db->conn_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db->conn_, "main") == 1) rc = SQLITE_READONLY;
    // WAL with synchronous=NORMAL: a commit appends its frames to the -wal file with
    // write() before sqlite3_step returns, so once a Set returns its data is in the OS and
    // survives the process being killed; only a power loss or OS crash can drop the
    // latest commits (never corrupt the file), and Save() closes that gap by syncing.
    // A file system without WAL support answers with the old mode: the file is fine.
    if (rc == SQLITE_OK) rc = db->ExpectRow("PRAGMA journal_mode=WAL", "wal", SQLITE_CANTOPEN);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db->conn_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = db->ExpectRow("PRAGMA quick_check", "ok", SQLITE_CORRUPT);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db->conn_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = db->Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &db->upsert_);
    if (rc == SQLITE_OK) rc = db->Prepare("DELETE FROM prefs WHERE key = ?1", &db->delete_);
    if (rc == SQLITE_OK) rc = db->Prepare("DELETE FROM prefs", &db->deleteAll_);
    if (rc == SQLITE_OK) rc = db->Load(out.values);
    if (rc != SQLITE_OK) {
      out.failure = Classify(rc, file);
      const bool fromConnection = db->conn_ && sqlite3_errcode(db->conn_) == rc;
      out.message = fromConnection ? sqlite3_errmsg(db->conn_) : sqlite3_errstr(rc);
      out.values.clear();
      return out;
    }
    out.db = std::move(db);
    return out;
  }

  ~Database() {
    for (sqlite3_stmt* s : {upsert_, delete_, deleteAll_}) sqlite3_finalize(s);
    sqlite3_close_v2(conn_);
  }

  // Each write reports whether it reached the file; a failure is logged once per run of
  // failures, so a full disk does not flood the log.
  bool Upsert(std::string_view key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(upsert_, 2, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(upsert_, 2, *f);
    } else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Run(upsert_, "write");
  }

  bool Delete(std::string_view key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(delete_, "delete");
  }

  bool DeleteAll() { return Run(deleteAll_, "delete all"); }

  // Several writes that land together or not at all.
  bool Begin() { return Report(sqlite3_exec(conn_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "write"); }
  bool Commit() {
    if (Report(sqlite3_exec(conn_, "COMMIT", nullptr, nullptr, nullptr), "write")) return true;
    Rollback();
    return false;
  }
  // SQLite may already have rolled back after a full disk or an I/O error.
  void Rollback() {
    if (!sqlite3_get_autocommit(conn_)) sqlite3_exec(conn_, "ROLLBACK", nullptr, nullptr, nullptr);
  }

  bool Checkpoint() {
    return Report(sqlite3_wal_checkpoint_v2(conn_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), "save");
  }

 private:
  Database() = default;

  int Prepare(const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(conn_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  }

  // Runs a one-row pragma; another answer gives `mismatch`.
  int ExpectRow(const char* sql, std::string_view expected, int mismatch) {
    sqlite3_stmt* s = nullptr;
    int rc = Prepare(sql, &s);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        rc = (text && expected == text) ? SQLITE_OK : mismatch;
      }
    }
    sqlite3_finalize(s);
    return rc;
  }

  int Load(Map& values) {
    sqlite3_stmt* s = nullptr;
    int rc = Prepare("SELECT key, value FROM prefs", &s);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
      switch (sqlite3_column_type(s, 1)) {
        case SQLITE_INTEGER: values[std::move(key)] = sqlite3_column_int(s, 1); break;
        case SQLITE_FLOAT:
          values[std::move(key)] = static_cast<float>(sqlite3_column_double(s, 1));
          break;
        case SQLITE_NULL: values[std::move(key)] = std::numeric_limits<float>::quiet_NaN(); break;
        default: {
          const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
          values[std::move(key)] =
              std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
        }
      }
      rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  bool Run(sqlite3_stmt* s, const char* what) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return Report(rc == SQLITE_DONE ? SQLITE_OK : rc, what);
  }

  bool Report(int rc, const char* what) {
    if (rc == SQLITE_OK) return true;
    if (!failing_)
      spdlog::error("PreferenceStore: {} failed ({}); the changes are kept in memory and written again at the "
                    "next write and at exit until they land (check the disk space and the store's folder)",
                    what, sqlite3_errstr(rc));
    failing_ = true;
    return false;
  }

 public:
  // Whether a write has failed since the last time every change landed.
  bool failing() const { return failing_; }
  void Recovered() { failing_ = false; }

 private:

  sqlite3* conn_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool failing_ = false;
};

PreferenceStore::PreferenceStore(std::unique_ptr<Database> db, fs::path file, Map values)
    : db_(std::move(db)), file_(std::move(file)), values_(std::move(values)) {}

PreferenceStore::~PreferenceStore() {
  if (db_ && !WriteUnsaved())
    spdlog::error("PreferenceStore: {} changes could not be written to {} before exit and are lost",
                  unsaved_.size() + (clearUnsaved_ ? 1 : 0), file_.string());
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr, {}, {}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Unusable() {
  std::unique_ptr<PreferenceStore> store = InMemory();
  store->noticeDue_ = true;  // the player sees default progress: say why, once
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  std::error_code ec;
  if (file.empty()) {
    spdlog::warn("PreferenceStore::Open: no file given; keeping preferences in memory");
    return InMemory();
  }
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    spdlog::warn("PreferenceStore::Open: cannot create the folder of {} ({}); keeping "
                 "preferences in memory", file.string(), ec.message());
    return Unusable();
  }
  // Reading a pipe would block start-up, and SQLite cannot use a folder or a device.
  if (const auto status = fs::status(file, ec); fs::exists(status) && !fs::is_regular_file(status)) {
    spdlog::warn("PreferenceStore::Open: cannot use {} (it is {}, not a file); keeping preferences in memory "
                 "for this run",
                 file.string(), KindOf(status.type()));
    return Unusable();
  }
  auto opened = HasForeignHeader(file) ? Database::Opened{.failure = OpenFailure::BadFile}
                                       : Database::Open(file);
  if (opened.failure == OpenFailure::BadFile && MoveAside(file)) opened = Database::Open(file);
  if (opened.failure != OpenFailure::None) {
    spdlog::warn("PreferenceStore::Open: cannot use {} ({}); keeping preferences in memory "
                 "for this run", file.string(), opened.message);
    return Unusable();
  }
  spdlog::debug("PreferenceStore::Open: {} with {} values", file.string(), opened.values.size());
  return std::unique_ptr<PreferenceStore>(
      new PreferenceStore(std::move(opened.db), file, std::move(opened.values)));
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
  const Value* v = Find(key);
  const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::ForEach(const std::function<void(std::string_view key, const Value& value)>& visit) const {
  for (const auto& [key, value] : values_) visit(key, value);
}

void PreferenceStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    it = values_.emplace(std::string(key), std::move(value)).first;
  if (!db_) return;
  if (!inTransaction() && unsaved_.empty() && !clearUnsaved_ && db_->Upsert(it->first, it->second)) return;
  unsaved_.insert(it->first);
  if (!inTransaction()) WriteUnsaved();
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

void PreferenceStore::SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  Transaction together(*this);
  for (const auto& [key, value] : values) SetInt(key, value);
}

PreferenceStore::Transaction::~Transaction() {
  if (--store_.openTransactions_ == 0 && store_.db_) store_.WriteUnsaved();
}

void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  const std::string name = it->first;
  values_.erase(it);
  if (!db_) return;
  if (!inTransaction() && unsaved_.empty() && !clearUnsaved_ && db_->Delete(name)) return;
  unsaved_.insert(name);
  if (!inTransaction()) WriteUnsaved();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  unsaved_.clear();
  if (!inTransaction() && !clearUnsaved_ && db_->DeleteAll()) return;
  clearUnsaved_ = true;
  if (!inTransaction()) WriteUnsaved();
}

bool PreferenceStore::WriteUnsaved() {
  if (unsaved_.empty() && !clearUnsaved_) return true;
  bool ok = db_->Begin();
  if (ok && clearUnsaved_) ok = db_->DeleteAll();
  for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) {
    const auto it = values_.find(*key);
    ok = it != values_.end() ? db_->Upsert(*key, it->second) : db_->Delete(*key);
  }
  ok = ok && db_->Commit();
  if (!ok) {
    db_->Rollback();
    if (!noticeGiven_) noticeDue_ = true;
    return false;
  }
  if (db_->failing())
    spdlog::info("PreferenceStore: the {} changes kept in memory are written to {} now", unsaved_.size(),
                 file_.string());
  unsaved_.clear();
  clearUnsaved_ = false;
  db_->Recovered();
  ++batchesWritten_;
  return true;
}

bool PreferenceStore::Save() {
  // A scope's writes land together when it ends, never part of them now.
  if (!db_ || inTransaction()) return false;
  if (!WriteUnsaved() || !db_->Checkpoint()) return false;
  ++batchesWritten_;
  return true;
}

bool PreferenceStore::TakeWriteFailureNotice() {
  if (!noticeDue_) return false;
  noticeDue_ = false;
  noticeGiven_ = true;
  return true;
}

}  // namespace engine
