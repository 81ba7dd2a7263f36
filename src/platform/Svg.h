#pragma once
// SVG helpers over SDL_image's rasteriser: the document size without rasterising (so
// headless runs know sprite sizes for free) and rasterising at a chosen pixel size.

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

struct SDL_Surface;

namespace engine {

// The size of an SVG document in CSS pixels, as the rasteriser sees it: the root's width
// and height (px, pt, pc, mm, cm, in; 96 per inch), else its viewBox. Empty when the
// text has no <svg> root or no positive size.
std::optional<glm::vec2> SvgDocumentSize(std::string_view svg);

// Rasterises `svg` to fit within `size` pixels, keeping its aspect. The caller owns the
// returned surface (SDL_FreeSurface). Null on failure, with the reason in `error`; logs
// nothing, so that the caller reports it once, in its own words. Needs no renderer or
// video subsystem; callable from any thread.
SDL_Surface* RasterizeSvg(std::string_view svg, glm::ivec2 size, std::string& error);

}  // namespace engine
