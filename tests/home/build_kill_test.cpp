// A build killed at any moment loses no screw it spent and counts none twice: a child
// process runs the home scene on a store file, starts a build and is killed after a given
// number of frames; the store it leaves, opened again as the home map opens it, holds every
// screw either in the balance or in the homes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "home/MapManagment.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "support/HomeRun.h"
#include "support/KillAfterFrames.h"

namespace fs = std::filesystem;

namespace {

struct Left {
  int index, held, screws;
};

// Starts a build in a child on `file`, kills it after `frames` frames, and reads the store
// back through the home map.
Left KillBuildAfter(const fs::path& file, int frames) {
  const bool ran = KillAfterFrames(frames, [&] {
    auto run = std::make_shared<HomeRun>(file);
    MapManagment::Inst()->OnBuildClicked();
    return [run](int) { run->Frame(); };
  });
  if (!ran) return {-1, -1, -1};
  HomeRun reopened(file);
  const MapManagment& map = *MapManagment::Inst();
  return {map.currentHomeIndex, map.CurrentHomeScrew, reopened.engine.prefs().GetInt("Screw")};
}

TEST(BuildKill, NoScrewIsLostOrCountedTwice) {
  struct Case {
    const char* name;
    int screws;      // the balance the build starts from, for a first home of 100
    int spentWhole;  // what the balance is once the build has paid
  };
  const Case cases[] = {{"more than the home needs", 150, 50}, {"part of what it needs", 60, 0}};
  // Before the payment, at it, during the flight and the fill, at the completion, after.
  const int killFrames[] = {10, 49, 50, 51, 52, 80, 120, 150, 163, 164, 165, 166, 167, 250};
  for (const Case& c : cases) {
    for (int frames : killFrames) {
      SCOPED_TRACE(std::string(c.name) + ", killed after " + std::to_string(frames) + " frames");
      TempFolder folder;
      const fs::path file = folder / "prefs.sqlite";
      {
        auto store = engine::PreferenceStore::Open(file);
        store->SetInt("LevelNo", 12);
        store->SetInt("Screw", c.screws);
      }
      const Left left = KillBuildAfter(file, frames);
      ASSERT_GE(left.index, 0);
      const bool paid = left.screws == c.spentWhole;
      EXPECT_TRUE(paid || left.screws == c.screws) << "balance " << left.screws;
      // Every screw is in the balance, in the home under construction or in a built home.
      const int inHomes = left.index == 1 ? 100 : left.held;
      EXPECT_EQ(left.screws + inHomes, c.screws) << "index " << left.index << ", held " << left.held;
      EXPECT_EQ(left.index == 1, paid && c.screws >= 100);
      if (frames <= 10) {
        EXPECT_FALSE(paid) << "the camera is still closing in";
      }
      if (frames >= 250) {
        EXPECT_TRUE(paid) << "the build is over";
      }
    }
  }
}

}  // namespace
