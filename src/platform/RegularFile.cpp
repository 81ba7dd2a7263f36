/*
 * Reads, appends to and replaces regular files through POSIX descriptors. Both public readers go
 * through Read and differ only in whether a file past the limit is refused or cut short; both
 * writers open through OpenForWriting and push the text out with WriteAll. The file kind comes
 * from fstat on the descriptor already open, so the check and the transfer concern the same file.
 * Failures come back as false or an empty optional, with a message in the caller's error string.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

// Closes the descriptor on every way out of a scope. A negative value stands for a failed open and
// is left alone; copying is deleted because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `limit` bytes; `size` (from fstat) only sizes the first allocation, since
// a file may grow or shrink while it is read.
std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit, bool refuseLarger,
                                std::string& error) {
  // O_NONBLOCK: opening a pipe for reading waits for a writer otherwise.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    error = errno == ENOENT ? "file not found (" + file.string() + ")"
                            : fmt::format("{} cannot be opened ({})", file.string(), std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = fmt::format("{} is not a regular file ({})", file.string(), KindOf(info.st_mode));
    return std::nullopt;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Refusing by the reported size avoids reading at all; the check after the loop catches a file
  // that grew since.
  if (refuseLarger && size > limit) {
    error = fmt::format("{}: {} bytes is more than the {} allowed", file.string(), size, limit);
    return std::nullopt;
  }
  // One byte past the limit tells a file that grew past it from one that fits.
  const std::size_t wanted = refuseLarger ? limit + 1 : limit;
  std::string text;
  text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, wanted)));
  std::size_t got = 0;
  for (;;) {
    // A full buffer does not prove the end, so it grows until read returns 0 or wanted is reached.
    // With a limit of 10000 and a file of 5000 bytes, the buffer starts at 5000, grows to
    // min(10001, 10000) = 10000 once full, and the next read returns 0. A reported size of 0
    // starts at 4096 bytes, or at wanted if that is smaller.
    if (got == text.size()) {
      if (got == wanted) break;
      text.resize(std::min(wanted, std::max<std::size_t>(got * 2, 4096)));
    }
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = fmt::format("{} cannot be read ({})", file.string(), std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  if (refuseLarger && got > limit) {
    error = fmt::format("{}: more than the {} bytes allowed", file.string(), limit);
    return std::nullopt;
  }
  return text;
}

// Opens `file` for writing with `flags` without blocking on a pipe; -1 with `error` set
// when it cannot be opened or is no regular file.
int OpenForWriting(const std::filesystem::path& file, int flags, std::string& error) {
  // With O_NONBLOCK a pipe that nobody reads fails at once (ENXIO) instead of waiting.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0666);
  if (fd < 0) {
    error = fmt::format("{} cannot be opened for writing ({})", file.string(), std::strerror(errno));
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = fmt::format("{} is not a regular file ({})", file.string(), KindOf(info.st_mode));
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, std::string_view text, const std::filesystem::path& file, std::string& error) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // One write may take only part of the text, hence the loop. A result of 0 counts as an I/O
    // error, since retrying it could spin for ever.
    if (n <= 0) {
      error = fmt::format("{} cannot be written ({})", file.string(), std::strerror(n < 0 ? errno : EIO));
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// O_APPEND puts each write at the current end of the file. A failure midway can leave the first
// part of the text appended.
bool AppendToRegularFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
  const Descriptor fd(OpenForWriting(file, O_APPEND, error));
  return fd.get() >= 0 && WriteAll(fd.get(), text, file, error);
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
  const std::filesystem::path partial = file.string() + ".partial";
  bool written = false;
  {
    // The inner block closes the descriptor before the rename. O_TRUNC empties a partial file left
    // by an interrupted run.
    const Descriptor fd(OpenForWriting(partial, O_TRUNC, error));
    if (fd.get() < 0) return false;
    written = WriteAll(fd.get(), text, partial, error);
  }
  std::error_code ec;
  if (written) {
    std::filesystem::rename(partial, file, ec);
    if (!ec) return true;
    error = fmt::format("{} cannot be replaced ({})", file.string(), ec.message());
  }
  // The rename's message is already in error, so ec can be reused here.
  std::filesystem::remove(partial, ec);
  return false;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error) {
  return Read(file, maxBytes, true, error);
}

std::optional<std::string> ReadRegularFileHead(const std::filesystem::path& file, std::size_t bytes,
                                               std::string& error) {
  return Read(file, bytes, false, error);
}

}  // namespace engine
