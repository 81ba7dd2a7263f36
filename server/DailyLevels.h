#pragma once
// The levels of the day as the game makes them (tools/levelgen/DailyLevel.h), made again
// here to judge an uploaded result: its taps must win the level of its day and tier over
// the solver's rules. A level is made once and kept while its day is recent.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Puzzle.h"

namespace tornel_server {

// Today's day number in UTC, counted from 1970-01-01, as the game counts its challenge days.
int UtcDay();

class DailyLevels {
 public:
  // Whether `taps` win the level of `day` at `tier`; when not, `why` says so.
  bool Wins(int day, int tier, const std::vector<std::string>& taps, std::string& why);

 private:
  std::mutex mutex_;
  std::map<std::pair<int, int>, std::shared_ptr<const solver::Puzzle>> made_;
};

}  // namespace tornel_server
