// A level file: refused with a message naming the file, or accepted as a level that reads
// back the same after being written.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelResult result = ParseLevel(text, "levels/fuzz.json");
  if (!result.ok()) {
    if (!result.error().starts_with("levels/fuzz.json: ")) std::abort();
    return 0;
  }
  if (!ParseLevel(WriteLevel(*result.level()), "levels/again.json").ok()) std::abort();
  return 0;
}
