// Level start and in-level frames against the size of the level: shipped levels of growing
// screw count, each started the three ways a player meets it, drawn (by a software renderer
// for the reference phone's screen, so that the art is rasterised as for a window) and
// headless:
//   cold:   the first level of a fresh engine (the game's first level after launch);
//   next:   started after a second of another level (the smallest), as a level follows a
//           level in a running game;
//   retry:  the same level started once more;
// and the median headless frame over its seconds 1 to 3, the board at rest as a player
// finds it. Medians over alternated rounds; the last lines fit each column to
// a + b x screws (least squares) and print the intercept and the per-screw slope.
//
// A plain program rather than Google Benchmark cases: a start changes what the next finds
// cached, and the figures are a table.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "LevelStart.h"
#include "SoftwareTarget.h"
#include "platform/Percentile.h"
#include "puzzle/LevelLoader.h"

namespace {

using bench::kFramesPerSecond;
using bench::kStep;
using bench::StartMs;

constexpr int kRounds = 5;
constexpr std::size_t kSizes = 8;

struct Level {
  int number = 0;
  std::size_t screws = 0, boards = 0;
};

struct Figures {
  std::vector<double> cold, next, retry;
};

struct Row {
  Level level;
  Figures drawn, headless;
  std::vector<double> frameUs;
};

double Median(const std::vector<double>& values) { return engine::Percentile(values, 0.5); }

// kSizes shipped levels spread evenly over the ranks by screw count, smallest and largest
// included, each of a screw count of its own.
std::vector<Level> LevelsOfGrowingSize() {
  std::vector<Level> all;
  for (const LevelFileResult& file : LoadLevelFolder(ShippedLevelFolder()).levels)
    if (const LevelData* level = file.result.level())
      all.push_back({file.number, level->screws.size(), level->boards.size()});
  std::sort(all.begin(), all.end(), [](const Level& a, const Level& b) {
    return std::pair(a.screws, a.boards) < std::pair(b.screws, b.boards);
  });
  std::vector<Level> chosen;
  for (std::size_t i = 0; i < kSizes && all.size() > 1; ++i) {
    const Level& level = all[i * (all.size() - 1) / (kSizes - 1)];
    if (chosen.empty() || chosen.back().screws != level.screws) chosen.push_back(level);
  }
  return chosen;
}

// One round of `level` on engines that draw or run headless; `smallest` is played before
// the next start. Headless, also the frames of seconds 1 to 3 after the retry.
void Round(const Level& level, int smallest, bool drawn, Figures& out, std::vector<double>* frameUs) {
  const auto fresh = [drawn](const auto& play) {
    std::optional<SoftwareTarget> target;
    if (drawn) target.emplace(1, 1);
    engine::Engine engine;
    bench::AddModules(engine, target ? target->renderer : nullptr);
    play(engine);
  };
  fresh([&](engine::Engine& engine) {
    out.cold.push_back(StartMs(engine, GameplaySceneBuilder(ShippedLevelFolder(), level.number)));
  });
  fresh([&](engine::Engine& engine) {
    StartMs(engine, GameplaySceneBuilder(ShippedLevelFolder(), smallest));
    for (int frame = 0; frame < kFramesPerSecond; ++frame) engine.Frame(kStep);
    const engine::SceneBuilder builder = GameplaySceneBuilder(ShippedLevelFolder(), level.number);
    out.next.push_back(StartMs(engine, builder));
    out.retry.push_back(StartMs(engine, builder));
    if (!frameUs) return;
    for (int frame = 0; frame < kFramesPerSecond; ++frame) engine.Frame(kStep);
    std::vector<double> frames;
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      engine.Frame(kStep);
      frames.push_back(bench::MsSince(start) * 1000.0);
    }
    frameUs->push_back(Median(frames));
  });
}

// Least squares of `y` against the rows' screw counts: {intercept, slope}.
std::pair<double, double> Fit(const std::vector<Row>& rows, double (*y)(const Row&)) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Row& row : rows) {
    const double x = static_cast<double>(row.level.screws), v = y(row);
    n += 1, sx += x, sy += v, sxx += x * x, sxy += x * v;
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return {(sy - slope * sx) / n, slope};
}

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::off);
  std::vector<Row> rows;
  for (const Level& level : LevelsOfGrowingSize()) rows.push_back({level, {}, {}, {}});
  if (rows.size() < 2) {
    std::printf("fewer than two shipped levels of different sizes load from %s\n",
                ShippedLevelFolder().string().c_str());
    return 1;
  }
  const int smallest = rows.front().level.number;
  for (int round = 0; round < kRounds; ++round)
    for (Row& row : rows) {
      Round(row.level, smallest, true, row.drawn, nullptr);
      Round(row.level, smallest, false, row.headless, &row.frameUs);
    }

  std::printf("level start (ms) and headless frame (us) against screws, medians of %d rounds\n", kRounds);
  std::printf("level screws boards | drawn: cold   next  retry | headless: cold   next  retry | frame us\n");
  for (const Row& r : rows)
    std::printf("%5d %6zu %6zu | %11.2f %6.2f %6.2f | %14.2f %6.2f %6.2f | %8.2f\n", r.level.number, r.level.screws,
                r.level.boards, Median(r.drawn.cold), Median(r.drawn.next), Median(r.drawn.retry),
                Median(r.headless.cold), Median(r.headless.next), Median(r.headless.retry), Median(r.frameUs));
  struct Column {
    const char* name;
    double (*y)(const Row&);
    const char* unit;
  };
  const Column columns[] = {
      {"drawn cold", [](const Row& r) { return Median(r.drawn.cold); }, "ms"},
      {"drawn next", [](const Row& r) { return Median(r.drawn.next); }, "ms"},
      {"drawn retry", [](const Row& r) { return Median(r.drawn.retry); }, "ms"},
      {"headless next", [](const Row& r) { return Median(r.headless.next); }, "ms"},
      {"headless frame", [](const Row& r) { return Median(r.frameUs); }, "us"},
  };
  for (const Column& c : columns) {
    const auto [intercept, slope] = Fit(rows, c.y);
    std::printf("%-15s %8.3f %s + %7.4f %s per screw\n", c.name, intercept, c.unit, slope, c.unit);
  }
  return 0;
}
