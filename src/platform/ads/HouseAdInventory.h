#pragma once
// The house advertisements the SDK stand-in shows: a JSON object whose "ads" list holds
// one object per advertisement,
//   { "ads": [ { "title": "Knot Garden", "text": "Untie the...", "colour": "#2EB872",
//                "action": "Play free" } ] }
// A missing or mistyped field takes its default (with a log line for a wrong type); an
// entry without a title is skipped.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace engine::ads {

struct HouseAd {
  std::string title;
  std::string text;
  Color colour = Color::FromHex(0x2F6FDB);
  std::string action = "Learn more";  // the label of the call-to-action button
};

// The shipped inventory, assets/ads/house_ads.json.
std::filesystem::path DefaultInventoryFile();

// The advertisements in `file`, or none (and `error` says why) when the file cannot be
// read, is not such an object or holds no usable entry. Never throws.
std::optional<std::vector<HouseAd>> LoadHouseAds(const std::filesystem::path& file, std::string& error);

}  // namespace engine::ads
