#pragma once
// A sprite of assets/sprites rasterised and seen as a silhouette: which pixels of a square
// of `pixels` it covers (alpha over one half), for tests that tell drawings apart by shape.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Svg.h"
#include "platform/assets/AssetFolders.h"

inline std::vector<bool> SvgSilhouette(std::string_view sprite, int pixels) {
  std::ifstream file(engine::AssetPath("sprites") / (std::string(sprite) + ".svg"));
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  SDL_Surface* drawn = engine::RasterizeSvg(text.str(), {pixels, pixels}, error);
  EXPECT_NE(drawn, nullptr) << sprite << ": " << error;
  std::vector<bool> inside(static_cast<std::size_t>(pixels * pixels), false);
  if (!drawn) return inside;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < std::min(rgba->h, pixels); ++y)
    for (int x = 0; x < std::min(rgba->w, pixels); ++x)
      inside[y * pixels + x] = bytes[y * rgba->pitch + x * 4 + 3] > 128;
  SDL_FreeSurface(rgba);
  return inside;
}
