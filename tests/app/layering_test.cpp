// Every #include under src/ points down the layers of the layout: platform at the bottom,
// the game folders above it, the authored scenes above them, the program on top; no two
// game folders reach each other, directly or round a loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder's height: an include may point to the same height only between game folders
// (checked for loops below), never upwards.
const std::map<std::string, int> kHeight = {
    {"platform", 0}, {"state", 1}, {"puzzle", 1}, {"shell", 1}, {"level", 1},  {"home", 1},
    {"screens", 1},  {"audio", 1}, {"online", 1}, {"ads", 1},   {"scenes", 2}, {"app", 3},
};

struct Include {
  std::string file;    // "src/puzzle/Screw.cpp:5"
  std::string target;  // "level/GameManager.h"
  std::string from, to;  // folders
};

std::vector<Include> ReadIncludes(const fs::path& src) {
  std::vector<Include> found;
  const std::regex quoted(R"(^\s*#\s*include\s*"([^"/]+)/([^"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string from = fs::relative(entry.path(), src).begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, quoted)) continue;
      found.push_back({"src/" + fs::relative(entry.path(), src).generic_string() + ":" + std::to_string(number),
                       m[1].str() + "/" + m[2].str(), from, m[1].str()});
    }
  }
  return found;
}

// What is wrong with the includes, one line each, naming the file and the include.
std::vector<std::string> Faults(const std::vector<Include>& includes) {
  std::vector<std::string> faults;
  std::map<std::string, std::map<std::string, const Include*>> edges;  // between game folders
  for (const Include& i : includes) {
    const auto from = kHeight.find(i.from), to = kHeight.find(i.to);
    if (from == kHeight.end()) {
      faults.push_back(i.file + ": folder src/" + i.from + " is not in the layering table; add it");
      continue;
    }
    if (to == kHeight.end()) continue;  // not a src folder ("nlohmann/json.hpp" and the like)
    if (to->second > from->second)
      faults.push_back(i.file + ": #include \"" + i.target + "\": " + i.from + " must not include " + i.to +
                       ", a layer above it");
    else if (to->second == from->second && i.from != i.to && from->second == 1)
      edges[i.from].emplace(i.to, &i);
  }
  // A game folder that reaches back to itself through the others.
  for (const auto& [start, out] : edges)
    for (const auto& [next, include] : out) {
      std::set<std::string> seen{next};
      std::vector<std::string> todo{next};
      const Include* back = nullptr;
      while (!todo.empty() && !back) {
        const std::string at = todo.back();
        todo.pop_back();
        if (!edges.count(at)) continue;
        for (const auto& [to, via] : edges.at(at)) {
          if (to == start) back = via;
          if (seen.insert(to).second) todo.push_back(to);
        }
      }
      if (back)
        faults.push_back(include->file + ": #include \"" + include->target + "\": " + start + " includes " + next +
                         ", which reaches " + start + " again (" + back->file + ": #include \"" + back->target +
                         "\"); two game folders must not include each other");
    }
  return faults;
}

TEST(Layering, EveryIncludePointsDown) {
  const std::vector<Include> includes = ReadIncludes(fs::path(TORNEL_SOURCE_DIR) / "src");
  ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << TORNEL_SOURCE_DIR;
  std::ostringstream report;
  for (const std::string& fault : Faults(includes)) report << fault << "\n";
  EXPECT_EQ(report.str(), "");
}

// The checks themselves, on includes made up for the purpose.
TEST(Layering, UpwardIncludesAndLoopsAreNamed) {
  const std::vector<Include> includes = {
      {"src/platform/A.cpp:3", "level/B.h", "platform", "level"},
      {"src/puzzle/C.cpp:4", "scenes/D.h", "puzzle", "scenes"},
      {"src/ads/E.cpp:5", "level/F.h", "ads", "level"},
      {"src/level/G.cpp:6", "ads/H.h", "level", "ads"},
      {"src/scenes/I.cpp:7", "puzzle/J.h", "scenes", "puzzle"},
      {"src/tools/K.cpp:8", "platform/L.h", "tools", "platform"},
  };
  const std::vector<std::string> faults = Faults(includes);
  ASSERT_EQ(faults.size(), 5u);
  EXPECT_EQ(faults[0], "src/platform/A.cpp:3: #include \"level/B.h\": platform must not include level, a layer above it");
  EXPECT_EQ(faults[1], "src/puzzle/C.cpp:4: #include \"scenes/D.h\": puzzle must not include scenes, a layer above it");
  EXPECT_EQ(faults[2], "src/tools/K.cpp:8: folder src/tools is not in the layering table; add it");
  EXPECT_EQ(faults[3],
            "src/ads/E.cpp:5: #include \"level/F.h\": ads includes level, which reaches ads again "
            "(src/level/G.cpp:6: #include \"ads/H.h\"); two game folders must not include each other");
  EXPECT_EQ(faults[4],
            "src/level/G.cpp:6: #include \"ads/H.h\": level includes ads, which reaches level again "
            "(src/ads/E.cpp:5: #include \"level/F.h\"); two game folders must not include each other");
}

}  // namespace
