#pragma once
// The board manager of the gameplay scene: the level's boxes in serving order, the row of
// waiting slots, and where a lifted screw goes. It flies routed screws to their slots,
// closes a full box with its lid, sends it away, brings in the next one, pulls matching
// screws back out of the waiting row, and decides the level: won when the last box is
// full, lost when a screw takes the last open waiting slot.
//
// One instance per gameplay scene. Its fields are filled by the scene builder before the
// first frame, which also hands it the booster controller's flags and obstacle art and
// wires its signals; the set-up in Start creates the level and the first two boxes and
// hands every screw, board and the level's registry what they need
// (ScrewManagerSetup.cpp, with the hammer strike).
//
// It announces, and never reaches up: a box closed, the level lost or won, undo possible
// or not, a booster pressed, out of uses or (un)usable, the booster counts changed.
//
// Boxes are wired (slot k to anchor k, the lid) when they are created, so a screw routed
// to a box that is still sliding in flies to its anchor and follows it.

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "puzzle/BoosterFlags.h"
#include "puzzle/ObstacleTemplates.h"
#include "puzzle/ScrewColor.h"
#include "puzzle/Shape.h"
#include "puzzle/Slot.h"
#include "state/Booster.h"
#include "state/SingletonComponent.h"
#include "state/Wallet.h"

class Level_Controller;
namespace engine {
class PhysicsWorld;
}
class Screw;

// Where a screw is: still on its board, lifted (its lift animation plays), flying to a
// slot, resting in a box or in the waiting row.
enum class ScrewWhere { Board, Lifted, Flying, Box, Waiting };

class ScrewManager : public SingletonComponent<ScrewManager> {
 public:
  // One box definition. Its slots get their anchors when the box is wired.
  struct Tile {
    std::string Name;
    ScrewColor screwColor = ScrewColor::Yellow;
    // Builds the box: child 0 holds one anchor per slot in slot order (tagged "Star" for a
    // star slot), child 2 is the lid (inactive until the box closes).
    engine::Template Template;
    std::vector<Slot> Tiles;  // its length is the box capacity
    engine::Ref<engine::GameObject> Cap;
  };

  // One level: its boards and screws, and its boxes.
  struct LevelInfo {
    engine::Template level;  // empty for a level that could not be loaded
    std::vector<Tile> tiles;
  };

  // --- scene data ---
  std::vector<LevelInfo> Level;
  // The waiting row in priority order; a slot is open while its anchor is active.
  std::vector<Slot> ExtraSlots;
  engine::Ref<engine::GameObject> PickUpSlotPoint;  // where the current box stands
  engine::Ref<engine::GameObject> DoneArea;         // where full boxes go
  engine::Ref<engine::GameObject> WaitingArea;      // where the next box waits
  engine::Ref<engine::GameObject> Genrate_area;     // where new boxes appear
  engine::Ref<engine::GameObject> DoubleBox1;       // the two boxes of double-box mode
  engine::Ref<engine::GameObject> DoubleBox2;
  engine::Ref<engine::GameObject> CompletePanel;    // shown on a win
  engine::Ref<engine::GameObject> LevelHolder;      // parent of the level instance
  engine::Template BreakGlass;                      // the hammer's crack
  // Overlays the level set-up turns on: the obstacle tutorials, the challenge levels' card
  // (on the first challenge level played) and the hard-level banner.
  engine::Ref<engine::GameObject> RopeTutorial, GlassTutorial, LockTutorial, BombTutorial, GolednTutorial;
  engine::Ref<engine::GameObject> ChallengeTutorial;
  engine::Ref<engine::GameObject> hardlevelscreen;
  // Challenge mode: screws are pulled out and moved between holes instead of routed into
  // boxes, and the level is won once every board has fallen out of play.
  bool ischellengemode = false;
  int LevelNUM = -1;       // 0 or more forces that level; negative plays the stored one
  float moveSpeed = 2.0f;  // flight progress per second: a flight lasts 1 / moveSpeed s
  static constexpr glm::vec3 kDefaultShadowOffset = Shape::kDefaultShadowOffset;
  glm::vec3 shadowOffset = kDefaultShadowOffset;  // board shadows fall down and to the right, world units

  // --- handed in by the scene builder ---
  engine::Ref<BoosterFlags> boosterFlags;              // the booster controller's flags
  engine::Ref<const ObstacleTemplates> obstacleArt;    // what screws attach for their obstacles
  engine::Template puff;  // where a hole booster's slot lands or a golden lock opens; may be empty
  engine::Ref<Wallet> wallet;  // the boosters used are spent from it

  // --- what the board announces (wired by the scene builder) ---
  engine::Signal<ScrewColor, engine::Transform&> onBoxClosed;  // the box's colour and object
  engine::Signal<> onLevelLost;
  engine::Signal<> onLevelComplete;
  engine::Signal<bool> onUndoAvailable;       // whether there is a move to undo
  engine::Signal<> onBoostersChanged;         // a stored booster count changed
  engine::Signal<Booster> onBoosterPressed;   // a booster's action began: a tutorial showing ends
  engine::Signal<Booster> onBoosterEmpty;     // pressed with no use left: offer more
  engine::Signal<Booster, bool> onBoosterUsable;  // its button can be used, or not
  // The armed hammer struck a board (true), or found no hammer left (false).
  engine::Signal<bool> onHammerStrike;
  engine::Signal<> onScrewDriverUsed;  // the screwdriver took a screw out of play
  // A tap took the named screw off the board (its rope partner follows unannounced): the
  // taps as the solver's rules count them.
  engine::Signal<std::string> onScrewTaken;

  // --- run-time state ---
  int CurrentLevel = 0;  // the index into Level of the level being played
  // Challenge mode: the one screw pulled out, waiting for a free hole (Hole), or none.
  engine::Ref<Screw> presentOutScrew;
  int CurrentTileIndex = 0;
  engine::Ref<engine::GameObject> PickSlot;      // the current box instance
  engine::Ref<engine::GameObject> WaitingSlots;  // the next box instance
  engine::Ref<engine::GameObject> levelInstance;  // the created level
  int levelScrew = 0;  // screws sorted into closed boxes this level
  // The second box of double-box mode (the box after the current one); null outside it.
  Tile* SecondBoxTile = nullptr;
  bool dualBoxMode() const { return DualBoxMode; }

  // Routes a lifted screw into the current box, else the waiting row, and starts its
  // flight. Called by the screw when its lift animation ends.
  void OnScrewClick(Screw& screw);
  // Starts the flight of `ObjectToMove` from `startPosition` to the anchor `endPosition`.
  // The flight runs on this manager; it ends quietly when either object dies.
  void MoveObject(glm::vec2 startPosition, engine::GameObject& endPosition, engine::GameObject& ObjectToMove,
                  bool MatchAllFull);
  // Moves the waiting box up to the current place and creates the one after it.
  void NextBox();
  // The box booster: the next box moves up beside the current one and both take screws.
  // Nothing is spent when no box follows or a box is closing.
  void AddSecondBox();
  // The hole booster: the first closed waiting slot opens, flying in from `currentpos`
  // (the booster's button); the button goes off once the row is all open.
  void AddHole(engine::Transform& currentpos);
  // Lifts the waiting screws that the current box (and the second one) can take back into play.
  void CheckExtraSlot();
  // The box a screw of its colour is routed to: the current box, else the second box; null
  // when neither is of its colour.
  Tile* BoxOf(const Screw& screw);
  // The free slots of `box` that fit `screw`, less those the screws still lifting will take.
  int RoomFor(Tile& box, const Screw& screw);
  // Undo takes `screw` back: its flight stops and every slot reserved for it is freed.
  void Recall(engine::GameObject& screw);
  // Shows the completion screen, which pays the win out, and announces the win.
  void LevelComplete();
  // The level is lost: announced, and "Lose" plays. A full waiting row and a bomb at 0 both end here.
  void ShowLoss();
  // One use of `booster` taken from the wallet.
  void SpendBooster(Booster booster);

  // The slot of the waiting row or of one of the level's boxes reserved for `screw`, or null.
  const Slot* SlotOf(const engine::GameObject& screw) const;
  // Where `screw` is, judged from the slots of `board` (may be null): a screw reserved in a
  // slot flies until it is parented to that slot's anchor; one in no slot is on its board
  // while attached and enabled.
  static ScrewWhere WhereIs(const ScrewManager* board, const Screw& screw);
  // The level's registry, once the level is created.
  Level_Controller* level() const { return level_.get(); }
  // Whether every slot of `box` is reserved (its last screw may still be flying).
  static bool IsFull(const Tile& box);
  // Whether the serving box (both boxes in double-box mode) is full and about to close.
  bool ReadyToClose();
  // Nothing moves that a player waits for: no screw lifting or flying, no undo easing, no
  // box closing, changing or about to close, and the boxes at their places; a level that is
  // won (`levelOver` also when it is lost) or has no boxes is at rest once no screw flies.
  bool AtRest(bool levelOver);

  // Sets the target frame rate from the device's processors, texture size and memory.
  void SetQualityBasedOnDevice();
  // The board drawn on top at the world point `at`, or null when no board is there.
  static engine::GameObject* TopBoardAt(const engine::PhysicsWorld& world, glm::vec2 at);
  // Destroys every child of LevelHolder.
  void ClearLevelHolder();

  // Whether level `index` (from 0) is loaded in this scene or ships as a file (`shippedLevels`).
  bool HasLevel(int index) const {
    if (index >= 0 && index < static_cast<int>(Level.size()) && Level[index].level) return true;
    return std::binary_search(shippedLevels.begin(), shippedLevels.end(), index);
  }
  // The numbers of the level files beside the played one, ascending; set by the scene
  // builder, which reads only the played level.
  std::vector<int> shippedLevels;
  // The current box, or null once the level's boxes are used up (or none is loaded).
  Tile* CurrentBox();
  // Whether a flight, a box closing or a box change is under way.
  bool busy() const;
  // Whether every board of the level has fallen out of play.
  bool AllBoardsDown() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Flight(glm::vec2 start, engine::Ref<engine::GameObject> anchor,
                         engine::Ref<engine::GameObject> screw, bool MatchAllFull);
  engine::Routine CloseBox();
  engine::Routine ClosePair();
  engine::Routine ShowHardLevelScreen();
  void HammerStrike();
  static glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& point);
  std::vector<Tile>* Boxes();
  Tile* BoxAt(int index);
  void SendTo(Screw& screw, Slot& slot);
  // Invariants of a box about to close: each slot holds its screw, of the box's colour.
  static void CheckClosingBox(const Tile& box);
  // Creates box `index` at `at` and wires its slots and lid.
  engine::GameObject& CreateBox(int index, const glm::vec3& at);
  void BringNextBoxIn();
  // Hands the created level's screws, boards and registry what they need.
  void HandOutToLevel();

  struct Flying {
    engine::Ref<engine::GameObject> screw;
    engine::RoutineHandle routine;
  };
  std::vector<Flying> flights_;
  engine::Ref<Level_Controller> level_;
  bool DualBoxMode = false;
  bool closing_ = false;
  bool challengeWon_ = false;  // a full box (or pair) is closing; its routine owns the next steps
};
