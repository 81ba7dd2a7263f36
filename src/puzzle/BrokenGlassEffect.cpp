#include "puzzle/BrokenGlassEffect.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

void BrokenGlassEffect::Shatter() {
  if (shattered_ || !BrokenGlassParticles) return;
  shattered_ = true;
  // GetComponent reads a dying object's components as gone, so look at them directly.
  const engine::SpriteRenderer* own = nullptr;
  for (const auto& c : gameObject().components())
    if ((own = dynamic_cast<const engine::SpriteRenderer*>(c.get()))) break;
  engine::GameObject& burst = engine::Instantiate(BrokenGlassParticles, transform().position());
  if (!own) return;
  for (int i = 0; i < burst.transform().childCount(); ++i)
    if (auto* piece = burst.transform().GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>()) {
      piece->sortingLayerName = own->sortingLayerName;
      piece->sortingOrder = own->sortingOrder + 1;
    }
}

void BrokenGlassEffect::OnDestroy() {
  // Children go first: glass on a glass board leaves the burst to the board.
  for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
    if (!t->gameObject().destroyPending()) break;
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<const BrokenGlassEffect*>(c.get())) return;
  }
  // A scene being replaced takes its glass along quietly.
  engine::Scene* scene = gameObject().scene();
  if (scene && scene != &engine::Engine::Current().scenes().activeScene()) return;
  Shatter();
}
