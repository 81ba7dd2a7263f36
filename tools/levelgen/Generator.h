#pragma once
// Builds a level from a few parameters and a seed: plates in depth bands, screws on them,
// boxes whose colours follow an order in which the screws come free (shuffled within a
// window, so that some screws must wait), stars and obstacles. The same parameters and
// seed always give the same level. The caller judges it with the solver.

#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/LevelData.h"

namespace levelgen {

struct Params {
  int screws = 24;        // screws wanted (the result may have a few fewer)
  int bands = 2;          // depth bands of plates, 1 to 5
  int colours = 4;        // colours in play, 2 to 8
  int minCapacity = 3, maxCapacity = 3;  // box sizes, 2 to 4
  double starShare = 0;   // share of boxes with a star slot
  double window = 2;      // how far (in free-order places) a screw's box may be from when it comes free
  int openSlots = 5;      // open waiting slots (of 7)
  int ice = 0, locks = 0, bombs = 0, keys = 0, ropes = 0, glass = 0;  // obstacles
  bool hard = false;
  std::optional<float> timer;  // countdown seconds
  double squares = 0.2;        // share of square plates (the rest are planks)
  bool dense = false;          // packs plates and screws closer, for the largest levels
};

// The level, or none when the parameters cannot be met with this seed.
std::optional<LevelData> Generate(const Params& params, std::uint64_t seed);

// The parameters as one line, for logs and the generator's report.
std::string Describe(const Params& params);

}  // namespace levelgen
