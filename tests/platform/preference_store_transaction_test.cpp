// A transaction scope of the preference store: its writes are read at once but reach the
// file together when the outermost scope ends, so another reader of the file (or a process
// killed inside the scope) sees all of them or none.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

class StoreTransaction : public ::testing::Test {
 protected:
  // What a fresh look at the file holds, as the next start of the game would read it.
  std::unique_ptr<PreferenceStore> Reread() { return PreferenceStore::Open(file); }

  TempFolder folder;
  fs::path file = folder / "prefs.sqlite";
};

TEST_F(StoreTransaction, EveryKindOfWriteLandsWhenTheOutermostScopeEnds) {
  auto store = PreferenceStore::Open(file);
  store->SetInt("Coin", 100);
  store->SetString("gone", "x");
  {
    PreferenceStore::Transaction outer(*store);
    store->SetInt("Coin", 90);
    store->SetFloat("RemainTime", 12.5f);
    {
      PreferenceStore::Transaction inner(*store);
      store->SetString("name", "Ada");
      store->DeleteKey("gone");
    }
    EXPECT_TRUE(store->inTransaction());
    EXPECT_EQ(store->GetInt("Coin"), 90) << "read at once";
    EXPECT_FALSE(store->Save()) << "a save waits for the scope";
    auto onDisk = Reread();
    EXPECT_EQ(onDisk->GetInt("Coin"), 100) << "the inner scope's end writes nothing";
    EXPECT_FALSE(onDisk->HasKey("name"));
    EXPECT_TRUE(onDisk->HasKey("gone"));
  }
  EXPECT_FALSE(store->inTransaction());
  EXPECT_EQ(store->unsavedChanges(), 0u);
  auto after = Reread();
  EXPECT_EQ(after->GetInt("Coin"), 90);
  EXPECT_EQ(after->GetFloat("RemainTime"), 12.5f);
  EXPECT_EQ(after->GetString("name"), "Ada");
  EXPECT_FALSE(after->HasKey("gone"));
}

TEST_F(StoreTransaction, ADeleteAllInsideAScopeLandsWithTheWritesAfterIt) {
  auto store = PreferenceStore::Open(file);
  store->SetInt("a", 1);
  {
    PreferenceStore::Transaction together(*store);
    store->DeleteAll();
    store->SetInt("b", 2);
    EXPECT_EQ(Reread()->GetInt("a"), 1);
  }
  auto after = Reread();
  EXPECT_FALSE(after->HasKey("a"));
  EXPECT_EQ(after->GetInt("b"), 2);
}

TEST_F(StoreTransaction, AMemoryStoreReadsItsWritesAsUsual) {
  auto store = PreferenceStore::InMemory();
  {
    PreferenceStore::Transaction together(*store);
    store->SetInt("a", 1);
  }
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(store->unsavedChanges(), 0u);
}

// A child writes half of a scope and is killed there, its parent waiting for the signal
// that the half is written: the file holds none of it.
TEST_F(StoreTransaction, AProcessKilledInsideAScopeLeavesNoneOfIt) {
  PreferenceStore::Open(file)->SetInt("Coin", 100);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    auto store = PreferenceStore::Open(file);
    PreferenceStore::Transaction together(*store);
    store->SetInt("Coin", 0);
    store->SetInt("Hammers", 5);
    const char half = 1;
    if (::write(fds[1], &half, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(fds[1]);
  char half = 0;
  ASSERT_EQ(::read(fds[0], &half, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  auto after = Reread();
  EXPECT_EQ(after->GetInt("Coin"), 100);
  EXPECT_FALSE(after->HasKey("Hammers"));
}

}  // namespace
