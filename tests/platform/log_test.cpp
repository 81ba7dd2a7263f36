/*
 * Checks where log lines go and at which level after SetupLogging, which replaces the process-wide
 * spdlog logger. Each test points it at a file in its own temporary folder, logs, flushes and
 * reads the file back as text.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>

#include "platform/TempFolder.h"

namespace {

// A file that cannot be opened reads as empty text, so a missing log fails the searches for an
// expected line.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Logging : public ::testing::Test {
 protected:
  // The logger is global and would carry over into later tests. This body runs before the folder
  // member is destroyed, so logging is set up anew while the folder still exists.
  ~Logging() override { engine::SetupLogging({}, "info"); }
  TempFolder folder;
};

TEST_F(Logging, WritesToTheFileAtTheChosenLevelAndCanBeSetUpAgain) {
  // The "logs" folder does not exist yet, so the setup has to create it.
  const auto first = folder / "logs" / "tornel.log";
  engine::SetupLogging(first, "warn");
  spdlog::info("quiet line");
  spdlog::warn("loud line");
  const auto second = folder / "again.log";
  engine::SetupLogging(second, "debug");
  spdlog::debug("debug line");
  // Flushes the second logger only; the first file must have been written out when its logger was
  // replaced.
  spdlog::default_logger()->flush();
  const std::string a = ReadText(first), b = ReadText(second);
  EXPECT_EQ(a.find("quiet line"), std::string::npos) << a;
  EXPECT_NE(a.find("loud line"), std::string::npos) << a;
  EXPECT_NE(b.find("debug line"), std::string::npos) << b;
}

TEST_F(Logging, AnUnknownLevelFallsBackToInfoWithAWarning) {
  const auto file = folder / "tornel.log";
  engine::SetupLogging(file, "chatty");
  EXPECT_EQ(spdlog::get_level(), spdlog::level::info);
  spdlog::default_logger()->flush();
  EXPECT_NE(ReadText(file).find("unknown level \"chatty\""), std::string::npos);
}

TEST_F(Logging, TheFirstLineComesFirstAtAnyLevel) {
  // "chatty" is unknown: its warning must follow the first line.
  for (const char* level : {"off", "error", "chatty"}) {
    const auto file = folder / (std::string(level) + ".log");
    engine::SetupLogging(file, level, "Tornel 1.2.3");
    spdlog::default_logger()->flush();
    const std::string text = ReadText(file);
    // Compares just the end of the first line, because the prefix before "] " varies. Even "off"
    // must let this line through.
    EXPECT_TRUE(text.substr(0, text.find('\n')).ends_with("] Tornel 1.2.3")) << level << ": " << text;
  }
}

TEST_F(Logging, AnUnopenableFileLeavesStderrOnly) {
  // A plain file stands where the log's parent folder would have to be, so the log cannot be
  // created and a single sink remains.
  std::ofstream(folder / "plain") << "not a folder";
  engine::SetupLogging(folder / "plain" / "tornel.log", "info");
  EXPECT_EQ(spdlog::default_logger()->sinks().size(), 1u);
}

}  // namespace
