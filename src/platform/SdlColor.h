#pragma once
// Our float colours as the 8-bit colours SDL draws with.

#include <SDL.h>

#include <algorithm>

#include "platform/Color.h"

namespace engine {

inline Uint8 ToSdlChannel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline SDL_Color ToSdl(const Color& c) {
  return {ToSdlChannel(c.r), ToSdlChannel(c.g), ToSdlChannel(c.b), ToSdlChannel(c.a)};
}

}  // namespace engine
