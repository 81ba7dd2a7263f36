// A store on a disk that fills up: what was accepted while the disk was full must land in
// the file once there is room again, at the next write, at Save or at exit.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/FullDisk.h"
#include "platform/LogCapture.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"

using engine::PreferenceStore;

namespace {

using Expected = std::map<std::string, std::optional<int>>;  // nothing: the key must be gone

// One scenario, run in the order of its fields: set up, fail, retry, close, then compare with a
// newly opened store.
struct FullDiskCase {
  const char* name;
  std::function<void(PreferenceStore&)> before;     // with room on the disk
  std::function<void(PreferenceStore&)> whileFull;  // accepted, but cannot reach the file
  std::function<void(PreferenceStore&)> withRoom;   // the retry, before the store closes
  Expected onReopen;
};

void Nothing(PreferenceStore&) {}

const FullDiskCase kCases[] = {
    {"TheNextWriteCarriesIt", Nothing, [](PreferenceStore& s) { s.SetInt("Coin", 7); },
     [](PreferenceStore& s) { s.SetInt("Other", 1); }, {{"Coin", 7}, {"Other", 1}}},
    {"SaveCarriesIt", Nothing,
     [](PreferenceStore& s) {
       s.SetInt("Coin", 7);
       EXPECT_FALSE(s.Save()) << "nothing is reported durable while the disk is full";
     },
     [](PreferenceStore& s) { EXPECT_TRUE(s.Save()); }, {{"Coin", 7}}},
    {"ExitCarriesIt", [](PreferenceStore& s) { s.SetInt("Old", 1); },
     [](PreferenceStore& s) {
       s.SetInt("Coin", 7);
       // A deletion has to be kept for the retry just like a value; otherwise "Old" would still be
       // 1 in the file after reopening.
       s.DeleteKey("Old");
     },
     Nothing, {{"Coin", 7}, {"Old", std::nullopt}}},
    {"TheLatestValueLands", Nothing,
     [](PreferenceStore& s) {
       s.SetInt("Coin", 1);
       s.SetInt("Coin", 2);
     },
     [](PreferenceStore& s) { s.SetInt("life", 4); }, {{"Coin", 2}, {"life", 4}}},
    {"AClearedStoreStaysCleared", [](PreferenceStore& s) { s.SetInt("Old", 1); },
     [](PreferenceStore& s) {
       // The order matters when this is caught up on: clearing after "New" is written would lose
       // it, and not clearing at all would bring "Old" back.
       s.DeleteAll();
       s.SetInt("New", 2);
     },
     Nothing, {{"Old", std::nullopt}, {"New", 2}}},
};

class FullDiskStore : public ::testing::TestWithParam<FullDiskCase> {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder / "prefs.sqlite";
};

TEST_P(FullDiskStore, WhatWasAcceptedLandsOnceThereIsRoom) {
  const FullDiskCase& c = GetParam();
  LogCapture log;
  {
    // Declared before the store, so it is destroyed after it. The store thus closes while the disk
    // is still simulated but has room again, which is the only retry in the cases that pass
    // Nothing.
    FullDisk disk;
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->persistent());
    c.before(*store);
    disk.SetFull(true);
    c.whileFull(*store);
    // Makes sure the writes really met the full disk; without a refusal the case would pass
    // without testing a retry.
    EXPECT_GT(disk.refused(), 0);
    EXPECT_GT(store->unsavedChanges(), 0u);
    disk.SetFull(false);
    c.withRoom(*store);
  }
  auto reopened = PreferenceStore::Open(file);
  for (const auto& [key, value] : c.onReopen) {
    // An empty optional expects the key to be absent, which reading the value alone could not tell
    // from a fallback.
    EXPECT_EQ(reopened->HasKey(key), value.has_value()) << key;
    if (value) {
      EXPECT_EQ(reopened->GetInt(key), *value) << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Retries, FullDiskStore, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FullDiskNotice, TheLogAndThePlayerHearOfItOnce) {
  TempFolder folder;
  LogCapture log;
  FullDisk disk;
  auto store = PreferenceStore::Open(folder / "prefs.sqlite");
  EXPECT_FALSE(store->TakeWriteFailureNotice());
  disk.SetFull(true);
  // Twenty failed writes in a row form one run of failures: one log line and one notice, which is
  // used up when taken.
  for (int i = 0; i < 20; ++i) store->SetInt("Coin", i);
  EXPECT_TRUE(store->TakeWriteFailureNotice());
  EXPECT_FALSE(store->TakeWriteFailureNotice());
  disk.SetFull(false);
  // This write succeeds and carries the pending "Coin" along, so nothing is left unsaved and the
  // run of failures ends.
  store->SetInt("life", 3);
  EXPECT_EQ(store->unsavedChanges(), 0u);
  disk.SetFull(true);
  // A second run of failures begins. It adds another log line, but the notice for the player is
  // not raised again.
  store->SetInt("Coin", 99);
  EXPECT_FALSE(store->TakeWriteFailureNotice()) << "the player was told already in this run";
  disk.SetFull(false);
  EXPECT_TRUE(store->Save());

  const std::string text = log.text();
  std::size_t failures = 0;
  // Counts the matches by searching on from one character past the last one, until find returns
  // npos.
  for (auto at = text.find("failed ("); at != std::string::npos; at = text.find("failed (", at + 1)) ++failures;
  EXPECT_EQ(failures, 2u) << "one line for each run of failures, not one per write:\n" << text;
}

}  // namespace
