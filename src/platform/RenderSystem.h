#pragma once
// The render module: keeps the cameras and sprite renderers, sorts the renderers into
// draw order and draws them through SDL_Renderer with the main camera. Headless it
// still sorts (the same frame runs) but makes no texture and draws nothing.
//
// Draw order: sorting layer (in the order of sortingLayers()), then sortingOrder, then
// depth (larger world z is farther and drawn first), then creation order.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteCache.h"
#include "platform/TextureCache.h"
#include "platform/Window.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Renderer;
class SpriteRenderer;

// A module that draws over the world, such as the user interface. After the sprites of
// every frame (and of a screenshot) the render module calls the first of the engine's
// modules that implements this, in screen pixels. Never called headless.
class RenderOverlay {
 public:
  virtual void DrawOverlay(SDL_Renderer& renderer, TextureCache& textures) = 0;

 protected:
  ~RenderOverlay() = default;
};

// The screen drawn on, in window coordinates and in drawable pixels. The default is the
// reference phone screen: 540x960 points at twice the pixels.
struct ScreenMetrics {
  glm::ivec2 points{540, 960};
  glm::ivec2 pixels{1080, 1920};
  float pixelScale() const { return points.x > 0 ? static_cast<float>(pixels.x) / points.x : 1.0f; }
};

class RenderSystem final : public EngineModule {
 public:
  static constexpr std::string_view kDefaultLayer = "Default";

  // Headless: no window, no textures; the screen is `screen` until SetScreen.
  explicit RenderSystem(ScreenMetrics screen = {});
  // Draws into `window`, which must outlive this module (destroy the engine first).
  explicit RenderSystem(Window& window);
  // Draws into a renderer the caller owns and keeps alive, such as a software renderer
  // over a surface (tests, tools). Nothing is presented.
  RenderSystem(SDL_Renderer* target, ScreenMetrics screen);
  ~RenderSystem() override;

  // The render module of the current engine, or null when there is none.
  static RenderSystem* Find();

  const ScreenMetrics& screen() const { return screen_; }
  // Sets the screen of a headless or offscreen module; a windowed one follows its window.
  void SetScreen(const ScreenMetrics& screen);
  bool headless() const { return renderer_ == nullptr; }
  // The largest texture side; headless, what a desktop renderer typically allows.
  // Headless there is no renderer to ask: what desktop renderers typically allow.
  static constexpr int kHeadlessMaxTexture = 8192;
  int maxTextureSize() const { return maxTextureSize_; }

  // Sorting layers, back to front; "Default" is always the first. Adding a name puts it
  // in front of every layer so far; a name already there is ignored with a log line.
  void AddSortingLayer(std::string name);
  const std::vector<std::string>& sortingLayers() const { return layers_; }
  // The position of `name` in sortingLayers(); an unknown name counts as "Default" and
  // is logged once.
  int SortingLayerIndex(std::string_view name) const;

  // Sprites from the asset folder's sprites/ (see SpriteCache).
  SpriteCache& sprites() { return sprites_; }

  // Called by the Camera and SpriteRenderer constructors; they are dropped here once
  // destroyed, so nothing needs unregistering.
  void Register(Camera& camera);
  void Register(Renderer& renderer);
  // See Camera::main().
  Camera* mainCamera() const;

  // The live renderers in draw order, as they stand now. The pointers are valid until
  // the end of the frame (the destruction flush).
  const std::vector<Renderer*>& DrawOrder();
  // The pixel size the sprite of `renderer` is rasterised at when drawn by `camera`
  // (zero when it covers no pixel or is not an SVG).
  glm::ivec2 RasterSize(const SpriteRenderer& renderer, const Camera& camera) const;
  std::size_t textureCount() const { return textures_ ? textures_->textureCount() : 0; }

  // Draws the current state and saves it as a PNG at `file` (folders are created).
  // False with a log line when headless or when the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file);

  void OnRender() override;
  void OnEndOfFrame() override;

 private:
  void DrawFrame();
  void DrawBackground(const Camera* camera);

  Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  EventListenerId resetListener_{};
  ScreenMetrics screen_;
  int maxTextureSize_;
  std::unique_ptr<TextureCache> textures_;
  SpriteCache sprites_;
  std::vector<std::string> layers_{std::string(kDefaultLayer)};
  mutable std::set<std::string, std::less<>> reportedLayers_;

  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Renderer>> renderers_;
  struct DrawItem {
    Renderer* renderer;
    int layer;
    int order;
    float depth;
  };
  std::vector<DrawItem> items_;
  std::vector<Renderer*> drawOrder_;
};

}  // namespace engine
