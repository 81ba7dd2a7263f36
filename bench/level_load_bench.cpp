// How long a level takes to set up, for two files:
//
// - The largest shipped level (assets/levels, the most screws, then the most boards), the
//   way the game starts it: GameplaySceneBuilder reads its file at its first start, then
//   builds the gameplay scene (camera, HUD, the level's boards, colliders, screws, boxes,
//   their sprites) and runs it to its second frame: the Start hooks, the first physics
//   steps and the first draw, by a software renderer for the reference phone's screen,
//   so that the SVG art is rasterised as it would be for a window (new images side by
//   side on every processor); and the same headless. Four figures:
//     read:   the file read and checked alone (a part of cold and next);
//     cold:   the first level of a fresh engine (the game's first level after launch:
//             nothing cached, the persistent services made);
//     next:   the level started in a fresh engine after a second of another level (the
//             second largest): a level's first start in a running game, its file read,
//             the art the two levels share already rasterised;
//     retry:  the same level started once more (its file is not read again).
//   The goal of a warm start (next and retry) is under 5 ms.
// - The slowest file the loader accepts: every list at its limit (boards, screws, boxes),
//   every outline a concave star of the most points allowed, the boards in six layers so
//   that each overlaps boards of the other layers. Checked (parse and every rule) and
//   started cold, headless; the goal is under a second.
//
// Medians over several loads. A plain program rather than Google Benchmark cases: a start
// changes what the next one finds cached, and a refused file must stop the run.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "LevelStart.h"
#include "SoftwareTarget.h"
#include "platform/Engine.h"
#include "platform/Percentile.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/ScrewColor.h"
#include "scenes/GameplayScene.h"

namespace {

using nlohmann::json;

constexpr int kLoads = 5;
constexpr double kShippedGoalMs = 5.0;
constexpr double kLimitGoalMs = 1000.0;
using bench::kFramesPerSecond;
using bench::kStep;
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

std::string LimitLevel() {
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

double Median(const std::vector<double>& values) { return engine::Percentile(values, 0.5); }

using bench::AddModules;
using bench::MsSince;
using bench::StartMs;

// The two shipped levels with the most screws (then boards), largest first.
std::vector<LevelFileResult> LargestShipped() {
  LevelFolder folder = LoadLevelFolder(ShippedLevelFolder());
  std::erase_if(folder.levels, [](const LevelFileResult& l) { return !l.result.ok(); });
  const auto size = [](const LevelFileResult& l) {
    return std::pair(l.result.level()->screws.size(), l.result.level()->boards.size());
  };
  std::sort(folder.levels.begin(), folder.levels.end(),
            [&](const LevelFileResult& a, const LevelFileResult& b) { return size(a) > size(b); });
  if (folder.levels.size() > 2) folder.levels.erase(folder.levels.begin() + 2, folder.levels.end());
  return std::move(folder.levels);
}

// The figures of one way of running, in milliseconds.
struct Starts {
  std::vector<double> cold, next, retry;
};

// Starts level `number` cold, as the next level after `other` and again, on engines that
// draw (into a software renderer over a surface of one pixel) or run headless.
//
// Drawn, the art is rasterised at the size it covers on the reference phone screen, as
// for a window, while filling the screen's pixels, which a window's graphics card does,
// costs little. The renderer still sets up every triangle, and copies a tinted texture
// for it, on the processor: a graphics card starts sooner by about the difference to the
// headless figures, which make no texture and draw nothing.
void TimeStarts(int number, int other, bool drawn, Starts& out) {
  const auto run = [drawn](const auto& play) {
    std::optional<SoftwareTarget> target;
    if (drawn) target.emplace(1, 1);
    engine::Engine engine;
    AddModules(engine, target ? target->renderer : nullptr);
    play(engine);
  };
  run([&](engine::Engine& engine) { out.cold.push_back(StartMs(engine, GameplaySceneBuilder(ShippedLevelFolder(), number))); });
  run([&](engine::Engine& engine) {
    StartMs(engine, GameplaySceneBuilder(ShippedLevelFolder(), other));
    // A second of the other level, so that launch's own work (the sounds' asset listing)
    // is done, as it is when a player finishes a level.
    for (int frame = 0; frame < kFramesPerSecond; ++frame) engine.Frame(kStep);
    const engine::SceneBuilder builder = GameplaySceneBuilder(ShippedLevelFolder(), number);
    out.next.push_back(StartMs(engine, builder));
    out.retry.push_back(StartMs(engine, builder));
  });
}

bool ShippedLevel() {
  const std::vector<LevelFileResult> largest = LargestShipped();
  if (largest.size() < 2) {
    std::printf("fewer than two shipped levels load from %s\n", ShippedLevelFolder().string().c_str());
    return false;
  }
  const int number = largest[0].number, other = largest[1].number;
  std::vector<double> read;
  Starts drawn, headless;
  for (int i = 0; i < kLoads; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    const LevelResult file = LoadLevelFile(largest[0].file);
    read.push_back(MsSince(begin));
    TimeStarts(number, other, true, drawn);
    TimeStarts(number, other, false, headless);
  }
  const LevelData& level = *largest[0].result.level();
  std::printf("largest shipped level %d (%zu boards, %zu screws, after level %d), medians over %d loads: read %.2f ms\n",
              number, level.boards.size(), level.screws.size(), other, kLoads, Median(read));
  for (const auto& [name, starts] : {std::pair("drawn", &drawn), std::pair("headless", &headless)}) {
    const bool met = Median(starts->next) < kShippedGoalMs && Median(starts->retry) < kShippedGoalMs;
    std::printf("  start %-8s cold %6.2f ms, next %6.2f ms, retry %6.2f ms (goal %.0f ms warm: %s)\n", name,
                Median(starts->cold), Median(starts->next), Median(starts->retry), kShippedGoalMs,
                met ? "met" : "MISSED");
  }
  return true;
}

bool LimitLevelFile(const std::string& text) {
  std::vector<double> check, start;
  for (int i = 0; i < kLoads; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    LevelResult result = ParseLevel(text, "largest.json");
    check.push_back(MsSince(begin));
    if (!result.ok()) {
      std::printf("the largest level was refused: %s\n", result.error().c_str());
      return false;
    }
    engine::Engine engine;
    AddModules(engine, nullptr);
    start.push_back(StartMs(engine, GameplayLevelBuilder({0, "largest.json", std::move(result)})));
  }
  std::printf("largest level the loader accepts (%zu bytes, %zu boards of %zu points, %zu screws), medians over "
              "%d loads: check %.1f ms, start cold headless %.1f ms (goal %.0f ms: %s)\n",
              text.size(), kMaxLevelBoards, kMaxOutlinePoints, kMaxLevelBoards * kScrewsPerBoard, kLoads,
              Median(check), Median(start), kLimitGoalMs,
              Median(check) + Median(start) < kLimitGoalMs ? "met" : "MISSED");
  return true;
}

}  // namespace

// With a file name, also writes the largest accepted level there, to time the game on it:
//   level_load_bench largest.json && time tornel --headless --level-file largest.json --frames 3
int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::off);  // a refusal, if any, is printed below
  const std::string text = LimitLevel();
  if (argc > 1 && !(std::ofstream(argv[1]) << text)) {
    std::printf("cannot write %s\n", argv[1]);
    return 1;
  }
  return ShippedLevel() && LimitLevelFile(text) ? 0 : 1;
}
