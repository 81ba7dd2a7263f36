/*
 * Turns an image's settings into a coloured mesh and hands it to the draw context. BuildMesh picks
 * a textured quad for a sprite or a soft-edged polygon for a shape, colours its points and then
 * cuts it to the fill. Draw finds the texture first and builds the mesh after. Grey goes into the
 * mesh colours, while the state tint and the inherited alpha are applied to the whole mesh when it
 * is drawn.
 */
#include "platform/ui/Image.h"

#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/TextureCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"

namespace engine {

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect || !sprite) return rect;
  const glm::vec2 natural = sprite->pixelSize();
  if (natural.x <= 0.0f || natural.y <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return rect;
  // The tighter axis decides: a 200x100 sprite in a 300x300 rect gets min(1.5, 3) = 1.5, so it
  // covers 300x150 with 75 units free above and below.
  const float fit = std::min(rect.width() / natural.x, rect.height() / natural.y);
  const glm::vec2 size = natural * fit;
  return {rect.center() - size * 0.5f, size};
}

void Image::BuildMesh(const Rect& rect, float pixel, UiMesh& out) const {
  out.Clear();
  const Rect area = DrawRect(rect);
  if (area.width() <= 0.0f || area.height() <= 0.0f) return;
  const Color top = Greyed(color, stateGrey());
  const std::optional<Color> bottom =
      bottomColor ? std::optional<Color>(Greyed(*bottomColor, stateGrey())) : std::nullopt;
  auto colorAt = [&](glm::vec2 p) {
    if (!bottom) return top;
    // The clamp is needed because the soft rim of a shape has points slightly outside the area.
    return Lerp(*bottom, top, std::clamp((p.y - area.min.y) / area.height(), 0.0f, 1.0f));
  };
  if (sprite)
    AppendQuad(area, colorAt, out);
  else
    AppendSoftPolygon(ShapeOutline(shape, area, cornerRadius, pixel), area, pixel, colorAt, out);
  // The fill is measured on the covered area, not the full rect, so 0.5 shows half of the sprite
  // even when its aspect leaves margins.
  if (type == ImageType::Filled) ClipToFill(out, area, fillMethod, fillOrigin, fillClockwise, fillAmount);
}

void Image::Draw(UiDrawContext& context, const UiDrawItem& item) {
  const Rect rect = item.rect->laidOutRect();
  SDL_Texture* texture = nullptr;
  if (sprite) {
    // Rasterised at the size the sprite covers on screen, so it stays sharp.
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    const Rect area = DrawRect(rect);
    // The lengths of the matrix columns are the world scale on each axis, which rotation does not
    // change.
    const glm::vec2 onScreen(glm::length(glm::vec3(toWorld[0])) * area.width(),
                             glm::length(glm::vec3(toWorld[1])) * area.height());
    const RenderSystem* render = RenderSystem::Find();
    const glm::ivec2 raster =
        sprite->format() == SpriteFormat::Svg
            ? SvgRasterSize(sprite->pixelSize(), onScreen, render ? render->maxTextureSize() : 4096)
            : glm::ivec2(0);
    if (sprite->format() == SpriteFormat::Svg && raster.x == 0) return;
    texture = context.textures().Get(sprite, raster);
    if (!texture) return;
  }
  UiMesh mesh;
  BuildMesh(rect, 1.0f / item.scale, mesh);
  const Color tint = stateTint();
  context.Draw(mesh, *item.rect, texture, {tint.r, tint.g, tint.b, tint.a * item.alpha});
}

}  // namespace engine
