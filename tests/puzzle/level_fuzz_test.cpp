// Mutated copies of the shipped levels: the loader must answer every one without crashing
// (the sanitizer build turns any memory or undefined-behaviour fault into a failure), a
// refusal must name the file, and a level it accepts must survive being written and read.

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <random>
#include <vector>

#include "puzzle/LevelFixture.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

using nlohmann::json;

namespace {

constexpr int kMutationsPerLevel = 250;
// The first levels, small and each with its own shapes, and the tutorials of ropes, glass
// and challenge mode: the mutations cover the loader's rules there, and the test's cost
// does not grow with the level set.
constexpr std::size_t kFuzzedLevels = 13;
constexpr int kNewerMechanics[] = {25, 40, 60};
constexpr std::uint32_t kSeed = 20240611;

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : rng_(seed) {}

  // One to three edits of the JSON tree, or one edit of the text.
  std::string Mutate(const json& level) {
    if (Pick(5) == 0) return MutateText(level.dump());
    json copy = level;
    for (int n = 1 + Pick(3); n > 0; --n) MutateTree(copy);
    return copy.dump();
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void Collect(json& node, std::vector<json*>& out) {
    out.push_back(&node);
    if (node.is_structured())
      for (auto& child : node) Collect(child, out);
  }

  // Values that loaders trip over: wrong types, edges of ranges, names that almost match.
  json OddValue() {
    switch (Pick(14)) {
      case 0:
        return nullptr;
      case 1:
        return Pick(2) == 0;
      case 2:
        return -1;
      case 3:
        return 0;
      case 4:
        return std::numeric_limits<std::int64_t>::max();
      case 5:
        return std::numeric_limits<std::uint64_t>::max();
      case 6:
        return 1e308;
      case 7:
        return -0.0;
      case 8:
        return "";
      case 9:
        return "Red";
      case 10:
        return "s0";
      case 11:
        return json::array({0, 0});
      case 12:
        return json::object();
      default:
        return std::uniform_real_distribution<double>(-6, 6)(rng_);
    }
  }

  void MutateTree(json& root) {
    std::vector<json*> nodes;
    Collect(root, nodes);
    json& node = *nodes[static_cast<std::size_t>(Pick(static_cast<int>(nodes.size())))];
    switch (Pick(6)) {
      case 0:
        node = OddValue();
        break;
      case 1:  // nudge a number: moves screws off holes, boards across bands
        if (node.is_number()) node = node.get<double>() + std::uniform_real_distribution<double>(-1.5, 1.5)(rng_);
        break;
      case 2:  // drop a member or an element
        if (node.is_object() && !node.empty()) node.erase(std::next(node.begin(), Pick(static_cast<int>(node.size()))));
        if (node.is_array() && !node.empty()) node.erase(static_cast<std::size_t>(Pick(static_cast<int>(node.size()))));
        break;
      case 3:  // repeat an element: duplicate names, shared holes
        if (node.is_array() && !node.empty())
          node.push_back(node[static_cast<std::size_t>(Pick(static_cast<int>(node.size())))]);
        break;
      case 4:
        if (node.is_object()) node[Pick(2) == 0 ? "rope" : "IsStar"] = OddValue();
        break;
      default:
        node = json::array({node});
        break;
    }
  }

  std::string MutateText(std::string text) {
    if (text.empty()) return text;
    const auto at = static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
    switch (Pick(4)) {
      case 0:
        return text.substr(0, at);
      case 1:
        text[at] = static_cast<char>(Pick(256));
        return text;
      case 2:
        text.insert(at, 1, "{}[],:\"0-e"[Pick(10)]);
        return text;
      default:
        text.erase(at, 1);
        return text;
    }
  }

  std::mt19937 rng_;
};

TEST(LevelFuzz, MutatedShippedLevelsNeverCrashTheLoader) {
  spdlog::set_level(spdlog::level::off);
  Mutator mutator(kSeed);
  int accepted = 0, refused = 0;
  std::vector<LevelFileResult> shipped = LoadLevelFolder(kShippedLevels).levels;
  ASSERT_FALSE(shipped.empty());
  std::erase_if(shipped, [](const LevelFileResult& entry) {
    return entry.number >= static_cast<int>(kFuzzedLevels) &&
           std::find(std::begin(kNewerMechanics), std::end(kNewerMechanics), entry.number) == std::end(kNewerMechanics);
  });
  for (const LevelFileResult& entry : shipped) {
    const json original = json::parse(ReadText(entry.file));
    for (int i = 0; i < kMutationsPerLevel; ++i) {
      const std::string text = mutator.Mutate(original);
      const LevelResult result = ParseLevel(text, kLabel);
      if (!result.ok()) {
        ++refused;
        ASSERT_EQ(result.error().rfind(std::string(kLabel) + ": ", 0), 0u) << result.error();
        continue;
      }
      ++accepted;
      const LevelResult again = ParseLevel(WriteLevel(*result.level()), kLabel);
      ASSERT_TRUE(again.ok()) << again.error() << "\nfrom: " << text;
      ASSERT_EQ(*again.level(), *result.level()) << text;
    }
  }
  spdlog::set_level(spdlog::level::info);
  // Both paths must have been exercised for the loop to prove anything.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
