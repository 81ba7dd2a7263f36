#include "level/ObstacleTutorial.h"

#include <algorithm>
#include <span>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/BrokenGlassEffect.h"
#include "puzzle/Hole.h"
#include "puzzle/LevelCamera.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

namespace {

// The hand's fingertip rests this far under the screw's centre, in screen pixels.
constexpr float kHandBelowPixels = 70.0f;
// World units around the pointed-at screw's centre that stay in view: its head and a rim.
constexpr float kTargetReach = 0.5f;
// Places tried for the card: heights from the top of the room down, and on a screen wider
// than the card, steps to either side.
constexpr int kCardSteps = 24;
constexpr int kCardSideSteps = 4;
constexpr int kHandWeight = 4;

bool Shows(const Screw& screw, ObstacleTutorial::Kind kind) {
  switch (kind) {
    case ObstacleTutorial::Kind::Rope: return screw.RopePartner() != nullptr;
    case ObstacleTutorial::Kind::Glass: {
      const auto* board = screw.JointRb.get();
      return board && board->GetComponent<BrokenGlassEffect>();
    }
    case ObstacleTutorial::Kind::Lock: return screw.Islock;
    case ObstacleTutorial::Kind::Bomb: return screw.isBomb;
    case ObstacleTutorial::Kind::GoldenKey: return screw.IsGoldenKey;
    case ObstacleTutorial::Kind::Challenge: return true;
  }
  return false;
}

}  // namespace

Screw* ObstacleTutorial::Example(const ScrewManager* board, Kind kind) {
  const Level_Controller* level = board ? board->level() : nullptr;
  if (!level) return nullptr;
  // An uncovered one first, so the hand points at a screw the player can take now.
  Screw* covered = nullptr;
  for (const auto& object : level->Screw) {
    Screw* screw = object ? object->GetComponent<Screw>() : nullptr;
    if (!screw || !screw->enabled() || !Shows(*screw, kind)) continue;
    if (!screw->IsCovered()) return screw;
    if (!covered) covered = screw;
  }
  return covered;
}

float ObstacleTutorial::Area::Overlap(const Area& o) const {
  const glm::vec2 lo = glm::max(min, o.min), hi = glm::min(max, o.max);
  return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.0f;
}

ObstacleTutorial::Areas ObstacleTutorial::Measure(const engine::Camera& camera, const engine::Transform& target,
                                                  bool withLevel) const {
  Areas areas;
  const auto area = [&](std::span<const glm::vec2> world) {
    Area a{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec2 p : world) {
      const glm::vec2 at(engine::ScreenToCanvasWorld(camera.WorldToScreenPoint({p, 0.0f})));
      a.min = glm::min(a.min, at);
      a.max = glm::max(a.max, at);
    }
    return a;
  };
  const auto addSprites = [&](const engine::GameObject* root, std::vector<Area>& to) {
    std::vector<engine::SpriteRenderer*> sprites;
    if (root) root->GetComponentsInChildren(sprites);
    for (const engine::SpriteRenderer* sprite : sprites) to.push_back(area(sprite->WorldCorners()));
  };
  if (!board) return areas;
  addSprites(board->PickSlot.get(), areas.keep);
  addSprites(board->WaitingSlots.get(), areas.keep);
  for (const Slot& hole : board->ExtraSlots)
    if (hole.Tile && hole.Tile->transform().parent()) addSprites(&hole.Tile->transform().parent()->gameObject(), areas.keep);
  const glm::vec2 at(target.position());
  areas.keep.push_back(area(std::array{at - kTargetReach, at + kTargetReach}));
  if (const Level_Controller* level = board->level()) {
    std::vector<Hole*> holes;  // a challenge level's free holes are its waiting row
    level->gameObject().GetComponentsInChildren(holes);
    for (const Hole* hole : holes) addSprites(&hole->gameObject(), areas.keep);
    if (withLevel) addSprites(&level->gameObject(), areas.level);
  }
  // The hand over the card's words reads badly: it counts as much as a few boards.
  if (const auto* rect = hand && withLevel ? hand->GetComponent<engine::RectTransform>() : nullptr) {
    const auto c = rect->WorldCorners();
    areas.level.insert(areas.level.end(), kHandWeight, Area{glm::vec2(c[0]), glm::vec2(c[2])});
  }
  return areas;
}

void ObstacleTutorial::PlaceCard(const engine::Camera& camera, const engine::Transform& target) {
  const engine::Canvas* canvas = card ? card->canvas() : nullptr;
  const auto room = fit ? fit->MeasureRoom() : std::nullopt;
  if (!canvas || !room) return;
  const float scale = canvas->scaleFactor();
  const glm::vec2 size = card->sizeDelta() * scale;
  const glm::vec2 screen(engine::CurrentScreen().pixels);
  // The card hangs from its top edge's middle, measured from the screen's top edge's middle.
  // A place is judged by what of `keep` it covers, then by how much of the level.
  const auto cost = [&](glm::vec2 topMiddle, const Areas& areas) {
    const Area a{{topMiddle.x - 0.5f * size.x, topMiddle.y - size.y}, {topMiddle.x + 0.5f * size.x, topMiddle.y}};
    glm::vec2 sum(0.0f);
    for (const Area& k : areas.keep) sum.x += a.Overlap(k);
    for (const Area& l : areas.level) sum.y += a.Overlap(l);
    return sum;
  };
  const auto better = [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  glm::vec2 best = glm::vec2(screen.x * 0.5f, screen.y) + card->anchoredPosition() * scale;
  // The whole level is weighed again only when the view has moved or the place no longer does.
  const glm::vec4 view(camera.WorldToScreenPoint(glm::vec3(0.0f)), camera.WorldToScreenPoint(glm::vec3(1.0f, 1.0f, 0.0f)));
  if (placed_ && view == view_ && cost(best, Measure(camera, target, false)).x == 0.0f) return;
  view_ = view;
  const Areas areas = Measure(camera, target, true);
  // Where it stands keeps it unless a place is better, so it does not wander.
  glm::vec2 least = cost(best, areas);
  // In the middle first; across a wider screen, further and further to either side.
  std::vector<float> xs{screen.x * 0.5f};
  const float side = std::max(0.5f * (screen.x - size.x) - 0.02f * screen.x, 0.0f);
  for (int k = 1; side > 0.0f && k <= kCardSideSteps; ++k) {
    const float off = side * static_cast<float>(k) / kCardSideSteps;
    xs.insert(xs.end(), {screen.x * 0.5f - off, screen.x * 0.5f + off});
  }
  const float span = std::max(room->top - room->bottom - size.y, 0.0f);
  for (int step = 0; step <= kCardSteps; ++step)
    for (const float x : xs) {
      const glm::vec2 top(x, room->top - span * static_cast<float>(step) / kCardSteps);
      if (const glm::vec2 c = cost(top, areas); better(c, least) || !placed_) {
        least = c;
        best = top;
        placed_ = true;
      }
    }
  card->SetAnchoredPosition((best - glm::vec2(screen.x * 0.5f, screen.y)) / scale);
}

void ObstacleTutorial::Close() {
  if (kind == Kind::Challenge) Manager::PrefManager::SetInt(StoreKeys::ChallengeIntro.name, 1);
  gameObject().SetActive(false);
}

engine::Transform* ObstacleTutorial::Target() {
  Screw* screw = example_.get();
  if (!screw || !screw->enabled() || !screw->gameObject().activeInHierarchy()) return nullptr;
  if (kind != Kind::Challenge) return &screw->transform();
  const bool out = board && board->presentOutScrew.get() == screw;
  if (!out) return pulledOut_ ? nullptr : &screw->transform();
  pulledOut_ = true;
  // Out: the first free hole that holds no screw is where it can go.
  std::vector<Hole*> holes;
  if (const Level_Controller* level = board->level()) level->gameObject().GetComponentsInChildren(holes);
  for (Hole* hole : holes)
    if (!hole->Held()) return &hole->transform();
  return &screw->transform();
}

void ObstacleTutorial::LateUpdate() {
  if (!looked_) {
    // The level is built after the overlay is turned on, so the screw is looked for here.
    if (!board || !board->level()) return;
    looked_ = true;
    example_ = Example(board.get(), kind);
  }
  const engine::Transform* target = Target();
  if (!target) return Close();
  const engine::Camera* camera = engine::Camera::main();
  if (!hand || !camera) return;
  const glm::vec2 screen = camera->WorldToScreenPoint(target->position());
  hand->transform().SetPosition(engine::ScreenToCanvasWorld(screen + glm::vec2(0.0f, kHandBelowPixels)));
  PlaceCard(*camera, *target);
}
