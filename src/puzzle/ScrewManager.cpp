#include "puzzle/ScrewManager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/tween/TweenManager.h"
#include "puzzle/Feedback.h"
#include "puzzle/Screw.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

namespace {

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& point) {
  return point ? point->transform().position() : glm::vec3(0.0f);
}

// A star screw fits only anchors tagged "Star"; any other screw only untagged anchors.
bool Fits(const Slot& slot, const Screw& screw) {
  return slot.Tile && slot.Tile->CompareTag("Star") == screw.IsStar;
}

bool IsOpen(const Slot& slot) { return slot.Tile && slot.Tile->activeSelf(); }

constexpr glm::vec3 kLidDropStart{0.0f, 10.0f, 0.0f};
constexpr glm::vec3 kLidClosed{0.0f, -0.1f, 0.0f};

}  // namespace

void ScrewManager::Start() {
  CurrentLevel = LevelNUM >= 0 ? LevelNUM
                               : Manager::PrefManager::GetInt(StoreKeys::LevelNo.name, StoreKeys::LevelNo.missing);
  std::vector<Tile>* boxes = Boxes();
  if (!boxes || !Level[CurrentLevel].level || boxes->empty()) {
    spdlog::warn("ScrewManager::Start: level {} is not loaded; check its file under assets/levels", CurrentLevel);
    return;
  }
  if (LevelHolder)
    for (int i = LevelHolder->transform().childCount() - 1; i >= 0; --i)
      engine::Destroy(&LevelHolder->transform().GetChild(i)->gameObject());
  levelInstance = &engine::Instantiate(Level[CurrentLevel].level, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                       LevelHolder ? &LevelHolder->transform() : nullptr);

  CurrentTileIndex = 0;
  engine::GameObject& first = engine::Instantiate((*boxes)[0].Template, PositionOf(PickUpSlotPoint));
  PickSlot = &first;
  if (boxes->size() > 1) {
    engine::GameObject& next = CreateBox((*boxes)[1]);
    WaitingSlots = &next;
    Tweens().Move(next.transform(), PositionOf(WaitingArea), 0.5f);
  }
  Wire((*boxes)[0], first);
  CheckExtraSlot();
}

std::vector<ScrewManager::Tile>* ScrewManager::Boxes() {
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(Level.size())) return nullptr;
  return &Level[CurrentLevel].tiles;
}

ScrewManager::Tile* ScrewManager::CurrentBox() {
  std::vector<Tile>* boxes = Boxes();
  if (!boxes || CurrentTileIndex < 0 || CurrentTileIndex >= static_cast<int>(boxes->size())) return nullptr;
  return &(*boxes)[CurrentTileIndex];
}

engine::GameObject& ScrewManager::CreateBox(const Tile& box) {
  return engine::Instantiate(box.Template, PositionOf(Genrate_area));
}

// Slot k takes anchor k; a box is wired for at most four anchors.
void ScrewManager::Wire(Tile& box, engine::GameObject& instance) {
  engine::Transform& root = instance.transform();
  if (root.childCount() < 3) {
    spdlog::warn("ScrewManager::Wire: box '{}' lacks its anchors or lid; build it with child 0 anchors, child 2 lid",
                 instance.name);
    return;
  }
  engine::Transform& anchors = *root.GetChild(0);
  box.Cap = &root.GetChild(2)->gameObject();
  const int count = std::min({anchors.childCount(), static_cast<int>(box.Tiles.size()), 4});
  for (int k = 0; k < count; ++k) box.Tiles[k].Tile = &anchors.GetChild(k)->gameObject();
}

void ScrewManager::SendTo(Screw& screw, Slot& slot) {
  slot.TileToPlace = &screw.gameObject();
  const glm::vec3 from = screw.transform().position();
  MoveObject({from.x, from.y}, *slot.Tile, screw.gameObject(), true);
  screw.SetEnabled(false);
}

void ScrewManager::OnScrewClick(Screw& screw) {
  Tile* box = CurrentBox();
  if (box && screw.screwColor == box->screwColor) {
    for (Slot& slot : box->Tiles)
      if (Fits(slot, screw) && slot.free()) return SendTo(screw, slot);
  }
  // The waiting row takes the screw; taking its last open slot loses the level, even
  // when the next box would have taken the screw.
  for (Slot& slot : ExtraSlots)
    if (slot.free() && IsOpen(slot)) {
      SendTo(screw, slot);
      break;
    }
  const bool roomLeft = std::any_of(ExtraSlots.begin(), ExtraSlots.end(),
                                    [](const Slot& s) { return s.free() && IsOpen(s); });
  if (roomLeft) return;
  if (OutOfSpace) OutOfSpace->SetActive(true);
  PlayPuzzleSound("Lose");
}

void ScrewManager::MoveObject(glm::vec2 startPosition, engine::GameObject& endPosition,
                              engine::GameObject& ObjectToMove, bool MatchAllFull) {
  StartRoutine(Flight(startPosition, &endPosition, &ObjectToMove, MatchAllFull));
}

engine::Routine ScrewManager::Flight(glm::vec2 start, engine::Ref<engine::GameObject> anchor,
                                     engine::Ref<engine::GameObject> screw, bool MatchAllFull) {
  float t = 0.0f;
  do {
    if (!anchor || !screw) co_return;
    const glm::vec3 end = anchor->transform().position();
    const float c = std::clamp(t, 0.0f, 1.0f);
    screw->transform().SetPosition({start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c, 0.0f});
    t += engine::Time::deltaTime() * moveSpeed;
    co_await engine::NextFrame();
  } while (t < 1.0f);
  if (!anchor || !screw) co_return;
  screw->transform().SetPosition(anchor->transform().position());
  screw->transform().SetParent(&anchor->transform(), true);
  if (auto* animator = screw->GetComponent<engine::Animator>()) animator->Play("UnScrew");
  co_await engine::WaitRealtime(0.1);

  // A box is full once every slot is reserved, even while its last screw still flies:
  // the first flight to land after that closes it.
  Tile* box = CurrentBox();
  if (!box) co_return;
  bool full = MatchAllFull;
  if (std::any_of(box->Tiles.begin(), box->Tiles.end(), [](const Slot& s) { return s.free(); })) full = false;
  if (!full) co_return;
  co_await CloseBox();
}

engine::Routine ScrewManager::CloseBox() {
  Tile& box = *CurrentBox();
  engine::Ref<engine::GameObject> closing = PickSlot;
  if (engine::GameObject* lid = box.Cap.get()) {
    lid->transform().SetPosition(kLidDropStart);
    lid->SetActive(true);
    Tweens().LocalMove(lid->transform(), kLidClosed, 0.5f).OnComplete([closing] {
      PlayPuzzleSound("Box");
      if (!closing) return;
      Tweens().PunchPosition(closing->transform(), {0.0f, -0.1f, 0.0f}, 0.4f, 10, 0.4f);
      Tweens().PunchScale(closing->transform(), {0.0f, -0.05f, 0.0f}, 0.4f, 10, 0.4f);
    });
  }
  levelScrew += static_cast<int>(box.Tiles.size());
  CurrentTileIndex += 1;
  co_await engine::Wait(1.0);
  if (closing) Tweens().Move(closing->transform(), PositionOf(DoneArea), 0.5f);
  if (CurrentBox()) {
    NextBox();
    co_return;
  }
  co_await engine::Wait(0.5);
  LevelComplete();
}

void ScrewManager::NextBox() {
  std::vector<Tile>* boxes = Boxes();
  Tile* box = CurrentBox();
  if (!box || !WaitingSlots) {
    spdlog::warn("ScrewManager::NextBox: no box is waiting; call it only while boxes are left");
    return;
  }
  PlayPuzzleSound("Boxin");
  Tweens().Move(WaitingSlots->transform(), PositionOf(PickUpSlotPoint), 0.2f).OnComplete([self = engine::Ref<ScrewManager>(this)] {
    if (self) self->CheckExtraSlot();
  });
  PickSlot = WaitingSlots;
  Wire(*box, *PickSlot);
  if (CurrentTileIndex + 1 < static_cast<int>(boxes->size())) {
    engine::GameObject& next = CreateBox((*boxes)[CurrentTileIndex + 1]);
    WaitingSlots = &next;
    Tweens().Move(next.transform(), PositionOf(WaitingArea), 0.2f).OnComplete([self = engine::Ref<ScrewManager>(this)] {
    if (self) self->CheckExtraSlot();
  });
  }
}

void ScrewManager::CheckExtraSlot() {
  Tile* box = CurrentBox();
  if (!box) return;
  for (Slot& slot : ExtraSlots) {
    if (!slot.TileToPlace) continue;
    Screw* screw = slot.TileToPlace->GetComponent<Screw>();
    if (!screw || screw->screwColor != box->screwColor) continue;
    screw->PlayScrew();
    slot.TileToPlace = nullptr;
  }
}

void ScrewManager::LevelComplete() {
  if (CompletePanel) CompletePanel->SetActive(true);
  const int stored = Manager::PrefManager::GetInt(StoreKeys::LevelNo.name, StoreKeys::LevelNo.missing);
  Manager::PrefManager::SetInt(StoreKeys::LevelNo.name, stored + 1);
}
