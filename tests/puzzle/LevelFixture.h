#pragma once
// A small valid level as JSON, for tests that break one thing in it, and helpers to read
// the shipped levels.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "puzzle/LevelLoader.h"

inline const std::filesystem::path kShippedLevels = std::filesystem::path(TORNEL_ASSET_DIR) / "levels";
inline constexpr const char* kLabel = "levels/level_003.json";

// Three boards in three bands: "low" (holes from its screws), "mid" (turned a quarter,
// holes listed, one left empty) and "top". Screws: 0 a, 1 b (a and b share a rope),
// 2 c (golden key of d), 3 d, 4 e (star), 5 f, 6 g.
inline nlohmann::json BaseLevel() {
  return nlohmann::json::parse(R"({
    "ishardlevel": true,
    "TimerInterval": 180,
    "waitingRow": { "slots": 7, "open": 5 },
    "boxes": [
      { "screwColor": "Red", "capacity": 3, "starSlots": [2] },
      { "screwColor": "Blue", "capacity": 2 },
      { "screwColor": "Red", "capacity": 2 }
    ],
    "boards": [
      { "name": "low", "sortingOrder": 1, "position": [0, -2],
        "outline": [[-3, -0.7], [3, -0.7], [3, 0.7], [-3, 0.7]] },
      { "name": "mid", "sortingOrder": 6, "position": [0, 0], "rotation": 90,
        "outline": [[-2, -0.7], [2, -0.7], [2, 0.7], [-2, 0.7]],
        "holes": [[1.5, 0], [-1.5, 0], [0, 0]], "color": "#A9BCC980" },
      { "name": "top", "sortingOrder": 11, "position": [2, 1.5],
        "outline": [[-1, -1], [1, -1], [1, 1], [-1, 1]] }
    ],
    "screws": [
      { "name": "a", "screwColor": "Red", "board": "low", "position": [-2.2, -2], "rope": "b" },
      { "name": "b", "screwColor": "Blue", "board": "low", "position": [2.2, -2], "rope": "a" },
      { "name": "c", "screwColor": "Red", "board": "mid", "position": [0, 1.5],
        "IsGoldenKey": true, "ScrewGoldenLock": "d" },
      { "name": "d", "screwColor": "Red", "board": "mid", "position": [0, -1.5] },
      { "name": "e", "screwColor": "Red", "board": "top", "position": [2, 1.5], "IsStar": true },
      { "name": "f", "screwColor": "Blue", "board": "low", "position": [1.2, -2] },
      { "name": "g", "screwColor": "Red", "board": "top", "position": [2.4, 2.0] }
    ]
  })");
}

inline LevelResult Parse(const nlohmann::json& level) { return ParseLevel(level.dump(), kLabel); }

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
