#pragma once
// The plan of the level set: for each level number, the generator's parameters and the
// difficulty score the level should land near. Sizes and colours grow with the number;
// each ten levels climb to a marked hard level and drop after it; an obstacle first
// appears on the level of its tutorial, in small numbers, and is mixed in afterwards.

#include "Generator.h"

namespace levelgen {

struct LevelPlan {
  Params params;
  double targetScore = 0;
  double tolerance = 10;  // accepted distance from the target
  // The highest score accepted: below the least its ten's hard level may score, so that
  // the marked hard levels are the peaks of the curve.
  double ceiling = 100;
  // Trivial, and refused: a win needs fewer waiting slots than this and more than this
  // share of greedy players win.
  int minSlots = 2;
  double maxGreedyWin = 0.95;
  bool timed = false;     // a countdown, set from the length of the level's solution
};

// `eased`: that many fewer of each obstacle (a tutorial keeps its one), for a level whose
// full plan no seed meets.
LevelPlan PlanFor(int level, int eased = 0);

}  // namespace levelgen
