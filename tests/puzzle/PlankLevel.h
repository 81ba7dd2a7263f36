#pragma once
// A level of one wide plank with a row of screws, for tests of where screws go: each
// screw stands in its own hole, nothing covers anything.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct PlankScrew {
  std::string color;
  bool star = false;
};

struct PlankBox {
  std::string color;
  int capacity = 2;
  std::vector<int> starSlots;
};

// Screws are named s0, s1, ... in the order given.
inline std::string PlankLevel(const std::vector<PlankBox>& boxes, const std::vector<PlankScrew>& screws,
                              int waitingOpen = 5) {
  nlohmann::json level;
  level["waitingRow"] = {{"slots", 7}, {"open", waitingOpen}};
  for (const PlankBox& b : boxes)
    level["boxes"].push_back({{"screwColor", b.color}, {"capacity", b.capacity}, {"starSlots", b.starSlots}});
  level["boards"].push_back({{"name", "plank"},
                             {"sortingOrder", 1},
                             {"outline", {{-4.2, -1}, {4.2, -1}, {4.2, 1}, {-4.2, 1}}}});
  for (std::size_t i = 0; i < screws.size(); ++i) {
    nlohmann::json s = {{"name", "s" + std::to_string(i)},
                        {"screwColor", screws[i].color},
                        {"board", "plank"},
                        {"position", {-3.6 + 0.8 * static_cast<double>(i % 10), i < 10 ? 0.3 : -0.5}}};
    if (screws[i].star) s["IsStar"] = true;
    level["screws"].push_back(s);
  }
  return level.dump();
}
