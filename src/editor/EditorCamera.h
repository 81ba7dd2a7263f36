#pragma once
// The editor's view of the board area: fits the whole area (kBoardAreaHalfSize either way,
// with a margin) into the room the panels leave, every frame, at any window shape: between
// the top and the bottom panel in a portrait window, beside the panel column in a wide one.
// The wheel zooms about the pointer and a drag pans; both stay until changed.
//
// Put it on the camera's object; the scene builder hands in the two panels.

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace engine {
class RectTransform;
}

class EditorCamera : public engine::Component {
 public:
  static constexpr float kMargin = 0.6f;  // world units around the board area
  static constexpr float kMinZoom = 0.5f, kMaxZoom = 6.0f;

  engine::Ref<engine::GameObject> topPanel, bottomPanel;  // handed in by the scene builder

  struct Room {
    glm::vec2 min{0.0f}, max{0.0f};  // screen pixels from the top-left corner, y down
  };
  // The room the panels leave now.
  Room MeasureRoom() const;

  float zoom() const { return zoom_; }
  // Zooms by `factor` keeping the world point under `screen` where it is.
  void ZoomAt(float factor, glm::vec2 screen);
  // Moves the view with a drag of `pixels` on the screen.
  void PanBy(glm::vec2 pixels);
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }

 private:
  float WorldPerPixel(const Room& room) const;
  float zoom_ = 1.0f;
  glm::vec2 centre_{0.0f};  // the world point at the room's centre
};
