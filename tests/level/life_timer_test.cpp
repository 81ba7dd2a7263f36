// Lives: one back every half hour, also while the app is closed (and never for a clock
// turned back), the countdown texts, infinite lives, and the out-of-lives popup's refill
// for coins and its way home.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "scenes/GameplayWiring.h"
#include "scenes/TimerViews.h"
#include "shell/PopupStack.h"
#include "shell/SceneFlow.h"
#include "shell/ToastManager.h"
#include "state/CrossSceneState.h"
#include "state/GeneralDataManager.h"
#include "state/StoreKeys.h"
#include "state/Wallet.h"
#include "support/EngineFixture.h"

namespace {

// The run's hosted services: the scene's, or one made here when it carries none.
HostedServices& RemoteServices() {
  if (HostedServices* services = HostedServices::Inst()) return *services;
  return engine::GameObject::Create("HostedServices").AddComponent<HostedServices>();
}

using namespace std::chrono_literals;
using engine::GameObject;

// A fixed wall-clock moment the tests count from.
const DateTime kClosedAt = std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + 14h + 7min + 9s;

engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }

// The state a previous run left in the store, saved at `savedAt`.
void SaveRun(int lives, float remain, DateTime savedAt) {
  GeneralDataManager::life(lives);
  Store().SetFloat(StoreKeys::RemainTime, remain);
  Store().SetString(StoreKeys::LastSavedTime, DateTimeText::Format(savedAt));
}

// A lives timer with its two labels, the clock standing at `now` (moved with SetNow).
class LifeTimerTest : public EngineTest {
 protected:
  LifeTimerTest() { SetNow(kClosedAt); }
  ~LifeTimerTest() override { LifeTimer::Clock = nullptr; }

  void SetNow(DateTime at) {
    now = at;
    LifeTimer::Clock = [this] { return now; };
  }

  // Opens a screen with a lives panel: the timer loads the saved state at its first frame.
  LifeTimer& Open() {
    GameObject& object = GameObject::Create("LifeTimer");
    LifeTimer& timer = object.AddComponent<LifeTimer>();
    timer.OutOfLifeTimer = &object.AddComponent<engine::Text>("scene text");
    timer.RemainingLives = &GameObject::Create("Lives").AddComponent<engine::Text>();
    Frames(1);
    return timer;
  }

  DateTime now = kClosedAt;
};

TEST_F(LifeTimerTest, TimeAwayIsCountedInWholeLivesUpToTheCap) {
  struct Case {
    int lives;
    float remain;
    std::chrono::seconds away;
    int livesAfter;
    float remainAfter;  // after the first frame
  };
  const Case cases[] = {
      {3, 100, 2h, 5, -3500},                    // 100 - 7200 + 2 x 1800: the cap keeps the overshoot
      {4, 10, 40s, 5, 1770},                     // the 30 s past the life count towards the next
      {1, 100, 2000s, 3, 1700 - kStep},          // below the cap the countdown runs on
      {2, 500, 100s, 2, 400 - kStep},            // not yet a life
      {3, 100, -1h, 3, 100 - kStep},             // saved "in the future": no time has passed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives * 10000 + c.away.count());
    SaveRun(c.lives, c.remain, kClosedAt);
    SetNow(kClosedAt + c.away);
    LifeTimer& timer = Open();
    EXPECT_EQ(GeneralDataManager::life(), c.livesAfter);
    EXPECT_NEAR(timer.RemainTime, c.remainAfter, 1e-3f);
    EXPECT_EQ(timer.RemainingLives->text(), std::to_string(c.livesAfter));
    engine::Destroy(&timer.gameObject());
    Frames(1);
  }
}

// Counted, not looped: values no game writes (a store edited by hand) cost one step. The
// stored count is read within its bound, and the catch-up fills the lives to the cap.
TEST_F(LifeTimerTest, ACountAndTimeFarOutOfRangeCatchUpInOneStep) {
  const struct {
    int storedLives;
    float remain;
  } cases[] = {
      {std::numeric_limits<int>::min(), -3e38f},
      {-5, -std::numeric_limits<float>::infinity()},
      {0, -3e38f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedLives);
    SaveRun(0, c.remain, kClosedAt);
    Store().SetInt("life", c.storedLives);
    SetNow(kClosedAt + 1s);
    LifeTimer& timer = Open();
    EXPECT_EQ(GeneralDataManager::life(), 5);
    EXPECT_LE(timer.RemainTime, 0.0f) << "the overshoot is kept at the cap";
    engine::Destroy(&timer.gameObject());
    Frames(1);
  }
}

TEST_F(LifeTimerTest, AfterTwoHoursAwayTheNextSpentLifeComesBackAtOnce) {
  SaveRun(3, 100, kClosedAt);
  SetNow(kClosedAt + 2h);
  LifeTimer& timer = Open();
  ASSERT_EQ(timer.RemainTime, -3500);
  EXPECT_FALSE(Store().HasKey(StoreKeys::LastSavedTime)) << "time at full lives is not counted";

  GeneralDataManager::life(4);  // spent on a restart
  Frames(1);
  EXPECT_EQ(GeneralDataManager::life(), 5);
  EXPECT_EQ(timer.RemainTime, 1800);
  EXPECT_EQ(timer.OutOfLifeTimer->text(), "Full");
}

// After a month away the lives are full and the next one spent takes a whole half hour;
// a stored moment of any year (or none that parses) loads without a wrap-around.
TEST_F(LifeTimerTest, ALongAbsenceOrAStoredMomentOfAnyYearLeavesASaneCountdown) {
  struct Case {
    const char* saved;  // "LastSavedTime"; null: saved at kClosedAt
    std::chrono::seconds away;
    int livesAfter;
    float remainAfter;
  };
  const Case cases[] = {
      {nullptr, std::chrono::days(30), 5, 1800},
      {"1500-01-01T00:00:00Z", 0s, 3, 100 - kStep},
      {"1500-01-01 00:00:00", 0s, 3, 100 - kStep},
      {"3000-06-01T12:00:00+02:00", 0s, 3, 100 - kStep},
      {"0000-01-01T00:00:00Z", 0s, 3, 100 - kStep},
      {"garbage", 0s, 3, 100 - kStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "a month");
    SaveRun(3, 100, kClosedAt);
    if (c.saved) Store().SetString(StoreKeys::LastSavedTime, c.saved);
    SetNow(kClosedAt + c.away);
    LifeTimer& timer = Open();
    EXPECT_EQ(GeneralDataManager::life(), c.livesAfter);
    EXPECT_NEAR(timer.RemainTime, c.remainAfter, 1e-3f);
    if (c.livesAfter == 5) {
      GeneralDataManager::life(4);  // spent on a restart
      Frames(1);
      EXPECT_EQ(GeneralDataManager::life(), 4) << "not back at once";
      EXPECT_NEAR(timer.RemainTime, 1800 - kStep, 1e-3f);
    }
    engine::Destroy(&timer.gameObject());
    Frames(1);
  }
}

TEST_F(LifeTimerTest, AFreshInstallIsFullAndRedrawsOnlyOnceALifeIsSpent) {
  LifeTimer& timer = Open();
  Frames(10);
  EXPECT_EQ(GeneralDataManager::life(), 5);
  EXPECT_EQ(timer.RemainTime, 1800);
  EXPECT_EQ(timer.OutOfLifeTimer->text(), "scene text");
  EXPECT_EQ(timer.RemainingLives->text(), "5");

  GeneralDataManager::life(4);
  Frames(1);
  EXPECT_EQ(timer.OutOfLifeTimer->text(), "29:59");
  EXPECT_EQ(timer.RemainingLives->text(), "4");
}

TEST_F(LifeTimerTest, ACountdownRunOutGivesALifeAndStartsTheNext) {
  SaveRun(3, 0.05f, kClosedAt);
  LifeTimer& timer = Open();
  Frames(1);  // 0.01 s left
  EXPECT_EQ(GeneralDataManager::life(), 3);
  Frames(1);
  EXPECT_EQ(GeneralDataManager::life(), 4);
  EXPECT_EQ(timer.RemainTime, 1800) << "no carry-over while running";
  EXPECT_EQ(timer.OutOfLifeTimer->text(), "30:00");
  EXPECT_EQ(Store().GetFloat(StoreKeys::RemainTime), 1800) << "saved with the new life";
}

TEST_F(LifeTimerTest, TheSavedMomentReadsBackAsTheSameMoment) {
  LifeTimer& timer = Open();
  timer.SaveLifeData();
  const auto saved = DateTimeText::Parse(Store().GetString(StoreKeys::LastSavedTime));
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, kClosedAt);
  timer.ClearLastSavedTime();
  EXPECT_FALSE(Store().HasKey(StoreKeys::LastSavedTime));
}

TEST_F(LifeTimerTest, TextsShowMinutesAndSecondsOrHoursOfInfiniteLives) {
  struct Case {
    bool infinite;
    float seconds;  // InfiniteLivesDuration when infinite, else RemainTime
    int lives;
    const char* countdown;
    const char* counter;
  };
  const Case cases[] = {
      {true, 3599.5f, 5, "59:59", "∞"},  {true, 3600, 5, "1:00:00", "∞"}, {true, 3725, 2, "1:02:05", "∞"},
      {true, 125, 5, "02:05", "∞"},      {false, 61.9f, 4, "01:01", "4"}, {false, 1800, 0, "30:00", "0"},
      {false, 1800, 5, "Full", "5"},     {false, 12, 7, "Full", "7"},
  };
  LifeTimer& timer = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    timer.isInfiniteLivesActive = c.infinite;
    (c.infinite ? timer.InfiniteLivesDuration : timer.RemainTime) = c.seconds;
    GeneralDataManager::life(c.lives);
    timer.UpdateTimerUI();
    EXPECT_EQ(timer.OutOfLifeTimer->text(), c.countdown);
    EXPECT_EQ(timer.RemainingLives->text(), c.counter);
  }
}

TEST_F(LifeTimerTest, InfiniteLivesFillUpAndEndOnTheClockOrWhileClosed) {
  GeneralDataManager::life(1);
  LifeTimer& timer = Open();
  timer.ActivateInfiniteLives(InfiniteLifeDurationOptions::OneHour);
  EXPECT_EQ(GeneralDataManager::life(), 5);
  EXPECT_EQ(timer.OutOfLifeTimer->text(), "∞");
  EXPECT_EQ(Store().GetInt(StoreKeys::IsInfiniteLivesActive.name), 1);
  Frames(1);
  EXPECT_EQ(timer.OutOfLifeTimer->text(), "59:59");
  EXPECT_EQ(timer.RemainingLives->text(), "∞");

  GeneralDataManager::life(2);  // spending does not stop the period
  timer.InfiniteLivesDuration = 0.03f;
  Frames(1);
  EXPECT_TRUE(timer.isInfiniteLivesActive);
  Frames(1);
  EXPECT_FALSE(timer.isInfiniteLivesActive);
  EXPECT_EQ(timer.InfiniteLivesDuration, 0);
  EXPECT_EQ(Store().GetInt(StoreKeys::IsInfiniteLivesActive.name), 0);
  EXPECT_EQ(timer.RemainingLives->text(), "2");

  // A period of six hours, the app closed for seven: it is over on the next start; one
  // saved "in the future" has lost nothing.
  struct Case {
    std::chrono::seconds away;
    bool active;
    float left;
  };
  LifeTimer* current = &timer;
  for (const Case c : {Case{7h, false, 0}, Case{-1h, true, 21600 - kStep}}) {
    SCOPED_TRACE(c.away.count());
    current->ActivateInfiniteLives(InfiniteLifeDurationOptions::SixHours);
    engine::Destroy(&current->gameObject());
    Frames(1);
    SetNow(now + c.away);
    current = &Open();
    EXPECT_EQ(current->isInfiniteLivesActive, c.active);
    EXPECT_NEAR(current->InfiniteLivesDuration, c.left, 1e-2f);
  }
}

// The popup in a level: the refill's shop and toast are the level's.
class OutOfLifePopupTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    engine::Transform& canvas = engine::FindObjectOfType<engine::Canvas>()->transform();
    engine.HoldActivation();
    timer = &GameObject::Create("LifeTimer").AddComponent<LifeTimer>();
    timer->wallet = engine::FindObjectOfType<Wallet>();  // as the scene's wiring hands it
    HandServices(*timer);
    timer->onLeave.Connect(*timer, [] { SceneFlow::OutOfLives(); });
    panel.emplace(BuildLivesPanel(
        engine::CreateWidget("Lives", canvas, engine::RectDef::At({1, 1}, {-40, -22}, {300, 96})).transform(), *timer));
    popup.emplace(BuildOutOfLifePopup(canvas, *timer));
    engine.ReleaseActivation();
    shop = &GameObject::Create("Shop");
    shop->SetActive(false);
    Hud().Shop = shop;
    Frames(1);
  }

  UIManager& Hud() { return *UIManager::Instance(); }
  // The text of the label at the end of a path of child names.
  static std::string TextAt(GameObject& from, std::initializer_list<std::string_view> path) {
    engine::Transform* at = &from.transform();
    for (std::string_view name : path) {
      at = at->Find(name);
      if (!at) return "(no " + std::string(name) + ")";
    }
    return at->gameObject().GetComponent<engine::Text>()->text();
  }
  ToastManager& Toast() { return *ToastManager::Inst(); }

  LifeTimer* timer = nullptr;
  std::optional<LivesPanelViews> panel;
  std::optional<OutOfLifeViews> popup;
  GameObject* shop = nullptr;
};

TEST_F(OutOfLifePopupTest, RefillSpendsCoinsOnlyWhenTheyAreThere) {
  struct Case {
    int coins, lives;
    int coinsAfter, livesAfter;
    const char* counter;
  };
  const Case cases[] = {
      {245, 0, 0, 1, "1"},     // exactly the price
      {1000, 0, 755, 1, "1"},  //
      {245, 5, 0, 6, "6"},     // above the cap
      {244, 0, 244, 0, "0"},   // short by one: the shop and a toast instead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    GeneralDataManager::Coin(c.coins);
    GeneralDataManager::life(c.lives);
    shop->SetActive(false);
    popup->refill.onClick.Invoke();
    Frames(1);
    EXPECT_EQ(GeneralDataManager::Coin(), c.coinsAfter);
    EXPECT_EQ(GeneralDataManager::life(), c.livesAfter);
    EXPECT_EQ(timer->RemainingLives->text(), c.counter);
    EXPECT_EQ(shop->activeSelf(), c.coinsAfter == c.coins);
  }
  EXPECT_EQ(Toast().toastText->text(), "Not enough coins!");
}

TEST_F(OutOfLifePopupTest, TwoQuickPressesWithCoinsForOneBuyOneLife) {
  GeneralDataManager::Coin(300);
  GeneralDataManager::life(0);
  popup->refill.onClick.Invoke();
  popup->refill.onClick.Invoke();
  EXPECT_EQ(GeneralDataManager::Coin(), 55);
  EXPECT_EQ(GeneralDataManager::life(), 1);
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(Toast().toastText->text(), "Not enough coins!");
  EXPECT_EQ(Toast().canvasGroup->alpha, 1.0f);
}

TEST_F(OutOfLifePopupTest, ThePopupShowsTheLivesAndItsAdButtonFollowsTheRemoteSwitch) {
  GeneralDataManager::life(0);
  OpenPopup(popup->root);
  Frames(1);
  EXPECT_EQ(TextAt(popup->root, {"Card", "Chip", "Countdown"}), panel->OutOfLifeTimer.text());
  EXPECT_EQ(TextAt(popup->root, {"Card", "Heart", "Count"}), "0");
  EXPECT_FALSE(popup->watchAd.gameObject().activeSelf()) << "no remote configuration";

  RemoteServices().isAdActive = true;
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  EXPECT_TRUE(popup->watchAd.gameObject().activeSelf());
}

TEST_F(OutOfLifePopupTest, HomeLeavesForTheMapWithoutSpendingALife) {
  engine.scenes().Register("Home", [](engine::Scene&) {});
  GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>().LevelScrew = 12;
  GeneralDataManager::life(0);
  popup->home.onClick.Invoke();
  Frames(1);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Home");
  EXPECT_EQ(CrossSceneState::Inst()->LevelScrew, 0);
  EXPECT_EQ(GeneralDataManager::life(), 0);
}

}  // namespace
