// The level countdown: its time from the level file, the clock's text and hand, the
// warning over the last 10 seconds (a pulse in the warning colour, a tick a second, the
// tick-tock once a level over the last 4), and the time-over popup with extra time for
// coins or an ad.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "app/StateDump.h"
#include "audio/SoundManager.h"
#include "level/CountDownTimer.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/Transform.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "scenes/GameplayWiring.h"
#include "scenes/Palette.h"
#include "scenes/TimerViews.h"
#include "shell/ToastManager.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

// The run's hosted services: the scene's, or one made here when it carries none.
HostedServices& RemoteServices() {
  if (HostedServices* services = HostedServices::Inst()) return *services;
  return engine::GameObject::Create("HostedServices").AddComponent<HostedServices>();
}

using engine::GameObject;

// A step that adds up exactly in binary, so the countdown lands on whole values.
constexpr float kTick = 1.0f / 16;
constexpr int kTicksPerSecond = 16;

// A level with a countdown of `seconds`, as its file gives it.
std::string TimedLevel(float seconds) {
  auto json = nlohmann::json::parse(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  json["TimerInterval"] = seconds;
  return json.dump();
}

// A timed level on screen, with sounds loaded so the warning can be heard.
class CountdownTest : public PuzzleTest {
 protected:
  CountdownTest() {
    engine.AddModule(std::make_unique<engine::AssetLoader>(engine.clock(), engine::AssetLoader::DefaultRoots()));
    engine.AddModule(std::make_unique<engine::AudioSystem>(engine.clock(), true));
  }

  // Plays a level and builds, for a countdown of `seconds`, a clock and popup the test
  // holds on to (the level played has no countdown of its own); the countdown starts with
  // the next frame.
  void Start(float seconds) {
    const std::string text = TimedLevel(seconds);
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    Frames(2);  // the sound definitions load
    const LevelResult level = ParseLevel(text, "timed");
    ASSERT_TRUE(level.level()) << level.error();
    engine::Transform& canvas = engine::FindObjectOfType<engine::Canvas>()->transform();
    engine.HoldActivation();
    timer = CountDownTimer::AddForLevel(GameObject::Create("CountDownTimer"), *level.level());
    ASSERT_TRUE(timer);
    timer->hud = &Hud();  // as the scene's wiring hands them
    timer->wallet = engine::FindObjectOfType<Wallet>();
    HandServices(*timer);
    clock.emplace(BuildCountdownClock(canvas, *timer));
    popup.emplace(BuildTimeOverPopup(canvas, *timer));
    engine.ReleaseActivation();
    shop = &GameObject::Create("Shop");
    shop->SetActive(false);
    Hud().Shop = shop;
  }

  void Ticks(int n) { Frames(n, kTick); }
  UIManager& Hud() { return *UIManager::Instance(); }
  // Runs `n` ticks and returns how many warning sounds started meanwhile.
  int TicksCountingWarnings(int n) {
    int started = 0;
    for (int i = 0; i < n; ++i) {
      const int before = WarningSounds();
      Ticks(1);
      started += std::max(0, WarningSounds() - before);
    }
    return started;
  }
  // Runs `n` ticks and returns how many clock ticks started meanwhile.
  int TicksCountingTicks(int n) {
    int started = 0;
    for (int i = 0; i < n; ++i) {
      const int before = Playing("sound_Tick");
      Ticks(1);
      started += std::max(0, Playing("sound_Tick") - before);
    }
    return started;
  }
  static int WarningSounds() { return Playing("sound_Timer"); }
  static int Playing(std::string_view sound) {
    const engine::Transform& sounds = SoundManager::Inst()->transform();
    int n = 0;
    for (int i = 0; i < sounds.childCount(); ++i) n += sounds.GetChild(i)->gameObject().name == sound;
    return n;
  }
  bool PopupOpen() { return popup->root.activeSelf(); }
  bool CountersOnPopup() { return Hud().CoinPanel->transform().parent() == &popup->root.transform(); }

  CountDownTimer* timer = nullptr;
  std::optional<CountdownClockViews> clock;
  std::optional<TimeOverViews> popup;
  GameObject* shop = nullptr;
};

TEST(CountdownLevels, OnlyALevelThatCarriesATimeGetsACountdown) {
  engine::Engine engine;
  LevelData level;
  GameObject& holder = GameObject::Create("Holder");
  EXPECT_EQ(CountDownTimer::AddForLevel(holder, level), nullptr);
  EXPECT_EQ(holder.GetComponent<CountDownTimer>(), nullptr);
  level.TimerInterval = 90;
  EXPECT_NE(CountDownTimer::AddForLevel(holder, level), nullptr);
}

TEST_F(CountdownTest, TheClockShowsMinutesAndSecondsAndTheHandTurnsWithTheSeconds) {
  struct Case {
    float interval;
    int ticks;
    const char* text;
    float degrees;
  };
  const Case cases[] = {
      {62, 8, "01:01", 6},            // 61.5 s
      {180, 1, "02:59", 59 * 6},      // 179.9375 s
      {20, 16, "00:19", 19 * 6},      // 19 s exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Start(c.interval);
    Ticks(c.ticks);
    EXPECT_EQ(clock->TimerText.text(), c.text);
    const glm::quat expected = engine::EulerToQuat({0, 0, c.degrees});
    EXPECT_NEAR(std::abs(glm::dot(clock->Watcharrow.transform().localRotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(clock->TimerText.color, engine::Color::White());
  }
}

TEST_F(CountdownTest, TheLastTenSecondsPulseInTheWarningColourAndTickThenTickTockOnce) {
  Start(20);
  EXPECT_EQ(TicksCountingTicks(10 * kTicksPerSecond - 1), 0);
  ASSERT_EQ(timer->remainTime(), 10.0625f);
  EXPECT_EQ(clock->TimerText.color, engine::Color::White());
  EXPECT_EQ(clock->TimerText.transform().localScale(), glm::vec3(1));

  EXPECT_EQ(TicksCountingTicks(1), 1) << "a tick at exactly 10 s";
  // One tick a second down to 5; from 4 the tick-tock, once.
  EXPECT_EQ(TicksCountingTicks(5 * kTicksPerSecond), 5);
  ASSERT_EQ(timer->remainTime(), 5.0f);
  EXPECT_EQ(TicksCountingWarnings(kTicksPerSecond - 1), 0);
  EXPECT_EQ(TicksCountingWarnings(1), 1) << "the tick-tock at exactly 4 s";
  ASSERT_EQ(timer->remainTime(), 4.0f);

  // White to the warning colour and back once a second; 1 to 1.1 times the size.
  const engine::Color warning = palette::Warning;
  const auto distance = [](const engine::Color& a, const engine::Color& b) {
    return glm::distance(glm::vec3(a.r, a.g, a.b), glm::vec3(b.r, b.g, b.b));
  };
  float nearestWarning = 1, nearestWhite = 1, largest = 1;
  int sounds = 0, ticks = 0;
  for (int i = 0; i < 3 * kTicksPerSecond; ++i) {
    const engine::Color c = clock->TimerText.color;
    const float scale = clock->TimerText.transform().localScale().x;
    EXPECT_NEAR(distance(c, engine::Color::White()) + distance(c, warning), distance(engine::Color::White(), warning),
                1e-4f) << "between white and the warning colour";
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.1f + 1e-6f);
    nearestWarning = std::min(nearestWarning, distance(c, warning));
    nearestWhite = std::min(nearestWhite, distance(c, engine::Color::White()));
    largest = std::max(largest, scale);
    const int ticksBefore = Playing("sound_Tick");
    sounds += TicksCountingWarnings(1);
    ticks += std::max(0, Playing("sound_Tick") - ticksBefore);
  }
  EXPECT_LT(nearestWarning, 0.1f);
  EXPECT_LT(nearestWhite, 0.1f);
  EXPECT_GT(largest, 1.09f);
  EXPECT_EQ(sounds, 0) << "the tick-tock played once only";
  EXPECT_EQ(ticks, 0) << "and it carries the last seconds alone";
}

TEST_F(CountdownTest, TimeOverStopsTheClockAndOpensThePopupWithTheCounters) {
  Start(10);
  Ticks(10 * kTicksPerSecond - 1);
  EXPECT_FALSE(PopupOpen());
  Ticks(1);
  EXPECT_FALSE(timer->istimer);
  EXPECT_TRUE(PopupOpen());
  EXPECT_NE(DumpState()["popups"].dump().find("\"TimeOver\""), std::string::npos) << "the state names it";
  EXPECT_TRUE(CountersOnPopup());
  EXPECT_EQ(clock->TimerText.text(), "00:00");
  Ticks(kTicksPerSecond);
  EXPECT_EQ(timer->remainTime(), 0.0f) << "stopped";

  // The shop pauses the countdown while open; closed again, the countdown finds no time
  // left and the popup opens once more.
  timer->TimeOverClose();
  timer->istimer = true;
  Ticks(1);
  EXPECT_TRUE(PopupOpen());
  EXPECT_FALSE(timer->istimer);
}

TEST_F(CountdownTest, ExtraTimeIsSetNotAddedAndCostsEachTime) {
  GeneralDataManager::Coin(400);
  Start(10);
  ASSERT_EQ(TicksCountingWarnings(10 * kTicksPerSecond), 1);
  ASSERT_TRUE(PopupOpen());

  popup->keepPlaying.onClick.Invoke();
  EXPECT_EQ(GeneralDataManager::Coin(), 250);
  EXPECT_EQ(timer->remainTime(), 45.0f);
  EXPECT_TRUE(timer->istimer);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Hud().CoinPanel->transform().parent(), &Hud().topbar->transform());
  EXPECT_EQ(Hud().Coins->text(), "250");

  Ticks(15 * kTicksPerSecond);
  ASSERT_EQ(timer->remainTime(), 30.0f);
  popup->keepPlaying.onClick.Invoke();
  EXPECT_EQ(GeneralDataManager::Coin(), 100);
  EXPECT_EQ(timer->remainTime(), 45.0f) << "set, not added";

  EXPECT_EQ(TicksCountingWarnings(45 * kTicksPerSecond), 0) << "no second warning sound in the level";
  EXPECT_TRUE(PopupOpen());

  timer->OncallBackReward();
  EXPECT_EQ(timer->remainTime(), 45.0f);
  EXPECT_TRUE(timer->istimer);
  EXPECT_FALSE(PopupOpen());
}

TEST_F(CountdownTest, ShortOfCoinsTheShopOpensAndThePopupStays) {
  GeneralDataManager::Coin(149);
  Start(10);
  Ticks(10 * kTicksPerSecond);
  popup->keepPlaying.onClick.Invoke();
  EXPECT_EQ(GeneralDataManager::Coin(), 149);
  EXPECT_FALSE(timer->istimer);
  EXPECT_TRUE(PopupOpen());
  EXPECT_TRUE(shop->activeSelf());
  ToastManager& toast = *ToastManager::Inst();
  EXPECT_EQ(toast.toastText->text(), "Not enough coins!");
  EXPECT_EQ(toast.canvasGroup->alpha, 1.0f);
}

TEST_F(CountdownTest, TheAdButtonFollowsTheRemoteSwitch) {
  Start(10);
  EXPECT_FALSE(popup->watchAd.gameObject().activeSelf());
  RemoteServices().isAdActive = true;
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  EXPECT_TRUE(popup->watchAd.gameObject().activeSelf());
}

// On a hard timed level the clock starts once the banner no longer hides the board.
TEST_F(PuzzleTest, TheClockWaitsForTheHardLevelBanner) {
  auto json = nlohmann::json::parse(TimedLevel(30));
  json["ishardlevel"] = true;
  PlayLevelText(json.dump());
  CountDownTimer* timer = engine::FindObjectOfType<CountDownTimer>();
  ASSERT_TRUE(timer);
  ASSERT_TRUE(Board().hardlevelscreen && Board().hardlevelscreen->activeSelf());
  Frames(90);  // 1.5 s of the banner's 2 s
  EXPECT_FLOAT_EQ(timer->remainTime(), 30.0f);
  ASSERT_TRUE(RunUntil([&] { return !Board().hardlevelscreen->activeSelf(); }, 60));
  Frames(60);
  EXPECT_LT(timer->remainTime(), 30.0f);
  EXPECT_GT(timer->remainTime(), 28.5f);
}

}  // namespace
