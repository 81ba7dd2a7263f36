#pragma once
// The one way the game reads and writes a file in its data, config, state and asset
// folders. Only a regular file is used: a pipe would block start-up for ever, a device
// (/dev/zero) would never end, a folder is no file. The kind is checked on the opened descriptor (opened
// without blocking), so a file swapped for a pipe between a check and the open is still
// refused. At most the limit plus one byte is read, so a huge or growing file costs no more
// memory than the limit. Callable from any thread; never throws.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole of `file`, or nothing with `error` saying why: "file not found (<file>)", "<file> is
// not a regular file (a pipe)", "<file>: N bytes is more than the M allowed", "<file> cannot
// be read (...)".
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error);

// The first `bytes` bytes of `file` (fewer when it is shorter), with the same refusals
// except the size limit.
std::optional<std::string> ReadRegularFileHead(const std::filesystem::path& file, std::size_t bytes,
                                               std::string& error);

// Appends `text` to `file`, made when missing; false with `error` set when it is no regular
// file or the write fails.
bool AppendToRegularFile(const std::filesystem::path& file, std::string_view text, std::string& error);

// Writes `text` to "<file>.partial" and renames that over `file`, so a crash leaves the old
// or the new file and never half of one; a failed write (a full disk) removes the partial
// file and leaves `file` as it was.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace engine
