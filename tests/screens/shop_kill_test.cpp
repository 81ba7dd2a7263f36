// A purchase killed at any moment keeps the coins and the goods together: a child process
// runs the home map's shop on a store file and buys, and is killed; the store it leaves
// holds, for every coin spent, the goods it paid for, and no goods unpaid.
//
// Two ways of killing: after an exact number of purchases, one a step of the lockstep (each
// moment between purchases), and in the middle of a run of purchases made back to back (the kill
// then lands inside the store's writes, wherever they happen to be).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "level/ShopOffers.h"
#include "level/ShopPopUp.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "scenes/HomeScene.h"
#include "scenes/SortingLayers.h"
#include "support/KillAfterFrames.h"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 0.02f;
constexpr int kCoins = 1'000'000;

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

// The purchases the child makes in turn: two booster bundles and a period of infinite
// lives, whose goods are all counted in the store.
const ShopOffer& NthOffer(int n) {
  static constexpr std::string_view kTurn[] = {"Holes", "Infinite30", "Hammers"};
  const std::string_view id = kTurn[n % 3];
  for (const ShopOffer& offer : kShopOffers)
    if (offer.id == id) return offer;
  return kShopOffers[0];
}

fs::path FreshStore(const TempFolder& folder) {
  const fs::path file = folder / "prefs.sqlite";
  auto store = engine::PreferenceStore::Open(file);
  store->SetInt("LevelNo", 12);
  store->SetInt("Coin", kCoins);
  return file;
}

// What the store left holds: the coins spent must be what the goods in it cost.
void ExpectPaidForWhatIsThere(const fs::path& file) {
  auto store = engine::PreferenceStore::Open(file);
  const int coins = store->GetInt("Coin", -1);
  const int holes = store->GetInt("Holes", 1) - 1;  // every booster starts with one use
  const int hammers = store->GetInt("Hammers", 1) - 1;
  const float infinite = store->GetFloat("InfiniteLivesDuration", 0.0f);
  ASSERT_EQ(holes % kShopBundleUses, 0) << holes << " holes";
  ASSERT_EQ(hammers % kShopBundleUses, 0) << hammers << " hammers";
  const int periods = static_cast<int>(infinite / (30 * 60) + 0.5f);
  EXPECT_FLOAT_EQ(infinite, periods * 30.0f * 60.0f) << "no time passes in the child";
  const auto price = [](std::string_view id) {
    for (const ShopOffer& offer : kShopOffers)
      if (offer.id == id) return offer.price;
    return 0;
  };
  const int cost = holes / kShopBundleUses * price("Holes") + hammers / kShopBundleUses * price("Hammers") +
                   periods * price("Infinite30");
  EXPECT_EQ(kCoins - coins, cost) << holes << " holes, " << hammers << " hammers, " << periods << " periods";
}

TEST(ShopKill, KilledBetweenPurchasesKeepsEachWhole) {
  for (const int frames : {0, 1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE("killed after " + std::to_string(frames) + " purchases");
    TempFolder folder;
    const fs::path file = FreshStore(folder);
    ASSERT_TRUE(KillAfterFrames(frames, [&] {
      auto run = std::make_shared<HomeRun>(file);
      // No frame runs between the purchases, so no infinite-lives time passes.
      return [run](int n) { ShopPopUp::Inst()->Buy(NthOffer(n)); };
    }));
    ExpectPaidForWhatIsThere(file);
  }
}

// The child buys back to back once it has said it is ready, until it is killed `after`
// microseconds later.
void KillInTheMiddleOfPurchases(const fs::path& file, std::chrono::microseconds after) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    HomeRun run(file);
    const char go = 1;
    if (::write(ready[1], &go, 1) != 1) ::_exit(1);
    for (int n = 0;; ++n) ShopPopUp::Inst()->Buy(NthOffer(n));
  }
  ::close(ready[1]);
  char go = 0;
  const bool started = ::read(ready[0], &go, 1) == 1;
  ::close(ready[0]);
  std::this_thread::sleep_for(after);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(started);
}

TEST(ShopKill, KilledInTheMiddleOfAPurchaseKeepsBothSidesOrNeither) {
  for (int k = 0; k < 40; ++k) {
    const auto after = std::chrono::microseconds(300 + 537 * k);
    SCOPED_TRACE("killed " + std::to_string(after.count()) + " us into the purchases");
    TempFolder folder;
    const fs::path file = FreshStore(folder);
    KillInTheMiddleOfPurchases(file, after);
    ExpectPaidForWhatIsThere(file);
  }
}

}  // namespace
