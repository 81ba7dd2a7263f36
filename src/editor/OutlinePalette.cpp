/*
 * Tallies how many boards of the loaded levels use each outline, sorts the tally by use, then
 * fills the palette from the top, skipping near copies. Levels that failed to load are passed
 * over.
 */
#include "editor/OutlinePalette.h"

#include <algorithm>

namespace {

// Outlines whose corners all lie this near each other's are one shape.
constexpr float kSameShape = 0.2f;

// Corners are compared by index, so the same polygon listed from another starting corner counts as
// a different shape.
bool SameShape(const Outline& a, const Outline& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (glm::length(a[k] - b[k]) > kSameShape) return false;
  return true;
}

}  // namespace

std::vector<Outline> OutlinePalette(const LevelFolder& folder, std::size_t count) {
  struct Use {
    Outline outline;
    int boards = 0;
    std::size_t first = 0;  // order of first use, so that ties keep the levels' order
  };
  std::vector<Use> uses;
  for (const LevelFileResult& entry : folder.levels) {
    const LevelData* level = entry.result.level();
    if (!level) continue;
    for (const BoardData& board : level->boards) {
      // The tally groups exactly equal outlines only; near copies are merged later, where the more
      // used one stands for both.
      auto at = std::find_if(uses.begin(), uses.end(), [&](const Use& u) { return u.outline == board.outline; });
      if (at == uses.end()) at = uses.insert(uses.end(), {board.outline, 0, uses.size()});
      ++at->boards;
    }
  }
  std::stable_sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return a.boards > b.boards; });
  std::vector<Outline> palette;
  for (const Use& use : uses) {
    if (palette.size() >= count) break;
    if (std::none_of(palette.begin(), palette.end(), [&](const Outline& o) { return SameShape(o, use.outline); }))
      palette.push_back(use.outline);
  }
  return palette;
}
