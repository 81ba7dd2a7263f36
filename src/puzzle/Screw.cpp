/*
 * Carries a screw from touch to release. OnPointerDown checks the gates, strips the obstacles that
 * leave with the screw, runs the level's per-move passes, takes the undo snapshot and starts the
 * lift. The lift ends in the animation event "Move", and only then does Move route the screw,
 * switch its hinge off and break glass that nothing pins any more. Isice, DefaultLock and
 * isGoldenLocked are the state behind refusals: Start sets up their visuals, the passes or a
 * landing key change them, and CanBeTaken and OnPointerDown read them.
 */
#include "puzzle/Screw.h"

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"
#include "puzzle/Bomb.h"
#include "puzzle/BrokenGlassEffect.h"
#include "puzzle/Feedback.h"
#include "puzzle/Freeze.h"
#include "puzzle/LevelData.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/LockScrew.h"
#include "puzzle/MarkInView.h"
#include "puzzle/RopePhysics.h"
#include "puzzle/ScrewManager.h"

namespace {
constexpr float kScrewMass = 1000.0f;
// Heads drawn at order 4 or below all stand at this depth.
constexpr int kLowestHeadDepthOrder = 4;
constexpr float kLowHeadDepth = -6.0f;
// Deep behind the head: at the head's sorting order the resting key draws under it, so only
// its bow shows past the rim.
constexpr float kGoldenKeyDepth = 100.0f;
constexpr float kKeyFlightSeconds = 1.0f;
// The flight dips below the straight line between the two screws.
constexpr float kKeyFlightDip = 2.0f;
constexpr int kKeyFlightResolution = 10;
constexpr float kUnlockPuffScale = 0.5f;
// World units from the head's centre (its radius is 0.3) to the padlock and the bomb's count.
constexpr glm::vec3 kPadlockOffset{0.32f, -0.3f, 0.0f};
// Both points lie past the rim: the padlock about 0.44 from the centre, the count about 0.35.
constexpr glm::vec3 kBombCountOffset{0.25f, 0.25f, 0.0f};
// The refused tap's shake, in the screw's own units (a head is 4 across).
constexpr float kRefuseShake = 0.6f;
constexpr float kRefuseSeconds = 0.3f;
constexpr int kRefuseVibrato = 8;
}  // namespace

void Screw::RefreshMark() {
  if (mark && !destroyPending()) mark->Refresh();
}

// A static body is not moved by gravity or by the board hanging from it, so the screw stays put as
// the pin.
void Screw::Awake() {
  if (auto* hinge = GetComponent<engine::HingeJoint2D>()) hinge->SetUseMotor(false);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Static);
  transform().SetLocalScale(glm::vec3(kScale));
}

void Screw::Start() {
  if (auto* hinge = GetComponent<engine::HingeJoint2D>()) JointRb = hinge->connectedBody();
  const int h = HeadOrder();
  glm::vec3 p = transform().position();
  // Order 7 gives z = -7 and order 3 gives -6. A screw without a head sprite counts as order 0, so
  // it gets -6 too.
  p.z = h > kLowestHeadDepthOrder ? -static_cast<float>(h) : kLowHeadDepth;
  transform().SetPosition(p);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetMass(kScrewMass);
  // Comes after the move in depth, because each obstacle is placed from the screw's current
  // position.
  AttachObstacles(h);
}

engine::GameObject* Screw::Attach(const engine::Template& visual) {
  if (!visual) {
    spdlog::warn("Screw '{}': the obstacle art has no template for one of its obstacles", gameObject().name);
    return nullptr;
  }
  // The instance starts upright at the screw's world position and follows the screw from then on
  // as its child.
  return &engine::Instantiate(visual, transform().position(), glm::quat(1, 0, 0, 0), &transform());
}

const ObstacleTemplates* Screw::Art() const { return ScrewManager ? ScrewManager->obstacleArt.get() : nullptr; }

void Screw::AttachObstacles(int headOrder) {
  const ObstacleTemplates* game = Art();
  // Without art only the visuals are skipped: the obstacle flags keep their authored values. A
  // golden key here then locks no other screw either, as that call is further down.
  if (!game) return;
  if (Isice) {
    freezeobj = Attach(game->FreezeObj);
    if (Freeze* ice = freezeobj ? freezeobj->GetComponent<Freeze>() : nullptr) {
      ice->KeepLayers(iceLayers);
      ice->SortFreeze(headOrder);
    }
  }
  if (Islock) {
    LockObj = Attach(game->LockObj);
    // Hung on the head's lower right, so the mark stays in view.
    if (LockObj) LockObj->transform().SetPosition(transform().position() + kPadlockOffset);
    if (LockScrew* lock = LockObj ? LockObj->GetComponent<LockScrew>() : nullptr) {
      lock->SortLock(headOrder);
      // The authored state has to go in before AnimateLock, which toggles from it. The result
      // replaces DefaultLock, which the touch gates read as "closed" from here on.
      lock->defultLock = DefaultLock;
      DefaultLock = lock->AnimateLock();
    }
  }
  if (isBomb) AttachBomb(*game, headOrder);
  // The key keeps the screw's x and y but gets its own depth, so it is built here and not through
  // Attach.
  if (IsGoldenKey) {
    const glm::vec3 p = transform().position();
    if (game->GoldenKey)
      GoldenKey = &engine::Instantiate(game->GoldenKey, {p.x, p.y, kGoldenKeyDepth}, glm::quat(1, 0, 0, 0),
                                       &transform());
    else
      spdlog::warn("Screw '{}': the obstacle art has no golden key template", gameObject().name);
    if (auto* sprite = GoldenKey ? GoldenKey->GetComponent<engine::SpriteRenderer>() : nullptr)
      sprite->sortingOrder = headOrder;
    if (ScrewGoldenLock) ScrewGoldenLock->LockTheScrew();
  }
}

void Screw::AttachBomb(const ObstacleTemplates& art, int headOrder) {
  BombObj = Attach(art.Bombobj);
  if (!BombObj) return;
  // The bomb draws just under the head and its count just over it: with the head at 5, the bomb is
  // at 4 and the labels are at 6.
  if (auto* sprite = BombObj->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = headOrder - 1;
  countText = BombObj->GetComponent<Bomb>();
  // The count rides on the head's upper right, so the mark stays in view.
  if (countText && countText->badge)
    countText->badge->transform().SetPosition(transform().position() + kBombCountOffset);
  if (countText) {
    for (const auto& label : {countText->badge, countText->tens, countText->ones})
      if (label) label->sortingOrder = headOrder + 1;
    countText->Show(remainmove);
  }
}

// Read from the sprite on each call, so it also works for a screw whose own Start has not run yet,
// as when a key screw locks it. No child or no sprite gives 0.
int Screw::HeadOrder() const {
  engine::Transform* head = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  auto* sprite = head ? head->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite ? sprite->sortingOrder : 0;
}

bool Screw::CanBeTaken() const {
  // DefaultLock is tested, not Islock: an open padlock still hangs on the screw but does not hold
  // it.
  return enabled() && !Isice && !DefaultLock && !isGoldenLocked && !IsCovered();
}

bool Screw::IsCovered() const {
  auto* collider = GetComponent<engine::CircleCollider2D>();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!collider || !world) return false;
  const int head = HeadOrder();
  // Leaving out the screw's own layer keeps neighbouring screws from counting as covers.
  const engine::LayerBits others = ~engine::LayerBit(gameObject().layer);
  for (engine::Collider2D* hit : world->OverlapCircleAll(collider->bounds().center(), kScrewCoverRadius, others)) {
    if (&hit->gameObject() == &gameObject()) continue;
    auto* sprite = hit->gameObject().GetComponent<engine::SpriteRenderer>();
    // Equal order counts as covering: for a head at 5, a board at 5 or 6 blocks it and one at 4
    // does not. Colliders without a sprite on the same object are passed over.
    if (sprite && sprite->sortingOrder >= head) return true;
  }
  return false;
}

void Screw::OnPointerDown(const engine::PointerEvent& event) {
  const BoosterFlags* flags = ScrewManager ? ScrewManager->boosterFlags.get() : nullptr;
  if (flags && flags->istutorial) return;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!world) return;
  const bool skipHitTest = (ScrewManager && ScrewManager->ischellengemode) || (flags && flags->isUndo);
  // A ray of zero length works as a point test at the touch position.
  const engine::RaycastHit2D hit = world->Raycast({event.worldPosition.x, event.worldPosition.y}, {0.0f, 0.0f}, 0.0f);
  if (!skipHitTest && (!hit || &hit.collider->gameObject() != &gameObject())) return;
  if (IsCovered() || Isice || DefaultLock || isGoldenLocked) {
    Refuse();
    return;
  }
  // A rope lifts both of its screws or neither: a partner that cannot go keeps this one
  // where it is too, and the touch is no move.
  Screw* partner = enabled() && !(ScrewManager && ScrewManager->ischellengemode) ? RopePartner() : nullptr;
  if (partner && !partner->CanBeTaken()) {
    VibrateMedium();
    return;
  }
  // Has to run before the passes below. With Islock still set, the lock pass could toggle this
  // screw's open lock shut just as it leaves.
  TakeOffObstacles();
  if (partner) partner->TakeOffObstacles();
  Level_Controller* level = ScrewManager ? ScrewManager->level() : nullptr;
  if (level) {
    if (level->isicelevel) level->CheckIce();
    if (level->isLocklevel) level->CheckLock();
    if (level->IsbombLevel) level->CheckBomb();  // a bomb taken in time (above) does not count this move
  }
  if (enabled()) {
    // One snapshot for both ends of a rope, so undo puts both back.
    if (level) level->addUndoData();
    // The snapshot above comes first because PlayScrew detaches the screw from its parent at once.
    PlayScrew();
    if (ScrewManager && !ScrewManager->ischellengemode) ScrewManager->onScrewTaken.Invoke(gameObject().name);
    if (partner) {
      partner->OnropescrewClicked();
      // RopePartner returns a partner only when ropePhysics is set, so it needs no check here.
      ropePhysics->Offhingjoint();
      PlayPuzzleSound("Rope");
    }
  }
  if (level) level->RefreshUndoButtons();
}

// Each flag is cleared before its visual is destroyed, so a second call finds nothing left to take
// off.
void Screw::TakeOffObstacles() {
  if (Islock) {  // the open lock comes off with its screw
    Islock = false;
    engine::Destroy(LockObj.get());
  }
  if (IsGoldenKey) {  // the key leaves for its lock as this screw is taken
    IsGoldenKey = false;
    // The resting key's position is read while the key still exists. The flight uses a separate
    // key object, so this one can be destroyed right after.
    if (ScrewGoldenLock && GoldenKey) ScrewGoldenLock->CheckUnlockKey(GoldenKey->transform().position());
    engine::Destroy(GoldenKey.get());
  }
  if (isBomb) {
    isBomb = false;
    engine::Destroy(BombObj.get());
  }
}

// The passes and the undo snapshot are left to the touched screw, so a rope pair counts as one
// move.
void Screw::OnropescrewClicked() {
  if (enabled()) PlayScrew();
  if (Level_Controller* level = ScrewManager ? ScrewManager->level() : nullptr) level->RefreshUndoButtons();
}

Screw* Screw::RopePartner() const {
  if (!isRopeConnected || !ropePhysics || ropePhysics->released()) return nullptr;
  engine::GameObject* other = ropePhysics->Partner(gameObject());
  return other ? other->GetComponent<Screw>() : nullptr;
}

// Not yet: the head shakes with a dull knock, so the tap is seen to have landed.
void Screw::Refuse() {
  PlayPuzzleSound("Tap");
  VibrateMedium();
  engine::Transform* head = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  if (!head) return;
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  tweens.Kill(*head, true);  // a shake under way ends where it began
  // At the root's scale of 0.15, a shake of 0.6 comes to 0.09 world units.
  tweens.PunchPosition(*head, {kRefuseShake, 0.0f, 0.0f}, kRefuseSeconds, kRefuseVibrato);
}

void Screw::PlayScrew() {
  if (ScrewManager && ScrewManager->ischellengemode) {
    PullOrPush();
    return;
  }
  // The world position is kept. With no parent and no slot held, ScrewManager::WhereIs reports the
  // screw as Lifted, and RoomFor then counts the place it will take.
  transform().SetParent(nullptr, true);
  PlayPuzzleSound("Up");
  VibrateMedium();
  // Nothing is routed here: the state's end event calls Move, which does that.
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("Screw");
}

// Called only from PlayScrew once it has found a ScrewManager, which is why presentOutScrew is
// reached below without a check.
void Screw::PullOrPush() {
  auto* animator = GetComponent<engine::Animator>();
  const BoosterFlags* flags = ScrewManager ? ScrewManager->boosterFlags.get() : nullptr;
  PlayPuzzleSound("Up");
  VibrateMedium();
  if (flags && flags->isscrewdriver) {  // taken out of play when the turn ends (Move)
    if (animator) animator->Play("Screw");
    // Off the registry at once, so passes over level->Screw no longer meet it while the animation
    // still plays. The screwdriver flag stays set because Move needs it to tell this turn from a
    // plain pull.
    if (Level_Controller* level = ScrewManager ? ScrewManager->level() : nullptr) std::erase(level->Screw, engine::Ref<engine::GameObject>(&gameObject()));
    return;
  }
  engine::Ref<Screw>& out = ScrewManager->presentOutScrew;
  // With A out, a tap on B sends A back and makes B the one out; a second tap on B pushes it in
  // and leaves none out.
  if (out.get() == this) {
    if (animator) animator->Play("UnScrew");
    out = nullptr;
    return;
  }
  if (Screw* other = out.get())
    if (auto* back = other->GetComponent<engine::Animator>()) back->Play("UnScrew");
  out = this;
  transform().SetParent(nullptr, true);
  if (animator) animator->Play("Screw");
}

void Screw::Move() {
  if (ScrewManager && ScrewManager->ischellengemode) {
    BoosterFlags* flags = ScrewManager->boosterFlags.get();
    if (!flags || !flags->isscrewdriver) return;  // pulled out: it waits for a hole
    gameObject().SetActive(false);
    flags->isscrewdriver = false;
    ScrewManager->onScrewDriverUsed.Invoke();
    return;
  }
  if (ScrewManager)
    ScrewManager->OnScrewClick(*this);
  else
    spdlog::warn("Screw::Move: screw '{}' found no ScrewManager; the scene needs one", gameObject().name);
  // Switched off whatever the routing found, so the board is released even when no slot was open
  // and the screw stays up. It has to precede the glass check of any other screw on the same
  // board.
  if (auto* hinge = GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
  BreakLooseGlass();
}

void Screw::BreakLooseGlass() {
  engine::Rigidbody2D* board = JointRb.get();
  auto* glass = board ? board->GetComponent<BrokenGlassEffect>() : nullptr;
  Level_Controller* level = ScrewManager ? ScrewManager->level() : nullptr;
  if (!glass || !level) return;
  for (const auto& other : level->Screw) {
    const auto* screw = other ? other->GetComponent<::Screw>() : nullptr;
    const auto* hinge = other ? other->GetComponent<engine::HingeJoint2D>() : nullptr;
    // JointRb still names the board after a screw has left, so only an enabled hinge counts as
    // pinning. When two roped screws hold one glass board, the first to finish finds the other's
    // hinge on and stops here; the second breaks the glass.
    if (screw && screw != this && screw->JointRb.get() == board && hinge && hinge->enabled()) return;
  }
  // Glass let go does not fall: it breaks where it hangs. Undo brings it back whole.
  glass->Shatter();
  PlayPuzzleSound("Glass");
  board->gameObject().SetActive(false);
}

void Screw::IceLevel() {
  if (IsCovered() || !Isice) return;
  Freeze* ice = freezeobj ? freezeobj->GetComponent<Freeze>() : nullptr;
  // FreeZremove's result becomes the new frozen state. Without a freeze visual the ice is gone at
  // the first uncovered pass, so missing art cannot block the screw for good.
  Isice = ice && ice->FreeZremove();
}

// Islock says that a padlock hangs here, DefaultLock whether it is closed. Each uncovered pass
// flips the latter, so the screw can be taken only on some turns.
void Screw::LockLevel() {
  if (IsCovered() || !Islock) return;
  if (LockScrew* lock = LockObj ? LockObj->GetComponent<LockScrew>() : nullptr) DefaultLock = lock->AnimateLock();
}

void Screw::BombLevel() {
  if (IsCovered() || !isBomb) return;
  // Starting from 3, the count shows 2, then 1, then 0, and the third uncovered pass loses the
  // level.
  --remainmove;
  spdlog::debug("{}: bomb at {}", gameObject().name, remainmove);
  if (countText) countText->Show(remainmove);
  if (remainmove > 0) return;
  spdlog::info("gameis lose");
  PlayPuzzleSound("Bomb");
  if (ScrewManager) ScrewManager->ShowLoss();
}

void Screw::LockTheScrew() {
  if (const ObstacleTemplates* art = Art()) GoldenLock = Attach(art->GoldenLock);
  if (auto* sprite = GoldenLock ? GoldenLock->GetComponent<engine::SpriteRenderer>() : nullptr)
    sprite->sortingOrder = HeadOrder() + 1;
  // Set even when no padlock could be built, so the lock holds without its visual.
  isGoldenLocked = true;
}

void Screw::CheckUnlockKey(const glm::vec3& keyPosition) {
  if (!isGoldenLocked) {
    spdlog::info("Screw is already unlocked or no lock present.");
    return;
  }
  const ObstacleTemplates* game = Art();
  if (!game || !game->LockKey) {
    spdlog::warn("Screw '{}': the obstacle art has no flying key template", gameObject().name);
    // With no key to fly, the lock opens at once; otherwise the screw would stay shut for good.
    UnlockTheScrew();
    return;
  }
  engine::GameObject& key = engine::Instantiate(game->LockKey, keyPosition);
  const glm::vec3 lockPosition = transform().position();
  // For a key at (0, 0) and a lock at (2, 4) the midpoint is (1, 2), and the dip lowers it to (1,
  // 0). Depth is averaged as well.
  const glm::vec3 dip = (keyPosition + lockPosition) * 0.5f - glm::vec3(0.0f, kKeyFlightDip, 0.0f);
  // The path starts where the key is, so only the dip and the lock are waypoints.
  engine::Engine::Current()
      .tweens()
      .Path(key.transform(), {dip, lockPosition}, kKeyFlightSeconds, engine::PathType::CatmullRom,
            engine::PathMode::Full3D, kKeyFlightResolution)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self = engine::Ref<Screw>(this), flying = engine::Ref<engine::GameObject>(&key)] {
        // The callback runs a second later, when the screw may be gone, so it holds a Ref and
        // tests it first.
        if (!self) return;
        const engine::Template puff = self->ScrewManager ? self->ScrewManager->puff : engine::Template();
        if (puff && self->GoldenLock)
          engine::Instantiate(puff, self->GoldenLock->transform().position())
              .transform()
              .SetLocalScale(glm::vec3(kUnlockPuffScale));
        // Follows the puff, which takes its position from the GoldenLock that this call destroys.
        // Until here isGoldenLocked stays true, so taps during the flight are refused.
        self->UnlockTheScrew();
        engine::Destroy(flying.get());
        PlayPuzzleSound("Key");
      });
}

void Screw::UnlockTheScrew() {
  if (!isGoldenLocked) return;
  engine::Destroy(GoldenLock.get());
  isGoldenLocked = false;
  spdlog::info("Screw is now unlocked.");
}

void Screw::OnAnimationEvent(std::string_view name) {
  // Other event names are ignored.
  if (name == "Move") Move();
}
