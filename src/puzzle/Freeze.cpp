/*
 * Keeps the ice as a list with the outermost layer in front, so both ways of removing ice take
 * from the front.
 */
#include "puzzle/Freeze.h"

#include "platform/SpriteRenderer.h"
#include "puzzle/Feedback.h"

void Freeze::SortFreeze(int order) {
  for (const auto& layer : freezepart)
    if (auto* sprite = layer ? layer->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->sortingOrder = order + 1;
}

void Freeze::KeepLayers(int count) {
  while (static_cast<int>(freezepart.size()) > count) {
    if (freezepart.front()) {
      // Hidden first, so a surplus layer is not drawn while its destruction is pending.
      freezepart.front()->SetActive(false);
      engine::Destroy(freezepart.front().get());
    }
    freezepart.erase(freezepart.begin());
  }
}

bool Freeze::FreeZremove() {
  if (freezepart.empty()) return true;
  PlayPuzzleSound("Ice");
  engine::Ref<engine::GameObject> layer = freezepart.front();
  freezepart.erase(freezepart.begin());
  if (effect) engine::Instantiate(effect, transform().position(), glm::quat(1, 0, 0, 0), &transform());
  if (layer) engine::Destroy(layer.get());
  // With two layers, the first call returns true and the second false, which is the sign to thaw.
  return !freezepart.empty();
}
