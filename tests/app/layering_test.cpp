// Every #include of the game's sources points down the layers of the layout, by height:
// platform 0; state 1; audio, online 2; shell 3; ads, puzzle 4; level, home, screens, editor,
// challenge 5; scenes 6; app 7. Folders of one height never include each other, a screen includes no
// other screen, and the tools and the server each stay inside what they may share.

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

const std::map<std::string, int> kHeight = {
    {"platform", 0}, {"state", 1}, {"audio", 2},   {"online", 2}, {"shell", 3}, {"ads", 4}, {"puzzle", 4},
    {"level", 5},    {"home", 5},  {"screens", 5}, {"editor", 5}, {"challenge", 5},
    {"scenes", 6},   {"app", 7},
};

// Top-level folders beside src/ that share some of it, and what they may include of it.
// The tools make, solve and check levels: the puzzle's level model and nothing around it.
// The server speaks the game's wire records only: header-only files of src/online.
const std::map<std::string, std::set<std::string>> kOutside = {
    {"tools", {"puzzle"}},
    {"server", {"online"}},
};

struct Include {
  std::string file;      // "src/puzzle/Screw.cpp:5"
  std::string target;    // "level/GameManager.h"
  std::string from, to;  // folders
};

struct Sources {
  std::vector<Include> includes;
  std::set<std::string> files;                        // "online/Wire.h", under src/
  std::map<std::string, std::vector<std::string>> angled;  // "server/main.cpp:3" -> <SDL.h> and the like
};

// `root`/`top` read, each include named by its file under `root` and its folder.
void Read(const fs::path& root, const std::string& top, Sources& sources) {
  const fs::path dir = root / top;
  if (!fs::is_directory(dir)) return;
  const std::regex quoted(R"(^\s*#\s*include\s*"([^"/]+)/([^"]+)\")");
  const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const fs::path relative = fs::relative(entry.path(), dir);
    const std::string from = top == "src" ? relative.begin()->string() : top;
    const std::string name = top + "/" + relative.generic_string();
    if (top == "src") sources.files.insert(relative.generic_string());
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string at = name + ":" + std::to_string(number);
      std::smatch m;
      if (std::regex_search(line, m, quoted))
        sources.includes.push_back({at, m[1].str() + "/" + m[2].str(), from, m[1].str()});
      else if (std::regex_search(line, m, angled))
        sources.angled[at].push_back(m[1].str());
    }
  }
}

Sources ReadAll(const fs::path& root) {
  Sources sources;
  Read(root, "src", sources);
  for (const auto& [top, may] : kOutside) Read(root, top, sources);
  return sources;
}

std::string Stem(const std::string& path) { return fs::path(path).replace_extension().generic_string(); }

// Whether `file` ("src/screens/Shop.cpp:9") includes a screen other than its own.
bool IncludesAnotherScreen(const Include& i) {
  if (i.from != "screens" || i.to != "screens") return false;
  return Stem(i.file.substr(0, i.file.rfind(':'))) != "src/" + Stem(i.target);
}

// A header of src/online with no source file beside it and no include of the engine or
// of another game folder: a wire record both sides compile.
bool IsWireRecord(const Sources& sources, const std::string& target, std::set<std::string> seen = {}) {
  if (target.rfind("online/", 0) != 0 || fs::path(target).extension() != ".h") return false;
  if (!sources.files.count(target) || sources.files.count(Stem(target) + ".cpp")) return false;
  if (!seen.insert(target).second) return true;  // already being checked further up
  for (const Include& i : sources.includes)
    if (i.file.rfind("src/" + target + ":", 0) == 0 && !IsWireRecord(sources, i.target, seen)) return false;
  return true;
}

// What is wrong with the includes, one line each, naming the file and the include.
std::vector<std::string> Faults(const Sources& sources) {
  std::vector<std::string> faults;
  for (const Include& i : sources.includes) {
    const std::string where = i.file + ": #include \"" + i.target + "\": ";
    if (const auto outside = kOutside.find(i.from); outside != kOutside.end()) {
      if (!kHeight.count(i.to)) continue;  // its own headers
      if (i.from == "server") {
        if (!IsWireRecord(sources, i.target))
          faults.push_back(where + "the server shares only header-only wire records of src/online");
      } else if (!outside->second.count(i.to)) {
        faults.push_back(where + i.from + " must not include " + i.to);
      }
      continue;
    }
    const auto from = kHeight.find(i.from), to = kHeight.find(i.to);
    if (from == kHeight.end()) {
      faults.push_back(i.file + ": folder src/" + i.from + " is not in the layering table; add it");
      continue;
    }
    if (to == kHeight.end()) continue;  // not a src folder ("nlohmann/json.hpp" and the like)
    if (to->second > from->second)
      faults.push_back(where + i.from + " (height " + std::to_string(from->second) + ") must not include " + i.to +
                       " (height " + std::to_string(to->second) + "), a layer above it");
    else if (to->second == from->second && i.from != i.to)
      faults.push_back(where + i.from + " and " + i.to + " are both of height " + std::to_string(from->second) +
                       "; folders of one height must not include each other");
    else if (IncludesAnotherScreen(i))
      faults.push_back(where + "a screen must not include another screen");
  }
  for (const auto& [file, headers] : sources.angled)
    if (file.rfind("server/", 0) == 0)
      for (const std::string& header : headers)
        if (header.rfind("SDL", 0) == 0)
          faults.push_back(file + ": #include <" + header + ">: the server links neither SDL nor the engine");
  return faults;
}

TEST(Layering, EveryIncludePointsDown) {
  const Sources sources = ReadAll(fs::path(TORNEL_SOURCE_DIR));
  ASSERT_GT(sources.includes.size(), 100u) << "the sources were not found under " << TORNEL_SOURCE_DIR;
  std::ostringstream report;
  for (const std::string& fault : Faults(sources)) report << fault << "\n";
  EXPECT_EQ(report.str(), "");
}

// The checks themselves, on includes made up for the purpose.
TEST(Layering, EveryKindOfFaultIsNamed) {
  Sources sources;
  sources.files = {"online/Wire.h", "online/Client.h", "online/Client.cpp"};
  sources.includes = {
      {"src/platform/A.cpp:3", "level/B.h", "platform", "level"},
      {"src/puzzle/C.cpp:4", "scenes/D.h", "puzzle", "scenes"},
      {"src/ads/E.cpp:5", "puzzle/F.h", "ads", "puzzle"},
      {"src/level/G.cpp:6", "home/H.h", "level", "home"},
      {"src/scenes/I.cpp:7", "puzzle/J.h", "scenes", "puzzle"},
      {"src/extra/K.cpp:8", "platform/L.h", "extra", "platform"},
      {"src/screens/Shop.cpp:9", "screens/Spin.h", "screens", "screens"},
      {"src/screens/Shop.cpp:10", "screens/Shop.h", "screens", "screens"},
      {"tools/solver/M.cpp:11", "puzzle/N.h", "tools", "puzzle"},
      {"tools/bot/O.cpp:12", "level/P.h", "tools", "level"},
      {"server/Q.cpp:13", "online/Wire.h", "server", "online"},
      {"server/Q.cpp:14", "online/Client.h", "server", "online"},
      {"server/Q.cpp:15", "platform/R.h", "server", "platform"},
  };
  sources.angled["server/Q.cpp:16"] = {"SDL2/SDL.h"};
  const std::vector<std::string> expected = {
      "src/platform/A.cpp:3: #include \"level/B.h\": platform (height 0) must not include level (height 5), a layer above it",
      "src/puzzle/C.cpp:4: #include \"scenes/D.h\": puzzle (height 4) must not include scenes (height 6), a layer above it",
      "src/ads/E.cpp:5: #include \"puzzle/F.h\": ads and puzzle are both of height 4; folders of one height must not "
      "include each other",
      "src/level/G.cpp:6: #include \"home/H.h\": level and home are both of height 5; folders of one height must not "
      "include each other",
      "src/extra/K.cpp:8: folder src/extra is not in the layering table; add it",
      "src/screens/Shop.cpp:9: #include \"screens/Spin.h\": a screen must not include another screen",
      "tools/bot/O.cpp:12: #include \"level/P.h\": tools must not include level",
      "server/Q.cpp:14: #include \"online/Client.h\": the server shares only header-only wire records of src/online",
      "server/Q.cpp:15: #include \"platform/R.h\": the server shares only header-only wire records of src/online",
      "server/Q.cpp:16: #include <SDL2/SDL.h>: the server links neither SDL nor the engine",
  };
  EXPECT_EQ(Faults(sources), expected);
}

}  // namespace
