#include "scenes/PersistentServices.h"

#include "ads/AdsController.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/Engine.h"
#include "scenes/RunWide.h"
#include "state/CrossSceneState.h"

void EnsurePersistentServices() {
  // What the player earned in the level, read by the home screen after it.
  if (!engine::FindObjectOfType<CrossSceneState>(true)) engine::GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
  if (engine::FindObjectOfType<HostedServices>(true)) return;
  engine::GameObject& services = engine::GameObject::Create("HostedServices", &RunWideRoot());
  auto& hosted = services.AddComponent<HostedServices>();
  // What the applied configuration switches: the advertising placements, then the level's
  // watch-an-ad buttons and the uses its purchase popups offer when a level is on screen.
  hosted.onConfigurationApplied.push_back([](const HostedServices&) {
    if (AdsController* ads = AdsController::Inst()) ads->initilizEvents();
    if (GameManager* game = GameManager::Instance()) game->updatebtn();
    if (UIManager* hud = UIManager::Instance()) hud->ShowBoosterAmounts();
  });
}
