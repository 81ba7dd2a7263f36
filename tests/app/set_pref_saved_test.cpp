// `set-pref` says whether the value reached the store's file, so a script never takes a
// value kept only in memory (a full disk) for a saved one.

#include <gtest/gtest.h>

#include "app/Automation.h"
#include "platform/Engine.h"
#include "platform/FullDisk.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"

namespace {

TEST(SetPrefSaved, IsFalseWhileTheDiskIsFullAndTrueOnceEverythingLanded) {
  TempFolder folder;
  FullDisk disk;
  engine::Engine engine(engine::PreferenceStore::Open(folder / "prefs.sqlite"));
  Automation automation(engine, 0.02f);
  EXPECT_EQ(automation.Execute("set-pref Coin int 5")["saved"], true);
  disk.SetFull(true);
  EXPECT_EQ(automation.Execute("set-pref Coin int 6")["saved"], false);
  disk.SetFull(false);
  EXPECT_EQ(automation.Execute("set-pref life int 3")["saved"], true) << "the kept value landed with this one";
}

TEST(SetPrefSaved, IsFalseForAStoreKeptInMemory) {
  engine::Engine engine(engine::PreferenceStore::InMemory());
  Automation automation(engine, 0.02f);
  EXPECT_EQ(automation.Execute("set-pref Coin int 5")["saved"], false);
}

}  // namespace
