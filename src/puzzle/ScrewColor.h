#pragma once
// The colours a screw and a box can have. The value also indexes per-colour tables (ring
// colours, effects), so the numbers are fixed.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class ScrewColor : std::int32_t {
  Yellow = 0,
  Red = 1,
  Purple = 2,
  Pink = 3,
  Orange = 4,
  Green = 5,
  Blue = 6,
  Sb = 7,
};

inline constexpr int kScrewColorCount = 8;

// Every colour in value order, for loops over all colours.
inline constexpr std::array<ScrewColor, kScrewColorCount> kAllScrewColors = {
    ScrewColor::Yellow, ScrewColor::Red,   ScrewColor::Purple, ScrewColor::Pink,
    ScrewColor::Orange, ScrewColor::Green, ScrewColor::Blue,   ScrewColor::Sb};

// The enumerator's own name ("Yellow" ... "Sb"), as written in level files. A value outside
// the enumeration gives "" (with a log line).
std::string_view ScrewColorName(ScrewColor color);

// The colour whose name is exactly `name` (case-sensitive), or none.
std::optional<ScrewColor> ScrewColorFromName(std::string_view name);
