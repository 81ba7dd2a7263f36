#pragma once
// Tween shortcuts for a SpriteRenderer: colour, alpha and fill. The renderer is the
// tween's target, so a tween dies quietly with it. Create them from the main thread.

#include "platform/Color.h"
#include "platform/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace engine {

// The whole colour, alpha included.
Tween TweenColor(SpriteRenderer& renderer, const Color& end, float duration);
// The alpha alone, so a colour tween of the rest may run beside it.
Tween TweenAlpha(SpriteRenderer& renderer, float end, float duration);
// The vertical fill (SpriteRenderer::kFillAmount), 0..1; an unset fill starts at 1.
Tween TweenFill(SpriteRenderer& renderer, float end, float duration);

}  // namespace engine
