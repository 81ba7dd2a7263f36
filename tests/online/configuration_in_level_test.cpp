// The configuration the services apply reaches a level on screen: the boosters' watch-an-ad
// buttons show as it says, and the advertising placements start.

#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/InterstitialAdController.h"
#include "level/GameManager.h"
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

TEST_F(ConfigurationInLevelTest, TheBundledConfigurationShowsTheAdButtonsAndStartsTheAds) {
  LogCapture log;
  PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  ASSERT_TRUE(RunUntil([&] { return log.text().find("Remote Config activated.") != std::string::npos; }, 200));
  Frames(2);
  for (const engine::Ref<engine::GameObject>* button :
       {&Game().undoadsbtn, &Game().holeadsbtn, &Game().hammeradsbtn, &Game().boxadsbtn})
    EXPECT_TRUE((*button)->activeSelf()) << (*button)->name;
  ASSERT_NE(InterstitialAdController::Inst(), nullptr);
  EXPECT_FALSE(InterstitialAdController::Inst()->_adUnitId.empty()) << "the placements got their unit ids";
}

}  // namespace
