#pragma once
// The advertising components as the game creates them (EnsurePersistentAds), on the
// headless engine of the puzzle tests, with analytics written into a temporary folder, a
// wall clock the test moves by hand and helpers to press the ad on screen like a finger.

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AppOpenAdController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "online/HostedServices.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdView.h"
#include "platform/ads/MobileAds.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/PuzzleFixture.h"
#include "scenes/PersistentAds.h"
#include "state/CommanDataManager.h"
#include "state/GeneralDataManager.h"

class AdsTest : public PuzzleTest {
 protected:
  AdsTest() {
    engine.AddModule(std::make_unique<engine::Analytics>(analyticsFolder.path()));
    // The clock is process-wide: each test starts from its own.
    AppOpenAdController::Clock = [this] { return now; };
    EnsurePersistentAds();
  }
  ~AdsTest() override {
    AppOpenAdController::Clock = nullptr;
  }

  AdsController& Ads() { return *AdsController::Inst(); }
  InterstitialAdController& Interstitial() { return *InterstitialAdController::Inst(); }
  RewardedAdController& Rewarded() { return *RewardedAdController::Inst(); }
  AppOpenAdController& AppOpen() { return *AppOpenAdController::Inst(); }
  engine::ads::MobileAds& Sdk() { return *engine::ads::MobileAds::Find(); }

  // The remote configuration, kept across scene loads as the game keeps it. The component
  // is disabled, so that the hosted services' start-up chain (network, files, the push
  // into the facade) stays out of these tests.
  HostedServices& Remote() {
    if (HostedServices* remote = HostedServices::Inst()) return *remote;
    engine::GameObject& object = engine::GameObject::Create("Remote");
    object.SetActive(false);
    HostedServices& remote = object.AddComponent<HostedServices>();
    remote.SetEnabled(false);
    object.SetActive(true);
    engine::DontDestroyOnLoad(object);
    return remote;
  }

  void Set(std::string_view key, std::string value) { engine.settings().Set(key, std::move(value)); }

  // initilizEvents, then the frames the SDK takes to start and fill all three formats.
  void Initialise() {
    Ads().initilizEvents();
    Frames(3);
  }

  void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

  engine::ads::HouseAdView* View() { return engine::FindObjectOfType<engine::ads::HouseAdView>(); }

  // Whether an active object of that name exists.
  bool Shown(const std::string& name) {
    bool found = false;
    engine.ForEachObject(
        [&](engine::GameObject& g) {
          found = g.name == name;
          return !found;
        },
        false);
    return found;
  }

  // A finger's press and release on the middle of the active widget `name`.
  void Tap(const std::string& name) {
    engine::RectTransform* rect = nullptr;
    engine.ForEachObject(
        [&](engine::GameObject& g) {
          if (g.name == name) rect = g.GetComponent<engine::RectTransform>();
          return rect == nullptr;
        },
        false);
    ASSERT_NE(rect, nullptr) << "no active widget " << name;
    engine::UiSystem::Find()->LayoutNow();
    const auto corners = rect->WorldCorners();
    const glm::vec2 at = engine::CanvasWorldToScreen((corners[0] + corners[2]) * 0.5f);
    engine::Input::Find()->PressAt(at);
    Frames(1);
    engine::Input::Find()->Release();
    Frames(1);
  }

  // The analytics events written so far, as "name:ad_type".
  std::vector<std::string> AdAnalytics() const {
    std::vector<std::string> out;
    std::ifstream in(analyticsFolder / std::string(engine::Analytics::kEventsFileName));
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line);
      if (event["params"].contains("ad_type"))
        out.push_back(event["name"].get<std::string>() + ":" + event["params"]["ad_type"].get<std::string>());
    }
    return out;
  }

  DateTime now = std::chrono::sys_days{std::chrono::year{2024} / 3 / 9} + std::chrono::hours{9};
  TempFolder analyticsFolder;
};

// The stored values a grant may change.
struct Stored {
  int coin, holes, hammers, boxes, undo, life;

  static Stored Now() {
    using D = GeneralDataManager;
    return {D::Coin(), D::Holes(), D::Hammers(), D::Boxes(), D::Undo(), D::life()};
  }
  Stored operator-(const Stored& o) const {
    return {coin - o.coin, holes - o.holes, hammers - o.hammers, boxes - o.boxes, undo - o.undo, life - o.life};
  }
  bool operator==(const Stored&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << "{coin " << s.coin << ", holes " << s.holes << ", hammers " << s.hammers << ", boxes " << s.boxes
             << ", undo " << s.undo << ", life " << s.life << "}";
}
