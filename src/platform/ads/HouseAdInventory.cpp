/*
 * Reads the house ads from a JSON file into a list. The file must be readable and hold an "ads"
 * array, or the load fails with a reason in `error`; below that level a problem costs only a field
 * or an entry. Fields are read over their defaults, so what is absent or mistyped leaves the
 * default in place.
 */
#include "platform/ads/HouseAdInventory.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"
#include "platform/assets/AssetFolders.h"

namespace engine::ads {
namespace {

// "#RRGGBB" as a colour; none for any other text.
std::optional<Color> ParseColour(const std::string& text) {
  // The length is checked because from_chars also accepts fewer digits, and the end because it
  // stops quietly at other text. "#2EB872" gives 0x2EB872, while "#2EB87G" stops at the G and
  // gives none.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return Color::FromHex(rgb);
}

void ReadText(const nlohmann::json& entry, const char* key, std::string& out, const std::filesystem::path& file) {
  const auto it = entry.find(key);
  if (it == entry.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    spdlog::warn("House ads: \"{}\" in {} is not a text; using \"{}\"", key, file.string(), out);
}

}  // namespace

std::filesystem::path DefaultInventoryFile() {
  return AssetPath("ads/house_ads.json");
}

std::optional<std::vector<HouseAd>> LoadHouseAds(const std::filesystem::path& file, std::string& error) {
  // A few dozen advertisements of a few short texts each.
  constexpr JsonLimits kInventoryLimits{.maxBytes = 1u << 20, .maxDepth = 8};
  const std::optional<nlohmann::json> read = ReadJsonFile(file, kInventoryLimits, error);
  if (!read) {
    error = "cannot read " + error;
    return std::nullopt;
  }
  const nlohmann::json& doc = *read;
  const auto list = doc.is_object() ? doc.find("ads") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    error = file.string() + " is not an object with an \"ads\" list";
    return std::nullopt;
  }
  std::vector<HouseAd> ads;
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) {
      spdlog::warn("House ads: an entry of {} is not an object; skipped", file.string());
      continue;
    }
    HouseAd ad;
    ReadText(entry, "title", ad.title, file);
    ReadText(entry, "text", ad.text, file);
    ReadText(entry, "action", ad.action, file);
    std::string colour;
    ReadText(entry, "colour", colour, file);
    // A missing or mistyped colour leaves the string empty and was dealt with in ReadText, so only
    // text in the wrong form is warned about here.
    if (auto parsed = ParseColour(colour))
      ad.colour = *parsed;
    else if (!colour.empty())
      spdlog::warn("House ads: colour \"{}\" of \"{}\" in {} is not #RRGGBB; using the default", colour, ad.title,
                   file.string());
    if (ad.title.empty()) {
      spdlog::warn("House ads: an entry of {} has no title; skipped", file.string());
      continue;
    }
    ads.push_back(std::move(ad));
  }
  // A returned list is never empty, and MobileAds relies on this when it takes an index modulo the
  // list's size.
  if (ads.empty()) {
    error = file.string() + " holds no advertisement with a title";
    return std::nullopt;
  }
  return ads;
}

}  // namespace engine::ads
