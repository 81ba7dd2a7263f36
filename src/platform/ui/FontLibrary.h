#pragma once
// The fonts text is set in, opened once per style and pixel size and kept. Measuring
// needs no window, so headless runs lay text out exactly as windowed ones.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/FontStyle.h"

namespace engine {

class FontLibrary {
 public:
  static constexpr std::string_view kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr std::string_view kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at `pixelSize` (clamped to 1..2000), or null when its file cannot be opened
  // (logged once per style). Valid as long as this library.
  TTF_Font* Get(FontStyle style, int pixelSize);
  // Pixels `utf8` spans on a line (0 without the font).
  int Width(FontStyle style, int pixelSize, std::string_view utf8);
  // Pixels from one baseline to the next, and the height of one line.
  int LineSkip(FontStyle style, int pixelSize);
  int Height(FontStyle style, int pixelSize);

 private:
  bool ready_ = false;
  bool reported_[2] = {false, false};
  std::map<std::pair<FontStyle, int>, TTF_Font*> fonts_;
  std::string scratch_;
};

}  // namespace engine
