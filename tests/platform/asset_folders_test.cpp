// The game finds its assets from its own folder, or from TORNEL_ASSET_PATH.

#include "platform/assets/AssetFolders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/LogCapture.h"
#include "platform/RenderSystem.h"
#include "platform/ScopedEnv.h"
#include "platform/TempFolder.h"

namespace {
namespace fs = std::filesystem;

// One layout to resolve; expected is in search order, since the vectors are compared element by
// element.
struct FolderCase {
  const char* name;
  std::string searchPath;     // "@" stands for the temporary folder
  bool installed;             // lay out <temp>/bin and its installed asset folder
  std::vector<std::string> expected;  // below the temporary folder; "installed": the installed folder
};

// GoogleTest builds a new fixture for each case, so every layout starts in an empty folder and an
// installed folder laid out for one case can't reach the next.
class AssetFoldersTest : public ::testing::TestWithParam<FolderCase> {
 protected:
  TempFolder folder;
};

TEST_P(AssetFoldersTest, FindsTheLayout) {
  const FolderCase& c = GetParam();
  const fs::path program = folder / "bin";
  fs::create_directories(program);
  // With an empty search path, the presence of this folder alone decides between the installed and
  // the build tree layout.
  if (c.installed) fs::create_directories(program / engine::InstalledAssetFolder());
  std::string searchPath = c.searchPath;
  // Each pass replaces the first "@" left, so "@/edited:@/clips" takes two; the loop ends only if
  // the temporary path itself holds no "@".
  for (std::size_t at; (at = searchPath.find('@')) != std::string::npos;)
    searchPath.replace(at, 1, folder.path().string());

  std::vector<fs::path> expected;
  // Paths compare by their text, not by the folder they reach, so the installed one is normalised
  // to the form expected back.
  for (const std::string& e : c.expected)
    expected.push_back(e == "installed" ? (program / engine::InstalledAssetFolder()).lexically_normal() : folder / e);
  EXPECT_EQ(engine::AssetFoldersFor(searchPath, program), expected);
}

// "edited::@/clips:" splits into a relative entry, an empty one, the absolute clips folder and
// another empty one, so only clips is left. A search path with an absolute entry replaces the
// installed folder even when that exists. The edited, clips and build tree folders are never
// created here: they are listed without having to exist. The names become test names, so they keep
// to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetFoldersTest,
    ::testing::Values(
        FolderCase{"BuildTree", "", false, {"bin/assets", "bin/generated"}},
        FolderCase{"Installed", "", true, {"installed"}},
        FolderCase{"SearchPathInOrder", "@/edited:@/clips", true, {"edited", "clips"}},
        FolderCase{"RelativeAndEmptyEntriesSkipped", "edited::@/clips:", false, {"clips"}},
        FolderCase{"NoAbsoluteEntryIsUnset", "edited:clips", false, {"bin/assets", "bin/generated"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetFolders, NothingWithoutAProgramFolderOrSearchPath) {
  EXPECT_TRUE(engine::AssetFoldersFor("", {}).empty());
}

TEST(AssetFolders, AssetPathTakesTheFirstFolderHoldingTheName) {
  TempFolder folder;
  fs::create_directories(folder / "first");
  // Only the second folder gets "levels", so the lookup has to pass over a first folder that
  // exists but lacks the name.
  fs::create_directories(folder / "second" / "levels");
  const std::string searchPath = (folder / "first").string() + ":" + (folder / "second").string();
  ScopedEnv env{{engine::kAssetPathVariable, searchPath.c_str()}};
  EXPECT_EQ(engine::AssetPath("levels"), folder / "second" / "levels");
  // Held nowhere: named in the first folder, for the message that follows.
  EXPECT_EQ(engine::AssetPath("sprites"), folder / "first" / "sprites");
}

// An edited folder of a few sprites first in the search path: those come from it, every
// other sprite still from the shipped folders after it.
TEST(AssetFolders, APartialFolderFirstFallsThroughSpriteBySprite) {
  // Removed first so that AssetFolders() below lists the shipped folders whatever the caller's
  // environment holds. The later ScopedEnv goes first and restores this unset state, then this one
  // restores the caller's value.
  ScopedEnv unset{{engine::kAssetPathVariable, nullptr}};
  std::string searchPath;
  TempFolder folder;
  fs::create_directories(folder / "edited" / "sprites");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. Its 7 by 3 size is what tells it from the shipped box.
  std::ofstream(folder / "edited" / "sprites" / "box.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="7" height="3"></svg>)";
  searchPath = (folder / "edited").string();
  for (const fs::path& shipped : engine::AssetFolders()) searchPath += ":" + shipped.string();
  ScopedEnv env{{engine::kAssetPathVariable, searchPath.c_str()}};
  engine::RenderSystem render(engine::ScreenMetrics{});
  LogCapture log;
  const auto box = render.sprites().Get("box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->pixelSize(), glm::vec2(7, 3)) << "the edited one";
  EXPECT_TRUE(render.sprites().Get("box_lid")) << log.text();
  EXPECT_TRUE(render.sprites().Get("board_plate")) << log.text();
  // Falling through to a later folder is normal and must not log a warning.
  EXPECT_EQ(log.text(), "");
}

TEST(AssetFolders, TheProgramFolderHoldsTheRunningProgram) {
  // On Linux this link names the running executable, which gives an answer independent of
  // ProgramFolder().
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(engine::ProgramFolder(), self.parent_path());
}

TEST(AssetFolders, TheBuildTreeLayoutHoldsTheShippedAssets) {
  ScopedEnv env{{engine::kAssetPathVariable, nullptr}};
  // AssetPath names a path even when no folder holds the file, so the file itself has to be
  // checked.
  EXPECT_TRUE(fs::is_regular_file(engine::AssetPath("levels/level_000.json")));
  EXPECT_TRUE(fs::is_regular_file(engine::AssetPath("audio/Btn.wav")));
  EXPECT_TRUE(fs::is_regular_file(engine::AssetPath("audio/Btn.json")));
}

}  // namespace
