#include "scenes/GameplayScene.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "audio/SoundManager.h"
#include "level/CountDownTimer.h"
#include "level/GameManager.h"
#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/assets/AssetFolders.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "puzzle/FirstMoveHand.h"
#include "puzzle/LevelArrangement.h"
#include "puzzle/LevelCamera.h"
#include "puzzle/LevelGeometry.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/ScrewManager.h"
#include "puzzle/ShatterEffect.h"
#include "puzzle/shapedestroy.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayWiring.h"
#include "scenes/EffectArt.h"
#include "scenes/LevelTemplates.h"
#include "scenes/ObstacleArt.h"
#include "scenes/MenuCamera.h"
#include "scenes/PersistentAds.h"
#include "scenes/PersistentAudio.h"
#include "scenes/PersistentServices.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SortingLayers.h"
#include "scenes/TutorialViews.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;

// The camera's first place; the level camera refits it to the window and the arrangement.
constexpr float kCameraY = 2.2f;
// A free hole's socket with a parked screw's head around its centre, world units.
constexpr float kFreeHoleReach = 0.4f;
// Boards that fall past this box around the screen are switched off.
constexpr glm::vec2 kPlayAreaSize{14.0f, 22.0f};
constexpr float kBehindBoardsZ = 10.0f;

GameObject& Point(std::string name, glm::vec2 at) {
  GameObject& g = GameObject::Create(std::move(name));
  g.transform().SetPosition({at, 0.0f});
  return g;
}

// One hole per slot under `row`, centred on it; the first `open` anchors are active (open),
// the others wait for the hole booster under a padlocked hole.
std::vector<Slot> BuildWaitingRow(const WaitingRowData& row, engine::Transform& parent) {
  std::vector<Slot> slots;
  const float first = -kWaitingHoleSpacing * static_cast<float>(row.slots - 1) * 0.5f;
  for (int k = 0; k < row.slots; ++k) {
    GameObject& hole = GameObject::Create("Hole " + std::to_string(k), &parent);
    hole.transform().SetLocalPosition({first + kWaitingHoleSpacing * k, 0.0f, 0.0f});
    const bool open = k < row.open;
    const auto holeSprite = [](GameObject& on, engine::SpritePtr art, int order) {
      auto& sprite = on.AddComponent<engine::SpriteRenderer>(std::move(art));
      sprite.sortingLayerName = std::string(sortinglayer::Background);
      sprite.sortingOrder = order;
      sprite.SetSize(glm::vec2(kWaitingHoleSize));
    };
    holeSprite(hole, open ? AssetSprite("hole") : LockedHoleSprite(), 0);
    GameObject& anchor = GameObject::Create("Anchor", &hole.transform());
    // A closed slot's anchor carries the open hole that the hole booster flies in over the padlock.
    if (!open) holeSprite(anchor, AssetSprite("hole"), 1);
    anchor.SetActive(open);
    slots.push_back({&anchor, nullptr});
  }
  return slots;
}

// The first level's hand over its first screw; above the bars, under every popup.
void BuildFirstMoveHand(engine::Canvas& canvas, const UIManager& hud, ScrewManager& board) {
  engine::Text& hand = engine::CreateText("FirstMoveHand", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {150, 150}),
                                          {.text = "☝", .size = 130, .color = palette::Navy,
                                           .style = engine::FontStyle::Bold});
  hand.raycastTarget = false;
  hand.gameObject().AddComponent<FirstMoveHand>().board = &board;
  if (hud.bottumBar) hand.transform().SetSiblingIndex(hud.bottumBar->transform().GetSiblingIndex() + 1);
}

// The input of the arrangement: the boards' start bounds and the rows' sizes.
LevelArrangementInput ArrangementOf(const LevelData& level) {
  LevelArrangementInput in;
  in.boardsMin = glm::vec2(1e9f);
  in.boardsMax = glm::vec2(-1e9f);
  for (const BoardData& board : level.boards) {
    const Bounds b = BoundsOf(WorldOutline(board));
    in.boardsMin = glm::min(in.boardsMin, b.min);
    in.boardsMax = glm::max(in.boardsMax, b.max);
  }
  // Challenge mode parks screws in free holes off the boards: they are part of the board area.
  for (const glm::vec2 hole : level.freeHoles) {
    in.boardsMin = glm::min(in.boardsMin, hole - kFreeHoleReach);
    in.boardsMax = glm::max(in.boardsMax, hole + kFreeHoleReach);
  }
  if (level.boards.empty() && level.freeHoles.empty()) in.boardsMin = in.boardsMax = glm::vec2(0.0f);
  // Challenge mode fills no boxes: it has neither row.
  if (level.ischellengemode) {
    in.widestBox = in.waitingSlots = 0;
    return in;
  }
  in.waitingSlots = level.waitingRow.slots;
  for (const BoxData& box : level.boxes) in.widestBox = std::max(in.widestBox, box.capacity);
  return in;
}

// Puts the box places and the waiting row where `a` says and gives the camera its content.
void Arrange(const LevelArrangement& a, ScrewManager& manager, GameObject& waitingRow, LevelCamera& camera) {
  const auto place = [](engine::Ref<GameObject>& point, glm::vec2 at) {
    if (point) point->transform().SetPosition({at, 0.0f});
  };
  place(manager.PickUpSlotPoint, a.pickUp);
  place(manager.WaitingArea, a.waiting);
  place(manager.Genrate_area, a.generate);
  place(manager.DoneArea, a.done);
  place(manager.DoubleBox1, a.double1);
  place(manager.DoubleBox2, a.double2);
  waitingRow.transform().SetPosition({a.waitingRow, 0.0f});
  camera.contentMin = a.min;
  camera.contentMax = a.max;
}

// The level played: `forcedLevel` when it is 0 or more, else the stored "LevelNo".
int PlayedLevel(int forcedLevel) {
  return forcedLevel >= 0 ? forcedLevel
                          : GeneralDataManager::LevelNo();
}

// Builds the scene around `file`, the played level's file as the loader read it.
// `shipped` lists the numbers of the level files beside it.
// `challengeFrom` finds the first challenge level from a number on, for the bar's labels.
// `adapt` changes the built parts before they are wired (the level of the day's).
void BuildGameplayScene(const LevelResult& file, int played, int forcedLevel, std::vector<int> shipped,
                        std::function<std::optional<int>(int)> challengeFrom = {},
                        const std::function<void(const GameplayParts&)>& adapt = {}) {
  EnsurePersistentAudio();
  // A level plays without the music.
  if (SoundManager* sound = SoundManager::Inst()) sound->Stop(SoundType::Music);
  EnsurePersistentServices();
  EnsureGameServerClients();
  EnsurePersistentAds();
  GameObject& cameraObject = Point("Main Camera", {0.0f, kCameraY});
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(kViewHalfHeight);

  engine::Canvas& canvas = engine::CreateCanvas("HUD", 10);
  GameObject& managerObject = GameObject::Create("ScrewManager");
  auto& manager = managerObject.AddComponent<ScrewManager>();
  auto& game = GameObject::Create("GameManager").AddComponent<GameManager>();
  game.challengeLevelFrom = std::move(challengeFrom);
  AssignObstacleArt(game);
  auto& hud = GameObject::Create("UIManager").AddComponent<UIManager>();
  AssignEffectArt(hud, game);
  auto& lives = GameObject::Create("LifeTimer").AddComponent<LifeTimer>();
  auto& wallet = GameObject::Create("Wallet").AddComponent<Wallet>();
  CountDownTimer* countdown = nullptr;
  manager.LevelNUM = forcedLevel;
  manager.CurrentLevel = played;  // known from the build on, before the board starts
  manager.shippedLevels = std::move(shipped);
  // Placed by the arrangement once the HUD shows how much room it leaves.
  manager.PickUpSlotPoint = &Point("PickUpSlotPoint", {});
  manager.WaitingArea = &Point("WaitingArea", {});
  manager.Genrate_area = &Point("Genrate_area", {});
  manager.DoneArea = &Point("DoneArea", {});
  manager.DoubleBox1 = &Point("DoubleBox1", {});
  manager.DoubleBox2 = &Point("DoubleBox2", {});
  GameObject& waitingRow = GameObject::Create("WaitingRow");
  LevelArrangementInput arrangement;
  manager.LevelHolder = &GameObject::Create("LevelHolder");
  manager.BreakGlass = ShatterEffect::Template();
  GameObject& playArea = Point("PlayArea", {0.0f, kCameraY});
  // Behind the board stack, so a point query (a tap, the hammer) finds the boards first.
  playArea.transform().SetPosition({0.0f, kCameraY, kBehindBoardsZ});
  auto& boundary = playArea.AddComponent<engine::BoxCollider2D>();
  boundary.SetSize(kPlayAreaSize);
  boundary.SetIsTrigger(true);
  playArea.AddComponent<shapedestroy>();

  std::string problem = "Level " + std::to_string(played + 1) + " could not be loaded.";
  if (const LevelData* level = file.level(); level && played >= 0) {
    manager.Level.resize(played + 1);
    manager.Level[played] = {LevelTemplate(*level), BoxTiles(*level)};
    manager.ischellengemode = level->ischellengemode;
    if (!level->ischellengemode) manager.ExtraSlots = BuildWaitingRow(level->waitingRow, waitingRow.transform());
    arrangement = ArrangementOf(*level);
    countdown = CountDownTimer::AddForLevel(managerObject, *level);
  } else if (!file.ok()) {
    problem += "\n" + file.error();
  }
  const GameplayParts parts{manager, game, hud, lives, countdown, wallet};
  BuildGameplayHud(canvas, parts);
  if (adapt) adapt(parts);
  // Empty once the level is won: it goes with the booster bar, from under the win banner.
  hud.middleBar = &waitingRow;
  WireGameplay(parts);
  auto& fit = cameraObject.AddComponent<LevelCamera>();
  fit.board = &manager;
  fit.topBar = hud.topbar;
  fit.bottomBar = hud.bottumBar;
  if (const auto room = fit.DesignRoom(); room && room->top > room->bottom) arrangement.room = room->size();
  Arrange(ArrangeLevel(arrangement), manager, waitingRow, fit);
  if (played == 0) BuildFirstMoveHand(canvas, hud, manager);
  BuildObstacleTutorials(canvas.transform(), hud, manager, fit);
  const bool playable = played >= 0 && played < static_cast<int>(manager.Level.size()) &&
                        static_cast<bool>(manager.Level[played].level);
  if (!playable)
    engine::CreateText("Problem", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 200}, {980, 600}),
                       {.text = problem, .size = 44, .color = Color::FromHex(0x8A1C25), .wrap = true});
}

}  // namespace

// Only the played level's file is read, at the first start of that level: a retry reuses
// what that found, and starting a level costs one file however many ship.
engine::SceneBuilder GameplaySceneBuilder(std::filesystem::path levelFolder, int forcedLevel) {
  struct Read {
    std::optional<std::vector<int>> numbers;  // the folder's level files, listed once
    std::map<int, LevelResult> levels;        // each level read at its first start
    // The last challenge level looked for: from `from` on, the first is `found`. Later
    // questions up to `found` have the same answer, so a run reads each file once at most.
    struct Challenge {
      int from;
      std::optional<int> found;
    };
    std::optional<Challenge> challenge;
  };
  auto read = std::make_shared<Read>();
  const auto challengeFrom = [levelFolder, read](int from) -> std::optional<int> {
    const auto& c = read->challenge;
    if (!c || from < c->from || (c->found && from > *c->found))
      read->challenge = Read::Challenge{from, FirstChallengeLevel(levelFolder, *read->numbers, from)};
    return read->challenge->found;
  };
  return [levelFolder, forcedLevel, read, challengeFrom](engine::Scene&) {
    if (!read->numbers) read->numbers = LevelNumbers(levelFolder);
    const int played = PlayedLevel(forcedLevel);
    if (played < 0) {
      BuildGameplayScene(LevelResult::Refused("there is no level before the first"), played, forcedLevel,
                         *read->numbers);
      return;
    }
    auto at = read->levels.find(played);
    if (at == read->levels.end()) {
      at = read->levels.emplace(played, LoadLevelFile(LevelFilePath(levelFolder, played))).first;
      if (!at->second.ok()) spdlog::warn("GameplaySceneBuilder: {}; the scene will say so", at->second.error());
    }
    BuildGameplayScene(at->second, played, forcedLevel, *read->numbers, challengeFrom);
  };
}

engine::SceneBuilder GameplayLevelBuilder(LevelFileResult level) {
  auto one = std::make_shared<const LevelFileResult>(std::move(level));
  return [one](engine::Scene&) { BuildGameplayScene(one->result, 0, 0, {}); };
}

void BuildAdaptedLevelScene(const LevelResult& level, int played,
                            const std::function<void(const GameplayParts&)>& adapt) {
  BuildGameplayScene(level, played, played, {}, {}, adapt);
}

engine::SceneBuilder GameplayLevelFileBuilder(std::filesystem::path levelFile) {
  LevelResult result = LoadLevelFile(levelFile);
  if (!result.ok()) spdlog::warn("GameplayLevelFileBuilder: {}; the scene will say so", result.error());
  return GameplayLevelBuilder({0, std::move(levelFile), std::move(result)});
}

std::filesystem::path ShippedLevelFolder() { return engine::AssetPath("levels"); }

void RegisterGameplayScene(engine::SceneManager& scenes) {
  scenes.Register(std::string(kGameplaySceneName), GameplaySceneBuilder(ShippedLevelFolder()));
}
