// The slowest level file the loader accepts: every list at its limit (boards, screws,
// boxes), every outline a concave star of the most points allowed, the boards in six layers
// so that each overlaps boards of the other layers. Reports the median time to check it
// (parse and every rule) and to start it (the gameplay scene built on the headless engine:
// colliders, screws, art, up to its first frame) over several loads; the goal of a start
// is under a second.
//
// A plain program rather than Google Benchmark cases: one load of the worst file is the
// figure, and a refused file must stop the run.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Percentile.h"
#include "platform/RenderSystem.h"
#include "platform/audio/AddAudio.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/ScrewColor.h"
#include "scenes/GameplayScene.h"
#include "scenes/SortingLayers.h"

namespace {

using nlohmann::json;

constexpr int kLoads = 5;
constexpr double kGoalMs = 1000.0;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kLayers = 6;
constexpr const char* kLayerNames[kLayers] = {"Board", "Board_1", "Board_2", "Board_3", "Board_4", "Board_5"};

// A star of `points` corners: concave, so it splits into many convex pieces, and wide
// enough for four holes of radius 0.1 around its centre.
json Star(std::size_t points, double outer, double inner) {
  json outline = json::array();
  for (std::size_t i = 0; i < points; ++i) {
    const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(points);
    const double r = i % 2 == 0 ? outer : inner;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

constexpr std::size_t kScrewsPerBoard = kMaxLevelScrews / kMaxLevelBoards;
constexpr double kScrewOffset = 0.12;  // screws of one board sit this far off its centre on each axis

std::string LargestLevel() {
  const std::size_t boards = kMaxLevelBoards;
  const std::size_t perLayer = (boards + kLayers - 1) / kLayers;
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(perLayer))));
  const double cell = 8.2 / static_cast<double>(columns);  // stars 0.9 of a cell wide never touch within a layer
  json level = {{"Islayer", true}, {"holeRadius", 0.1}, {"boards", json::array()}, {"screws", json::array()},
                {"boxes", json::array()}};
  const json outline = Star(kMaxOutlinePoints, 0.45 * cell, 0.38 * cell);
  std::size_t screws = 0;
  for (std::size_t b = 0; b < boards; ++b) {
    const std::size_t layer = b / perLayer, at = b % perLayer;
    // Each layer shifted a little, so its boards overlap those of the layers below.
    const double shift = 0.06 * static_cast<double>(layer);
    const double x = -4.1 + cell * (0.5 + static_cast<double>(at % columns)) + shift;
    const double y = -4.1 + cell * (0.5 + static_cast<double>(at / columns)) + shift;
    const std::string name = "b" + std::to_string(b);
    level["boards"].push_back({{"name", name},
                               {"outline", outline},
                               {"position", {x, y}},
                               {"sortingOrder", 3 * layer},
                               {"physicsLayer", kLayerNames[layer]}});
    for (std::size_t k = 0; k < kScrewsPerBoard; ++k, ++screws) {
      const double dx = k % 2 == 0 ? -kScrewOffset : kScrewOffset, dy = k / 2 % 2 == 0 ? -kScrewOffset : kScrewOffset;
      level["screws"].push_back({{"name", "s" + std::to_string(screws)},
                                 {"screwColor", ScrewColorName(kAllScrewColors[screws % kAllScrewColors.size()])},
                                 {"position", {x + dx, y + dy}},
                                 {"board", name}});
    }
  }
  // Every colour's screws fill its boxes of four exactly.
  for (std::size_t i = 0; i < screws / 4; ++i)
    level["boxes"].push_back({{"screwColor", ScrewColorName(kAllScrewColors[i % kAllScrewColors.size()])}, {"capacity", 4}});
  return level.dump();
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The gameplay scene on the engine the headless game runs with, built from `level` and
// run to its second frame (the Start hooks); the milliseconds that took.
double StartMs(const LevelResult& level) {
  engine::Engine engine;
  AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
  engine.AddModule(std::make_unique<engine::Input>());
  engine.AddModule(std::make_unique<engine::UiSystem>());
  engine::AddAudio(engine, true);
  engine::PhysicsWorld::InstallStandardWorlds(engine);
  const std::string scene(kGameplaySceneName);
  engine.scenes().Register(scene, GameplayLevelBuilder({0, "largest.json", level}));
  const auto start = std::chrono::steady_clock::now();
  engine.scenes().LoadScene(scene);
  engine.Frame(kStep);
  engine.Frame(kStep);
  return MsSince(start);
}

}  // namespace

// With a file name, also writes the level there, to time the game starting on it:
//   level_load_bench largest.json && time tornel --headless --level-file largest.json --frames 3
int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::off);  // the refusal, if any, is printed below
  const std::string text = LargestLevel();
  if (argc > 1 && !(std::ofstream(argv[1]) << text)) {
    std::printf("cannot write %s\n", argv[1]);
    return 1;
  }
  std::vector<double> check, start;
  for (int i = 0; i < kLoads; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    const LevelResult result = ParseLevel(text, "largest.json");
    check.push_back(MsSince(begin));
    if (!result.ok()) {
      std::printf("the largest level was refused: %s\n", result.error().c_str());
      return 1;
    }
    start.push_back(StartMs(result));
  }
  const double checkMs = engine::Percentile(check, 0.5), startMs = engine::Percentile(start, 0.5);
  std::printf("largest level (%zu bytes, %zu boards of %zu points, %zu screws), medians over %d loads: check %.1f ms, "
              "start %.1f ms (goal %.0f ms: %s)\n",
              text.size(), kMaxLevelBoards, kMaxOutlinePoints, kMaxLevelBoards * kScrewsPerBoard, kLoads, checkMs,
              startMs, kGoalMs, checkMs + startMs < kGoalMs ? "met" : "MISSED");
  return 0;
}
