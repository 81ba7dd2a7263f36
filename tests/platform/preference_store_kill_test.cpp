// A process killed with SIGKILL in the middle of a stream of writes loses none of the
// writes that had returned, and its store file opens cleanly afterwards.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

constexpr int32_t kStreamLength = 10'000'000;  // far more than any kill point

std::string KeyOf(int32_t i) { return "n" + std::to_string(i); }

// Child: writes keys of all three kinds in order and, after each write has returned,
// reports its number through the pipe.
[[noreturn]] void WriteStream(const fs::path& file, int reportFd) {
  auto store = PreferenceStore::Open(file);
  for (int32_t i = 0; i < kStreamLength; ++i) {
    switch (i % 3) {
      case 0: store->SetInt(KeyOf(i), i); break;
      case 1: store->SetFloat(KeyOf(i), static_cast<float>(i) + 0.5f); break;
      default: store->SetString(KeyOf(i), "v" + std::to_string(i)); break;
    }
    store->SetInt("last", i);
    if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(1);
  }
  ::_exit(0);
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

class KilledWriter : public ::testing::TestWithParam<int> {
 protected:
  TempFolder folder;
  fs::path file = folder / "prefs.sqlite";
};

TEST_P(KilledWriter, KeepsEveryWriteThatReturned) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    WriteStream(file, fds[1]);
  }
  ::close(fds[1]);

  const auto killAfter = static_cast<std::size_t>(GetParam());
  std::vector<int32_t> reported;
  int32_t n = 0;
  while (reported.size() < killAfter && ::read(fds[0], &n, sizeof n) == sizeof n) reported.push_back(n);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Reports still in the pipe were made before the kill and count as well.
  while (::read(fds[0], &n, sizeof n) == sizeof n) reported.push_back(n);
  ::close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
  ASSERT_GE(reported.size(), killAfter);

  EXPECT_EQ(IntegrityCheck(file), "ok");
  auto store = PreferenceStore::Open(file);
  ASSERT_TRUE(store->persistent());
  for (std::size_t i = 0; i < reported.size(); ++i) {
    const int32_t k = reported[i];
    ASSERT_EQ(k, static_cast<int32_t>(i));
    switch (k % 3) {
      case 0: ASSERT_EQ(store->GetInt(KeyOf(k), -1), k); break;
      case 1: ASSERT_EQ(store->GetFloat(KeyOf(k), -1.0f), static_cast<float>(k) + 0.5f); break;
      default: ASSERT_EQ(store->GetString(KeyOf(k)), "v" + std::to_string(k)); break;
    }
  }
  EXPECT_GE(store->GetInt("last", -1), reported.back());
  for (auto& e : fs::directory_iterator(folder.path()))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KilledWriter, ::testing::Values(1, 57, 900, 4000));

}  // namespace
