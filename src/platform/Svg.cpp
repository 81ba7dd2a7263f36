/*
 * Reads an SVG's size from its text and rasterises it through SDL_image. SvgDocumentSize finds the
 * root tag by plain text search, without an XML parser, and reads width and height through
 * Attribute and Length. A side left without a positive value is taken from the viewBox.
 * RasterizeSvg does not depend on that result; its caller chooses the pixel size.
 */
#include "platform/Svg.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The opening tag of the root element, without its angle brackets; empty when missing.
std::string_view RootTag(std::string_view svg) {
  std::size_t at = 0;
  while ((at = svg.find("<svg", at)) != std::string_view::npos) {
    // The character after the match must end the name, so a longer element name that begins with
    // "<svg" is passed over.
    const char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
    if (IsSpace(next) || next == '>' || next == '/') break;
    at += 4;
  }
  if (at == std::string_view::npos) return {};
  const std::size_t end = svg.find('>', at);
  return end == std::string_view::npos ? std::string_view{} : svg.substr(at, end - at);
}

// The value of attribute `name` in `tag`, quoted with ' or ".
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // Requiring a space before the name keeps a search for "width" from stopping at
    // "stroke-width".
    const bool wordStart = at > 0 && IsSpace(tag[at - 1]);
    std::size_t p = at + name.size();
    while (p < tag.size() && IsSpace(tag[p])) ++p;
    if (wordStart && p + 1 < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && IsSpace(tag[p])) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const std::size_t close = tag.find(tag[p], p + 1);
        if (close != std::string_view::npos) return tag.substr(p + 1, close - p - 1);
      }
      return std::nullopt;
    }
    at += name.size();
  }
  return std::nullopt;
}

// A length such as "64", "64px" or "2in" in CSS pixels; empty for percentages and junk.
std::optional<float> Length(std::string_view text) {
  // strtof needs a terminated string, which a view into the document is not.
  const std::string s(text);
  char* end = nullptr;
  const float value = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return std::nullopt;
  std::string_view unit(end);
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  struct Unit {
    std::string_view name;
    float px;
  };
  // For example, "2in" gives 192 and "72pt" gives 96.
  static constexpr std::array<Unit, 7> kUnits{{{"", 1.0f}, {"px", 1.0f}, {"pt", 96.0f / 72.0f},
                                              {"pc", 16.0f}, {"mm", 96.0f / 25.4f},
                                              {"cm", 96.0f / 2.54f}, {"in", 96.0f}}};
  for (const Unit& u : kUnits)
    if (unit == u.name) return value * u.px;
  // "100%" ends here with the unit "%", so the caller falls back on the viewBox.
  return std::nullopt;
}

}  // namespace

std::optional<glm::vec2> SvgDocumentSize(std::string_view svg) {
  const std::string_view tag = RootTag(svg);
  if (tag.empty()) return std::nullopt;
  glm::vec2 size{0.0f};
  if (auto w = Attribute(tag, "width")) size.x = Length(*w).value_or(0.0f);
  if (auto h = Attribute(tag, "height")) size.y = Length(*h).value_or(0.0f);
  // Each side falls back by itself: width="64" without a height and viewBox="0 0 32 16" give
  // 64x16.
  if (size.x <= 0.0f || size.y <= 0.0f) {
    if (auto box = Attribute(tag, "viewBox")) {
      std::string numbers(*box);
      // The viewBox may separate its numbers with commas, at which strtof would stop; it skips
      // leading spaces by itself.
      for (char& c : numbers)
        if (c == ',') c = ' ';
      float v[4] = {0, 0, 0, 0};
      const char* p = numbers.c_str();
      for (float& f : v) {
        char* end = nullptr;
        f = std::strtof(p, &end);
        // Fewer than four numbers make the whole size empty, even when width or height was read.
        if (end == p) return std::nullopt;
        p = end;
      }
      if (size.x <= 0.0f) size.x = v[2];
      if (size.y <= 0.0f) size.y = v[3];
    }
  }
  if (size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
  return size;
}

SDL_Surface* RasterizeSvg(std::string_view svg, glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = fmt::format("asked at {}x{}; pass a positive size", size.x, size.y);
    return nullptr;
  }
  // The stream reads the text in place without a copy, so `svg` has to stay alive until the
  // rasteriser returns.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size.x, size.y) : nullptr;
  // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here on success and failure alike.
  if (rw) SDL_RWclose(rw);
  if (!surface) error = fmt::format("could not be rasterised ({})", IMG_GetError());
  return surface;
}

}  // namespace engine
