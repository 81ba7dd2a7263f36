// The shop and the home map's bottom bar, driven by a player's clicks: the three tabs slide
// their pages in and the back key brings the Home tab back; every offer is paid and handed
// over together, or refused whole when the coins fall short (its price then in the warning
// colour with what is missing); the lives texts; the rewarded coin offer's switch and its
// held amount; and in a level the shop opened from the coin counter holds the countdown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/RewardGrants.h"
#include "ads/ShopAdCoins.h"
#include "level/CountDownTimer.h"
#include "level/LifeTimer.h"
#include "level/ShopPopUp.h"
#include "online/HostedServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "puzzle/PlankLevel.h"
#include "scenes/Palette.h"
#include "screens/ScreensFixture.h"
#include "shell/Screen_Manager.h"
#include "shell/ToastManager.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::ordered_json;

constexpr float kSlideSeconds = 0.6f;  // the pages' 0.5 s slide, and a little

const ShopOffer& Offer(std::string_view id) {
  for (const ShopOffer& offer : kShopOffers)
    if (offer.id == id) return offer;
  throw std::runtime_error("no offer " + std::string(id));
}

class ShopTest : public ScreensTest {
 protected:
  ShopPopUp& Shop() { return *ShopPopUp::Inst(); }
  Screen_Manager& Tabs() { return *Screen_Manager::Inst(); }
  LifeTimer& Lives() { return *LifeTimer::Inst(); }
  Json Dump() { return automation->Execute("dump"); }
  void Back() {
    engine::Input::Find()->PressKey(engine::Key::Back);
    Frames(1);
  }
  // The home map with `coins`, its Shop tab pressed and slid in.
  void OpenShopAtHome(int coins) {
    Manager::PrefManager::SetInt("Coin", coins);
    OpenHome();
    ASSERT_EQ(Click("ShopTab")["reached"], true);
    Seconds(kSlideSeconds);
  }
  glm::vec2 PageAt(const engine::GameObject* page) {
    return page->GetComponent<engine::RectTransform>()->anchoredPosition();
  }
  std::string Toast() { return ToastManager::Inst()->toastText->text(); }
  std::size_t View(std::string_view id) {
    for (std::size_t k = 0; k < kShopOffers.size(); ++k)
      if (kShopOffers[k].id == id) return k;
    return kShopOffers.size();
  }
};

TEST_F(ShopTest, TheTabsSlideTheirPagesInAndTheBackKeyBringsHomeBack) {
  OpenHome();
  EXPECT_EQ(Dump()["tab"], "Home");
  const float w = Tabs().SlideWidth();
  struct Step {
    const char* tab;
    const char* dumped;
    float home, shop, leaderboard;  // each page's x, in canvas widths
  };
  const Step steps[] = {{"ShopTab", "Shop", 1, 0, 2},
                        {"LeaderboardTab", "Leaderboard", -1, -2, 0},
                        {"HomeTab", "Home", 0, -1, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tab);
    haptics.clear();
    ASSERT_EQ(Click(step.tab)["reached"], true);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_THAT(haptics, ElementsAre(engine::HapticKind::MediumImpact));
    Seconds(kSlideSeconds);
    EXPECT_EQ(Dump()["tab"], step.dumped);
    EXPECT_FLOAT_EQ(PageAt(Tabs().HomeScreen.get()).x, step.home * w);
    EXPECT_FLOAT_EQ(PageAt(Tabs().Shop.get()).x, step.shop * w);
    EXPECT_FLOAT_EQ(PageAt(Tabs().Leaderboard.get()).x, step.leaderboard * w);
    EXPECT_EQ(Dump()["shop"]["showing"], std::string(step.dumped) == "Shop");
  }

  // The back key closes the top side screen: a popup over the Shop tab first, then the tab.
  Click("ShopTab");
  Seconds(kSlideSeconds);
  Tabs().ShowScreen(ScreenType::SettingScreen, false);
  Frames(1);
  EXPECT_THAT(Popups(), ElementsAre("Settings"));
  Back();
  EXPECT_THAT(Popups(), IsEmpty());
  EXPECT_EQ(Dump()["tab"], "Shop");
  Back();
  Seconds(kSlideSeconds);
  EXPECT_EQ(Dump()["tab"], "Home");
  EXPECT_FLOAT_EQ(PageAt(Tabs().HomeScreen.get()).x, 0.0f);
  Back();
  EXPECT_EQ(Dump()["tab"], "Home") << "on the Home tab the key has nothing to close";
}

TEST_F(ShopTest, TheCloseButtonGoesBackToTheHomeTab) {
  OpenShopAtHome(100);
  ASSERT_EQ(Click("ShopClose")["reached"], true);
  Seconds(kSlideSeconds);
  EXPECT_EQ(Dump()["tab"], "Home");
  EXPECT_FLOAT_EQ(PageAt(Tabs().HomeScreen.get()).x, 0.0f);
}

TEST_F(ShopTest, EachOfferIsPaidAndHandedOverTogether) {
  struct Case {
    const char* id;
    const char* key;  // what it gives
    int before, after;
  };
  const Case cases[] = {
      {"Holes", "Holes", 1, 4},        {"Hammers", "Hammers", 1, 4}, {"Boxes", "Boxes", 1, 4},
      {"Undo", "Undo", 1, 4},          {"ScrewDriver", "ScrewDriver", 1, 4},
      {"Refill", "life", 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ShopOffer& offer = Offer(c.id);
    Manager::PrefManager::SetInt(c.key, c.before);
    OpenShopAtHome(offer.price + 7);
    haptics.clear();
    ASSERT_EQ(Click("Buy" + std::string(c.id))["reached"], true);
    EXPECT_EQ(GeneralDataManager::Coin(), 7);
    EXPECT_EQ(Manager::PrefManager::GetInt(c.key, -1), c.after);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_THAT(haptics, ElementsAre(engine::HapticKind::MediumImpact));
    EXPECT_EQ(Shop().Coinstext->text(), "7");
  }
}

TEST_F(ShopTest, InfiniteLivesAreAddedToWhatIsLeft) {
  OpenShopAtHome(Offer("Infinite30").price + Offer("Infinite60").price);
  Manager::PrefManager::SetInt("life", 2);
  ASSERT_EQ(Click("BuyInfinite30")["reached"], true);
  EXPECT_TRUE(Lives().isInfiniteLivesActive);
  EXPECT_EQ(GeneralDataManager::life(), 5);
  EXPECT_NEAR(Lives().InfiniteLivesDuration, 30 * 60, 0.1);
  Seconds(10.0f);
  ASSERT_EQ(Click("BuyInfinite60")["reached"], true);
  EXPECT_NEAR(Lives().InfiniteLivesDuration, 90 * 60 - 10, 0.2) << "the hour comes on top of what was left";
  EXPECT_EQ(GeneralDataManager::Coin(), 0);
  Restart();
  OpenHome();
  EXPECT_TRUE(Lives().isInfiniteLivesActive) << "kept in the store";
  EXPECT_EQ(Shop().RemainingLives->text(), "∞");
}

TEST_F(ShopTest, AnOfferTheCoinsDoNotReachIsRefusedWholeAndSaysWhatIsMissing) {
  for (const ShopOffer& offer : kShopOffers) {
    SCOPED_TRACE(std::string(offer.id));
    Manager::PrefManager::SetInt("life", 3);
    OpenShopAtHome(offer.price - 1);
    const Json before = Dump()["prefs"];
    const Json dumped = Dump()["shop"]["offers"][View(offer.id)];
    EXPECT_EQ(dumped["affordable"], false);
    EXPECT_EQ(dumped["missing"], 1);
    const ShopPopUp::OfferView& view = Shop().offers[View(offer.id)];
    EXPECT_EQ(view.missing->text(), "Need 1");
    EXPECT_EQ(view.price->color, palette::Warning);
    haptics.clear();
    Click("Buy" + std::string(offer.id));
    EXPECT_EQ(Dump()["prefs"], before) << "nothing paid, nothing given";
    EXPECT_THAT(haptics, ElementsAre(engine::HapticKind::MediumImpact, engine::HapticKind::Warning));
    EXPECT_EQ(Toast(), "Not enough coins!");
    EXPECT_EQ(Dump()["tab"], "Shop");
  }
  // With the coins there the price turns back to white and the line empties.
  Manager::PrefManager::SetInt("Coin", 10000);
  Frames(1);
  EXPECT_EQ(Shop().offers[0].price->color, engine::Color::White());
  EXPECT_EQ(Shop().offers[0].missing->text(), "");
}

TEST_F(ShopTest, FullLivesCannotBeBoughtWhileTheLivesAreFull) {
  OpenShopAtHome(1000);
  const std::size_t refill = View("Refill");
  EXPECT_EQ(Dump()["shop"]["offers"][refill]["pointless"], true);
  EXPECT_EQ(Shop().offers[refill].missing->text(), "Lives are full");
  EXPECT_FALSE(Shop().offers[refill].buy->interactable());
  Click("BuyRefill");
  EXPECT_EQ(GeneralDataManager::Coin(), 1000);
  EXPECT_EQ(GeneralDataManager::life(), 5);
}

TEST_F(ShopTest, TheLivesTexts) {
  OpenShopAtHome(0);
  struct Case {
    const char* name;
    int life;
    bool infinite;
    float seconds;  // of infinite lives, else until the next life
    const char* timer;
    const char* lives;
  };
  const Case cases[] = {
      {"full", 5, false, 0, "Full", "5"},
      {"over full", 7, false, 0, "Full", "7"},
      {"refilling", 3, false, 754.6f, "12:34", "3"},
      {"the last second", 0, false, 0.9f, "00:00", "0"},
      {"infinite, over an hour", 5, true, 3725, "1:02:05", "∞"},
      {"infinite, minutes", 5, true, 125, "02:05", "∞"},
      {"infinite, exactly an hour", 5, true, 3600, "1:00:00", "∞"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneralDataManager::life(c.life);
    Lives().isInfiniteLivesActive = c.infinite;
    (c.infinite ? Lives().InfiniteLivesDuration : Lives().RemainTime) = c.seconds;
    Shop().UpdateTimerUI();
    EXPECT_EQ(Shop().OutOfLifeTimer->text(), c.timer);
    EXPECT_EQ(Shop().RemainingLives->text(), c.lives);
  }
  EXPECT_EQ(Dump()["shop"]["lives_timer"], "1:00:00");
}

TEST_F(ShopTest, TheRewardedCoinOfferFollowsTheRemoteConfiguration) {
  OpenShopAtHome(0);
  HostedServices& remote = *HostedServices::Inst();
  ASSERT_FALSE(Shop().rewardadscontent->activeSelf()) << "no configuration yet: the switch is off";
  // A configuration that switches it on after the shop started: the offer keeps its state.
  remote.is_rewardad_active = true;
  remote.videoreward = 50;
  for (const auto& callback : remote.onConfigurationApplied) callback(remote);
  EXPECT_FALSE(Shop().rewardadscontent->activeSelf());
  // On the next visit to the map the shop starts with the configuration there.
  OpenHome();
  EXPECT_TRUE(Shop().rewardadscontent->activeSelf());
  EXPECT_EQ(Dump()["shop"]["ad_offer"]["label"], "+50");

  // An amount outside 0..kShopAdCoinsMost is held to it, on the label and in the grant.
  struct Case {
    int configured, paid;
  };
  for (const Case c : {Case{40, 40}, Case{-5, 0}, Case{1'000'000, kShopAdCoinsMost}, Case{kShopAdCoinsMost, kShopAdCoinsMost}}) {
    SCOPED_TRACE(c.configured);
    remote.videoreward = c.configured;
    Shop().setrewardcoin();
    EXPECT_EQ(Shop().rewardCoins.back()->text(), "+" + std::to_string(c.paid));
    GeneralDataManager::Coin(10);
    EXPECT_TRUE(GrantReward("50Coin"));
    EXPECT_EQ(GeneralDataManager::Coin(), 10 + c.paid);
  }
}

TEST_F(ShopTest, TheRemoteSwitchOffHidesTheOffer) {
  OpenHome();
  HostedServices& remote = *HostedServices::Inst();
  remote.is_rewardad_active = true;
  OpenHome();  // started with the switch on
  ASSERT_TRUE(Shop().rewardadscontent->activeSelf());
  remote.is_rewardad_active = false;
  // What an applied configuration hands on to the screens.
  for (const auto& callback : remote.onConfigurationApplied) callback(remote);
  EXPECT_FALSE(Shop().rewardadscontent->activeSelf());
  EXPECT_EQ(Dump()["shop"]["ad_offer"]["shown"], false);
}

TEST_F(ShopTest, InALevelTheCoinCounterOpensTheShopAndTheCountdownWaits) {
  auto level = nlohmann::json::parse(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  level["TimerInterval"] = 60;
  std::ofstream(levels / "level_000.json") << level.dump();
  Manager::PrefManager::SetInt("Coin", Offer("Holes").price);
  OpenLevel();
  CountDownTimer& countdown = *CountDownTimer::Inst();
  ASSERT_TRUE(countdown.istimer);
  const float left = countdown.remainTime();
  ASSERT_EQ(Click("CoinPanel")["reached"], true);
  EXPECT_THAT(Popups(), ElementsAre("Shop"));
  EXPECT_EQ(Dump()["shop"]["showing"], true);
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(countdown.remainTime(), left) << "held while the shop is open";
  ASSERT_EQ(Click("BuyHoles")["reached"], true);
  EXPECT_EQ(GeneralDataManager::Holes(), 4);
  EXPECT_EQ(GeneralDataManager::Coin(), 0);
  Back();
  EXPECT_THAT(Popups(), IsEmpty());
  EXPECT_TRUE(countdown.istimer);
  Seconds(1.0f);
  EXPECT_LT(countdown.remainTime(), left) << "running again";

  // Short of coins for the next purchase, the toast says so over the shop.
  Click("CoinPanel");
  Click("BuyHoles");
  EXPECT_EQ(Toast(), "Not enough coins!");
  EXPECT_THAT(Popups(), ElementsAre("Shop"));
  EXPECT_EQ(GeneralDataManager::Holes(), 4);
}

}  // namespace
