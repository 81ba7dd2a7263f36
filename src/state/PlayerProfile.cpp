/*
 * Stands between the raw stored profile and its users. Names pass through CleanName both when
 * stored and when read back, so a bad stored value is corrected on reading, not rewritten.
 */
#include "state/PlayerProfile.h"

#include <spdlog/spdlog.h>

#include "platform/Utf8.h"
#include "state/GeneralDataManager.h"

namespace PlayerProfile {

std::string CleanName(std::string_view typed) {
  const std::string plain = engine::PlainText(typed);
  const std::size_t first = plain.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string name = engine::FirstCodePoints(std::string_view(plain).substr(first), kNameLimit);
  // Trimmed after the cut, which may itself end on a blank. The name starts with a non-blank, so
  // the search finds one.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string Name() { return CleanName(GeneralDataManager::UserName()); }

bool StoreName(std::string_view typed) {
  const std::string name = CleanName(typed);
  if (name.empty()) return false;
  GeneralDataManager::UserName(name);
  return true;
}

int PictureIndex(int count) {
  const int stored = GeneralDataManager::ProfileimgIndex();
  if (stored >= 0 && stored < count) return stored;
  spdlog::info("PlayerProfile: stored picture {} is not one of the {}; showing the first", stored, count);
  return 0;
}

}  // namespace PlayerProfile
