/*
 * Each shortcut hands the current engine's tween manager a getter and setter pair that captures
 * the renderer as a raw pointer, and passes the same pointer as the target. The lambdas therefore
 * own nothing, and nothing may call them once the renderer is gone.
 */
#include "platform/RenderTweens.h"

#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"

namespace engine {

Tween TweenColor(SpriteRenderer& renderer, const Color& end, float duration) {
  SpriteRenderer* r = &renderer;
  return Engine::Current().tweens().To<Color>(
      r, [r] { return r->color; }, [r](const Color& c) { r->color = c; }, end, duration);
}

Tween TweenAlpha(SpriteRenderer& renderer, float end, float duration) {
  SpriteRenderer* r = &renderer;
  return Engine::Current().tweens().To<float>(
      r, [r] { return r->color.a; }, [r](const float& a) { r->color.a = a; }, end, duration);
}

Tween TweenFill(SpriteRenderer& renderer, float end, float duration) {
  SpriteRenderer* r = &renderer;
  return Engine::Current().tweens().To<float>(
      r, [r] { return r->GetFloat(SpriteRenderer::kFillAmount, 1.0f); },
      [r](const float& f) { r->SetFloat(SpriteRenderer::kFillAmount, f); }, end, duration);
}

}  // namespace engine
