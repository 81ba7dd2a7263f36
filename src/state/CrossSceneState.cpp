#include "state/CrossSceneState.h"

#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

using Manager::PrefManager;

// Writing LevelNo makes the HasKey test stop later starts, so the 171 screws are added once and
// not at every launch.
void CrossSceneState::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  if (!testmode || PrefManager::HasKey(StoreKeys::LevelNo.name)) return;
  GeneralDataManager::LevelNo(13);
  for (const IntKey& gift : {StoreKeys::Bx, StoreKeys::Ham, StoreKeys::UH, StoreKeys::Ud})
    PrefManager::SetInt(gift.name, 1);
  GeneralDataManager::Screw(GeneralDataManager::Screw() + 171);
}
