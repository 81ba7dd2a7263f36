/*
 * Makes the level's effects in code, from small inline SVG sprites and tweens, without image
 * files. Burst turns a BurstLook into a template that creates a fresh effect on each call,
 * animates its pieces and destroys itself after kBurstSeconds. The highlight ring, in contrast,
 * pulses until someone removes it. AssignEffectArt puts the smoke, the box bursts, the ring and
 * the dimming screen into the fields of the UIManager and the GameManager.
 */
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

// The pieces leave at even turns around the centre, each a little further or shorter than
// the last, so a burst looks scattered yet every burst is the same.
engine::Template Burst(BurstLook look) {
  // Captures the look by value, since the template is called long after Burst has returned. The
  // root is made without a parent, and the pieces move in its local space, so the caller can place
  // the whole burst by moving the root.
  return [look]() -> GameObject& {
    GameObject& root = GameObject::Create(look.name);
    engine::TweenManager& tweens = engine::Engine::Current().tweens();
    for (int i = 0; i < look.pieces; ++i) {
      GameObject& piece = GameObject::Create("Piece", &root.transform());
      auto& sprite = piece.AddComponent<engine::SpriteRenderer>(look.sprite);
      sprite.sortingLayerName = std::string(sortinglayer::Screw);
      sprite.sortingOrder = kBurstOrder;
      sprite.color = look.colors[static_cast<std::size_t>(i) % look.colors.size()];
      // Runs through five steps from 65% to 100% of the reach: pieces 0 to 4 get 0.65, 0.825, 1,
      // 0.7375 and 0.9125. The size below likewise cycles through 0.7, 1, 0.9 and 0.8.
      const float reach = look.reach * (0.65f + 0.35f * static_cast<float>((i * 7) % 5) / 4.0f);
      sprite.SetSize(glm::vec2(look.size * (0.7f + 0.3f * static_cast<float>((i * 3) % 4) / 3.0f)));
      // Shifts two of three pieces by up to 0.7 of a step. With ten pieces a step is 36 degrees,
      // so pieces 1, 2 and 3 leave at 48.6, 97.2 and 108. The shift stays under one step, so no
      // piece passes the next.
      const float angle = 6.2831853f * (static_cast<float>(i) + 0.35f * static_cast<float>(i % 3)) / look.pieces;
      const glm::vec3 to(std::cos(angle) * reach, std::sin(angle) * reach + look.rise, 0.0f);
      tweens.LocalMove(piece.transform(), to, kBurstSeconds).SetEase(engine::Ease::OutQuad);
      // Neighbours turn opposite ways. FastBeyond360 makes them turn the full angle; the short way
      // to 270 degrees would be only 90, backwards.
      tweens.LocalRotate(piece.transform(), {0.0f, 0.0f, (i % 2 ? look.spin : -look.spin)}, kBurstSeconds,
                         engine::RotateMode::FastBeyond360);
      tweens.Scale(piece.transform(), look.endScale, kBurstSeconds);
      // InQuad keeps the pieces visible at first and fades them mostly towards the end.
      engine::TweenAlpha(sprite, 0.0f, kBurstSeconds).SetEase(engine::Ease::InQuad);
    }
    // The same time as the tweens, so the pieces go just as they have faded out.
    engine::Destroy(&root, kBurstSeconds);
    return root;
  };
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
