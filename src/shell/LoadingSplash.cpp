#include "shell/LoadingSplash.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "state/CrossSceneState.h"
#include "state/GeneralDataManager.h"

namespace {

constexpr double kHandOverSeconds = 0.9;
// From this stored level on, a won level leads to the home map; so does the start.
constexpr int kFirstHomeLevel = 10;
constexpr float kExtraFillPerFrame = 0.001f;

}  // namespace

const char* LoadingSplash::SceneFor(int levelNo) { return levelNo < kFirstHomeLevel ? "Gameplay" : "Home"; }

void LoadingSplash::loadscen() {
  const int level = GeneralDataManager::LevelNo();
  const std::string scene = SceneFor(level);
  if (runState && scene == "Gameplay") runState->splashlodel = true;
  engine::Engine::Current().scenes().LoadScene(scene);
}

void LoadingSplash::Update() {
  const float dt = engine::Engine::Current().clock().deltaTime;
  if (LogoFill) LogoFill->fillAmount = std::min(1.0f, LogoFill->fillAmount + dt + kExtraFillPerFrame);
  elapsed_ = elapsed_ < 0 ? 0 : elapsed_ + dt;
  // Asked again every frame until the scene changes; the load happens once.
  if (elapsed_ >= kHandOverSeconds) loadscen();
}
