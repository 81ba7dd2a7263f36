#pragma once
// A widget that draws a sprite, or a plain colour in a code-drawn shape (rectangle,
// rounded rectangle, ellipse) with smooth edges, optionally cut by a fill amount.
//
//   auto& bar = CreateWidget("Bar", parent, RectDef::At({0.5f, 0.5f}, {0, 0}, {600, 40}))
//                   .gameObject().AddComponent<Image>();
//   bar.shape = ImageShape::RoundedRectangle;
//   bar.type = ImageType::Filled;
//   bar.fillAmount = 0.6f;

#include <optional>

#include "platform/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ShapeMesh.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image final : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(SpritePtr image) : Graphic(true), sprite(std::move(image)) {}

  // Null draws the plain colour in `shape`. A sprite is drawn as a rectangle, tinted.
  SpritePtr sprite;
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 24.0f;  // canvas units, for RoundedRectangle
  // When set, the colour fades from `color` at the top to this at the bottom.
  std::optional<Color> bottomColor;

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  // Radial360
  float fillAmount = 1.0f;    // 0..1, for Filled
  // Draws the sprite at its own aspect, as large as fits and centred in the rect.
  bool preserveAspect = false;

  // The part of `rect` the image covers (smaller than it when preserving the aspect).
  Rect DrawRect(const Rect& rect) const;
  // The triangles for `rect`, `pixel` being one screen pixel in canvas units. Headless
  // callers may use it as well (it needs no renderer).
  void BuildMesh(const Rect& rect, float pixel, UiMesh& out) const;

  void Draw(UiDrawContext& context, const UiDrawItem& item) override;
};

}  // namespace engine
