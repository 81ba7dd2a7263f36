/*
 * Opens fonts on demand and measures text with them. Each lookup goes through Get, which caches by
 * style and size, and the measuring calls return 0 when it has no font to give.
 */
#include "platform/ui/FontLibrary.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

FontLibrary::FontLibrary() {
  ready_ = TTF_Init() == 0;
  if (!ready_) spdlog::error("FontLibrary: SDL_ttf failed to start ({}); text will not show", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(FontStyle style, int pixelSize) {
  if (!ready_) return nullptr;
  // The clamped size is the key, so sizes 0 and 1 share one entry.
  const std::pair key{style, std::clamp(pixelSize, 1, 2000)};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string file(style == FontStyle::Bold ? kBoldFile : kRegularFile);
  TTF_Font* font = TTF_OpenFont(file.c_str(), key.second);
  bool& reported = reported_[style == FontStyle::Bold ? 1 : 0];
  if (!font && !reported) {
    spdlog::error("FontLibrary: cannot open '{}' ({}); install fonts-dejavu-core", file, TTF_GetError());
    reported = true;
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A null is stored too, so a file that failed to open is not tried again at this size.
  fonts_.emplace(key, font);
  return font;
}

int FontLibrary::Width(FontStyle style, int pixelSize, std::string_view utf8) {
  TTF_Font* font = Get(style, pixelSize);
  if (!font || utf8.empty()) return 0;
  // SDL_ttf wants a terminated string, which a string_view does not promise.
  scratch_.assign(utf8);
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0 ? w : 0;
}

int FontLibrary::LineSkip(FontStyle style, int pixelSize) {
  TTF_Font* font = Get(style, pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

int FontLibrary::Height(FontStyle style, int pixelSize) {
  TTF_Font* font = Get(style, pixelSize);
  return font ? TTF_FontHeight(font) : 0;
}

}  // namespace engine
