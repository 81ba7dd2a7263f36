/*
 * Translates colours to their level-file names and back through one table, where each name's
 * position equals its enumerator's number, so the table and the enum must keep the same order.
 */
#include "puzzle/ScrewColor.h"

#include <spdlog/spdlog.h>

namespace {

constexpr std::array<std::string_view, kScrewColorCount> kNames = {"Yellow", "Red",   "Purple", "Pink",
                                                                   "Orange", "Green", "Blue",   "Sb"};

}  // namespace

std::string_view ScrewColorName(ScrewColor color) {
  const auto index = static_cast<std::int32_t>(color);
  // Checked before the table is indexed: -1 or 8 gives an empty view.
  if (index < 0 || index >= kScrewColorCount) {
    spdlog::warn("ScrewColorName: {} is not a ScrewColor; pass one of Yellow (0) to Sb (7)", index);
    return {};
  }
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<ScrewColor> ScrewColorFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return kAllScrewColors[i];
  return std::nullopt;
}
