/*
 * Settles the identifier once, in the constructor: a well-formed kept one wins, otherwise a random
 * one is made and written back. Later calls only read the stored strings.
 */
#include "platform/DeviceIdentity.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>

#include "platform/RegularFile.h"

namespace engine {
namespace {

constexpr std::size_t kDigits = 32;

std::string NewIdentifier() {
  std::random_device entropy;
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string id;
  id.reserve(kDigits);
  for (std::size_t i = 0; i < kDigits; ++i) id.push_back(kHex[entropy() & 0xF]);
  return id;
}

std::string HostName() {
  // Zero-filled, with gethostname given one byte less than the array, so a cut-off name still ends
  // in a null.
  std::array<char, HOST_NAME_MAX + 1> name{};
  if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "unknown";
  return name.data();
}

}  // namespace

bool DeviceIdentity::IsIdentifier(const std::string& text) {
  return text.size() == kDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

DeviceIdentity::DeviceIdentity(const std::filesystem::path& folder) : name_(HostName()) {
  if (folder.empty()) {
    id_ = NewIdentifier();
    return;
  }
  const std::filesystem::path file = folder / kFileName;
  std::string error;
  // The limit of 33 is the 32 digits plus the newline written below.
  if (std::optional<std::string> kept = ReadRegularFile(file, kDigits + 1, error)) {
    std::string text = *kept;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsIdentifier(text)) {
      id_ = std::move(text);
      return;
    }
    spdlog::warn("DeviceIdentity: {} holds no device identifier; a new one replaces it", file.string());
  }
  id_ = NewIdentifier();
  // A failed write is only logged: id_ is already set, so this run goes on with it.
  if (!ReplaceFile(file, id_ + "\n", error))
    spdlog::warn("DeviceIdentity: the device identifier cannot be kept ({}); it lasts for this run", error);
}

DeviceIdentity* DeviceIdentity::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<DeviceIdentity>() : nullptr;
}

}  // namespace engine
