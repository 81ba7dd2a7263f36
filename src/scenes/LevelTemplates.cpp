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
#include "puzzle/CoveredTap.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/MarkInView.h"
#include "puzzle/Screw.h"
#include "puzzle/Shape.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SortingLayers.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

// Screw parts are authored at this size and shrunk by the screw's own scale (Screw::kScale).
constexpr float kHeadSize = 4.0f;
constexpr float kMarkSize = 2.2f;
constexpr float kColliderRadius = 1.8f;
constexpr glm::vec2 kThreadSize{1.6f, 3.0f};
constexpr float kThreadLiftedY = -1.7f;
constexpr float kLiftSeconds = 0.3f;
constexpr float kScrewInSeconds = 0.25f;
constexpr float kLiftTurns = 2.0f;
constexpr float kHeadRise = 1.2f;    // screw units: a lifted head stands this much higher
constexpr float kHeadSwell = 0.18f;  // and this much larger
constexpr float kBoxMarkAlpha = 0.85f;
// Boxes are drawn this much larger than their slot spacing, to read across a room.
constexpr float kBoxScale = 1.35f;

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
  return [length, lifting](GameObject& screw, float t) {
    const float u = length > 0 ? t / length : 1.0f;
    const float out = lifting ? u : 1.0f - u;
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
  engine::AnimationClip lift{.length = kLiftSeconds, .tracks = {TurnTrack(kLiftSeconds, true)},
                             .events = {{kLiftSeconds, "Move"}}};
  animator.AddState("Screw", std::move(lift));
  engine::AnimationClip screwIn{.length = kScrewInSeconds, .tracks = {TurnTrack(kScrewInSeconds, false)}};
  animator.AddState("UnScrew", std::move(screwIn));
}

engine::Rigidbody2D& BuildBoard(const BoardData& data, const LevelData& level, GameObject& root) {
  GameObject& board = Child(data.name, root, {data.position, 0.0f});
  board.transform().SetLocalEulerAngles({0.0f, 0.0f, data.rotation});
  Shape& shape = board.AddComponent<Shape>();
  shape.shadowSprite = BoardShadowSprite(data);
  shape.Islayer = level.Islayer;
  if (data.physicsLayer) board.layer = std::max(0, engine::LayerMask::NameToLayer(*data.physicsLayer));
  AddSprite(board, BoardSprite(data, level.holeRadius), sortinglayer::Board, data.sortingOrder);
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
  inView.coveredLayer = std::string(sortinglayer::Screw);
  auto& thread = AddSprite(Child("Thread", root), AssetSprite("screw_thread"), sortinglayer::Board, head - 1);
  thread.SetSize(kThreadSize);
  thread.color = engine::Lerp(ScrewTint(data.screwColor), engine::Color::FromHex(0x9AA0AA), 0.5f);
  return screw;
}

}  // namespace

engine::Template LevelTemplate(const LevelData& level) {
  return [level]() -> GameObject& {
    GameObject& root = GameObject::Create("Level");
    auto& registry = root.AddComponent<Level_Controller>();
    registry.ishardlevel = level.ishardlevel;
    registry.Islayer = level.Islayer;
    std::vector<engine::Rigidbody2D*> bodies;
    for (const BoardData& board : level.boards) bodies.push_back(&BuildBoard(board, level, root));
    std::vector<Screw*> screws;
    for (const ScrewData& screw : level.screws)
      screws.push_back(&BuildScrew(screw, level.boards[screw.board].sortingOrder, *bodies[screw.board], root));
    // A key may name a screw built after its own.
    for (std::size_t i = 0; i < screws.size(); ++i)
      if (auto target = level.screws[i].ScrewGoldenLock) screws[i]->ScrewGoldenLock = screws[*target];
    return root;
  };
}

engine::Template BoxTemplate(const BoxData& box) {
  return [box]() -> GameObject& {
    GameObject& root = GameObject::Create(std::string("Box ") + std::string(ScrewColorName(box.screwColor)));
    root.transform().SetLocalScale(glm::vec3(kBoxScale));
    GameObject& anchors = Child("Anchors", root);
    const float first = -kBoxSlotSpacing * static_cast<float>(box.capacity - 1) * 0.5f;
    for (int k = 0; k < box.capacity; ++k) {
      GameObject& anchor = Child("Slot " + std::to_string(k), anchors, {first + kBoxSlotSpacing * k, 0.0f, 0.0f});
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
      mark.SetSize(glm::vec2(kMarkSize * Screw::kScale / kBoxScale));
      mark.color = engine::Color::White().WithAlpha(kBoxMarkAlpha);
    }
    GameObject& lid = Child("Lid", root);
    auto& lidSprite = AddSprite(lid, AssetSprite("box_lid"), sortinglayer::Screw, 1);
    lidSprite.color = ScrewTint(box.screwColor);
    lidSprite.SetSize({kBoxSlotSpacing * static_cast<float>(box.capacity) + 0.5f, 1.15f});
    lid.SetActive(false);
    return root;
  };
}

std::vector<ScrewManager::Tile> BoxTiles(const LevelData& level) {
  std::vector<ScrewManager::Tile> tiles;
  for (const BoxData& box : level.boxes) {
    ScrewManager::Tile tile;
    tile.Name = std::string(ScrewColorName(box.screwColor));
    tile.screwColor = box.screwColor;
    tile.Template = BoxTemplate(box);
    tile.Tiles.resize(static_cast<std::size_t>(box.capacity));
    tiles.push_back(std::move(tile));
  }
  return tiles;
}
