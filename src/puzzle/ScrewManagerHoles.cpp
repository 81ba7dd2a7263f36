// The hole booster: one more slot of the waiting row opens, flying in from the button.

#include <spdlog/spdlog.h>

#include "platform/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "puzzle/Feedback.h"
#include "puzzle/ScrewManager.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

constexpr float kHoleFlightSeconds = 0.5f;

// Where a widget of the screen-space canvas stands in the world, seen through the main camera.
glm::vec3 WorldPointOfWidget(const engine::Transform& widget) {
  const engine::Camera* camera = engine::Camera::main();
  const glm::vec2 screen = engine::CanvasWorldToScreen(widget.position());
  return camera ? camera->ScreenToWorldPoint(screen) : widget.position();
}

}  // namespace

void ScrewManager::AddHole(engine::Transform& currentpos) {
  PlayPuzzleSound("PowerClick");
  onBoosterPressed.Invoke(Booster::Hole);
  if (GeneralDataManager::Holes() <= 0) {
    onBoosterEmpty.Invoke(Booster::Hole);
    return;
  }
  const int slots = static_cast<int>(ExtraSlots.size());
  int k = slots;
  for (int i = 0; i < slots; ++i) {
    engine::GameObject* anchor = ExtraSlots[i].Tile.get();
    if (!anchor || anchor->activeSelf()) continue;
    const glm::vec3 target = anchor->transform().position();
    anchor->SetActive(true);
    anchor->transform().SetPosition(WorldPointOfWidget(currentpos));
    engine::Engine::Current().tweens().Move(anchor->transform(), target, kHoleFlightSeconds).OnComplete([smoke = puff, target] {
      if (smoke) engine::Instantiate(smoke, target);
    });
    SpendBooster(Booster::Hole);
    onBoostersChanged.Invoke();
    k = i + 1;
    break;
  }
  spdlog::info("ScrewManager::AddHole: {} of {} waiting slots open", k, slots);
  onBoosterUsable.Invoke(Booster::Hole, k < slots);
}
