#pragma once
// The key-value preference store: 32-bit integers, floats and texts under text keys.
// Values live in a hash map, so reads are memory lookups; with a file behind it every
// Set and Delete is written through to SQLite before it returns, so a killed process
// loses no write that returned. A write that cannot reach the file (a full disk) stays
// unsaved and is written again, with every other unsaved change in one transaction, at
// each later write, at Save and at exit, until it lands. Main thread only: no locking.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  // One stored value, of whichever kind was last set.
  using Value = std::variant<int32_t, float, std::string>;

  // A store held in memory only; everything is lost with it. Never fails.
  static std::unique_ptr<PreferenceStore> InMemory();

  // Opens (or creates, with its folders) the store file at `file` and loads it. A file
  // that is corrupt, unreadable or not a store is moved aside under a timestamped name
  // with a warning and the store starts empty; a folder that cannot be written, or
  // anything at `file` that is not a regular file (a folder, a pipe, a device), gives a
  // memory-only store with a warning. Never throws, never blocks, never returns null.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);

  // Writes the unsaved changes one last time; what still cannot land is logged as lost.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The stored value, or `fallback` when the key is missing or holds another kind.
  // No allocation; GetString copies the text out.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  // Stores a value, replacing whatever the key held (of any kind), and writes it through.
  // A failed write keeps the change unsaved (see above) and logs once until writes
  // succeed again.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Stores several integers in one transaction: a process killed at any moment leaves
  // the file with all of them or with none (a payment moved from one key to another).
  void SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);

  // While one lives, every write to the store is held back from the file and written, all
  // together, in one transaction when the outermost scope ends: a process killed at any
  // moment leaves the file with all of the scope's writes or none. Reads see the writes at
  // once. Scopes nest (only the outermost writes); a scope must end before its store.
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store) : store_(store) { ++store_.openTransactions_; }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    PreferenceStore& store_;
  };
  // Whether a transaction scope is open.
  bool inTransaction() const { return openTransactions_ > 0; }

  // Makes every write so far durable on disk, even across a power loss (writes the unsaved
  // changes, checkpoints the write-ahead log and syncs). True only when all of it is on
  // disk; false for a memory-only store and inside a transaction scope (whose writes wait
  // for its end). Cheap to skip: process kills are covered without it.
  bool Save();
  // Changes that have not reached the file yet (0 when every write so far has landed).
  std::size_t unsavedChanges() const { return unsaved_.size() + (clearUnsaved_ ? 1 : 0); }
  // True once per store, after a write first failed to reach the file or when the file
  // given to Open could not be used at all: whoever tells the player that progress cannot
  // be saved takes the notice, so the player hears it once.
  bool TakeWriteFailureNotice();

  // The file behind the store; empty for a memory-only store.
  const std::filesystem::path& file() const { return file_; }
  bool persistent() const { return db_ != nullptr; }
  // Batches of changes that reached the file so far (each Set outside a transaction, each
  // outermost transaction, each Save): a copy of the file kept elsewhere is due when it grows.
  std::uint64_t batchesWritten() const { return batchesWritten_; }
  std::size_t size() const { return values_.size(); }
  // Calls `visit` with every key and its value, in no set order. The references last for
  // the call only; `visit` must not write to the store.
  void ForEach(const std::function<void(std::string_view key, const Value& value)>& visit) const;

 private:
  // The memory-only store that stands in for a file Open could not use.
  static std::unique_ptr<PreferenceStore> Unusable();
  class Database;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  PreferenceStore(std::unique_ptr<Database> db, std::filesystem::path file, Map values);
  void Put(std::string_view key, Value value);
  bool WriteUnsaved();  // true when nothing is left unsaved
  const Value* Find(std::string_view key) const;

  std::unique_ptr<Database> db_;
  std::filesystem::path file_;
  Map values_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose file row lags their value
  bool clearUnsaved_ = false;                    // a DeleteAll has not reached the file
  bool noticeDue_ = false;
  bool noticeGiven_ = false;
  int openTransactions_ = 0;
  std::uint64_t batchesWritten_ = 0;
};

}  // namespace engine
