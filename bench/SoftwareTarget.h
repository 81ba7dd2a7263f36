#pragma once
// A surface and a software renderer over it, for benchmarks that draw without a window.
// Made before the engine that draws into it and freed after it.

#include <SDL.h>

struct SoftwareTarget {
  SoftwareTarget(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};
