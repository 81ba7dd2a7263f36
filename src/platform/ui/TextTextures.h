#pragma once
// The textures of text labels for one SDL renderer: one per label, made when its laid-out
// lines change and reused every other frame. Owned by the UI system; every texture dies
// with it, and a label's texture soon after the label.

#include <cstdint>
#include <unordered_map>

#include "platform/Object.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;
class Text;

class TextTextures {
 public:
  struct Stats {
    std::uint64_t rasterized = 0;  // textures made
    std::uint64_t reused = 0;      // draws that found their texture made already
  };

  explicit TextTextures(FontLibrary& fonts) : fonts_(fonts) {}
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The texture of `text`'s current layout (white, its alpha the glyph coverage), or null
  // for empty text or when it cannot be made. Valid until the next call for that label
  // or EndFrame.
  SDL_Texture* Get(const Text& text, SDL_Renderer& renderer);
  // Drops the textures of labels that are gone; once a frame.
  void EndFrame();
  const Stats& stats() const { return stats_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<const Text> owner;
    std::uint64_t version = 0;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* Rasterize(const Text& text, SDL_Renderer& renderer);

  FontLibrary& fonts_;
  std::unordered_map<const Text*, Entry> entries_;
  Stats stats_;
};

}  // namespace engine
