/*
 * Caches one white texture per label, keyed by the label's address. Get compares the label's
 * layout version and the renderer with the stored entry and rasterises again on a mismatch;
 * EndFrame removes entries whose label is gone. Entries hold raw SDL textures without a destructor
 * of their own, so each path that drops one destroys its texture first.
 */
#include "platform/ui/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

namespace engine {

// Must run while the renderers still exist, because SDL frees a renderer's textures along with it.
TextTextures::~TextTextures() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextTextures::Get(const Text& text, SDL_Renderer& renderer) {
  const Text::Layout& layout = text.CurrentLayout();
  Entry& e = entries_[&text];
  // A new label can occupy the address of a dead one, so the owner is checked as well as the key.
  // Textures belong to the renderer that made them, hence the last test.
  if (e.texture && e.owner.get() == &text && e.version == layout.version && e.renderer == &renderer) {
    ++stats_.reused;
    return e.texture;
  }
  if (e.texture) SDL_DestroyTexture(e.texture);
  e = Entry{Ref<const Text>(&text), layout.version, &renderer, Rasterize(text, renderer)};
  ++stats_.rasterized;
  return e.texture;
}

void TextTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = entries_.erase(it);
  }
}

SDL_Texture* TextTextures::Rasterize(const Text& text, SDL_Renderer& renderer) {
  const Text::Layout& layout = text.CurrentLayout();
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  TTF_Font* font = fonts_.Get(text.fontStyle(), layout.pixelSize);
  if (!font) return nullptr;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) {
    spdlog::warn("TextTextures: no {}x{} surface for '{}' ({})", layout.width, layout.height, text.text(),
                 SDL_GetError());
    return nullptr;
  }
  // Transparent but white, so linear filtering at glyph edges does not blend in a dark fringe.
  SDL_FillRect(block, nullptr, 0x00FFFFFFu);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    if (line.text.empty()) continue;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) continue;
    // A known 32-bit layout lets the loop read alpha from the top byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) continue;
    // Lines may overlap when the spacing is tight: keep the stronger coverage of the two.
    const int x0 = text.LineOffset(i), y0 = static_cast<int>(i) * layout.lineStep;
    for (int y = 0; y < argb->h; ++y) {
      const int ty = y0 + y;
      // Glyph surfaces can reach beyond the measured block; rows and columns outside are skipped,
      // since writing them would overrun its pixels.
      if (ty < 0 || ty >= block->h) continue;
      // Rows are found by pitch in bytes, which may exceed the width times four.
      const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
      auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + ty * block->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const int tx = x0 + x;
        if (tx < 0 || tx >= block->w) continue;
        // Coverages 0x40 and 0x90 give 0x90FFFFFF.
        const Uint32 alpha = std::max(src[x] >> 24, dst[tx] >> 24);
        dst[tx] = (alpha << 24) | 0x00FFFFFFu;
      }
    }
    SDL_FreeSurface(argb);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, block);
  SDL_FreeSurface(block);
  if (!texture) {
    spdlog::warn("TextTextures: no texture for '{}' ({})", text.text(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace engine
