/*
 * Each shortcut hands TweenManager::To a target, a getter, a setter, an end value and a duration.
 * Rect shortcuts go through RectTween, which targets the GameObject but guards the component with
 * a Ref. The rest target the component they change, so the raw pointer in their lambdas is good
 * for as long as the tween lives.
 */
#include "platform/ui/UiTweens.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {
namespace {

// A current engine must exist before a shortcut is called.
TweenManager& Tweens() { return Engine::Current().tweens(); }

// A tween of one RectTransform value, aimed at its object. The component could go before
// its object, so the getter and setter check it still lives.
template <class T, class Get, class Set>
Tween RectTween(RectTransform& rect, Get get, Set set, const T& end, float duration) {
  const Ref<RectTransform> r(&rect);
  // With the component gone, the getter yields T{} and the setter does nothing, while the tween
  // itself lives on with the object.
  return Tweens().To<T>(
      &rect.gameObject(), [r, get] { return r ? get(*r) : T{}; },
      [r, set](const T& v) {
        if (r) set(*r, v);
      },
      end, duration);
}

}  // namespace

Tween TweenAnchoredPosition(RectTransform& rect, glm::vec2 end, float duration) {
  return RectTween<glm::vec2>(
      rect, [](const RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration) {
  return RectTween<float>(
      rect, [](const RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, const float& x) {
        // Reads the other axis at every step, so X and Y tweens can run side by side without
        // undoing each other.
        r.SetAnchoredPosition({x, r.anchoredPosition().y});
      },
      end, duration);
}

Tween TweenAnchoredPositionY(RectTransform& rect, float end, float duration) {
  return RectTween<float>(
      rect, [](const RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, const float& y) {
        r.SetAnchoredPosition({r.anchoredPosition().x, y});
      },
      end, duration);
}

Tween TweenSizeDelta(RectTransform& rect, glm::vec2 end, float duration) {
  return RectTween<glm::vec2>(
      rect, [](const RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); }, end, duration);
}

Tween TweenPivot(RectTransform& rect, glm::vec2 end, float duration) {
  return RectTween<glm::vec2>(
      rect, [](const RectTransform& r) { return r.pivot(); },
      [](RectTransform& r, const glm::vec2& v) { r.SetPivot(v); }, end, duration);
}

Tween TweenColor(Graphic& graphic, const Color& end, float duration) {
  Graphic* g = &graphic;
  // Writes all channels at each step, so with a TweenAlpha on the same graphic the alpha shown is
  // that of whichever tween updated last.
  return Tweens().To<Color>(
      g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, duration);
}

Tween TweenAlpha(Graphic& graphic, float end, float duration) {
  Graphic* g = &graphic;
  return Tweens().To<float>(
      g, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, end, duration);
}

Tween TweenFill(Image& image, float end, float duration) {
  Image* i = &image;
  return Tweens().To<float>(
      i, [i] { return i->fillAmount; }, [i](const float& f) { i->fillAmount = f; }, end, duration);
}

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
  CanvasGroup* g = &group;
  // The layout pass multiplies this alpha into the items of the object and its children; the
  // graphics' own colours stay unchanged.
  return Tweens().To<float>(
      g, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, end, duration);
}

Tween TweenSliderValue(Slider& slider, float end, float duration) {
  Slider* s = &slider;
  // Goes through SetValue rather than a field, which is how the listeners hear each step.
  return Tweens().To<float>(
      s, [s] { return s->value(); }, [s](const float& v) { s->SetValue(v); }, end, duration);
}

}  // namespace engine
