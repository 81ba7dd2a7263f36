#pragma once
// One coloured screw on the board stack; through its hinge it pins one board. A touch that
// passes the gates (the touch hits the screw itself, no board drawn at or above its head
// covers it) lifts it: it plays "Up" and the animator state "Screw", whose end event
// "Move" hands it to the board manager and releases the board. A touch on a screw that
// cannot be taken yet (covered, iced, locked) shakes its head with the knock "Tap".
//
// Scene structure it relies on: the root, on the physics layer "Screw", carries this
// component (added first, so its set-up runs before the physics components go live), a
// Rigidbody2D, a CircleCollider2D, a HingeJoint2D whose connected body is the pinned board
// and an Animator with the states "Screw" (ends with the event "Move") and "UnScrew".
// Child 0 is the head sprite, whose sorting order is the screw's drawing order.
//
// The component's enabled flag means "still on the board": routing turns it off.

#include <string_view>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/ScrewColor.h"

class Bomb;
class MarkInView;
class RopePhysics;
class ScrewManager;
struct ObstacleTemplates;

class Screw : public engine::Component, public engine::PointerDownHandler, public engine::AnimationEventReceiver {
 public:
  static constexpr float kScale = 0.15f;  // of the screw's root: its parts are authored larger
  ScrewColor screwColor = ScrewColor::Yellow;
  bool IsStar = false;                       // fits only slots tagged "Star"
  // The board manager of its level: it hands itself over when it creates the level. Through
  // it the screw reaches the level's registry, the booster flags and the obstacle art.
  engine::Ref<::ScrewManager> ScrewManager;
  engine::Ref<engine::Rigidbody2D> JointRb;  // the pinned board
  // Obstacles: a frozen screw or a closed lock ignores touches; a bomb counts moves down.
  // Each changes on the moves made while its screw is uncovered, and undo leaves them be.
  bool Isice = false;
  int iceLayers = 0;  // the layers the ice starts with
  bool Islock = false;
  bool DefaultLock = false;  // authored: the lock's state before its first toggle; at run time: closed
  bool isBomb = false;
  int remainmove = 0;  // moves left before the bomb goes off
  // A golden key on this screw opens the golden lock on ScrewGoldenLock; taking this
  // screw flies the key over, and the lock screw stays shut until it lands.
  bool IsGoldenKey = false;
  engine::Ref<Screw> ScrewGoldenLock;
  // Set by a rope that ties this screw to another (RopePhysics); cleared when it lets go.
  bool isRopeConnected = false;
  engine::Ref<RopePhysics> ropePhysics;
  // The obstacle visuals, attached at start from the board manager's obstacle art.
  engine::Ref<engine::GameObject> freezeobj, LockObj, BombObj, GoldenKey;
  // Its colour mark, which shows through a cover while the screw is on the board.
  engine::Ref<MarkInView> mark;

  // Whether a board drawn at or above the head comes within kScrewCoverRadius of the
  // screw's centre. Reads the physics state of the last step.
  bool IsCovered() const;
  // Whether a tap on it now would take it: still on the board, uncovered, not frozen and
  // not held by a closed lock or a golden lock.
  bool CanBeTaken() const;
  // Lifts the screw: detaches it from its parent, plays "Up", a haptic tap and the
  // animator state "Screw". Also used to lift a waiting screw back into play.
  // In challenge mode: with the screwdriver armed it unscrews the screw out of play;
  // otherwise it pulls the screw out (pushing back any other pulled out), or pushes it
  // back in when it is the one pulled out.
  void PlayScrew();
  // A tap that cannot take the screw (covered, iced, locked): the head shakes with a knock.
  void Refuse();
  // Lifts this screw as the partner of a touched rope screw: its open lock, key and bomb
  // come off as they would under a touch of its own.
  void OnropescrewClicked();
  // The screw at the other end of this screw's rope while the rope holds, else null.
  Screw* RopePartner() const;
  // End of the lift: routes the screw and releases the board. Called by the "Screw"
  // state's end event, whatever the enabled flag.
  void Move();
  // Per-move obstacle hooks of the registry's passes; each leaves a covered screw alone.
  // One ice layer breaks; the lock toggles; the bomb counts down and loses the level at 0
  // (ScrewManager::ShowLoss).
  void IceLevel();
  void LockLevel();
  void BombLevel();
  // Puts a golden padlock over the screw; touches are ignored until it is unlocked.
  void LockTheScrew();
  // Flies a key from `keyPosition` to this screw and unlocks it when the key lands.
  void CheckUnlockKey(const glm::vec3& keyPosition);
  void UnlockTheScrew();
  bool IsGoldenLocked() const { return isGoldenLocked; }

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnAnimationEvent(std::string_view name) override;

 protected:
  void Awake() override;
  void Start() override;
  // On and off the board: the mark looks again.
  void OnEnable() override { RefreshMark(); }
  void OnDisable() override { RefreshMark(); }

 private:
  void RefreshMark();
  int HeadOrder() const;
  // Builds `visual` on the screw, at its position, as its child.
  engine::GameObject* Attach(const engine::Template& visual);
  void AttachObstacles(int headOrder);

  void AttachBomb(const ObstacleTemplates& art, int headOrder);
  const ObstacleTemplates* Art() const;
  // What comes off a screw as it is taken: an open lock, its golden key (which flies to
  // its lock), its bomb (defused).
  void TakeOffObstacles();
  // PlayScrew in challenge mode.
  void PullOrPush();
  // Breaks the glass board this screw pinned once no other screw pins it.
  void BreakLooseGlass();

  engine::Ref<Bomb> countText;  // the bomb's counter
  engine::Ref<engine::GameObject> GoldenLock;
  bool isGoldenLocked = false;
};
