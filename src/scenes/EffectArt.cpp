#include "scenes/EffectArt.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SortingLayers.h"

namespace {

using engine::Color;
using engine::GameObject;

// Over the boards and the boxes, under the HUD.
constexpr int kBurstOrder = 30;
// The ring is made on a screw, so it is sized in the screw's own units, as the screw's
// head is (4 across, shrunk with the screw to 0.6).
constexpr float kHighlightSize = 5.6f;

struct BurstLook {
  const char* name;
  engine::SpritePtr sprite;
  // Must not be empty, as the piece number is taken modulo its size.
  std::vector<Color> colors;  // by piece, in turn
  int pieces;
  float size;       // of one piece, world units
  float reach;      // how far the pieces fly
  float rise;       // added upwards to every piece's flight (smoke rises)
  float spin;       // degrees a piece turns on the way
  float endScale;   // a piece's scale when it has faded
};

// `body` is drawn in a 64 by 64 view box. The shapes are mainly white so that a renderer's colour
// can tint them.
engine::SpritePtr Svg(const char* body, const char* name) {
  return engine::Sprite::FromSvg(
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">{}</svg>)", body),
      name);
}

engine::SpritePtr PuffSprite() {
  // Made on the first call and shared from then on, so the SVG is built once however many bursts
  // use it. The spark and the shard do the same.
  static const engine::SpritePtr sprite =
      Svg(R"(<circle cx="32" cy="32" r="28" fill="#FFFFFF" fill-opacity="0.85"/>)"
          R"(<circle cx="24" cy="24" r="10" fill="#FFFFFF"/>)",
          "smoke puff");
  return sprite;
}

engine::SpritePtr SparkSprite() {
  static const engine::SpritePtr sprite =
      Svg(R"(<path d="M32 2 L40 24 L62 32 L40 40 L32 62 L24 40 L2 32 L24 24 Z" fill="#FFFFFF"/>)", "spark");
  return sprite;
}

engine::SpritePtr ShardSprite() {
  static const engine::SpritePtr sprite =
      Svg(R"(<path d="M6 58 L30 4 L58 46 Z" fill="#FFFFFF" fill-opacity="0.8" stroke="#2F6FDB" stroke-opacity="0.55" )"
          R"(stroke-width="4" stroke-linejoin="round"/>)"
          R"(<path d="M22 40 L31 18" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>)",
          "glass shard");
  return sprite;
}

// Where piece `i` of a burst goes and how it looks. The pieces leave at even turns around
// the centre, each a little further or shorter than the last, so a burst looks scattered
// yet every burst is the same. In the units of the burst's space: world units for the
// puzzle's, canvas units for the win screen's.
struct PieceFlight {
  glm::vec3 to;
  float size;
  float spin;
  Color color;
};
PieceFlight FlightOf(const BurstLook& look, int i) {
  const float reach = look.reach * (0.65f + 0.35f * static_cast<float>((i * 7) % 5) / 4.0f);
  const float size = look.size * (0.7f + 0.3f * static_cast<float>((i * 3) % 4) / 3.0f);
  const float angle = 6.2831853f * (static_cast<float>(i) + 0.35f * static_cast<float>(i % 3)) / look.pieces;
  return {{std::cos(angle) * reach, std::sin(angle) * reach + look.rise, 0.0f},
          size,
          i % 2 ? look.spin : -look.spin,
          look.colors[static_cast<std::size_t>(i) % look.colors.size()]};
}

// Every piece flies, turns, shrinks or grows and fades for kBurstSeconds; `fade` starts
// the fade of the piece's own graphic.
template <class Fade>
void Fly(engine::Transform& piece, const BurstLook& look, const PieceFlight& flight, Fade fade) {
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  tweens.LocalMove(piece, flight.to, kBurstSeconds).SetEase(engine::Ease::OutQuad);
  tweens.LocalRotate(piece, {0.0f, 0.0f, flight.spin}, kBurstSeconds, engine::RotateMode::FastBeyond360);
  tweens.Scale(piece, look.endScale, kBurstSeconds);
  fade().SetEase(engine::Ease::InQuad);
}

engine::Template Burst(BurstLook look) {
  return [look]() -> GameObject& {
    GameObject& root = GameObject::Create(look.name);
    for (int i = 0; i < look.pieces; ++i) {
      const PieceFlight flight = FlightOf(look, i);
      GameObject& piece = GameObject::Create("Piece", &root.transform());
      auto& sprite = piece.AddComponent<engine::SpriteRenderer>(look.sprite);
      sprite.sortingLayerName = std::string(sortinglayer::Screw);
      sprite.sortingOrder = kBurstOrder;
      sprite.color = flight.color;
      sprite.SetSize(glm::vec2(flight.size));
      Fly(piece.transform(), look, flight, [&sprite] { return engine::TweenAlpha(sprite, 0.0f, kBurstSeconds); });
    }
    engine::Destroy(&root, kBurstSeconds);
    return root;
  };
}

// The same burst as widgets of a canvas, made under the widget it is copied to.
engine::Template UiBurst(BurstLook look) {
  return [look]() -> GameObject& {
    GameObject& root = GameObject::Create(look.name);
    root.AddComponent<engine::RectTransform>().SetSizeDelta({10.0f, 10.0f});
    for (int i = 0; i < look.pieces; ++i) {
      const PieceFlight flight = FlightOf(look, i);
      engine::Image& piece = engine::CreateImage("Piece", root.transform(),
                                                 engine::RectDef::At(engine::anchor::Center, {0, 0}, glm::vec2(flight.size)),
                                                 flight.color);
      piece.sprite = look.sprite;
      piece.raycastTarget = false;
      Fly(piece.transform(), look, flight, [&piece] { return engine::TweenAlpha(piece, 0.0f, kBurstSeconds); });
    }
    engine::Destroy(&root, kBurstSeconds);
    return root;
  };
}

engine::SpritePtr ConfettiSprite() {
  static const engine::SpritePtr sprite = Svg(R"(<rect x="18" y="6" width="28" height="52" rx="6" fill="#FFFFFF"/>)", "confetti");
  return sprite;
}

}  // namespace

// The pieces grow to 1.8 while they drift up by 0.25, with a short reach, so they spread like
// smoke.
engine::Template SmokePuffTemplate() {
  return Burst({"SmockEffect", PuffSprite(), {palette::Steel, palette::Silver, palette::Card}, 7, 0.32f, 0.35f, 0.25f,
                40.0f, 1.8f});
}

// The tint is listed twice so that it dominates: of the ten pieces, 1, 4 and 7 take the card
// colour and the other seven the box's.
engine::Template BoxBurstTemplate(ScrewColor color) {
  const Color tint = ScrewTint(color);
  return Burst({"BoxBurst", SparkSprite(), {tint, palette::Card, tint}, 10, 0.26f, 1.3f, 0.0f, 180.0f, 0.4f});
}

engine::Template WinBurstTemplate() {
  return UiBurst({"WinBurst", ConfettiSprite(),
                  {palette::Yellow, palette::Red, palette::Blue, palette::Green, palette::Orange, palette::Card}, 28, 56.0f,
                  360.0f, -60.0f, 540.0f, 0.6f});
}

// The negative rise pulls the shards down by 0.5 as they fly apart.
engine::Template GlassParticlesTemplate() {
  return Burst({"BrokenGlassParticles", ShardSprite(),
                {Color::FromHex(0xDFF4FF), palette::Sky, palette::Card}, 14, 0.46f, 1.6f, -0.5f, 270.0f, 0.8f});
}

engine::Template GreenHighlightTemplate() {
  return []() -> GameObject& {
    GameObject& ring = GameObject::Create("GreenHighlight");
    static const engine::SpritePtr sprite =
        Svg(R"(<circle cx="32" cy="32" r="27" fill="none" stroke="#2EB872" stroke-width="6"/>)"
            R"(<circle cx="32" cy="32" r="31" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="2"/>)",
            "green highlight");
    auto& r = ring.AddComponent<engine::SpriteRenderer>(sprite);
    r.sortingLayerName = std::string(sortinglayer::Screw);
    // One below the bursts, so a burst on the same spot covers the ring.
    r.sortingOrder = kBurstOrder - 1;
    r.SetSize(glm::vec2(kHighlightSize));
    engine::Engine::Current().tweens().Scale(ring.transform(), 1.12f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    return ring;
  };
}

// Lies in the background layer, so it dims what is behind the boards and leaves the layers above
// it bright. It starts hidden.
GameObject& BuildHighLightScreen() {
  GameObject& screen = GameObject::Create("HighLightScreen");
  static const engine::SpritePtr sprite = Svg(R"(<rect width="64" height="64" fill="#FFFFFF"/>)", "highlight screen");
  auto& r = screen.AddComponent<engine::SpriteRenderer>(sprite);
  r.sortingLayerName = std::string(sortinglayer::Background);
  r.sortingOrder = kBurstOrder;
  r.color = palette::Dim;
  r.SetSize({40.0f, 40.0f});
  screen.SetActive(false);
  return screen;
}

void AssignEffectArt(UIManager& hud, GameManager& game) {
  game.GreenHighlight = GreenHighlightTemplate();
  game.HighLightScreen = &BuildHighLightScreen();
  hud.SmockEffect = SmokePuffTemplate();
  // Cleared first, so a second call doesn't append another set. The position in the list is the
  // ScrewColor's number, so the order has to follow the enum.
  game.effect.clear();
  for (int c = 0; c < kScrewColorCount; ++c) game.effect.push_back(BoxBurstTemplate(static_cast<ScrewColor>(c)));
}
