#pragma once
// A screen-space canvas: the root of a tree of widgets drawn over the world, scaled with
// the screen from a reference resolution. Put it on a root object; it drives that
// object's Transform and RectTransform (adding the latter when missing): the canvas
// rectangle covers the screen, and world units below it are screen pixels counted from
// the bottom-left corner, y up.
//
// The reference is a portrait phone, so its width is its shorter side. The scale follows
// the screen's shorter side by default (matchWidthOrHeight 0): in portrait the width, in a
// landscape window the height. Phones in portrait are 9:16 or taller, so matching the width
// keeps the whole 1080-unit design across every phone, and a taller phone only adds
// height, which the stretching middle of a screen (the board, a list) takes up. A
// landscape window keeps bars and buttons at their portrait size and adds width instead
// of growing them with it.

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RenderSystem.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  glm::vec2 referenceResolution = kReferenceResolution;
  // 0: scale with the shorter side, 1: with the longer one; between, a geometric blend.
  float matchWidthOrHeight = 0.0f;
  // Canvases draw in ascending order (later ones on top, and hit first); equal orders
  // keep the order in which they were enabled.
  int sortingOrder = 0;

  // Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas rectangle's size in canvas units.
  glm::vec2 size() const;

  // Applies the current screen to the transform and rectangle; the layout pass and the
  // rectangle queries call it, so game code need not.
  void Fit();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<RectTransform> rect_;
};

// The screen the canvases are laid out on: the render module's, else the reference phone.
ScreenMetrics CurrentScreen();
// Screen points (pixels from the top-left, y down) to canvas world space (pixels from the
// bottom-left, y up), and back.
glm::vec3 ScreenToCanvasWorld(glm::vec2 screen);
glm::vec2 CanvasWorldToScreen(glm::vec3 world);
// The screen-aligned box around a laid-out `rect`, in screen pixels with the top-left
// corner as min.
Rect ScreenBox(const RectTransform& rect);

}  // namespace engine
