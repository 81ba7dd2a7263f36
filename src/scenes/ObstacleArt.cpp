/*
 * Draws the puzzle's obstacles as inline SVG and wraps them in templates that build a fresh object
 * tree on each call. AssignObstacleArt only stores the templates; a picture is rasterised the
 * first time a running template asks for it, then kept in a function-local static that later
 * copies share. The trees hand their components pointers to child objects or renderers, and the
 * padlock's animation finds its shackle by child index, so the order in which children are made
 * matters for lookup as well as for drawing. Sizes are world units, to be read against a screw
 * head 0.66 across.
 */
#include "scenes/ObstacleArt.h"

#include <array>
#include <fmt/format.h>
#include <string>

#include "puzzle/ObstacleTemplates.h"
#include "platform/Animator.h"
#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "puzzle/Bomb.h"
#include "puzzle/Freeze.h"
#include "puzzle/LockScrew.h"
#include "scenes/SortingLayers.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

// The most ice layers a level file may ask for; the screw keeps as many as it has.
constexpr int kIceLayers = 5;
// Outermost layer first; the innermost still covers the head (0.66).
constexpr float kInnerIceSize = 0.72f;
// Layer k is 0.72 + 0.07 * k wide, so five layers measure 0.72, 0.79, 0.86, 0.93 and 1.00 and each
// outer one shows a rim past the next.
constexpr float kIceStep = 0.07f;
// Shared by the burst's growth, its fade and its removal, so the object goes just as it reaches
// zero alpha. A shorter removal delay would cut the fade off.
constexpr float kBurstSeconds = 0.3f;
// A scale factor, not a size: the burst starts 1.07 wide and ends at about 1.71.
constexpr float kBurstGrowth = 1.6f;

// Keeps the 5:4 shape of the 100 x 80 drawing; change one with the other or the keyhole is
// stretched.
constexpr glm::vec2 kLockBodySize{0.5f, 0.4f};
constexpr glm::vec2 kShackleSize{0.34f, 0.34f};
// The shackle's legs stay inside the body (drawn over them) in both poses.
constexpr float kShackleClosedY = 0.18f;
// The legs end 46 of 100 units below the sprite's centre, which is 0.156 at this size. Open, they
// end at 0.29 - 0.156 = 0.134, still under the body's top edge near 0.2; raising this past about
// 0.35 would show their cut ends.
constexpr float kShackleOpenY = 0.29f;
// Both the clips' length and the divisor in LockTrack, so a clip ends exactly on its pose.
constexpr float kLockSeconds = 0.15f;
const engine::Color kClosedTint = engine::Color::FromHex(0xF4B63F);
const engine::Color kOpenTint = engine::Color::FromHex(0x7ED957);

// The key rests behind the head with its bow out past the rim (head radius 0.33), so it
// reads as a key left in the screw.
constexpr float kGoldenKeySize = 1.2f;
constexpr float kFlyingKeySize = 0.9f;
// Flying keys pass over every board.
constexpr int kFlyingKeyOrder = 20;
// Larger than the toggling padlock, so the two read apart; the head's colour still rings it.
constexpr glm::vec2 kGoldenLockSize{0.53f, 0.64f};

// The drawn ball is 42 units in radius with its outline, or 0.37 here, a little more than the
// head's 0.33.
constexpr float kBombSize = 0.88f;
// The count sits on a dark badge over the head; the head's colour still rings it.
constexpr float kBadgeSize = 0.44f;
constexpr float kDigitHeight = 0.34f;
// The digit drawings are 44 x 64, so this keeps their proportions: 0.34 * 44 / 64 is about 0.234.
constexpr float kDigitWidth = kDigitHeight * 44.0f / 64.0f;
// Less than a digit's width, because each drawing carries margins and a thick outline. Two digits
// this far apart span 0.15 + 0.234 = 0.384, which fits the 0.44 badge.
constexpr float kDigitSpacing = 0.15f;

// Puts the sprite on the Board layer and leaves its sorting order alone. Callers that need another
// layer or order change it through the returned reference.
SpriteRenderer& AddSprite(GameObject& object, engine::SpritePtr sprite, glm::vec2 size) {
  auto& r = object.AddComponent<SpriteRenderer>(std::move(sprite));
  r.sortingLayerName = std::string(sortinglayer::Board);
  r.SetSize(size);
  return r;
}

GameObject& Child(std::string name, GameObject& parent, glm::vec2 local = glm::vec2(0.0f)) {
  GameObject& g = GameObject::Create(std::move(name), &parent.transform());
  g.transform().SetLocalPosition({local, 0.0f});
  return g;
}

// The pixel size doubles as the viewBox, so one path unit is one pixel. The body is passed as a
// format argument, not as part of the format string, so braces inside it would be left as they
// are.
engine::SpritePtr Svg(std::string body, std::string name, int width = 100, int height = 100) {
  return engine::Sprite::FromSvg(
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">{2}</svg>)",
                  width, height, body),
      std::move(name));
}

// A rounded hexagon of translucent ice with a bright rim and a glint; stacked layers
// thicken towards white, so the count reads at a glance.
engine::SpritePtr IceLayerSprite() {
  static const engine::SpritePtr sprite = Svg(
      R"(<path d="M50 4 L90 27 L90 73 L50 96 L10 73 L10 27 Z" fill="#CDEEFF" fill-opacity="0.32" )"
      R"(stroke="#F4FCFF" stroke-opacity="0.9" stroke-width="5" stroke-linejoin="round"/>)"
      R"(<path d="M24 36 L40 22" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="6" stroke-linecap="round"/>)",
      "ice layer");
  return sprite;
}

engine::SpritePtr IceShardsSprite() {
  static const engine::SpritePtr sprite = Svg(
      R"(<g fill="#E8F8FF" stroke="#7FC8EE" stroke-width="2">)"
      R"(<path d="M50 4 L58 20 L44 18 Z"/><path d="M92 40 L76 50 L78 34 Z"/><path d="M80 88 L66 74 L80 70 Z"/>)"
      R"(<path d="M24 92 L30 74 L40 86 Z"/><path d="M6 54 L22 46 L22 62 Z"/><path d="M18 12 L34 24 L20 30 Z"/></g>)",
      "ice shards");
  return sprite;
}

engine::Template IceBurstTemplate() {
  return []() -> GameObject& {
    // Made without a parent and without a position, so placing it is up to the code that
    // instantiates it.
    GameObject& burst = GameObject::Create("IceBurst");
    auto& sprite = AddSprite(burst, IceShardsSprite(), glm::vec2(kInnerIceSize + kIceStep * kIceLayers));
    sprite.sortingLayerName = std::string(sortinglayer::Screw);
    // The tweens and the removal timer start while the tree is being built, so instantiating the
    // template is what plays the burst. It needs a current engine and no further call.
    engine::Engine::Current().tweens().Scale(burst.transform(), kBurstGrowth, kBurstSeconds);
    engine::TweenAlpha(sprite, 0.0f, kBurstSeconds);
    engine::Destroy(&burst, kBurstSeconds);
    return burst;
  };
}

// Drawn white so the tint tells closed from open.
engine::SpritePtr LockBodySprite() {
  static const engine::SpritePtr sprite = Svg(
      R"(<rect x="4" y="4" width="92" height="72" rx="16" fill="#FFFFFF" stroke="#5A4A30" stroke-width="7"/>)"
      R"(<circle cx="50" cy="34" r="11" fill="#3A2E1C"/><path d="M44 38 L56 38 L53 60 L47 60 Z" fill="#3A2E1C"/>)",
      "lock body", 100, 80);
  return sprite;
}

engine::SpritePtr ShackleSprite() {
  static const engine::SpritePtr sprite =
      Svg(R"(<path d="M22 96 V44 A28 28 0 0 1 78 44 V96" fill="none" stroke="#3B3F47" stroke-width="22"/>)"
          R"(<path d="M22 96 V44 A28 28 0 0 1 78 44 V96" fill="none" stroke="#D5DAE2" stroke-width="12"/>)",
          "lock shackle");
  return sprite;
}

// Slides the shackle and turns the tint from one state's pose to the other's.
std::function<void(GameObject&, float)> LockTrack(bool closing) {
  // Here u is how closed the lock is: 0 is the open pose, 1 the closed one. Closing runs it up and
  // opening runs it down, so halfway through either clip, at 0.075 s, the shackle is at 0.29 -
  // 0.11 * 0.5 = 0.235. The time is not clamped here.
  return [closing](GameObject& lock, float t) {
    const float u = closing ? t / kLockSeconds : 1.0f - t / kLockSeconds;
    // Relies on the shackle being the lock's first child, as LockTemplate makes it; another child
    // added ahead of it would slide instead.
    if (engine::Transform* shackle = lock.transform().GetChild(0))
      shackle->SetLocalPosition({0.0f, kShackleOpenY + (kShackleClosedY - kShackleOpenY) * u, 0.0f});
    if (auto* body = lock.GetComponent<SpriteRenderer>()) body->color = engine::Lerp(kOpenTint, kClosedTint, u);
  };
}

// Thick rounded strokes on a 40 x 60 grid, drawn white over a dark outline so they read
// on every head colour.
constexpr std::array<const char*, 10> kDigitPaths{
    "M20 6 C8 6 6 20 6 30 C6 40 8 54 20 54 C32 54 34 40 34 30 C34 20 32 6 20 6 Z",
    "M11 15 L22 6 L22 54",
    "M8 16 C8 4 32 4 32 17 C32 28 8 38 7 54 L33 54",
    "M8 10 C14 4 32 4 32 16 C32 26 22 28 16 29 C24 29 33 32 33 42 C33 56 12 57 7 49",
    "M26 54 L26 6 L6 40 L34 40",
    "M31 6 L11 6 L9 27 C16 22 33 22 33 38 C33 54 14 57 7 48",
    "M30 8 C18 2 7 14 7 34 C7 48 12 54 20 54 C28 54 33 48 33 40 C33 31 27 26 20 26 C13 26 8 31 7 36",
    "M7 6 L33 6 L16 54",
    "M20 29 C10 29 8 22 8 17 C8 9 14 6 20 6 C26 6 32 9 32 17 C32 22 30 29 20 29 C9 29 7 37 7 42 C7 50 13 54 20 54 "
    "C27 54 33 50 33 42 C33 37 31 29 20 29 Z",
    "M33 24 C32 29 27 34 20 34 C13 34 7 29 7 20 C7 12 13 6 20 6 C28 6 33 12 33 24 C33 42 26 54 10 53"};

// The index is the digit's value, so the paths must stay in order from 0 to 9.
const std::array<engine::SpritePtr, 10>& DigitSprites() {
  static const std::array<engine::SpritePtr, 10> digits = [] {
    std::array<engine::SpritePtr, 10> made;
    for (std::size_t d = 0; d < made.size(); ++d) {
      const std::string stroke = R"(fill="none" stroke-linecap="round" stroke-linejoin="round")";
      // The viewBox starts at -2 to leave a margin around the 40 x 60 grid: the wide stroke
      // reaches 7.5 units beyond a path, so a stem at x = 6 has its edge at -1.5. The same path is
      // stroked twice, 15 dark and then 9 white, leaving 3 units of outline on each side.
      made[d] = engine::Sprite::FromSvg(
          fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="64" viewBox="-2 -2 44 64">)"
                      R"(<path d="{0}" {1} stroke="#1E2128" stroke-width="15"/>)"
                      R"(<path d="{0}" {1} stroke="#FFFFFF" stroke-width="9"/></svg>)",
                      kDigitPaths[d], stroke),
          fmt::format("digit {}", d));
    }
    return made;
  }();
  return digits;
}

engine::SpritePtr BombSprite() {
  static const engine::SpritePtr sprite = Svg(
      R"(<path d="M66 26 C72 14 80 10 88 12" fill="none" stroke="#8A6B45" stroke-width="6" stroke-linecap="round"/>)"
      R"(<circle cx="50" cy="54" r="40" fill="#2A2C33" stroke="#14151A" stroke-width="4"/>)"
      R"(<path d="M24 40 A30 30 0 0 1 40 22" fill="none" stroke="#6B6F7A" stroke-width="5" stroke-linecap="round"/>)"
      R"(<path d="M89 2 L92 9 L99 10 L93 14 L95 21 L89 17 L83 21 L85 14 L79 10 L86 9 Z" fill="#FFB020" )"
      R"(stroke="#E63946" stroke-width="2"/>)",
      "bomb");
  return sprite;
}

engine::SpritePtr BadgeSprite() {
  static const engine::SpritePtr sprite =
      Svg(R"(<circle cx="50" cy="50" r="46" fill="#1E2128" stroke="#E63946" stroke-width="7"/>)", "bomb badge");
  return sprite;
}

// Drawn bow left, bit right on the centre line, turned so the bow sits up and to the
// right, outside the head; the sprite's centre is the screw's centre.
engine::SpritePtr KeySprite() {
  // The raw strings need the svg delimiter because the gradient reference contains a closing
  // bracket followed by a quote, which would end a plain raw string. The bow's centre lies 50
  // units from the middle, or 0.6 at the resting key's size of 1.2, well outside the head's 0.33,
  // while the shaft's far end, 24 units out, stays inside at 0.29.
  static const engine::SpritePtr sprite = Svg(
      R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)svg"
      R"svg(<stop offset="0" stop-color="#FFE7A0"/><stop offset="1" stop-color="#E0A21E"/></linearGradient></defs>)svg"
      R"svg(<g transform="rotate(135 50 50)" stroke-linejoin="round">)svg"
      R"svg(<path d="M-17 50 A17 17 0 1 0 17 50 A17 17 0 1 0 -17 50 Z M15 44 H74 V50 H70 V64 H62 V56 H56 V62 H48 )svg"
      R"svg(V56 H15 Z" fill="url(#g)" stroke="#6B4208" stroke-width="4"/>)svg"
      R"svg(<circle cx="0" cy="50" r="7" fill="#6B4208"/></g>)svg",
      "golden key");
  return sprite;
}

engine::SpritePtr GoldenLockSprite() {
  // The gradient reference needs the svg raw-string delimiter here too.
  static const engine::SpritePtr sprite = Svg(
      R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)svg"
      R"svg(<stop offset="0" stop-color="#FFE7A0"/><stop offset="1" stop-color="#D9951A"/></linearGradient></defs>)svg"
      R"svg(<path d="M28 60 V38 A22 22 0 0 1 72 38 V60" fill="none" stroke="#6B4208" stroke-width="18"/>)svg"
      R"svg(<path d="M28 60 V38 A22 22 0 0 1 72 38 V60" fill="none" stroke="#F2C14E" stroke-width="9"/>)svg"
      R"svg(<rect x="8" y="52" width="84" height="64" rx="14" fill="url(#g)" stroke="#6B4208" stroke-width="6"/>)svg"
      R"svg(<circle cx="50" cy="78" r="9" fill="#4A2E06"/><path d="M45 82 H55 L53 100 H47 Z" fill="#4A2E06"/>)svg"
      R"svg(<path d="M18 62 H40" stroke="#FFF6D8" stroke-width="5" stroke-linecap="round"/>)svg",
      "golden lock", 100, 120);
  return sprite;
}

}  // namespace

engine::Template FreezeTemplate() {
  return []() -> GameObject& {
    GameObject& root = GameObject::Create("Ice");
    auto& freeze = root.AddComponent<Freeze>();
    // Holds a template, not an object: the shards are neither drawn nor animated until it is
    // instantiated.
    freeze.effect = IceBurstTemplate();
    // Counts down so that the outermost layer, 1.00 wide, is entry 0 of freezepart and the
    // innermost, 0.72, is the last. Code that walks the list depends on this order.
    for (int k = kIceLayers - 1; k >= 0; --k) {
      GameObject& layer = Child("Layer " + std::to_string(k), root);
      AddSprite(layer, IceLayerSprite(), glm::vec2(kInnerIceSize + kIceStep * static_cast<float>(k)));
      freeze.freezepart.emplace_back(&layer);
    }
    return root;
  };
}

engine::Template LockTemplate() {
  return []() -> GameObject& {
    GameObject& root = GameObject::Create("Lock");
    // Made, and given its sprite, before the body's sprite is added: at equal sorting order the
    // earlier one draws underneath, which hides the ends of the legs.
    GameObject& shackle = Child("Shackle", root, {0.0f, kShackleClosedY});
    AddSprite(shackle, ShackleSprite(), kShackleSize);
    auto& sprite = AddSprite(root, LockBodySprite(), kLockBodySize);
    // Together with the shackle's starting height this is the last frame of the Closed clip, so a
    // new lock looks closed before any clip has played.
    sprite.color = kClosedTint;
    auto& lock = root.AddComponent<LockScrew>();
    lock.LockPart.emplace_back(&shackle);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Closed", {.length = kLockSeconds, .tracks = {LockTrack(true)}});
    animator.AddState("Open", {.length = kLockSeconds, .tracks = {LockTrack(false)}});
    // The parameter and state names are matched as text, so they must agree with the states added
    // above and with the code that sets IsLocked.
    animator.AddTransition("IsLocked", true, "Closed");
    animator.AddTransition("IsLocked", false, "Open");
    return root;
  };
}

engine::Template BombTemplate() {
  return []() -> GameObject& {
    GameObject& root = GameObject::Create("Bomb");
    AddSprite(root, BombSprite(), glm::vec2(kBombSize));
    auto& bomb = root.AddComponent<Bomb>();
    bomb.digits = DigitSprites();
    // Takes the spacing of 0.15, not the 0.234 width of a digit's sprite.
    bomb.digitWidth = kDigitSpacing;
    GameObject& label = Child("Count", root);
    // Made before the digits, so it draws under them at the same order.
    bomb.badge = &AddSprite(label, BadgeSprite(), glm::vec2(kBadgeSize));
    // Both digits start with no picture, only a size; the pictures come from the digits array
    // handed over above.
    bomb.tens = &AddSprite(Child("Tens", label, {-kDigitSpacing * 0.5f, 0.0f}), nullptr, {kDigitWidth, kDigitHeight});
    bomb.ones = &AddSprite(Child("Ones", label), nullptr, {kDigitWidth, kDigitHeight});
    return root;
  };
}

engine::Template GoldenKeyTemplate() {
  return []() -> GameObject& {
    GameObject& root = GameObject::Create("GoldenKey");
    AddSprite(root, KeySprite(), glm::vec2(kGoldenKeySize));
    return root;
  };
}

engine::Template GoldenLockTemplate() {
  return []() -> GameObject& {
    GameObject& root = GameObject::Create("GoldenLock");
    AddSprite(root, GoldenLockSprite(), kGoldenLockSize);
    return root;
  };
}

engine::Template LockKeyTemplate() {
  return []() -> GameObject& {
    GameObject& root = GameObject::Create("LockKey");
    // The same drawing as the key resting in a screw, at three quarters of its size.
    auto& sprite = AddSprite(root, KeySprite(), glm::vec2(kFlyingKeySize));
    sprite.sortingLayerName = std::string(sortinglayer::Screw);
    sprite.sortingOrder = kFlyingKeyOrder;
    return root;
  };
}

// Overwrites whatever the table held in these fields. No object or picture is made here, so the
// cost of drawing falls on the first use of each template.
void AssignObstacleArt(ObstacleTemplates& art) {
  art.FreezeObj = FreezeTemplate();
  art.LockObj = LockTemplate();
  art.Bombobj = BombTemplate();
  art.GoldenKey = GoldenKeyTemplate();
  art.GoldenLock = GoldenLockTemplate();
  art.LockKey = LockKeyTemplate();
}
