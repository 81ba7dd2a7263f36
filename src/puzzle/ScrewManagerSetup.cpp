// The board manager's level set-up, the device's frame-rate tier and the hammer strike.

#include <spdlog/spdlog.h>

#include <functional>
#include <limits>

#include "online/HostedServices.h"
#include "platform/Device.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"
#include "puzzle/Feedback.h"
#include "puzzle/Hole.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"

#include <limits>
#include "puzzle/Shape.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"
#include "state/Wallet.h"

namespace {

// Sets the board up for one level and then watches it each frame. Start picks the level index,
// turns on the matching overlays, creates the level under LevelHolder and passes this manager to
// its parts. Outside challenge mode it then creates the first two boxes. Update polls for a press
// with the armed hammer and, in challenge mode, for the moment when no board is left. Both depend
// on level_ or the scene state that Start leaves behind.
constexpr float kBoardBreakSeconds = 0.5f;
constexpr float kFirstWaitingSlideSeconds = 0.5f;
constexpr double kHardLevelBannerSeconds = 2.0;

}  // namespace

void ScrewManager::SetQualityBasedOnDevice() { engine::ApplyDeviceFrameRate(); }

void ScrewManager::ClearLevelHolder() {
  if (!LevelHolder) return;
  // Counts down so that the indices still to visit stay valid even if a child leaves the list
  // while it is being destroyed.
  for (int i = LevelHolder->transform().childCount() - 1; i >= 0; --i)
    engine::Destroy(&LevelHolder->transform().GetChild(i)->gameObject());
}

void ScrewManager::Start() {
  SetQualityBasedOnDevice();
  const int stored = GeneralDataManager::LevelNo();
  CurrentLevel = LevelNUM >= 0 ? LevelNUM : stored;
  const std::pair<int, engine::Ref<engine::GameObject>*> tutorials[] = {
      {25, &RopeTutorial}, {40, &GlassTutorial}, {54, &LockTutorial}, {70, &BombTutorial}, {100, &GolednTutorial}};
  // Matches one exact index, counted from 0: 25 shows the rope overlay on the 26th level only.
  for (const auto& [level, overlay] : tutorials)
    if (CurrentLevel == level && *overlay) (*overlay)->SetActive(true);
  const IntKey seen = StoreKeys::ChallengeIntro;
  if (ischellengemode && ChallengeTutorial && Manager::PrefManager::GetInt(seen.name, seen.missing) != 1)
    ChallengeTutorial->SetActive(true);

  std::vector<Tile>* boxes = Boxes();
  // The null test must come first, since Level is indexed right after it. Returning here leaves
  // level_ unset, so AllBoardsDown keeps answering false and no challenge win follows.
  if (!boxes || !Level[CurrentLevel].level || boxes->empty()) {
    spdlog::warn("ScrewManager::Start: level {} is not loaded; check its file under assets/levels", CurrentLevel);
    return;
  }
  // Must precede the creation below: the new level becomes a child of LevelHolder and would be
  // destroyed along with the old one.
  ClearLevelHolder();
  levelInstance = &engine::Instantiate(Level[CurrentLevel].level, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                       LevelHolder ? &LevelHolder->transform() : nullptr);
  HandOutToLevel();
  CurrentTileIndex = 0;
  // Challenge mode sorts nothing into boxes: the boards are to be brought down.
  if (!ischellengemode) {
    PickSlot = &CreateBox(0, PositionOf(PickUpSlotPoint));
    // A level with a single box has no box 1, and WaitingSlots then stays unset.
    if (BoxAt(1)) {
      WaitingSlots = &CreateBox(1, PositionOf(Genrate_area));
      engine::Engine::Current().tweens().Move(WaitingSlots->transform(), PositionOf(WaitingArea),
                                              kFirstWaitingSlideSeconds);
    }
    CheckExtraSlot();
  }
  if (level() && level()->ishardlevel) StartRoutine(ShowHardLevelScreen());
  HostedServices::StartLevel(CurrentLevel);
}

// Before the level's own Start hooks run: they start later in this frame's pass.
void ScrewManager::HandOutToLevel() {
  level_ = levelInstance->GetComponent<Level_Controller>();
  if (level_) level_->board = this;
  // A lambda cannot call itself by name, so a std::function holds it for the recursion, which
  // visits the root and then every descendant.
  const std::function<void(engine::Transform&)> handOut = [&](engine::Transform& t) {
    if (auto* screw = t.gameObject().GetComponent<Screw>()) screw->ScrewManager = this;
    if (auto* hole = t.gameObject().GetComponent<Hole>()) hole->board = this;
    if (auto* shape = t.gameObject().GetComponent<Shape>()) shape->shadowOffset = shadowOffset;
    for (int i = 0; i < t.childCount(); ++i) handOut(*t.GetChild(i));
  };
  handOut(levelInstance->transform());
}

engine::Routine ScrewManager::ShowHardLevelScreen() {
  if (hardlevelscreen) hardlevelscreen->SetActive(true);
  PlayPuzzleSound("HardLevel");
  co_await engine::Wait(kHardLevelBannerSeconds);
  if (hardlevelscreen) hardlevelscreen->SetActive(false);
}

void ScrewManager::Update() {
  engine::Input* input = engine::Input::Find();
  if (boosterFlags && boosterFlags->IsHammerSeleted && input && input->pointerDown() && !input->IsPointerOverUI())
    HammerStrike();
  if (ischellengemode && !challengeWon_ && AllBoardsDown()) {
    // Set before the call because the boards stay down: without it, each later frame would
    // complete the level again.
    challengeWon_ = true;
    LevelComplete();
  }
}

bool ScrewManager::AllBoardsDown() const {
  const Level_Controller* registry = level_.get();
  // With no boards registered the loop below would find nothing standing and report a win, so an
  // empty list answers false.
  if (!registry || registry->Object.empty()) return false;
  for (const auto& board : registry->Object)
    if (board && board->activeInHierarchy()) return false;
  return true;
}

// The board drawn on top at `at`, or null: the hammer breaks the board the player sees
// there, whichever collider the physics world lists first.
engine::GameObject* ScrewManager::TopBoardAt(const engine::PhysicsWorld& world, glm::vec2 at) {
  engine::GameObject* top = nullptr;
  int topOrder = 0;
  for (engine::Collider2D* collider : world.OverlapPointAll(at)) {
    engine::GameObject& object = collider->gameObject();
    if (!Level_Controller::IsBoardLayer(object.layer)) continue;
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    // A board without a sprite ranks lowest but is still found when it is alone. On equal orders
    // the first listed stays: of 3, 7, 7 the first 7 wins.
    const int order = sprite ? sprite->sortingOrder : std::numeric_limits<int>::min();
    if (!top || order > topOrder) top = &object, topOrder = order;
  }
  return top;
}

// The armed hammer shatters the board under the press; it is disarmed at once, so a
// second tap before the board goes costs nothing.
void ScrewManager::HammerStrike() {
  if (GeneralDataManager::Hammers() <= 0) {
    onBoosterEmpty.Invoke(Booster::Hammer);
    onHammerStrike.Invoke(false);
    return;
  }
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!world) return;
  const glm::vec3 at = engine::Input::Find()->pointerWorldPosition();
  engine::GameObject* top = TopBoardAt(*world, {at.x, at.y});
  // A press that hits no board ends here, before a hammer is spent or a strike announced.
  if (!top) return;
  engine::GameObject& board = *top;
  if (BreakGlass) {
    // As a child of the board, the crack moves with it and is destroyed with it.
    engine::GameObject& crack =
        engine::Instantiate(BreakGlass, {at.x, at.y, 0.0f}, glm::quat(1, 0, 0, 0), &board.transform());
    auto* crackSprite = crack.GetComponent<engine::SpriteRenderer>();
    auto* boardSprite = board.GetComponent<engine::SpriteRenderer>();
    if (crackSprite && boardSprite) crackSprite->sortingOrder = boardSprite->sortingOrder + 1;
  }
  // The shadow is a root object, so destroying the board would leave it behind.
  if (Shape* shape = board.GetComponent<Shape>(); shape && shape->shadowObject)
    engine::Destroy(shape->shadowObject.get());
  // The board stays for half a second with its crack showing, and AllBoardsDown still counts it as
  // standing until then.
  engine::Destroy(&board, kBoardBreakSeconds);
  // Spent before the signals below, so their listeners read the reduced count.
  SpendBooster(Booster::Hammer);
  PlayPuzzleSound("Glass");
  onHammerStrike.Invoke(true);
  onBoostersChanged.Invoke();
}
