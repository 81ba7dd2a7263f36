#pragma once
// The level scene "Gameplay": camera, box places, the waiting row, the board manager with
// the played level, the level label and the out-of-space and level-complete panels. The
// level played is the stored "LevelNo"; only its file is read. When that file is missing
// or refused, a message says so and the panels' buttons still work.

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/Scene.h"
#include "puzzle/LevelLoader.h"
#include "scenes/GameplayHud.h"
#include "shell/SceneFlow.h"

inline constexpr std::string_view kGameplaySceneName = SceneFlow::kGameplayScene;

// A builder of the scene with the levels of `levelFolder` (level_NNN.json files): each
// build reads the played level's file only, and only the first time that level is played.
// A `forcedLevel` of 0 or more is played (the board manager's LevelNUM) whatever is stored.
engine::SceneBuilder GameplaySceneBuilder(std::filesystem::path levelFolder, int forcedLevel = -1);
// A builder of the scene playing one level already checked (its number is ignored) as level 0.
engine::SceneBuilder GameplayLevelBuilder(LevelFileResult level);
// Builds the scene of one level already checked, played as level `played` (above 0: no
// first-move hand); `adapt` changes the built parts before they are wired.
void BuildAdaptedLevelScene(const LevelResult& level, int played, const std::function<void(const GameplayParts&)>& adapt);
// The same for the one level file `levelFile` (of any name), checked now; a refusal logs
// one warning and the scene says so.
engine::SceneBuilder GameplayLevelFileBuilder(std::filesystem::path levelFile);
// The folder of the shipped levels.
std::filesystem::path ShippedLevelFolder();
// Registers "Gameplay" with the shipped levels.
void RegisterGameplayScene(engine::SceneManager& scenes);
