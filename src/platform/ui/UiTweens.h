#pragma once
// Tween shortcuts for widgets, made with TweenManager::To. Rect tweens target the
// widget's GameObject, like the transform shortcuts, so killing or completing the tweens
// of a transform takes them too; the others target their component. A tween dies
// quietly with its target. Create them from the main thread.
//
//   TweenAnchoredPosition(page, {-width, 0}, 0.5f);
//   TweenPivot(icon, {0.5f, 0.0f}, 0.5f).SetEase(Ease::OutBack);

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

Tween TweenAnchoredPosition(RectTransform& rect, glm::vec2 end, float duration);
Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration);
Tween TweenAnchoredPositionY(RectTransform& rect, float end, float duration);
Tween TweenSizeDelta(RectTransform& rect, glm::vec2 end, float duration);
Tween TweenPivot(RectTransform& rect, glm::vec2 end, float duration);

// The whole colour of a graphic, alpha included; or the alpha alone.
Tween TweenColor(Graphic& graphic, const Color& end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);
// A filled image's fill amount, 0..1.
Tween TweenFill(Image& image, float end, float duration);
// A canvas group's alpha: the fade of a whole panel.
Tween TweenAlpha(CanvasGroup& group, float end, float duration);
// A slider's value (its listeners hear every step).
Tween TweenSliderValue(Slider& slider, float end, float duration);

}  // namespace engine
