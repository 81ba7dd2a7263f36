#pragma once
// Shrinks an object so that it fits the screen's safe area (notches, rounded corners),
// re-applied whenever the safe area changes, such as on a turn of the device.

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/ui/Rect.h"

class SafeAreaTransform : public engine::Component {
 public:
  engine::Transform* objTransform = nullptr;  // its own transform, set on creation
  engine::Rect lastSafeArea{};                // pixels, as last applied; all 0 at start
  glm::vec3 originalLocalPosition{0.0f};
  glm::vec3 originalLocalScale{1.0f};

 protected:
  // Remembers the local pose as the originals, then applies the safe area.
  void Awake() override;
  void Update() override;

 private:
  // Applies the safe area from the originals when it differs from the last one applied.
  void Refresh();
};
