// The prize wheel: opened by the home screen's wheel button, each spin is paid by a watched
// rewarded ad, turns five seconds and stops on the segment the art shows under the pointer,
// pays that segment's prize once (a booster on the overlay, coins flying one by one into
// the home counter), and at most two spins are had in a calendar day, also across a
// restart; a new day's spins come at the next start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "home/Home_Screen.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/RewardsFixture.h"
#include "screens/Spin_Screen.h"
#include "state/PrefManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Data = GeneralDataManager;

struct Prizes {
  int coins, hammers, boxes, holes;
  bool operator==(const Prizes&) const = default;
  Prizes operator-(const Prizes& o) const {
    return {coins - o.coins, hammers - o.hammers, boxes - o.boxes, holes - o.holes};
  }
};
std::ostream& operator<<(std::ostream& out, const Prizes& p) {
  return out << "{coins " << p.coins << ", hammers " << p.hammers << ", boxes " << p.boxes << ", holes " << p.holes
             << "}";
}
Prizes Held() { return {Data::Coin(), Data::Hammers(), Data::Boxes(), Data::Holes()}; }

// What segment k pays, as balances.
Prizes PrizeOf(int k) {
  const WheelPrize& p = Spin_Screen::kPrizes[k];
  return {p.currency == Currency::Coin ? p.amount : 0, p.currency == Currency::Hammer ? p.amount : 0,
          p.currency == Currency::Box ? p.amount : 0, p.currency == Currency::Hole ? p.amount : 0};
}

class SpinScreenTest : public RewardsTest {
 protected:
  Spin_Screen& Wheel() { return *Spin_Screen::Inst(); }
  void OpenWheel() {
    ASSERT_EQ(Click("SpinButton")["reached"], true);
    Seconds(0.5f);
  }
  // The ad of the spin button watched to its reward; the next spin stops `stop` degrees past
  // the five turns.
  void Spin(float stop) {
    Wheel().stopAngle = [stop] { return stop; };
    ASSERT_EQ(Click("SpinWheel")["reached"], true);
    ASSERT_NE(AdOnScreen(), nullptr);
    WatchAd(kAdRewardSeconds + 0.1);
  }
  // Until the wheel stands and its prize is shown, and for coins until they have landed.
  void UntilPrizeShown() { Seconds(static_cast<float>(Spin_Screen::kSpinSeconds) + 0.2f); }
  void UntilOverlayGone() {
    for (int i = 0; i < 1000 && Wheel().getItscreen->activeSelf(); ++i) Frames(1);
  }
  // Closes the prize as the player does: claims a booster, waits for the coins.
  void TakePrize() {
    if (Wheel().getItscreen->transform().GetChild(1)->gameObject().activeSelf()) Click("ClaimPrize");
    UntilOverlayGone();
  }
  bool CanSpin() { return Wheel().spinButton->IsInteractable(); }
  std::string CountText() { return Wheel().spinCountText->text(); }
};

TEST(SpinWheel, TheSegmentOfAStopAngle) {
  struct Case {
    float angle;
    int segment;
  };
  const Case cases[] = {{0.0f, 0},   {59.99f, 0},  {60.0f, 1},  {119.99f, 1}, {120.0f, 2}, {179.5f, 2},
                        {180.0f, 3}, {240.0f, 4},  {299.9f, 4}, {300.0f, 5},  {359.99f, 5}};
  for (const Case& c : cases) EXPECT_EQ(Spin_Screen::WinningSegment(c.angle, 6), c.segment) << c.angle;
  EXPECT_EQ(Spin_Screen::WinningSegment(std::fmod(360.0f + Spin_Screen::kWholeTurns, 360.0f), 6), 0)
      << "a stop of exactly 360 beyond the five turns is the hammer's";
  EXPECT_EQ(Spin_Screen::WinningSegment(90.0f, 4), 1);
  EXPECT_EQ(Spin_Screen::WinningSegment(10.0f, 0), -1) << "a wheel of no segments wins nothing";
}

TEST_F(SpinScreenTest, TheWheelStopsOnTheSegmentUnderThePointerAndPaysIt) {
  OpenHome();
  LoadRewardedAd();
  OpenWheel();
  EXPECT_THAT(Popups(), ElementsAre("Spin"));
  int day = 0;
  for (int k = 0; k < 6; ++k) {
    for (const float into : {1.0f, 30.0f, 59.0f}) {
      const float stop = 60.0f * static_cast<float>(k) + into;
      SCOPED_TRACE("stop " + std::to_string(stop));
      // Two spins a day: a fresh day for each pair.
      if (Wheel().spinCount >= Wheel().maxSpinCount) {
        Click("Close");
        now = March(6 + static_cast<unsigned>(++day), 10);
        Restart();
        OpenHome();
        LoadRewardedAd();
        OpenWheel();
      }
      const Prizes before = Held();
      Spin(stop);
      EXPECT_TRUE(Wheel().isSpinning);
      EXPECT_EQ(Dump()["spin"]["spinning"], true);
      EXPECT_EQ(Held() - before, PrizeOf(k)) << "paid when the ad pays, before the turn";
      UntilPrizeShown();
      EXPECT_FALSE(Wheel().isSpinning);
      engine::Transform& face = Wheel().wheelImage->transform();
      const glm::vec3 pointer = face.parent()->Find("Pointer")->position();
      EXPECT_NEAR(face.localEulerAngles().z, std::fmod(stop + Spin_Screen::kWholeTurns, 360.0f), 0.01f);
      // The art: the segment whose picture stands nearest the pointer is the one paid.
      int nearest = -1;
      float best = std::numeric_limits<float>::max();
      for (int s = 0; s < 6; ++s) {
        const float d = glm::distance(face.Find("Segment " + std::to_string(s))->position(), pointer);
        if (d < best) best = d, nearest = s;
      }
      EXPECT_EQ(nearest, k);
      EXPECT_THAT(Popups(), ElementsAre("Spin", "SpinPrize"));
      TakePrize();
      EXPECT_EQ(Held() - before, PrizeOf(k)) << "and only then";
      EXPECT_THAT(Popups(), ElementsAre("Spin"));
    }
  }
}

TEST_F(SpinScreenTest, AHundredCoinsFlyOneByOneAndTheCounterCountsUp) {
  OpenHome();
  LoadRewardedAd();
  OpenWheel();
  const int before = Data::Coin();
  Spin(90.0f);
  EXPECT_EQ(Data::Coin(), before + 100);
  engine::Text& label = *Home_Screen::Inst()->CoinTxt;
  Seconds(static_cast<float>(Spin_Screen::kSpinSeconds) + 0.05f);
  EXPECT_EQ(label.text(), std::to_string(before)) << "the counter starts from the balance before the prize";
  engine::Transform& overlay = Wheel().getItscreen->transform();
  int coins = 0;
  for (int i = 0; i < overlay.childCount(); ++i) coins += overlay.GetChild(i)->gameObject().name == "Prize Coin";
  EXPECT_EQ(coins, 100);
  EXPECT_FALSE(overlay.GetChild(1)->gameObject().activeSelf()) << "no booster panel for coins";
  EXPECT_EQ(Home_Screen::Inst()->CoinTxt->transform().parent()->parent(), &overlay)
      << "the counter is lifted over the overlay";
  int shown = before, steps = 0;
  for (int frame = 0; frame < 1000 && Wheel().getItscreen->activeSelf(); ++frame) {
    Frames(1);
    const int now = std::stoi(label.text());
    EXPECT_GE(now, shown);
    EXPECT_LE(now, before + 100);
    steps += now > shown;
    shown = now;
  }
  EXPECT_EQ(shown, before + 100);
  EXPECT_GE(steps, 50) << "one coin at a time, not in one jump";
  EXPECT_THAT(Popups(), ElementsAre("Spin"));
  EXPECT_EQ(Home_Screen::Inst()->CoinTxt->transform().parent()->parent()->gameObject().name, "TopBar")
      << "the counter is back in its place";
}

TEST_F(SpinScreenTest, TwoSpinsADayAlsoAcrossARestart) {
  OpenHome();
  LoadRewardedAd();
  OpenWheel();
  EXPECT_EQ(CountText(), "Daily spin count 0/2");
  EXPECT_TRUE(CanSpin());
  for (int spin = 1; spin <= 2; ++spin) {
    Spin(150.0f);
    EXPECT_FALSE(CanSpin()) << "not while it turns";
    EXPECT_EQ(CountText(), "Daily spin count " + std::to_string(spin) + "/2");
    UntilPrizeShown();
    TakePrize();
    EXPECT_EQ(CanSpin(), spin < 2);
  }
  EXPECT_EQ(Dump()["spin"]["left"], 0);
  const int boxes = Data::Boxes();
  Wheel().rewardcallback();
  EXPECT_FALSE(Wheel().isSpinning) << "a reward with no spin left is ignored";
  EXPECT_EQ(Data::Boxes(), boxes);
  Click("Close");
  OpenWheel();
  EXPECT_FALSE(CanSpin()) << "also after reopening";

  Restart();
  OpenHome();
  OpenWheel();
  EXPECT_EQ(CountText(), "Daily spin count 2/2") << "the same day after a restart";
  EXPECT_FALSE(CanSpin());
  // Left running over midnight: the count stays until the next start.
  now = March(6, 10);
  Click("Close");
  OpenWheel();
  EXPECT_FALSE(CanSpin());
  Restart();
  OpenHome();
  OpenWheel();
  EXPECT_EQ(CountText(), "Daily spin count 0/2") << "a new day's start";
  EXPECT_TRUE(CanSpin());
}

TEST_F(SpinScreenTest, ASpinIsHadOnlyForAnAdWatchedToItsRewardAndOnlyOnce) {
  struct Case {
    const char* name;
    bool failing;
    double watched;
    bool spins;
  };
  const Case cases[] = {
      {"watched to its reward", false, kAdRewardSeconds + 0.1, true},
      {"closed before the reward", false, kAdRewardSeconds / 4, false},
      {"no ad could load", true, 0.0, false},
  };
  unsigned day = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now = March(++day, 10);  // each case with the day's spins
    Restart();
    OpenHome();
    LoadRewardedAd(c.failing);
    OpenWheel();
    Wheel().stopAngle = [] { return 30.0f; };
    const Prizes before = Held();
    // Pressed twice in one frame: one ad.
    Wheel().spinButton->onClick.Invoke();
    Wheel().spinButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(AdOnScreen() != nullptr, !c.failing);
    if (!c.failing) WatchAd(c.watched);
    EXPECT_EQ(Wheel().isSpinning, c.spins);
    // A second reward while it turns is ignored.
    if (c.spins) Wheel().rewardcallback();
    EXPECT_EQ(Held() - before, (c.spins ? PrizeOf(0) : Prizes{0, 0, 0, 0}));
    EXPECT_EQ(Manager::PrefManager::GetInt("DailySpinCount", -1), c.spins ? 1 : 0);
    EXPECT_EQ(CountText(), c.spins ? "Daily spin count 1/2" : "Daily spin count 0/2");
    EXPECT_FALSE(Wheel().Loading->activeSelf());
    if (c.spins) {
      EXPECT_EQ(Click("Close")["reached"], true);
      EXPECT_THAT(Popups(), ElementsAre("Spin")) << "the wheel does not close while it turns";
    }
  }
}

TEST_F(SpinScreenTest, ADamagedStoreGivesTheDaysSpinsOrNone) {
  struct Case {
    const char* name;
    const char* date;
    int count;
    int used;  // the screen's reading
  };
  const Case cases[] = {
      {"today, one used", "2024-03-05T08:00:00+01:00", 1, 1},
      {"yesterday", "2024-03-04T08:00:00+01:00", 2, 0},
      {"no date", "", 2, 0},
      {"not a date", "soon", 2, 0},
      {"a count below zero", "2024-03-05T08:00:00+01:00", -5, 0},
      {"a count past the day's", "2024-03-05T08:00:00+01:00", 99, 2},
      {"the clock set back", "2024-03-06T08:00:00+01:00", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Manager::PrefManager::SetString("LastSpinDate", c.date);
    Manager::PrefManager::SetInt("DailySpinCount", c.count);
    OpenHome();
    OpenWheel();
    EXPECT_EQ(Wheel().spinCount, c.used);
    EXPECT_EQ(CanSpin(), c.used < 2);
    EXPECT_EQ(Dump()["spin"]["left"], 2 - c.used);
  }
}

}  // namespace
