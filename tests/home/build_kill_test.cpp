// A build killed at any moment loses no screw it spent and counts none twice: a child
// process runs the home scene on a store file, starts a build and is killed after a given
// number of frames; the store it leaves, opened again as the home map opens it, holds every
// screw either in the balance or in the homes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "home/MapManagment.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "scenes/HomeScene.h"
#include "scenes/SortingLayers.h"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 0.02f;

// The home scene on `file`, as the game runs it headless.
struct HomeRun {
  explicit HomeRun(const fs::path& file) : engine(engine::PreferenceStore::Open(file)) {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine.scenes().Register(std::string(kHomeSceneName), BuildHomeScene);
    engine.scenes().LoadScene(std::string(kHomeSceneName));
    engine.Frame(kStep);
    engine.Frame(kStep);
  }
  engine::Engine engine;
};

// Child: builds, running one frame each time the parent says go and reporting it, until it
// is killed. The lockstep makes the kill land after exactly the frames asked for, however
// busy the machine is.
[[noreturn]] void BuildUntilKilled(const fs::path& file, int goFd, int reportFd) {
  HomeRun run(file);
  MapManagment::Inst()->OnBuildClicked();
  for (int frame = 1;; ++frame) {
    char go = 0;
    if (::read(goFd, &go, 1) != 1) ::_exit(1);
    run.engine.Frame(kStep);
    if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(1);
  }
}

struct Left {
  int index, held, screws;
};

// Runs the child until it has reported `frames` frames, kills it, and reads the store back
// through the home map.
Left KillBuildAfter(const fs::path& file, int frames) {
  int report[2], go[2];
  if (::pipe(report) != 0) return {-1, -1, -1};
  if (::pipe(go) != 0) return {-1, -1, -1};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    ::close(go[1]);
    BuildUntilKilled(file, go[0], report[1]);
  }
  ::close(report[1]);
  ::close(go[0]);
  int frame = 0;
  while (frame < frames) {
    const char step = 1;
    if (::write(go[1], &step, 1) != 1) break;
    if (::read(report[0], &frame, sizeof frame) != sizeof frame) break;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(report[0]);
  ::close(go[1]);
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
