// Files the game reads from its folders: only regular files, and never more than the limit,
// whatever sits at the path (a pipe, a device, a folder, a huge or sparse file).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/RegularFile.h"
#include "platform/TempFolder.h"

namespace {

TEST(ReadRegularFile, ReadsOnlyARegularFileWithinTheLimit) {
  TempFolder folder;
  std::ofstream(folder / "ok.txt") << "twelve bytes";
  std::ofstream(folder / "big.txt") << std::string(65, 'x');
  std::filesystem::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);  // no writer: a blocking open never returns
  {
    // 3 GB that take no room: the size alone refuses it, unread.
    const int fd = ::open((folder / "sparse").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
    ::close(fd);
  }
  const struct {
    std::filesystem::path file;
    const char* says;  // null: read
  } cases[] = {
      {folder / "ok.txt", nullptr},
      {folder / "big.txt", "65 bytes is more than the 64 allowed"},
      {folder / "sparse", "3221225472 bytes is more than the 64 allowed"},
      {folder / "pipe", "is not a regular file (a pipe)"},
      {folder / "folder", "is not a regular file (a folder)"},
      {"/dev/zero", "is not a regular file (a device)"},
      {"/dev/urandom", "is not a regular file (a device)"},
      {folder / "missing", "file not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    const auto text = engine::ReadRegularFile(c.file, 64, error);
    ASSERT_EQ(text.has_value(), c.says == nullptr) << error;
    if (text)
      EXPECT_EQ(*text, "twelve bytes");
    else
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ReadRegularFile, AHeadIsTheFirstBytesOfARegularFileOnly) {
  TempFolder folder;
  std::ofstream(folder / "long.txt") << std::string(100, 'a') << "tail";
  std::ofstream(folder / "short.txt") << "abc";
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::string error;
  EXPECT_EQ(engine::ReadRegularFileHead(folder / "long.txt", 16, error), std::string(16, 'a'));
  EXPECT_EQ(engine::ReadRegularFileHead(folder / "short.txt", 16, error), "abc");
  EXPECT_FALSE(engine::ReadRegularFileHead(folder / "pipe", 16, error));
  EXPECT_FALSE(engine::ReadRegularFileHead("/dev/zero", 16, error));
}

}  // namespace
