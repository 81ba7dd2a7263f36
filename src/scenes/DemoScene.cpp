/*
 * Plays an endless show of the puzzle without input: screws fly from three plates into a box of
 * their colour, the full box leaves and a second one takes its place. BuildDemoScene creates the
 * objects and fills the director's lists, which must be complete before its Start launches the two
 * routines. Collect drives the boxes and screws, and Twinkle the row of holes, independently of
 * each other. The steps are timed by waits rather than by tween callbacks, so changing a tween's
 * duration means checking the wait after it. Two boxes are reused for three colours.
 */
#include "scenes/DemoScene.h"

#include <array>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "scenes/MenuCamera.h"
#include "scenes/SortingLayers.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Routine;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Wait;

constexpr float kBoxY = 6.2f;
constexpr float kWaitingBoxX = 4.6f;
constexpr float kOffscreenX = 8.0f;
constexpr float kLidDropY = 0.62f;
constexpr float kLidRaisedY = 6.0f;
// Applied to a plate's pictures and to its hole positions, but not to the screws.
constexpr float kPlateScale = 1.5f;
constexpr float kScrewInBoxScale = 0.62f;
constexpr int kScrewsPerBox = 3;

struct ScrewKind {
  Color color;
  const char* mark;
};
// The index into this table is the `kind` used for screws and boxes alike.
constexpr std::array<ScrewKind, 3> kKinds{{{Color::FromHex(0xE63946), "mark_triangle"},
                                           {Color::FromHex(0x2F6FDB), "mark_moon"},
                                           {Color::FromHex(0xFFC93C), "mark_circle"}}};

// Hole centres of board_plate.svg, in plate units before the plate's scale.
constexpr std::array<glm::vec2, 3> kPlateHoles{{{-1.1f, 0.0f}, {0.0f, 0.0f}, {1.1f, 0.0f}}};
// Socket centres of box.svg around its body's centre (the box pivot).
constexpr std::array<glm::vec2, kScrewsPerBox> kBoxSockets{{{-0.70f, -0.05f}, {0.0f, -0.05f}, {0.70f, -0.05f}}};
// The box body's centre within box.svg, whose right and bottom edges carry the shadow.
constexpr glm::vec2 kBoxPivot{126.0f / 260.0f, 77.0f / 150.0f};

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

SpriteRenderer& AddSprite(GameObject& object, std::string_view sprite, std::string_view layer, int order,
                          Color color = Color::White(), glm::vec2 pivot = engine::Sprite::kCenter) {
  // Without a render system the component is still added, with a null sprite, so the scene can be
  // built with nothing to draw it.
  auto* render = engine::RenderSystem::Find();
  auto& r = object.AddComponent<SpriteRenderer>(
      render ? render->sprites().Get(sprite, engine::Sprite::kDefaultPixelsPerUnit, pivot) : nullptr);
  r.sortingLayerName = std::string(layer);
  r.sortingOrder = order;
  r.color = color;
  return r;
}

GameObject& Child(std::string name, Transform& parent, glm::vec3 localPosition) {
  GameObject& g = GameObject::Create(std::move(name), &parent);
  g.transform().SetLocalPosition(localPosition);
  return g;
}

// Moves a colour 60% of the way to a light grey: the red (230, 57, 70) becomes about (202, 136,
// 147).
Color Muted(const Color& c) { return engine::Lerp(c, Color::FromHex(0xB8BDC6), 0.6f); }

// Holds plain pointers into the scene's objects, so those must live as long as the routines run.
// Screws change parents but are never destroyed here.
class DemoDirector final : public engine::Component {
 public:
  struct Screw {
    Transform* root;
    // Kept because the screw's parent changes to the box in flight. ReturnScrews needs the plate
    // to bring it back.
    Transform* plate;
    glm::vec3 home;  // local position on the plate
    int kind;
  };
  struct Box {
    Transform* root;
    SpriteRenderer* base;
    SpriteRenderer* fill;
    Transform* lid;
  };

  // The order here is the order in which screws of one colour take off, and so the socket each one
  // gets.
  std::vector<Screw> screws;
  std::array<Box, 2> boxes{};
  std::vector<Transform*> holes;

 protected:
  void Start() override {
    StartRoutine(Collect());
    StartRoutine(Twinkle());
  }

 private:
  Routine Collect();
  Routine Twinkle();
  void FlyToBox(Screw& screw, const Box& box, int slot);
  void ReturnScrews(int kind);
  void WaitAtTheRight(Box& box, int kind);
};

// Round after round: the screws of the box's colour fly in, the lid drops, the box
// leaves and the next one slides in, while the screws drop back onto their boards.
Routine DemoDirector::Collect() {
  // These starting values rely on BuildDemoScene: boxes[0] stands in the middle with kind 0 and
  // boxes[1] waits at the right with kind 1.
  int kind = 0;
  int current = 0;
  while (true) {
    Box& box = boxes[current];
    Box& next = boxes[1 - current];
    int slot = 0;
    for (Screw& s : screws)
      if (s.kind == kind) {
        // The slot indexes the box's three sockets, so no kind may have more than three screws.
        FlyToBox(s, box, slot++);
        co_await Wait(0.35);
      }
    // With the 0.35 after the last launch this makes 0.95 s, just enough for that screw's 0.7 s
    // flight and the 0.2 s fill that follows, so the lid falls on a full box.
    co_await Wait(0.6);
    Tweens().LocalMoveY(*box.lid, kLidDropY, 0.35f).SetEase(Ease::OutBounce);
    co_await Wait(0.4);
    Tweens().PunchScale(*box.root, glm::vec3(0.12f), 0.3f);
    co_await Wait(0.5);
    Tweens().MoveX(*box.root, -kOffscreenX, 0.3f).SetEase(Ease::InQuad);
    Tweens().MoveX(*next.root, 0.0f, 0.25f);
    // Outlasts the 0.3 s exit, so the box is out of sight and no longer being moved when its
    // screws are taken out and it jumps to the right.
    co_await Wait(0.35);
    ReturnScrews(kind);
    // The box that left skips one colour, because the other box already has the next. After kind 0
    // it comes back as 2, while the box now in the middle is 1.
    WaitAtTheRight(box, (kind + 2) % static_cast<int>(kKinds.size()));
    kind = (kind + 1) % static_cast<int>(kKinds.size());
    current = 1 - current;
    // Gives the new waiting box time to finish its 0.6 s recolouring before the next round.
    co_await Wait(0.8);
  }
}

// The waiting row's holes pulse one after the other.
Routine DemoDirector::Twinkle() {
  while (true) {
    for (Transform* hole : holes) {
      // A pulse lasts 0.35 s but the next starts after 0.18, so neighbours overlap and the row
      // ripples.
      Tweens().PunchScale(*hole, glm::vec3(0.18f), 0.35f, 6);
      co_await Wait(0.18);
    }
    // This wait also keeps the loop yielding when there are no holes.
    co_await Wait(1.2);
  }
}

void DemoDirector::FlyToBox(Screw& screw, const Box& box, int slot) {
  Transform& t = *screw.root;
  // Keeps the world position, so the screw doesn't jump. From here its target is in the box's
  // coordinates, and it leaves with the box.
  t.SetParent(box.root, true);
  const glm::vec3 socket(kBoxSockets[slot], 0.0f);
  SpriteRenderer* fill = box.fill;
  // Share of the box filled once this screw lands: slot 0 gives 1/3 and slot 2 gives 1.
  const float filled = static_cast<float>(slot + 1) / kScrewsPerBox;
  engine::TweenManager& tw = Tweens();
  // A 0.2 s shake comes first, then the move, shrink and full turn run together for 0.5 s. The
  // callback captures the pointer and the number by value, as it runs long after this method has
  // returned.
  tw.CreateSequence()
      .Append(tw.PunchScale(t, glm::vec3(0.25f), 0.2f, 8))
      .Append(tw.LocalMove(t, socket, 0.5f))
      .Join(tw.Scale(t, kScrewInBoxScale, 0.5f))
      .Join(tw.LocalRotate(t, {0.0f, 0.0f, 360.0f}, 0.5f, engine::RotateMode::FastBeyond360))
      .AppendCallback([fill, filled] { engine::TweenFill(*fill, filled, 0.2f); });
}

void DemoDirector::ReturnScrews(int kind) {
  float delay = 0.0f;
  for (Screw& s : screws) {
    if (s.kind != kind) continue;
    Transform& t = *s.root;
    // Position, rotation and scale are all set anew below, so the world position needn't be kept.
    // `home` is local to the plate, which is right even while the plate sways.
    t.SetParent(s.plate, false);
    t.SetLocalPosition(s.home);
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(0.0f));
    // The screws pop up from nothing one after another, at 0, 0.1 and 0.2 s.
    Tweens().Scale(t, 1.0f, 0.35f).SetEase(Ease::OutBack).SetDelay(delay);
    delay += 0.1f;
  }
}

void DemoDirector::WaitAtTheRight(Box& box, int kind) {
  // Jumps off screen first, so the emptying and the raised lid aren't seen. The box then slides in
  // while its base turns from grey to the muted colour.
  box.root->SetPosition({kOffscreenX, kBoxY, 0.0f});
  box.lid->SetLocalPosition({0.0f, kLidRaisedY, 0.0f});
  box.fill->SetFloat(SpriteRenderer::kFillAmount, 0.0f);
  box.fill->color = kKinds[kind].color;
  box.base->color = Color::FromHex(0x9AA0AA);
  engine::TweenColor(*box.base, Muted(kKinds[kind].color), 0.6f);
  Tweens().MoveX(*box.root, kWaitingBoxX, 0.3f).SetEase(Ease::OutCubic);
}

DemoDirector::Box MakeBox(const std::string& name, glm::vec3 position, int kind) {
  GameObject& root = GameObject::Create(name);
  root.transform().SetPosition(position);
  DemoDirector::Box box{};
  box.root = &root.transform();
  box.base = &AddSprite(Child("Base", root.transform(), {}), "box", sortinglayer::Board, 10,
                        Muted(kKinds[kind].color), kBoxPivot);
  // The same sprite one order above the base: raising its fill amount covers the muted picture
  // with the vivid one.
  box.fill = &AddSprite(Child("Fill", root.transform(), {}), "box", sortinglayer::Board, 11, kKinds[kind].color,
                        kBoxPivot);
  box.fill->SetFloat(SpriteRenderer::kFillAmount, 0.0f);
  box.lid = &Child("Lid", root.transform(), {0.0f, kLidRaisedY, 0.0f}).transform();
  // On the screws' layer with order 5, above heads at 0 and marks at 1, so the closed lid hides
  // the screws in the box.
  AddSprite(box.lid->gameObject(), "box_lid", sortinglayer::Screw, 5, kKinds[kind].color);
  return box;
}

// A plate with its shadow falling down and to the right, and a screw in each hole.
Transform& MakePlate(DemoDirector& director, const std::string& name, glm::vec3 position, float degrees, Color tone,
               int order, const std::array<int, 3>& kinds) {
  GameObject& plate = GameObject::Create(name);
  plate.transform().SetPosition(position);
  plate.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  GameObject& shadow = Child("Shadow", plate.transform(), {0.09f, -0.12f, 0.0f});
  shadow.transform().SetLocalScale(glm::vec3(kPlateScale));
  // A plate uses two orders, `order` for the shadow and the next for the body. Callers therefore
  // pass values two apart: 4, 2 and 0.
  AddSprite(shadow, "board_plate", sortinglayer::Board, order, Color::Black().WithAlpha(0.22f));
  GameObject& body = Child("Body", plate.transform(), {});
  // The scale sits on the pictures, not on the plate's root, because the screws are children of
  // the root and would grow too.
  body.transform().SetLocalScale(glm::vec3(kPlateScale));
  AddSprite(body, "board_plate", sortinglayer::Board, order + 1, tone);

  for (std::size_t i = 0; i < kPlateHoles.size(); ++i) {
    // The root is unscaled, so the hole's offset is scaled by hand: 1.1 becomes 1.65.
    const glm::vec3 home(kPlateHoles[i] * kPlateScale, 0.0f);
    // An object holding head and mark as children, so that one transform moves, turns and scales
    // both.
    GameObject& screw = Child(name + " Screw " + std::to_string(i), plate.transform(), home);
    const ScrewKind& kind = kKinds[kinds[i]];
    AddSprite(Child("Head", screw.transform(), {}), "screw_head", sortinglayer::Screw, 0, kind.color);
    AddSprite(Child("Mark", screw.transform(), {0.0f, 0.04f, 0.0f}), kind.mark, sortinglayer::Screw, 1);
    director.screws.push_back({&screw.transform(), &plate.transform(), home, kinds[i]});
  }
  return plate.transform();
}

}  // namespace

void BuildDemoScene(engine::Scene&) {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(kViewHalfHeight);

  auto& director = GameObject::Create("Demo").AddComponent<DemoDirector>();
  director.boxes[0] = MakeBox("Box A", {0.0f, kBoxY, 0.0f}, 0);
  director.boxes[1] = MakeBox("Box B", {kWaitingBoxX, kBoxY, 0.0f}, 1);

  for (int i = 0; i < 5; ++i) {
    GameObject& hole = GameObject::Create("Hole " + std::to_string(i));
    // Centres the five holes on x = 0, from -1.92 to 1.92.
    hole.transform().SetPosition({(i - 2) * 0.96f, 3.3f, 0.0f});
    AddSprite(hole, "hole", sortinglayer::Background, 0);
    director.holes.push_back(&hole.transform());
  }

  // Each plate carries every kind once, so three plates give three screws of each colour, exactly
  // a boxful.
  MakePlate(director, "Plate 1", {0.2f, 0.9f, 0.0f}, -4.0f, Color::FromHex(0x9FC2E0), 4, {0, 1, 2});
  Transform& swaying =
      MakePlate(director, "Plate 2", {-0.5f, -2.4f, 0.0f}, 5.0f, Color::FromHex(0xD9B98A), 2, {1, 2, 0});
  MakePlate(director, "Plate 3", {0.4f, -5.7f, 0.0f}, -3.0f, Color::FromHex(0xA9D3A0), 0, {2, 0, 1});

  // The middle plate sways; its screws ride along as its children.
  Tweens()
      .LocalRotate(swaying, {0.0f, 0.0f, -5.0f}, 1.6f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
