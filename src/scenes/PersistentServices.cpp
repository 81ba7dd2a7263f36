#include "scenes/PersistentServices.h"

#include "ads/AdsController.h"
#include "level/GameManager.h"
#include "level/ShopPopUp.h"
#include "level/UIManager.h"
#include "online/FeedbackSender.h"
#include "online/HostedServices.h"
#include "online/LeaderboardManager.h"
#include "online/SendScrewData.h"
#include "platform/Engine.h"
#include "scenes/RunWide.h"
#include "state/CrossSceneState.h"

void EnsurePersistentServices() {
  // What the player earned in the level, read by the home screen after it.
  if (!engine::FindObjectOfType<CrossSceneState>(true)) engine::GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
  if (engine::FindObjectOfType<HostedServices>(true)) return;
  engine::GameObject& services = engine::GameObject::Create("HostedServices", &RunWideRoot());
  auto& hosted = services.AddComponent<HostedServices>();
  // What the applied configuration switches: the advertising placements, the leaderboard
  // (only ever off: on is its own default), then the level's watch-an-ad buttons and the
  // uses its purchase popups offer when a level is on screen, and the shop's rewarded coin
  // offer (hidden by the switch; shown only as the shop starts).
  hosted.onConfigurationApplied.push_back([](const HostedServices& applied) {
    if (AdsController* ads = AdsController::Inst()) ads->initilizEvents();
    if (!applied.is_leaderboad)
      if (LeaderboardManager* board = LeaderboardManager::Inst()) board->Remoteleaderboardaccess(false);
    if (ShopPopUp* shop = ShopPopUp::Inst()) {
      if (!applied.is_rewardad_active) shop->rewardadstatus(false);
      shop->setrewardcoin();
    }
    if (GameManager* game = GameManager::Instance()) game->updatebtn();
    if (UIManager* hud = UIManager::Instance()) hud->ShowBoosterAmounts();
  });
}

void EnsureGameServerClients() {
  if (engine::FindObjectOfType<SendScrewData>(true)) return;
  // Its first start uploads once per installation.
  engine::GameObject::Create("SendScrewData", &RunWideRoot()).AddComponent<SendScrewData>();
  // The feedback kept in the store goes out from the first scene on.
  engine::GameObject::Create("FeedbackSender", &RunWideRoot()).AddComponent<FeedbackSender>();
}
