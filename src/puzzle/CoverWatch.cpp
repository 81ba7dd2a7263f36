#include "puzzle/CoverWatch.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "puzzle/LevelData.h"
#include "puzzle/MarkInView.h"
#include "puzzle/Screw.h"

void CoverWatch::LateUpdate() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!world || world->shapeChanges() == seen_) return;
  const engine::LayerBits screws = engine::LayerBit(std::max(0, engine::LayerMask::NameToLayer("Screw")));
  due_.clear();
  const auto collect = [&](b2AABB area) {
    // A board changes a screw's cover when it comes within the cover radius of its centre.
    area.lowerBound -= b2Vec2(kScrewCoverRadius, kScrewCoverRadius);
    area.upperBound += b2Vec2(kScrewCoverRadius, kScrewCoverRadius);
    world->OverlapBounds(area, hits_, screws);
    for (engine::Collider2D* hit : hits_)
      if (const Screw* screw = hit->GetComponent<Screw>(); screw && screw->mark) due_.push_back(screw->mark.get());
  };
  if (!world->ForEachShapeChangeSince(seen_, collect)) {
    // Too long since the last look: every screw looks again.
    constexpr float kFar = std::numeric_limits<float>::max() / 4;
    collect(b2AABB{b2Vec2(-kFar, -kFar), b2Vec2(kFar, kFar)});
  }
  seen_ = world->shapeChanges();
  std::sort(due_.begin(), due_.end());
  due_.erase(std::unique(due_.begin(), due_.end()), due_.end());
  for (MarkInView* mark : due_) mark->Refresh();
}
