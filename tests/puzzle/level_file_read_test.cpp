// A level file is read no further than its size limit: a device that never ends, a pipe
// with no writer or a huge file is refused without being read whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/TempFolder.h"
#include "puzzle/LevelLoader.h"

namespace {

TEST(LevelFileRead, WhatIsNoLevelFileIsRefusedUnread) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "level_001.json").c_str(), 0600), 0);
  {
    const int fd = ::open((folder / "level_002.json").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);  // sparse: no room taken
    ::close(fd);
  }
  // Just past the limit, made of spaces: valid JSON would follow, but it is too long.
  std::ofstream(folder / "level_003.json") << std::string((2u << 20) + 1, ' ') << "{}";
  const struct {
    std::filesystem::path file;
    const char* says;
  } cases[] = {
      {"/dev/zero", "not a regular file (a device)"},
      {"/dev/urandom", "not a regular file (a device)"},
      {folder / "level_001.json", "not a regular file (a pipe)"},
      {folder / "level_002.json", "3221225472 bytes is more than the 2097152 allowed"},
      {folder / "level_003.json", "2097155 bytes is more than the 2097152 allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const LevelResult result = LoadLevelFile(c.file);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.says), std::string::npos) << result.error();
  }
}

}  // namespace
