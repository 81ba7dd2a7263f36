#include "scenes/LevelTemplates.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/BrokenGlassEffect.h"
#include "puzzle/CoverWatch.h"
#include "puzzle/CoveredTap.h"
#include "puzzle/Hole.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/MarkInView.h"
#include "puzzle/RopePhysics.h"
#include "puzzle/Screw.h"
#include "puzzle/Shape.h"
#include "scenes/EffectArt.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SortingLayers.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

// Screw parts are authored at this size and shrunk by the screw's own scale (Screw::kScale).
// A head of 0.66 world units: 64 px and more where the level fills a 1080 px wide phone.
constexpr float kHeadSize = 4.4f;
constexpr float kMarkSize = 2.5f;
// In screw units, a little inside the head's own radius of 2.0.
constexpr float kColliderRadius = 1.8f;
// Small enough to lie hidden behind the 4.0 head while the screw is seated.
constexpr glm::vec2 kThreadSize{1.6f, 3.0f};
// Fully lifted, the thread's lower end is at -1.7 - 1.5 = -3.2, while the enlarged head ends at
// 1.2 - 2.36 = -1.16, so about two units of thread show.
constexpr float kThreadLiftedY = -1.7f;
constexpr float kLiftSeconds = 0.3f;
constexpr float kScrewInSeconds = 0.25f;
// A whole number, so the head and its mark end each clip at the angle they started from.
constexpr float kLiftTurns = 2.0f;
constexpr float kHeadRise = 1.2f;    // screw units: a lifted head stands this much higher
constexpr float kHeadSwell = 0.18f;  // and this much larger
constexpr float kBoxMarkAlpha = 0.85f;
// Boxes are drawn this much larger than their slot spacing, to read across a room.
constexpr float kBoxScale = 1.35f;
// Free holes sit between the boards (depth 0) and the screws (-5 and nearer), over the
// background's art.
constexpr float kFreeHoleDepth = -1.0f;
constexpr int kFreeHoleOrder = 50;
// Hemp with a dark brown edge: it reads on the pale boards and on the wood tones.
constexpr engine::Color kRopeColor = engine::Color::FromHex(0xD9B27C);
constexpr engine::Color kRopeOutline = engine::Color::FromHex(0x5C3D22);

SpriteRenderer& AddSprite(GameObject& object, engine::SpritePtr sprite, std::string_view layer, int order) {
  auto& r = object.AddComponent<SpriteRenderer>(std::move(sprite));
  r.sortingLayerName = std::string(layer);
  r.sortingOrder = order;
  return r;
}

GameObject& Child(std::string name, GameObject& parent, glm::vec3 local = glm::vec3(0.0f)) {
  GameObject& g = GameObject::Create(std::move(name), &parent.transform());
  g.transform().SetLocalPosition(local);
  return g;
}

// Turns the head and runs the thread out (lift) or back in (screwing in); the lifted head
// stands higher and a little larger, as if nearer the eye.
std::function<void(GameObject&, float)> TurnTrack(float length, bool lifting) {
  // Each pose is worked out from the time alone, not added to the last one, so uneven frames
  // cannot make it drift. Halfway through a lift (0.15 of 0.3 s) u is 0.5: the head has turned
  // -360 degrees, stands 0.6 higher at scale 1.09, and the thread is at -0.85.
  return [length, lifting](GameObject& screw, float t) {
    // A clip without length goes straight to its end pose, avoiding a division by zero.
    const float u = length > 0 ? t / length : 1.0f;
    // How far the screw is out: 0 seated, 1 fully lifted. Screwing in runs it from 1 back to 0.
    const float out = lifting ? u : 1.0f - u;
    // Child 0 is the head and child 1 the thread, in the order BuildScrew creates them.
    if (engine::Transform* head = screw.transform().GetChild(0)) {
      head->SetLocalEulerAngles({0.0f, 0.0f, (lifting ? -360.0f : 360.0f) * kLiftTurns * u});
      head->SetLocalPosition({0.0f, kHeadRise * out, 0.0f});
      head->SetLocalScale(glm::vec3(1.0f + kHeadSwell * out));
    }
    if (engine::Transform* thread = screw.transform().GetChild(1))
      thread->SetLocalPosition({0.0f, kThreadLiftedY * out, 0.0f});
  };
}

void AddScrewAnimations(engine::Animator& animator) {
  animator.AddState("Idle", {});
  // The "Move" event sits at the very end of the clip, so it comes once the head is fully up. The
  // screw-in clip has no event.
  engine::AnimationClip lift{.length = kLiftSeconds, .tracks = {TurnTrack(kLiftSeconds, true)},
                             .events = {{kLiftSeconds, "Move"}}};
  // The state names run against the motion: "Screw" lifts the screw out and "UnScrew" turns it
  // back in.
  animator.AddState("Screw", std::move(lift));
  engine::AnimationClip screwIn{.length = kScrewInSeconds, .tracks = {TurnTrack(kScrewInSeconds, false)}};
  animator.AddState("UnScrew", std::move(screwIn));
}

// Challenge mode's board holes: child 0 of the board holds one trigger per hole, tagged
// "hole", which the level's registry lists for the free holes to line up with.
void BuildBoardHoles(const BoardData& data, float radius, GameObject& board) {
  GameObject& holes = Child("Holes", board);
  for (std::size_t i = 0; i < data.holes.size(); ++i) {
    // Hole positions are local to the board, so they move and turn with it.
    GameObject& hole = Child("hole " + std::to_string(i), holes, {data.holes[i], 0.0f});
    hole.tag = "hole";
    auto& circle = hole.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    // A trigger reports overlaps without pushing anything, so the holes do not disturb the
    // physics.
    circle.SetIsTrigger(true);
  }
}

// A free hole: drawn behind the boards, taking touches ahead of them.
void BuildFreeHole(glm::vec2 at, float radius, std::size_t index, GameObject& level) {
  GameObject& hole = Child("Hole " + std::to_string(index), level, {at, kFreeHoleDepth});
  // Fully transparent: this sprite only gives the hole a place in the Screw sorting layer for
  // touches, while the Ring child is what the player sees.
  auto& catcher = AddSprite(hole, AssetSprite("screw_head"), sortinglayer::Screw, -100);
  catcher.color = engine::Color::White().WithAlpha(0.0f);
  catcher.SetSize(glm::vec2(2.0f * radius));
  auto& circle = hole.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(radius);
  circle.SetIsTrigger(true);
  hole.AddComponent<Hole>();
  AddSprite(Child("Ring", hole), FreeHoleSprite(), sortinglayer::Background, kFreeHoleOrder)
      .SetSize(glm::vec2(2.4f * radius));
}

engine::Rigidbody2D& BuildBoard(const BoardData& data, const LevelData& level, GameObject& root) {
  GameObject& board = Child(data.name, root, {data.position, 0.0f});
  // Done before anything else is added to the board, so that "Holes" is its child 0.
  if (level.ischellengemode) BuildBoardHoles(data, level.holeRadius, board);
  board.transform().SetLocalEulerAngles({0.0f, 0.0f, data.rotation});
  Shape& shape = board.AddComponent<Shape>();
  shape.shadowSprite = BoardShadowSprite(data);
  shape.Islayer = level.Islayer;
  // A layer name that is not found gives a negative number, which is raised to layer 0. Boards
  // without a named layer keep the object's default.
  if (data.physicsLayer) board.layer = std::max(0, engine::LayerMask::NameToLayer(*data.physicsLayer));
  AddSprite(board, BoardSprite(data, level.holeRadius), sortinglayer::Board, data.sortingOrder);
  if (data.glass) board.AddComponent<BrokenGlassEffect>().BrokenGlassParticles = GlassParticlesTemplate();
  // The outline is in the board's own coordinates, so the collider follows its position and
  // rotation.
  board.AddComponent<engine::PolygonCollider2D>().SetPoints(data.outline);
  board.AddComponent<CoveredTap>();
  return board.AddComponent<engine::Rigidbody2D>();
}

Screw& BuildScrew(const ScrewData& data, int boardOrder, engine::Rigidbody2D& board, GameObject& level) {
  GameObject& root = Child(data.name, level, {data.position, 0.0f});
  root.layer = std::max(0, engine::LayerMask::NameToLayer("Screw"));
  Screw& screw = root.AddComponent<Screw>();
  screw.screwColor = data.screwColor;
  screw.IsStar = data.IsStar;
  screw.Isice = data.Isice;
  screw.iceLayers = data.iceLayers;
  screw.Islock = data.Islock;
  screw.DefaultLock = data.DefaultLock;
  screw.isBomb = data.isBomb;
  screw.remainmove = data.remainmove;
  screw.IsGoldenKey = data.IsGoldenKey;
  root.AddComponent<engine::Rigidbody2D>();
  root.AddComponent<engine::CircleCollider2D>().SetRadius(kColliderRadius);
  root.AddComponent<engine::HingeJoint2D>().SetConnectedBody(&board);
  AddScrewAnimations(root.AddComponent<engine::Animator>());

  const int head = boardOrder + kScrewHeadOrderAboveBoard;
  GameObject& headObject = Child("Head", root);
  auto& headSprite = AddSprite(headObject, AssetSprite("screw_head"), sortinglayer::Board, head);
  headSprite.color = ScrewTint(data.screwColor);
  headSprite.SetSize(glm::vec2(kHeadSize));
  auto& mark = AddSprite(Child("Mark", headObject), AssetSprite(data.IsStar ? "mark_star" : MarkSprite(data.screwColor)),
                         sortinglayer::Board, head + MarkInView::kAboveHead);
  mark.SetSize(glm::vec2(kMarkSize));
  auto& inView = mark.gameObject().AddComponent<MarkInView>();
  inView.screw = &screw;
  screw.mark = &inView;
  inView.coveredLayer = std::string(sortinglayer::Screw);
  auto& thread = AddSprite(Child("Thread", root), AssetSprite("screw_thread"), sortinglayer::Board, head - 1);
  thread.SetSize(kThreadSize);
  thread.color = engine::Lerp(ScrewTint(data.screwColor), engine::Color::FromHex(0x9AA0AA), 0.5f);
  return screw;
}

void BuildRope(Screw& a, Screw& b, GameObject& level) {
  GameObject& object = Child("Rope " + a.gameObject().name + "-" + b.gameObject().name, level);
  auto& rope = object.AddComponent<RopePhysics>();
  // The rope refers to the two screws' objects and is a child of the level, so neither screw owns
  // it.
  rope.screw1 = &a.gameObject();
  rope.screw2 = &b.gameObject();
  rope.ropeMaterial = kRopeColor;
  rope.outlineMaterial = kRopeOutline;
}

}  // namespace

engine::Template LevelTemplate(const LevelData& level) {
  return [level]() -> GameObject& {
    GameObject& root = GameObject::Create("Level");
    auto& registry = root.AddComponent<Level_Controller>();
    root.AddComponent<CoverWatch>();
    registry.ishardlevel = level.ishardlevel;
    registry.Islayer = level.Islayer;
    std::vector<engine::Rigidbody2D*> bodies;
    for (const BoardData& board : level.boards) bodies.push_back(&BuildBoard(board, level, root));
    std::vector<Screw*> screws;
    for (std::size_t i = 0; i < level.freeHoles.size(); ++i)
      BuildFreeHole(level.freeHoles[i], level.holeRadius, i, root);
    for (const ScrewData& screw : level.screws)
      screws.push_back(&BuildScrew(screw, level.boards[screw.board].sortingOrder, *bodies[screw.board], root));
    // A key may name a screw built after its own.
    for (std::size_t i = 0; i < screws.size(); ++i)
      if (auto target = level.screws[i].ScrewGoldenLock) screws[i]->ScrewGoldenLock = screws[*target];
    // Each rope is listed by both of its screws; it is made once. It is drawn just under
    // its first end's head, so that end is the one on the higher board: otherwise the
    // board of the higher end hides the rope and a refused tap shows no cause.
    auto order = [&](std::size_t i) { return level.boards[level.screws[i].board].sortingOrder; };
    for (std::size_t i = 0; i < screws.size(); ++i)
      if (auto other = level.screws[i].rope; other && i < *other) {
        const bool otherHigher = order(*other) > order(i);
        BuildRope(*screws[otherHigher ? *other : i], *screws[otherHigher ? i : *other], root);
      }
    return root;
  };
}

engine::Template BoxTemplate(const BoxData& box) {
  return [box]() -> GameObject& {
    GameObject& root = GameObject::Create(std::string("Box ") + std::string(ScrewColorName(box.screwColor)));
    // Scales everything below it, so the sizes and positions in this function are in unscaled box
    // units.
    root.transform().SetLocalScale(glm::vec3(kBoxScale));
    GameObject& anchors = Child("Anchors", root);
    // Centres the row of slots on the box: with 3 slots they sit at -1, 0 and 1 spacings, with 4
    // at -1.5, -0.5, 0.5 and 1.5.
    const float first = -kBoxSlotSpacing * static_cast<float>(box.capacity - 1) * 0.5f;
    for (int k = 0; k < box.capacity; ++k) {
      GameObject& anchor = Child("Slot " + std::to_string(k), anchors, {first + kBoxSlotSpacing * k, 0.0f, 0.0f});
      // Star slots are counted from 0, and the tag is what sets their anchors apart from the
      // others.
      if (std::find(box.starSlots.begin(), box.starSlots.end(), k) != box.starSlots.end()) anchor.tag = "Star";
    }
    GameObject& body = Child("Body", root);
    AddSprite(body, BoxSprite(box), sortinglayer::Background, 1);
    // The colour's mark in every socket, as large as on a screw's head, so boxes are told
    // apart without hue; a star socket keeps its star.
    for (int k = 0; k < box.capacity; ++k) {
      if (std::find(box.starSlots.begin(), box.starSlots.end(), k) != box.starSlots.end()) continue;
      auto& mark = AddSprite(Child("Mark", body, {first + kBoxSlotSpacing * k, 0.0f, 0.0f}),
                             AssetSprite(MarkSprite(box.screwColor)), sortinglayer::Background, 2);
      // Dividing by kBoxScale cancels the root's scale, leaving kMarkSize * Screw::kScale, the
      // size of the mark on a seated screw.
      mark.SetSize(glm::vec2(kMarkSize * Screw::kScale / kBoxScale));
      mark.color = engine::Color::White().WithAlpha(kBoxMarkAlpha);
    }
    GameObject& lid = Child("Lid", root);
    auto& lidSprite = AddSprite(lid, AssetSprite("box_lid"), sortinglayer::Screw, 1);
    lidSprite.color = ScrewTint(box.screwColor);
    // The width grows with the capacity, with 0.5 over for the box's ends.
    lidSprite.SetSize({kBoxSlotSpacing * static_cast<float>(box.capacity) + 0.5f, 1.15f});
    // Starts switched off, leaving the sockets in view.
    lid.SetActive(false);
    return root;
  };
}

// Gives one tile per box, in the order the level lists them.
std::vector<ScrewManager::Tile> BoxTiles(const LevelData& level) {
  std::vector<ScrewManager::Tile> tiles;
  for (const BoxData& box : level.boxes) {
    ScrewManager::Tile tile;
    tile.Name = std::string(ScrewColorName(box.screwColor));
    tile.screwColor = box.screwColor;
    tile.Template = BoxTemplate(box);
    // One default entry for each slot. The capacity must not be negative, as the cast would turn
    // it into a huge size.
    tile.Tiles.resize(static_cast<std::size_t>(box.capacity));
    tiles.push_back(std::move(tile));
  }
  return tiles;
}
