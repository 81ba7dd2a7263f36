#pragma once
// What is wrong with a level and where: internal to the level loader.

#include <string>
#include <string_view>

struct LevelFault {
  std::string path;     // JSON path of the field at fault, e.g. "screws[4].board"; "" for the whole file
  std::string message;  // what is wrong, e.g. "no board named \"b9\""
};

// `text` in double quotes, as names are shown in fault messages.
inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
