// The configuration the services apply reaches a level on screen: the boosters' watch-an-ad
// buttons show as it says, their popups offer the uses it sets, and the advertising
// placements start.

#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/InterstitialAdController.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/ui/Text.h"
#include "platform/LogCapture.h"
#include "platform/net/HttpClient.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"

namespace {

class ConfigurationInLevelTest : public PuzzleTest {
 protected:
  ConfigurationInLevelTest() {
    auto& http = engine.AddModule(std::make_unique<engine::HttpClient>());
    engine.AddModule(std::make_unique<engine::RemoteConfig>(
        engine.clock(), http,
        engine::RemoteConfigSource{"", engine::RemoteConfig::BundledDocument(),
                                   data / engine::RemoteConfig::kActivatedFileName}));
    engine.AddModule(std::make_unique<engine::PushMessaging>(data / engine::PushMessaging::kRecordFileName));
  }

  TempFolder data;
};

TEST_F(ConfigurationInLevelTest, TheBundledConfigurationShowsTheAdButtonsAndTheirUsesAndStartsTheAds) {
  LogCapture log;
  PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  ASSERT_TRUE(RunUntil([&] { return log.text().find("Remote Config activated.") != std::string::npos; }, 200));
  Frames(2);
  for (const engine::Ref<engine::GameObject>* button :
       {&Game().undoadsbtn, &Game().holeadsbtn, &Game().hammeradsbtn, &Game().boxadsbtn})
    EXPECT_TRUE((*button)->activeSelf()) << (*button)->name;
  // The bundled configuration gives one use per purchase and per advertisement.
  const UIManager& hud = *UIManager::Instance();
  for (const engine::Ref<engine::Text>* label : {&hud.Holeads, &hud.hammerads, &hud.bagads, &hud.undoads, &hud.holecoin,
                                                 &hud.hammercoin, &hud.bagcoin, &hud.undocoin})
    EXPECT_EQ((*label)->text(), "+1") << (*label)->gameObject().transform().parent()->gameObject().name;
  ASSERT_NE(InterstitialAdController::Inst(), nullptr);
  EXPECT_FALSE(InterstitialAdController::Inst()->_adUnitId.empty()) << "the placements got their unit ids";
}

}  // namespace
