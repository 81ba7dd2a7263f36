#include "puzzle/ScrewManager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "platform/Animator.h"
#include "platform/Assert.h"
#include "platform/Time.h"
#include "platform/tween/TweenManager.h"
#include "puzzle/Feedback.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

// A star screw fits only anchors tagged "Star"; any other screw only untagged anchors.
bool Fits(const Slot& slot, const Screw& screw) {
  return slot.Tile && slot.Tile->CompareTag("Star") == screw.IsStar;
}

bool IsOpen(const Slot& slot) { return slot.Tile && slot.Tile->activeSelf(); }

// Empties the undo snapshot: undo never reaches back past a closed box.
void ForgetUndo(Level_Controller* level) {
  if (!level) return;
  level->lastData.clear();
  level->RefreshUndoButtons();
}

// Drops the lid onto its box over `seconds`; `landed` runs when it is on.
engine::Tween DropLid(engine::GameObject& lid, float seconds) {
  lid.transform().SetPosition({0.0f, 10.0f, 0.0f});
  lid.SetActive(true);
  return Tweens().LocalMove(lid.transform(), {0.0f, -0.1f, 0.0f}, seconds);
}

constexpr float kSingleLidSeconds = 0.5f;
constexpr float kPairLidSeconds = 0.2f;
constexpr float kBoxSlideSeconds = 0.2f;
constexpr float kSideBySideSeconds = 0.5f;
constexpr float kLeaveSeconds = 0.5f;

}  // namespace

glm::vec3 ScrewManager::PositionOf(const engine::Ref<engine::GameObject>& point) {
  return point ? point->transform().position() : glm::vec3(0.0f);
}

std::vector<ScrewManager::Tile>* ScrewManager::Boxes() {
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(Level.size())) return nullptr;
  return &Level[CurrentLevel].tiles;
}

ScrewManager::Tile* ScrewManager::BoxAt(int index) {
  std::vector<Tile>* boxes = Boxes();
  if (!boxes || index < 0 || index >= static_cast<int>(boxes->size())) return nullptr;
  return &(*boxes)[index];
}

ScrewManager::Tile* ScrewManager::CurrentBox() { return BoxAt(CurrentTileIndex); }

bool ScrewManager::busy() const {
  const bool flying = std::any_of(flights_.begin(), flights_.end(), [](const Flying& f) { return f.routine.running(); });
  return flying || closing_;
}

engine::GameObject& ScrewManager::CreateBox(int index, const glm::vec3& at) {
  Tile& box = *BoxAt(index);
  engine::GameObject& instance = engine::Instantiate(box.Template, at);
  engine::Transform& root = instance.transform();
  if (root.childCount() < 3) {
    spdlog::warn("ScrewManager::CreateBox: box '{}' lacks its anchors or lid; build it with child 0 anchors, child 2 lid",
                 instance.name);
    return instance;
  }
  engine::Transform& anchors = *root.GetChild(0);
  box.Cap = &root.GetChild(2)->gameObject();
  const int count = std::min(anchors.childCount(), static_cast<int>(box.Tiles.size()));
  for (int k = 0; k < count; ++k) box.Tiles[k].Tile = &anchors.GetChild(k)->gameObject();
  return instance;
}

const Slot* ScrewManager::SlotOf(const engine::GameObject& screw) const {
  const auto in = [&screw](const std::vector<Slot>& slots) -> const Slot* {
    for (const Slot& slot : slots)
      if (slot.TileToPlace.get() == &screw) return &slot;
    return nullptr;
  };
  if (const Slot* slot = in(ExtraSlots)) return slot;
  if (CurrentLevel >= 0 && CurrentLevel < static_cast<int>(Level.size()))
    for (const Tile& box : Level[CurrentLevel].tiles)
      if (const Slot* slot = in(box.Tiles)) return slot;
  return nullptr;
}

ScrewWhere ScrewManager::WhereIs(const ScrewManager* board, const Screw& screw) {
  const engine::Transform* parent = screw.transform().parent();
  if (const Slot* slot = board ? board->SlotOf(screw.gameObject()) : nullptr) {
    if (!slot->Tile || parent != &slot->Tile->transform()) return ScrewWhere::Flying;
    const std::vector<Slot>& row = board->ExtraSlots;
    const bool waiting = slot >= row.data() && slot < row.data() + row.size();
    return waiting ? ScrewWhere::Waiting : ScrewWhere::Box;
  }
  // Lifting detaches a screw from the board stack; it is routed when the lift ends.
  return parent && screw.enabled() ? ScrewWhere::Board : ScrewWhere::Lifted;
}

void ScrewManager::SendTo(Screw& screw, Slot& slot) {
  TORNEL_ASSERT(slot.free(), "ScrewManager::SendTo: the slot is already reserved for another screw");
  TORNEL_ASSERT(!SlotOf(screw.gameObject()), "ScrewManager::SendTo: the screw already holds a slot");
  slot.TileToPlace = &screw.gameObject();
  const glm::vec3 from = screw.transform().position();
  MoveObject({from.x, from.y}, *slot.Tile, screw.gameObject(), true);
  screw.SetEnabled(false);
}

void ScrewManager::OnScrewClick(Screw& screw) {
  if (Tile* box = BoxOf(screw))
    for (Slot& slot : box->Tiles)
      if (Fits(slot, screw) && slot.free()) {
        SendTo(screw, slot);
        return;
      }
  // The waiting row takes the screw; taking its last open slot loses the level, even
  // when the next box would have taken the screw. With no open slot left the level is
  // already lost (a rope's other end lifted with the screw that took the last one): the
  // screw stays up and the loss is not announced again.
  const auto open = std::find_if(ExtraSlots.begin(), ExtraSlots.end(), [](const Slot& s) { return s.free() && IsOpen(s); });
  if (open == ExtraSlots.end()) return;
  SendTo(screw, *open);
  const bool roomLeft = std::any_of(ExtraSlots.begin(), ExtraSlots.end(),
                                    [](const Slot& s) { return s.free() && IsOpen(s); });
  if (!roomLeft) ShowLoss();
}

void ScrewManager::ShowLoss() {
  onLevelLost.Invoke();
  PlayPuzzleSound("Lose");
}

bool ScrewManager::IsFull(const Tile& box) {
  return std::none_of(box.Tiles.begin(), box.Tiles.end(), [](const Slot& s) { return s.free(); });
}

bool ScrewManager::ReadyToClose() {
  const Tile* box = CurrentBox();
  if (!box || !IsFull(*box)) return false;
  return !DualBoxMode || (SecondBoxTile && IsFull(*SecondBoxTile));
}

bool ScrewManager::AtRest(bool levelOver) {
  if (const Level_Controller* registry = level())
    for (const auto& object : registry->Screw) {
      const ::Screw* screw = object ? object->GetComponent<::Screw>() : nullptr;
      const ScrewWhere where = screw ? WhereIs(this, *screw) : ScrewWhere::Board;
      // A lost level still lands its flights; a screw lifted with nowhere left to go stays up.
      if (where == ScrewWhere::Flying || (where == ScrewWhere::Lifted && !levelOver)) return false;
    }
  if (levelOver || (CompletePanel && CompletePanel->activeSelf())) return true;
  if (!Boxes() || Boxes()->empty()) return true;  // nothing to play
  if (busy()) return false;
  if (level() && level()->undoing()) return false;
  if (!CurrentBox()) return false;  // the last box is closing; the level is about to be won
  if (ReadyToClose()) return false;
  const auto at = [](const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::GameObject>& place) {
    return !object || !place || glm::distance(object->transform().position(), place->transform().position()) < 1e-3f;
  };
  if (DualBoxMode) return at(PickSlot, DoubleBox1) && at(WaitingSlots, DoubleBox2);
  return at(PickSlot, PickUpSlotPoint) && at(WaitingSlots, WaitingArea);
}

void ScrewManager::MoveObject(glm::vec2 startPosition, engine::GameObject& endPosition,
                              engine::GameObject& ObjectToMove, bool MatchAllFull) {
  std::erase_if(flights_, [](const Flying& f) { return !f.routine.running(); });
  flights_.push_back({&ObjectToMove, StartRoutine(Flight(startPosition, &endPosition, &ObjectToMove, MatchAllFull))});
}

void ScrewManager::Recall(engine::GameObject& screw) {
  for (Flying& f : flights_)
    if (f.screw.get() == &screw) StopRoutine(f.routine);
  auto release = [&screw](std::vector<Slot>& slots) {
    for (Slot& slot : slots)
      if (slot.TileToPlace.get() == &screw) slot.TileToPlace = nullptr;
  };
  release(ExtraSlots);
  if (Tile* box = CurrentBox()) release(box->Tiles);
  if (SecondBoxTile) release(SecondBoxTile->Tiles);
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
  // Undo stops a recalled screw's flight, so a landing screw still holds the slot it flew to.
  TORNEL_ASSERT(SlotOf(*screw) && SlotOf(*screw)->Tile == anchor.get(),
                "ScrewManager::Flight: a screw lands in a slot that is not reserved for it");
  screw->transform().SetPosition(anchor->transform().position());
  screw->transform().SetParent(&anchor->transform(), true);
  if (auto* animator = screw->GetComponent<engine::Animator>()) animator->Play("UnScrew");
  // A box of its colour may have come while it flew to the waiting row (the box booster).
  if (std::any_of(ExtraSlots.begin(), ExtraSlots.end(), [&](const Slot& s) { return s.Tile == anchor; }))
    CheckExtraSlot();
  co_await engine::WaitRealtime(0.1);

  // A box is full once every slot is reserved, even while its last screw still flies:
  // the first flight to land after that closes it. A pair closes once, both full. While
  // the box before is still closing, the next one (already taking screws) waits its turn.
  const auto noBoxClosing = [this] { return !closing_; };
  co_await engine::WaitUntil(noBoxClosing);
  if (!MatchAllFull || !ReadyToClose()) co_return;
  closing_ = true;
  // Runs on its own, so that undo stopping this screw's flight cannot cut the closing short.
  StartRoutine(DualBoxMode ? ClosePair() : CloseBox());
}

void ScrewManager::CheckClosingBox(const Tile& box) {
  for (const Slot& slot : box.Tiles) {
    const Screw* screw = slot.TileToPlace ? slot.TileToPlace->GetComponent<Screw>() : nullptr;
    TORNEL_ASSERT(screw, "ScrewManager: a closing box has a slot without its screw");
    TORNEL_ASSERT(!screw || screw->screwColor == box.screwColor,
                  "ScrewManager: a closing box holds a screw of another colour");
  }
}

engine::Routine ScrewManager::CloseBox() {
  const int k = CurrentTileIndex;
  Tile& box = *CurrentBox();
  CheckClosingBox(box);
  engine::Ref<engine::GameObject> closing = PickSlot;
  if (engine::GameObject* lid = box.Cap.get()) {
    const ScrewColor color = box.screwColor;
    DropLid(*lid, kSingleLidSeconds).OnComplete([self = engine::Ref<ScrewManager>(this), closing, color] {
      PlayPuzzleSound("Box");
      if (!closing) return;
      Tweens().PunchPosition(closing->transform(), {0.0f, -0.1f, 0.0f}, 0.4f, 10, 0.4f);
      Tweens().PunchScale(closing->transform(), {0.0f, -0.05f, 0.0f}, 0.4f, 10, 0.4f);
      if (self) self->onBoxClosed.Invoke(color, closing->transform());
    });
  }
  levelScrew += static_cast<int>(box.Tiles.size());
  CurrentTileIndex = k + 1;
  ForgetUndo(level());
  co_await engine::Wait(1.0);
  if (closing) Tweens().Move(closing->transform(), PositionOf(DoneArea), kLeaveSeconds);
  closing_ = false;
  if (CurrentBox()) {
    NextBox();
    co_return;
  }
  co_await engine::Wait(0.5);
  LevelComplete();
}

engine::Routine ScrewManager::ClosePair() {
  Tile& first = *CurrentBox();
  Tile& second = *SecondBoxTile;
  CheckClosingBox(first);
  CheckClosingBox(second);
  levelScrew += static_cast<int>(second.Tiles.size() + first.Tiles.size());
  if (engine::GameObject* lid = first.Cap.get())
    DropLid(*lid, kPairLidSeconds).OnComplete([] { PlayPuzzleSound("Box"); });
  if (PickSlot) onBoxClosed.Invoke(first.screwColor, PickSlot->transform());
  if (engine::GameObject* lid = second.Cap.get()) DropLid(*lid, kPairLidSeconds);
  if (WaitingSlots) onBoxClosed.Invoke(second.screwColor, WaitingSlots->transform());
  co_await engine::Wait(1.0);
  if (PickSlot) Tweens().Move(PickSlot->transform(), PositionOf(DoneArea), kLeaveSeconds);
  if (WaitingSlots) Tweens().Move(WaitingSlots->transform(), PositionOf(DoneArea), kLeaveSeconds);
  CurrentTileIndex += 2;
  ForgetUndo(level());
  if (CurrentBox()) {
    WaitingSlots = &CreateBox(CurrentTileIndex, PositionOf(Genrate_area));
    Tweens().Move(WaitingSlots->transform(), PositionOf(WaitingArea), kBoxSlideSeconds);
  }
  SecondBoxTile = nullptr;
  DualBoxMode = false;
  closing_ = false;
  onBoosterUsable.Invoke(Booster::Box, true);
  if (CurrentBox()) {
    NextBox();
    co_return;
  }
  co_await engine::Wait(0.5);
  LevelComplete();
}

void ScrewManager::NextBox() {
  if (!CurrentBox() || !WaitingSlots) {
    spdlog::warn("ScrewManager::NextBox: no box is waiting; call it only while boxes are left");
    return;
  }
  PlayPuzzleSound("Boxin");
  engine::Ref<ScrewManager> self(this);
  Tweens().Move(WaitingSlots->transform(), PositionOf(PickUpSlotPoint), kBoxSlideSeconds).OnComplete([self] {
    if (self) self->CheckExtraSlot();
  });
  PickSlot = WaitingSlots;
  WaitingSlots = nullptr;
  BringNextBoxIn();
}

// Creates the box after the current one off screen and slides it to the waiting place.
void ScrewManager::BringNextBoxIn() {
  if (!BoxAt(CurrentTileIndex + 1)) return;
  WaitingSlots = &CreateBox(CurrentTileIndex + 1, PositionOf(Genrate_area));
  engine::Ref<ScrewManager> self(this);
  Tweens().Move(WaitingSlots->transform(), PositionOf(WaitingArea), kBoxSlideSeconds).OnComplete([self] {
    if (self) self->CheckExtraSlot();
  });
}

void ScrewManager::AddSecondBox() {
  PlayPuzzleSound("PowerClick");
  onBoosterPressed.Invoke(Booster::Box);
  if (DualBoxMode) return;
  if (GeneralDataManager::Boxes() <= 0) {
    onBoosterEmpty.Invoke(Booster::Box);
    return;
  }
  // With no box after the current one, or while a box is closing, there is nothing to
  // put beside it: the booster is not spent.
  Tile* second = BoxAt(CurrentTileIndex + 1);
  if (!second || closing_ || !PickSlot || !WaitingSlots) return;
  Tweens().Move(PickSlot->transform(), PositionOf(DoubleBox1), kSideBySideSeconds);
  Tweens().Move(WaitingSlots->transform(), PositionOf(DoubleBox2), kSideBySideSeconds);
  SecondBoxTile = second;
  DualBoxMode = true;
  onBoosterUsable.Invoke(Booster::Box, false);
  SpendBooster(Booster::Box);
  onBoostersChanged.Invoke();
  CheckExtraSlot();
}

ScrewManager::Tile* ScrewManager::BoxOf(const Screw& screw) {
  // A screw of the current box's colour never tries the second box, even of its colour.
  if (Tile* box = CurrentBox(); box && screw.screwColor == box->screwColor) return box;
  if (SecondBoxTile && screw.screwColor == SecondBoxTile->screwColor) return SecondBoxTile;
  return nullptr;
}

int ScrewManager::RoomFor(Tile& box, const Screw& screw) {
  int room = static_cast<int>(
      std::count_if(box.Tiles.begin(), box.Tiles.end(), [&](const Slot& s) { return s.free() && Fits(s, screw); }));
  // Screws on their way up are routed when their lift ends: the room they will take is not free.
  if (const Level_Controller* registry = level())
    for (const auto& object : registry->Screw) {
      const ::Screw* other = object ? object->GetComponent<::Screw>() : nullptr;
      if (other && WhereIs(this, *other) == ScrewWhere::Lifted && other->IsStar == screw.IsStar && BoxOf(*other) == &box)
        --room;
    }
  return room;
}

void ScrewManager::CheckExtraSlot() {
  for (Slot& slot : ExtraSlots) {
    Screw* screw = slot.TileToPlace ? slot.TileToPlace->GetComponent<Screw>() : nullptr;
    if (!screw) continue;
    // One still on its way is lifted when it lands (see Flight): lifting it in the air
    // would leave it hanging there, its slot freed and its flight still running.
    if (!slot.Tile || screw->transform().parent() != &slot.Tile->transform()) continue;
    // Only a screw its box can take goes up: one that came straight back would land, be
    // lifted again, and the level would never come to rest (a star screw and a box whose
    // star slots are taken, or more screws of a colour than the box has room for).
    Tile* box = BoxOf(*screw);
    if (!box || RoomFor(*box, *screw) <= 0) continue;
    screw->PlayScrew();
    slot.TileToPlace = nullptr;
  }
}

void ScrewManager::LevelComplete() {
  if (CompletePanel) CompletePanel->SetActive(true);
  onLevelComplete.Invoke();
}

void ScrewManager::SpendBooster(Booster booster) {
  if (TORNEL_WIRED(wallet, "ScrewManager", "wallet")) wallet->Spend(CurrencyOf(booster), 1);
}
