#include "platform/input/WorldPick.h"

#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

const SpriteRenderer* RendererOf(const Collider2D& collider) {
  const GameObject& object = collider.gameObject();
  if (const auto* r = object.GetComponent<SpriteRenderer>(); r && r->isActiveAndEnabled()) return r;
  const Transform& t = object.transform();
  if (t.childCount() == 0) return nullptr;
  const auto* r = t.GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
  return r && r->isActiveAndEnabled() ? r : nullptr;
}

}  // namespace

Collider2D* TopmostColliderAt(glm::vec2 world) {
  PhysicsWorld* physics = PhysicsWorld::Main();
  if (!physics) return nullptr;
  // Bodies follow the transforms at each fixed step; a press between steps must see
  // where things are now.
  physics->SyncTransforms();
  const std::vector<Collider2D*> hits = physics->OverlapPointAll(world);
  if (hits.size() <= 1) return hits.empty() ? nullptr : hits.front();

  std::unordered_map<const Renderer*, int> drawIndex;
  if (RenderSystem* render = RenderSystem::Find()) {
    const auto& order = render->DrawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) drawIndex.emplace(order[i], static_cast<int>(i));
  }
  // The hits come nearest first, which settles ties among colliders drawn by no renderer.
  Collider2D* best = nullptr;
  int bestIndex = -2;
  for (Collider2D* c : hits) {
    const SpriteRenderer* r = RendererOf(*c);
    const auto it = r ? drawIndex.find(r) : drawIndex.end();
    const int index = it != drawIndex.end() ? it->second : -1;
    if (index > bestIndex) {
      best = c;
      bestIndex = index;
    }
  }
  return best;
}

}  // namespace engine
