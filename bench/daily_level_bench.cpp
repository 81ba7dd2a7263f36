// How long the level of the day takes to make and prove, as the game does on its worker
// thread: each of 365 consecutive dates at each obstacle tier, from the plan to the
// solver's win. The goal is under 2 s for every one. Median, p99 and the slowest, per
// tier and over all, with the attempts the slowest needed.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "DailyLevel.h"
#include "platform/Percentile.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFirstDay = 20454;  // 2026-01-01
constexpr int kDays = 365;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(const char* what, const std::vector<double>& ms) {
  std::printf("%s: median %.1f ms, p99 %.1f ms, worst %.1f ms (goal: 2000 ms)\n", what, engine::Percentile(ms, 0.5),
              engine::Percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()));
}

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::off);
  std::vector<double> all;
  for (int tier = 0; tier < levelgen::kDailyTiers; ++tier) {
    std::vector<double> ms;
    int mostAttempts = 0;
    for (int day = kFirstDay; day < kFirstDay + kDays; ++day) {
      const Clock::time_point start = Clock::now();
      const levelgen::DailyLevel level = levelgen::MakeDailyLevel(day, tier);
      ms.push_back(Millis(Clock::now() - start));
      mostAttempts = std::max(mostAttempts, level.attempt + 1);
    }
    char what[64];
    std::snprintf(what, sizeof what, "tier %d (most attempts %d)", tier, mostAttempts);
    Report(what, ms);
    all.insert(all.end(), ms.begin(), ms.end());
  }
  Report("all tiers", all);
  return 0;
}
