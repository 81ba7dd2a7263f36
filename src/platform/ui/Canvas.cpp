/*
 * Sizes a canvas to the screen and converts between screen pixels, whose y runs down from the top,
 * and canvas world units, one per pixel with y running up. Awake secures the rect that Fit later
 * sizes, and OnEnable fits before registering with the UiSystem. The conversions, the scale and
 * the fit all read CurrentScreen afresh, so nothing here caches the resolution.
 */
#include "platform/ui/Canvas.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

ScreenMetrics CurrentScreen() {
  const RenderSystem* render = RenderSystem::Find();
  return render ? render->screen() : ScreenMetrics{};
}

glm::vec3 ScreenToCanvasWorld(glm::vec2 screen) {
  return {screen.x, static_cast<float>(CurrentScreen().pixels.y) - screen.y, 0.0f};
}

glm::vec2 CanvasWorldToScreen(glm::vec3 world) {
  return {world.x, static_cast<float>(CurrentScreen().pixels.y) - world.y};
}

Rect ScreenBox(const RectTransform& rect) {
  // Inverted extremes, so the first corner replaces both. Min and max are taken after the y flip,
  // which swaps top and bottom.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : rect.WorldCorners()) {
    const glm::vec2 p = CanvasWorldToScreen(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}

float Canvas::scaleFactor() const {
  const glm::vec2 pixels(CurrentScreen().pixels);
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // The reference's width is its shorter side, its height the longer one.
  const float byShorter = std::log2(std::min(pixels.x, pixels.y) / referenceResolution.x);
  // Blending logarithms makes the mix geometric: with a reference of 100 x 200 on 100 x 800 pixels
  // the ratios are 1 and 4, and a match of 0.5 gives 2, not 2.5.
  const float byLonger = std::log2(std::max(pixels.x, pixels.y) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(byShorter + (byLonger - byShorter) * match);
}

glm::vec2 Canvas::size() const { return glm::vec2(CurrentScreen().pixels) / scaleFactor(); }

void Canvas::Awake() {
  rect_ = GetComponent<RectTransform>();
  if (!rect_) rect_ = &gameObject().AddComponent<RectTransform>();
  if (transform().parent())
    spdlog::warn("Canvas: '{}' is not a root object; its parents' scale and rotation distort it, make it a root",
                 gameObject().name);
}

void Canvas::OnEnable() {
  Fit();
  if (UiSystem* ui = UiSystem::Find())
    ui->Register(*this);
  else
    spdlog::warn("Canvas: '{}' has no UiSystem module to lay it out; add one to the engine", gameObject().name);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

void Canvas::Fit() {
  const glm::vec2 pixels(CurrentScreen().pixels);
  const float scale = scaleFactor();
  if (RectTransform* r = rect_.get()) {
    r->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    r->SetPivot(glm::vec2(0.5f));
    // Divided by the scale that is applied to the transform below, so the two cancel and the
    // canvas spans the pixels.
    r->SetSizeDelta(pixels / scale);
  }
  Transform& t = transform();
  const glm::vec3 centre(pixels * 0.5f, 0.0f);
  // Each setter is called only on a difference, so refitting to an unchanged screen leaves the
  // transform alone.
  if (t.position() != centre) t.SetPosition(centre);
  if (t.localScale() != glm::vec3(scale, scale, 1.0f)) t.SetLocalScale({scale, scale, 1.0f});
  if (t.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace engine
