#include "puzzle/ShatterEffect.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/tween/TweenManager.h"
#include "puzzle/Screw.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRimSize = 0.74f;         // world units, a little wider than a head (0.6)
constexpr float kFallDistance = 5.0f;     // world units the pieces drop
constexpr float kSpreadDistance = 0.7f;   // and drift away from the strike

// A number in [0, 1) from a small integer: the crack's irregularity, the same every time.
float Jitter(int k) {
  const float x = std::sin(static_cast<float>(k) * 12.9898f + 78.233f) * 43758.547f;
  return x - std::floor(x);
}

glm::vec2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

float RayAngle(int k) {
  return kTau * (static_cast<float>(k) + 0.6f * (Jitter(k) - 0.5f)) / static_cast<float>(ShatterEffect::kRays);
}

// The board's sprite frame: where a point of the board (local units) falls in its SVG.
struct BoardFrame {
  const engine::Sprite& sprite;
  glm::vec2 Pixel(glm::vec2 local) const {
    const float ppu = sprite.pixelsPerUnit();
    return {local.x * ppu + sprite.pivot().x * sprite.pixelSize().x,
            sprite.pixelSize().y * (1.0f - sprite.pivot().y) - local.y * ppu};
  }
  // The pivot (0..1 from the bottom-left) that puts an SVG pixel at the sprite's origin.
};

std::string Points(const std::vector<glm::vec2>& pixels) {
  std::string text;
  for (glm::vec2 p : pixels) text += fmt::format("{:.1f},{:.1f} ", p.x, p.y);
  return text;
}

std::string SvgOpen(glm::vec2 size) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0:.0f}" height="{1:.0f}" )"
                     R"(viewBox="0 0 {0:.1f} {1:.1f}">)",
                     std::ceil(size.x), std::ceil(size.y));
}

// Where the segment a-b first crosses `outline` (0..1 along it); 1 when it stays inside.
float FirstCrossing(glm::vec2 a, glm::vec2 b, const std::vector<glm::vec2>& outline) {
  float first = 1.0f;
  const glm::vec2 d = b - a;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
    const glm::vec2 e = q - p;
    const float den = d.x * e.y - d.y * e.x;
    if (std::abs(den) < 1e-9f) continue;
    const glm::vec2 w = p - a;
    const float t = (w.x * e.y - w.y * e.x) / den;
    const float u = (w.x * d.y - w.y * d.x) / den;
    if (t > 1e-4f && u >= 0.0f && u <= 1.0f) first = std::min(first, t);
  }
  return first;
}

// The part of `subject` inside the convex, anticlockwise `clip` (Sutherland-Hodgman).
std::vector<glm::vec2> ClipTo(std::vector<glm::vec2> subject, const std::vector<glm::vec2>& clip) {
  const auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
    const glm::vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
    std::vector<glm::vec2> kept;
    for (std::size_t j = 0; j < subject.size(); ++j) {
      const glm::vec2 p = subject[j], q = subject[(j + 1) % subject.size()];
      const float sp = cross(a, b, p), sq = cross(a, b, q);
      if (sp >= 0.0f) kept.push_back(p);
      if ((sp >= 0.0f) != (sq >= 0.0f)) kept.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    subject = std::move(kept);
  }
  return subject;
}

// The board's colour: the first fill of its drawing (the plate), else a neutral grey.
std::string PlateFill(const std::string& svg, std::string& opacity) {
  const auto attribute = [&](std::string_view name, std::string fallback) {
    const std::size_t at = svg.find(name);
    if (at == std::string::npos) return fallback;
    const std::size_t start = at + name.size(), end = svg.find('"', start);
    return end == std::string::npos ? fallback : svg.substr(start, end - start);
  };
  opacity = attribute("fill-opacity=\"", "1");
  return attribute("fill=\"#", "B9C3D1").insert(0, "#");
}

// Bright jagged lines from the strike to the board's edge over a dark hairline, and a
// bruise where it landed; drawn only inside the board's outline.
// Bright jagged lines from the strike to the board's edge over a dark hairline, and a
// bruise where it landed.
engine::SpritePtr CrackSprite(const BoardFrame& frame, glm::vec2 struck, const std::vector<glm::vec2>& outline) {
  const float reach = glm::length(frame.sprite.size());
  std::string lines;
  for (int k = 0; k < ShatterEffect::kRays; ++k) {
    std::vector<glm::vec2> path{frame.Pixel(struck)};
    glm::vec2 from = struck;
    for (int step = 1; step <= 3; ++step) {
      const float bend = 0.25f * (Jitter(k * 7 + step) - 0.5f);
      const glm::vec2 to = from + Direction(RayAngle(k) + bend) * reach / 3.0f;
      const float t = FirstCrossing(from, to, outline);
      from += (to - from) * t;
      path.push_back(frame.Pixel(from));
      if (t < 1.0f) break;
    }
    lines += fmt::format(R"(<polyline points="{}"/>)", Points(path));
  }
  const glm::vec2 at = frame.Pixel(struck);
  std::string svg = SvgOpen(frame.sprite.pixelSize());
  svg += R"(<g fill="none" stroke-linejoin="round" stroke-linecap="round">)";
  svg += R"(<g stroke="#1E2128" stroke-opacity="0.55" stroke-width="7">)" + lines + "</g>";
  svg += R"(<g stroke="#FFFFFF" stroke-opacity="0.95" stroke-width="3">)" + lines + "</g>";
  svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="12" fill="#FFFFFF" fill-opacity="0.5"/>)", at.x, at.y);
  svg += "</g></svg>";
  return engine::Sprite::FromSvg(std::move(svg), "crack", frame.sprite.pixelsPerUnit(), frame.sprite.pivot());
}

// One piece: `shape` (board units) in the board's colour with a lighter edge, its pivot at
// `centre`.
engine::SpritePtr PieceSprite(const std::vector<glm::vec2>& shape, glm::vec2 centre, const std::string& fill,
                              const std::string& opacity, float pixelsPerUnit) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 p : shape) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  constexpr float kMargin = 0.04f;
  lo -= kMargin;
  hi += kMargin;
  std::vector<glm::vec2> pixels;
  for (glm::vec2 p : shape) pixels.push_back(glm::vec2(p.x - lo.x, hi.y - p.y) * pixelsPerUnit);
  std::string svg = SvgOpen((hi - lo) * pixelsPerUnit);
  svg += fmt::format(R"(<polygon points="{}" fill="{}" fill-opacity="{}" stroke="#FFFFFF" stroke-opacity="0.45" )"
                     R"(stroke-width="3" stroke-linejoin="round"/></svg>)",
                     Points(pixels), fill, opacity);
  return engine::Sprite::FromSvg(std::move(svg), "board piece", pixelsPerUnit, (centre - lo) / (hi - lo));
}

engine::SpritePtr RimSprite() {
  static const engine::SpritePtr sprite = engine::Sprite::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
      R"(<circle cx="50" cy="50" r="44" fill="#2B2B33" fill-opacity="0.55" stroke="#C9CED6" stroke-width="8"/>)"
      R"(<circle cx="50" cy="50" r="36" fill="none" stroke="#1E2128" stroke-opacity="0.8" stroke-width="6"/></svg>)",
      "screw rim");
  return sprite;
}

// Keeps a rim under its screw while the screw stands on the board's place; gone with it.
class HoldRim final : public engine::Component {
 public:
  engine::Ref<Screw> screw;

 protected:
  void LateUpdate() override {
    if (!screw || !screw->enabled()) engine::Destroy(&gameObject());
  }
};

// Holds the pieces back while the board stands, then lets them fall, and goes after them.
class PieceFall final : public engine::Component {
 public:
  engine::Ref<GameObject> board;
  std::vector<engine::Ref<GameObject>> pieces;
  glm::vec3 struck{0.0f};

 protected:
  void LateUpdate() override {
    if (falling_ || board) return;
    falling_ = true;
    engine::TweenManager& tweens = engine::Engine::Current().tweens();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      GameObject* piece = pieces[i].get();
      if (!piece) continue;
      piece->SetActive(true);
      engine::Transform& t = piece->transform();
      glm::vec3 away = t.position() - struck;
      away.z = 0.0f;
      const float length = glm::length(away);
      const glm::vec3 drift = length > 1e-4f ? away / length * kSpreadDistance : glm::vec3(0.0f);
      const glm::vec3 end = t.position() + drift - glm::vec3(0.0f, kFallDistance, 0.0f);
      tweens.Move(t, end, ShatterEffect::kFallSeconds).SetEase(engine::Ease::InQuad);
      const float turn = (Jitter(static_cast<int>(i) + 31) - 0.5f) * 240.0f;
      tweens.Rotate(t, t.eulerAngles() + glm::vec3(0.0f, 0.0f, turn), ShatterEffect::kFallSeconds,
                    engine::RotateMode::FastBeyond360);
      if (auto* sprite = piece->GetComponent<SpriteRenderer>())
        engine::TweenAlpha(*sprite, 0.0f, ShatterEffect::kFallSeconds).SetEase(engine::Ease::InQuad);
    }
    engine::Destroy(&gameObject(), ShatterEffect::kFallSeconds);
  }

 private:
  bool falling_ = false;
};

}  // namespace

engine::Template ShatterEffect::Template() {
  return []() -> GameObject& {
    GameObject& crack = GameObject::Create("BreakGlass");
    crack.AddComponent<SpriteRenderer>();
    crack.AddComponent<ShatterEffect>();
    return crack;
  };
}

void ShatterEffect::Start() {
  engine::Transform* parent = transform().parent();
  GameObject* board = parent ? &parent->gameObject() : nullptr;
  const SpriteRenderer* look = board ? board->GetComponent<SpriteRenderer>() : nullptr;
  const auto* collider = board ? board->GetComponent<engine::PolygonCollider2D>() : nullptr;
  if (!look || !look->sprite() || look->sprite()->format() != engine::SpriteFormat::Svg || !collider ||
      collider->pathCount() == 0) {
    spdlog::warn("ShatterEffect: '{}' needs to sit on a board with an SVG sprite and an outline", gameObject().name);
    return;
  }
  const BoardFrame frame{*look->sprite()};
  const glm::vec2 struck = glm::vec2(transform().localPosition());
  // The crack is drawn in the board's own frame, from its origin.
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (auto* crack = GetComponent<SpriteRenderer>()) {
    crack->sortingLayerName = look->sortingLayerName;
    crack->SetSprite(CrackSprite(frame, struck, collider->GetPath(0)));
  }

  // Two pieces between neighbouring crack lines, one around the strike and one out to
  // the edge, each the part of the board's outline inside its wedge.
  GameObject& fall = GameObject::Create(board->name + " pieces");
  auto& falling = fall.AddComponent<PieceFall>();
  falling.board = board;
  falling.struck = parent->TransformPoint({struck, 0.0f});
  const std::vector<glm::vec2>& outline = collider->GetPath(0);
  std::string opacity;
  const std::string fill = PlateFill(frame.sprite.data(), opacity);
  const float reach = 4.0f * glm::length(frame.sprite.size());
  for (int k = 0; k < kRays; ++k) {
    const float a = RayAngle(k), b = RayAngle(k + 1) + (k + 1 == kRays ? kTau : 0.0f);
    const float split = 0.25f * glm::length(frame.sprite.size()) * (0.7f + 0.6f * Jitter(k + 13));
    const auto out = [&](float angle, float radius) { return struck + Direction(angle) * radius; };
    const std::vector<std::vector<glm::vec2>> wedges{{struck, out(a, split), out(b, split)},
                                                     {out(a, split), out(a, reach), out(b, reach), out(b, split)}};
    for (const std::vector<glm::vec2>& wedge : wedges) {
      const std::vector<glm::vec2> shape = ClipTo(outline, wedge);
      if (shape.size() < 3) continue;
      glm::vec2 centre(0.0f);
      for (glm::vec2 p : shape) centre += p;
      centre /= static_cast<float>(shape.size());
      GameObject& piece = GameObject::Create("Piece", &fall.transform());
      auto& sprite = piece.AddComponent<SpriteRenderer>(
          PieceSprite(shape, centre, fill, opacity, frame.sprite.pixelsPerUnit()));
      sprite.sortingLayerName = look->sortingLayerName;
      sprite.sortingOrder = look->sortingOrder;
      sprite.color = look->color;
      piece.transform().SetPosition(parent->TransformPoint({centre, 0.0f}));
      piece.transform().SetRotation(parent->rotation());
      piece.transform().SetLocalScale(parent->lossyScale());
      piece.SetActive(false);
      falling.pieces.emplace_back(&piece);
      pieces_.emplace_back(&piece);
    }
  }

  // The screws it pinned stay; each keeps a rim under its head.
  const auto* body = board->GetComponent<engine::Rigidbody2D>();
  for (Screw* screw : engine::FindObjectsOfType<Screw>()) {
    if (!screw->enabled() || !body || screw->JointRb.get() != body) continue;
    engine::Transform* head = screw->transform().childCount() > 0 ? screw->transform().GetChild(0) : nullptr;
    const auto* headSprite = head ? head->gameObject().GetComponent<SpriteRenderer>() : nullptr;
    GameObject& rim = GameObject::Create("Rim", &screw->transform());
    auto& sprite = rim.AddComponent<SpriteRenderer>(RimSprite());
    sprite.sortingLayerName = headSprite ? headSprite->sortingLayerName : look->sortingLayerName;
    sprite.sortingOrder = (headSprite ? headSprite->sortingOrder : look->sortingOrder) - 1;
    const float scale = std::max(screw->transform().lossyScale().x, 1e-4f);
    sprite.SetSize(glm::vec2(kRimSize / scale));
    rim.AddComponent<HoldRim>().screw = screw;
  }
}
