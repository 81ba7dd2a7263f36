#include "scenes/DailyChallengeScene.h"

#include "challenge/DailyChallenge.h"
#include "challenge/DailyChallengeWin.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/Engine.h"
#include "puzzle/ScrewManager.h"
#include "scenes/DailyChallengeViews.h"
#include "scenes/GameplayScene.h"
#include "shell/SceneFlow.h"
#include "state/ChallengeRecord.h"

namespace {

// Played as a level past the first, so no first-move hand shows.
constexpr int kPlayedAs = 1;

}  // namespace

void BuildDailyChallengeScene(engine::Scene&) {
  const int day = ChallengeRecord::Today();
  const int tier = DailyChallenge::PlayerTier();
  const levelgen::DailyLevel& daily = DailyChallenge::Shared().Wait(day, tier);
  ChallengeRecord::MarkStarted(day);
  BuildAdaptedLevelScene(LevelResult::Loaded(daily.level), kPlayedAs, [day, tier](const GameplayParts& parts) {
    parts.hud.costsNoLife = true;
    parts.game.levelTitle = "Challenge";
    if (parts.hud.bottumBar) CoverBoosterBar(*parts.hud.bottumBar);
    ScrewManager& board = parts.board;
    // The level's own win screen gives way to the challenge's, on the same canvas.
    engine::GameObject* levelWin = board.CompletePanel.get();
    engine::Transform& canvas = *levelWin->transform().parent();
    engine::Destroy(levelWin);
    DailyChallengeWin& run = BuildDailyChallengeWin(canvas, parts.wallet, day, tier);
    board.CompletePanel = run.panel;
    board.onScrewTaken.Connect(run, [&run](std::string screw) { run.CountTap(std::move(screw)); });
    // The reward is in the store once the panel shows: the top bar's coins say so.
    board.onLevelComplete.Connect(run, [&run, &hud = parts.hud] {
      run.Won();
      hud.UpdateUi();
    });
    run.onLeave.Connect(run, [] { SceneFlow::AfterWin(false); });
  });
}
