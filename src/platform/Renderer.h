#pragma once
// Base of everything the render module draws in world space: sprites and lines. The
// module sorts renderers by sorting layer, then order in layer, then depth, and asks
// each to draw itself.

#include <string>

#include <glm/glm.hpp>

#include "platform/Component.h"

struct SDL_Renderer;

namespace engine {

class TextureCache;

// What a renderer needs to draw one frame; valid only during Draw.
struct DrawContext {
  SDL_Renderer& sdl;
  TextureCache& textures;
  glm::mat4 worldToScreen;  // world units to drawable pixels of the main camera
  int maxTextureSize;
};

class Renderer : public Component {
 public:
  // One of the render module's sorting layers; an unknown name draws in "Default".
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Draws this renderer; called by the render module in draw order, only when a window
  // or target renderer exists.
  virtual void Draw(const DrawContext& context) = 0;
  // Before any renderer draws a frame: notes the textures Draw will ask for
  // (TextureCache::Want), so that the new ones are made side by side.
  virtual void WantTextures(const DrawContext& /*context*/) {}

 protected:
  // Registers with the engine's RenderSystem, when there is one.
  Renderer();
};

}  // namespace engine
