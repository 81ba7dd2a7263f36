/*
 * Tests a key-value store kept either in memory or in an SQLite file. Tests of plain reading and
 * writing run against both kinds, and file tests close the store and open it again to see what
 * really reached the disk. The rest put something unusable at the store's path: a damaged or
 * foreign regular file is renamed aside and replaced by an empty store, while anything that is not
 * a regular file stays put and the store falls back to memory. Captured log text shows that either
 * case is announced.
 */
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <set>

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& file, std::string_view bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file on
  // return. An empty view still creates the file, with length zero.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators copy every byte, including whitespace and nuls. A file that cannot be
  // opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  // The log and index files that move along with a store are left out, so each store set aside
  // counts once.
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos &&
        !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
      out.push_back(e.path());
  return out;
}

// The same behaviour is expected of a memory store and of a file store.
class StoreKinds : public ::testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<PreferenceStore> Make() {
    // Both kinds come back as the same type, so the test bodies need not know which one they have.
    // The folder belongs to the fixture and outlives the store held by the test.
    return GetParam() ? PreferenceStore::Open(folder / "prefs.sqlite") : PreferenceStore::InMemory();
  }
  TempFolder folder;
};

TEST_P(StoreKinds, MissingKeysReadTheFallback) {
  auto store = Make();
  EXPECT_EQ(store->GetInt("none"), 0);
  EXPECT_EQ(store->GetFloat("none"), 0.0f);
  EXPECT_EQ(store->GetString("none"), "");
  EXPECT_EQ(store->GetInt("none", -7), -7);
  EXPECT_EQ(store->GetFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("none", "dflt"), "dflt");
  EXPECT_FALSE(store->HasKey("none"));
}

TEST_P(StoreKinds, EachKindReadsOnlyAsItself) {
  auto store = Make();
  store->SetInt("i", 42);
  store->SetFloat("f", 1.25f);
  store->SetString("s", "text");
  for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store->HasKey(key)) << key;
  EXPECT_EQ(store->GetInt("i", 9), 42);
  // There is no conversion between kinds: 42 stored as an int reads as the fallback 9.0 when asked
  // for as a float, although the key exists.
  EXPECT_EQ(store->GetFloat("i", 9.0f), 9.0f);
  EXPECT_EQ(store->GetString("i", "x"), "x");
  EXPECT_EQ(store->GetFloat("f", 9.0f), 1.25f);
  EXPECT_EQ(store->GetInt("f", 9), 9);
  EXPECT_EQ(store->GetString("s", "x"), "text");
  EXPECT_EQ(store->GetInt("s", 9), 9);
}

TEST_P(StoreKinds, SettingAnotherKindReplacesTheValue) {
  auto store = Make();
  store->SetInt("k", 1);
  store->SetString("k", "now text");
  // A key holds one value across all kinds, so the text has replaced the int and the fallback -1
  // comes back.
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k"), "now text");
}

TEST_P(StoreKinds, DeleteKeyAndDeleteAll) {
  auto store = Make();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteKey("a");
  // Deleting a key that does not exist must do nothing and leave the others in place.
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 2);
  store->DeleteAll();
  EXPECT_EQ(store->size(), 0u);
  EXPECT_EQ(store->GetInt("b", 5), 5);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StoreKinds, ::testing::Bool(),
                         [](const auto& tc) { return tc.param ? "File" : "Memory"; });

class FileStore : public ::testing::Test {
 protected:
  TempFolder folder;
  fs::path file = folder / "prefs.sqlite";
};

TEST_F(FileStore, EveryValueSurvivesAReopen) {
  // The length is given because a plain C string would end at the first nul, after three bytes.
  // The 17 covers 16 bytes of text and the literal's closing nul, so a nul at the very end is
  // tested as well.
  const std::string unusual("nul\0inside \xC3\xA9\xE2\x9C\x93", 17);
  {
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->persistent());
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetInt("min", std::numeric_limits<int32_t>::min());
    store->SetInt("Coin", -30);
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("third", 1.0f / 3.0f);
    store->SetString("empty", "");
    store->SetString("unusual", unusual);
    store->SetString("12", "34");  // a numeric-looking text stays text
    store->SetInt("gone", 1);
    // The block ends here to close the store, so the values below come from the file and not from
    // memory.
    store->DeleteKey("gone");
  }
  auto store = PreferenceStore::Open(file);
  // Eleven keys were set and "gone" was deleted again, which leaves ten.
  EXPECT_EQ(store->size(), 10u);
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("Coin"), -30);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
  // NaN never equals itself, so it needs isnan. SQLite turns a NaN bound as a number into NULL,
  // which makes this value easy to lose; the fallback 0 keeps a lost one from passing.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
  EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_TRUE(store->HasKey("empty"));
  // The fallback "x" tells a stored empty text from a missing key.
  EXPECT_EQ(store->GetString("empty", "x"), "");
  EXPECT_EQ(store->GetString("unusual"), unusual);
  EXPECT_EQ(store->GetString("12"), "34");
  EXPECT_EQ(store->GetInt("12", -1), -1);
  EXPECT_FALSE(store->HasKey("gone"));
}

TEST_F(FileStore, DeleteAllSurvivesAReopen) {
  // Each line opens the store, acts and closes it again, because the temporary dies at the end of
  // the statement. The next line therefore sees only what is on disk.
  PreferenceStore::Open(file)->SetInt("a", 1);
  PreferenceStore::Open(file)->DeleteAll();
  EXPECT_EQ(PreferenceStore::Open(file)->size(), 0u);
}

TEST_F(FileStore, OpenCreatesMissingFolders) {
  const fs::path deep = folder / "a" / "b" / "prefs.sqlite";
  PreferenceStore::Open(deep)->SetInt("k", 3);
  EXPECT_EQ(PreferenceStore::Open(deep)->GetInt("k"), 3);
}

TEST_F(FileStore, SaveEmptiesTheWriteAheadLogIntoTheFile) {
  auto store = PreferenceStore::Open(file);
  for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i);
  // Proves that there is something in the log to empty; otherwise the check after Save would mean
  // nothing.
  ASSERT_GT(fs::file_size(fs::path(file.string() + "-wal")), 0u);
  store->Save();
  // The store must still be open here, since SQLite normally deletes this file when the last
  // connection closes. An ordinary checkpoint keeps the file's length, so zero shows that the log
  // was truncated.
  EXPECT_EQ(fs::file_size(fs::path(file.string() + "-wal")), 0u);
  EXPECT_EQ(store->GetInt("k49"), 49);
}

TEST_F(FileStore, AFolderThatCannotBeCreatedGivesAMemoryStore) {
  // A regular file where the parent folder is needed makes creating that folder fail.
  WriteBytes(folder / "plain", "a file where a folder should be");
  LogCapture log;
  auto store = PreferenceStore::Open(folder / "plain" / "prefs.sqlite");
  EXPECT_FALSE(store->persistent());
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
  EXPECT_NE(log.text().find("keeping preferences in memory"), std::string::npos) << log.text();
}

TEST_F(FileStore, AFolderAtTheStorePathIsLeftAlone) {
  // Creates a folder at the store's own path, with another inside it to show that the contents
  // survive.
  fs::create_directories(file / "inside");
  auto store = PreferenceStore::Open(file);
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_TRUE(AsideFiles(folder.path()).empty());
}

// Whatever sits at the store path that is not a regular file is refused at once, before
// anything reads it: reading a pipe would block start-up for ever.
TEST_F(FileStore, WhatIsNotARegularFileIsRefusedWithoutBeingRead) {
  const struct {
    const char* kind;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a socket",
       [](const fs::path& p) {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
         // Binding creates the socket's entry in the folder, and it stays there after the
         // descriptor is closed.
         ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(s);
       }},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
  };
  for (const auto& c : cases) {
    // Drops the leading "a " from the kind, so "a pipe" gives "pipe.sqlite" and each case has its
    // own path.
    const fs::path at = folder / (std::string(c.kind).substr(2) + ".sqlite");
    c.make(at);
    // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
    LogCapture log;
    auto store = PreferenceStore::Open(at);
    EXPECT_FALSE(store->persistent()) << c.kind;
    store->SetInt("Coin", 7);
    EXPECT_EQ(store->GetInt("Coin"), 7) << c.kind;
    EXPECT_NE(log.text().find("cannot use " + at.string() + " (it is " + c.kind), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("keeping preferences in memory"), std::string::npos) << log.text();
    // Looks at the entry itself without following it, so for the device case it is the link that
    // must still exist.
    EXPECT_TRUE(fs::exists(fs::symlink_status(at))) << c.kind << " is left where it was";
  }
  EXPECT_TRUE(AsideFiles(folder.path()).empty());
}

// A store file whose first page (header and schema) is sound and whose data pages are not.
std::string DamagedPages(const fs::path& scratch) {
  {
    auto store = PreferenceStore::Open(scratch);
    // The values alone take 300 * 40 = 12000 bytes, so the data needs several pages and the file
    // is longer than the 4096 bytes kept below.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    // Moves the rows from the write-ahead log into the main file, the only one that is read back.
    store->Save();
  }
  std::string bytes = ReadBytes(scratch);
  // The first 4096 bytes stay as they were, so the damage shows only when the rows themselves are
  // read.
  std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
  return bytes;
}

// A sound SQLite database whose "prefs" table has other columns.
std::string OtherSchema(const fs::path& scratch) {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER, name TEXT); INSERT INTO prefs VALUES(1, 'a')",
               nullptr, nullptr, nullptr);
  // Closed before reading, so the bytes are those of a finished database.
  sqlite3_close(db);
  return ReadBytes(scratch);
}

struct BadFile {
  const char* name;
  // Returns the content for the bad file. A generator that needs a real database builds it at the
  // scratch path, away from the store's own path.
  std::string (*bytes)(const fs::path& scratch);
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadStoreFile : public ::testing::TestWithParam<BadFile> {
 protected:
  TempFolder folder;
};

TEST_P(BadStoreFile, IsMovedAsideAndTheGameStartsFromDefaults) {
  const fs::path file = folder / "prefs.sqlite";
  const std::string bytes = GetParam().bytes(folder / "scratch.sqlite");
  WriteBytes(file, bytes);
  LogCapture log;
  {
    auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(store->persistent());
    // The bad content is neither read as values nor allowed to stop the store from working: it
    // starts empty and still writes to a file.
    EXPECT_EQ(store->size(), 0u);
    store->SetInt("Coin", 7);
  }
  // Opened again after the block closed the first store, so the 7 comes from the new file, which
  // must not be set aside in turn.
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Coin"), 7);
  const auto aside = AsideFiles(folder.path());
  ASSERT_EQ(aside.size(), 1u);
  // Being set aside must not shorten or extend the file; its old content stays available.
  EXPECT_EQ(fs::file_size(aside[0]), bytes.size());
  EXPECT_NE(log.text().find("warning"), std::string::npos);
  EXPECT_NE(log.text().find(aside[0].filename().string()), std::string::npos) << log.text();
}

TEST_P(BadStoreFile, ASecondBadFileInTheSameSecondGetsItsOwnName) {
  const fs::path file = folder / "prefs.sqlite";
  const std::string bytes = GetParam().bytes(folder / "scratch.sqlite");
  WriteBytes(file, bytes);
  PreferenceStore::Open(file).reset();
  fs::remove(file);
  // The first opening put a new store in place. Its log and index must go too, or they would sit
  // beside the second bad file as if they belonged to it.
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  WriteBytes(file, bytes);
  PreferenceStore::Open(file).reset();
  // If both files were given the same name, the second would replace the first and only one would
  // be found.
  EXPECT_EQ(AsideFiles(folder.path()).size(), 2u);
}

TEST_F(FileStore, AForeignFileGoesAsideWithItsCompanionFiles) {
  WriteBytes(file, "Coin=100\n");
  // SQLite looks for its log and index under the database's name with these endings, so stale ones
  // left behind would be taken for the new store's.
  WriteBytes(file.string() + "-wal", "stale log");
  WriteBytes(file.string() + "-shm", "stale index");
  PreferenceStore::Open(file)->SetInt("k", 1);
  const auto aside = AsideFiles(folder.path());
  ASSERT_EQ(aside.size(), 1u);
  // The companions take the new name of the main file plus their old endings, so the three still
  // belong together.
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "stale log");
  EXPECT_EQ(ReadBytes(aside[0].string() + "-shm"), "stale index");
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("k"), 1);
}

TEST_F(FileStore, AnEmptyFileIsAnEmptyStore) {
  // SQLite treats a file of length zero as a new, empty database, so there is nothing to set
  // aside.
  WriteBytes(file, "");
  auto store = PreferenceStore::Open(file);
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(AsideFiles(folder.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadStoreFile,
    ::testing::Values(
        BadFile{"Garbage", [](const fs::path&) { return std::string(4096, '\x5a'); }},
        BadFile{"Text", [](const fs::path&) { return std::string("Coin=100\nlife=5\n"); }},
        BadFile{"DamagedPages", DamagedPages}, BadFile{"OtherSchema", OtherSchema}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
