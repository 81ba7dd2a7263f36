// Levels solved side by side give the answers one thread gives: the same solutions file,
// byte for byte, and the same measures on the curve.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Curve.h"
#include "SolveLevels.h"
#include "Solutions.h"

namespace {

// Solves one range of levels twice, with one thread and with four, and compares what comes out:
// the solutions files through Bytes, and the curve tables through RowsOf, which drops levels
// without a row. The one-thread run also supplies the level order that the reports of the other
// run must follow.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<solver::LevelRow> RowsOf(const std::vector<solver::SolvedLevel>& solved) {
  std::vector<solver::LevelRow> rows;
  for (const solver::SolvedLevel& level : solved)
    if (level.row) rows.push_back(*level.row);
  return rows;
}

TEST(ParallelSolverTest, ThreadsWriteTheSameSolutionsFileAsOne) {
  // Ordinary levels with stars, locks, ice and ropes, and both challenge tutorials (60, 61).
  const LevelFolder levels = LoadLevelFolder(TORNEL_ASSET_DIR "/levels");
  // Both ends count, so 54 to 66 makes the 13 levels expected below. The copy differs in its
  // thread count alone.
  const solver::SolveOptions one{54, 66, solver::SearchLimits{}.nodes, 1};
  solver::SolveOptions many = one;
  many.threads = 4;
  std::vector<int> reported;
  const std::vector<solver::SolvedLevel> alone = solver::SolveLevels(levels, one);
  const std::vector<solver::SolvedLevel> together =
      solver::SolveLevels(levels, many, [&](const solver::SolvedLevel& level) { reported.push_back(level.number); });

  ASSERT_EQ(alone.size(), 13u);
  std::vector<int> expected;
  for (const solver::SolvedLevel& level : alone) {
    EXPECT_TRUE(level.taps) << level.line;
    expected.push_back(level.number);
  }
  EXPECT_EQ(reported, expected) << "reported in level order";

  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tornel_parallel_solver_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(solver::WriteSolutions(dir / "one.txt", solver::SolutionsOf(alone)));
  ASSERT_TRUE(solver::WriteSolutions(dir / "many.txt", solver::SolutionsOf(together)));
  const std::string oneFile = Bytes(dir / "one.txt"), manyFile = Bytes(dir / "many.txt");
  std::filesystem::remove_all(dir);
  // Bytes gives an empty string for a file it cannot open, and two of those would compare equal;
  // the size rules that out.
  EXPECT_GT(oneFile.size(), 1000u);
  EXPECT_EQ(oneFile, manyFile);
  EXPECT_EQ(solver::CurveTable(RowsOf(alone)), solver::CurveTable(RowsOf(together)));
}

}  // namespace
