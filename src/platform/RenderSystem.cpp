/*
 * Draws a frame in two steps: DrawOrder turns the registered renderers into a sorted list, and
 * DrawFrame clears the target, paints the main camera's background, gathers and makes the
 * textures, then draws the renderers and the overlay. OnRender and SaveScreenshot share DrawFrame,
 * but only OnRender presents, and only to a window. The constructor settles the mode: a null
 * renderer_ means headless, and textures_ is then null too. Cameras and renderers are held as refs
 * that read as null once destroyed; OnEndOfFrame sweeps those out.
 */
#include "platform/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "platform/Camera.h"
#include "platform/SdlColor.h"
#include "platform/SpriteRenderer.h"
#include "platform/assets/AssetFolders.h"

namespace engine {
namespace {

constexpr SDL_Color kNoCameraColor{24, 26, 30, 255};

std::vector<std::filesystem::path> SpriteFolders() { return AssetPaths("sprites"); }

}  // namespace

RenderSystem::RenderSystem(ScreenMetrics screen)
    : screen_(screen), maxTextureSize_(kHeadlessMaxTexture), sprites_(SpriteFolders()) {}

RenderSystem::RenderSystem(Window& window)
    : window_(&window),
      renderer_(window.renderer()),
      screen_{window.size(), window.pixelSize()},
      maxTextureSize_(window.maxTextureSize()),
      textures_(std::make_unique<TextureCache>(window.renderer())),
      sprites_(SpriteFolders()) {
  // These SDL events mean that render target contents or whole textures were lost, so the cache is
  // emptied. The lambda holds this, which is why the destructor must take the listener off the
  // window.
  resetListener_ = window.AddEventListener([this](const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) textures_->Clear();
  });
}

RenderSystem::RenderSystem(SDL_Renderer* target, ScreenMetrics screen)
    : renderer_(target),
      screen_(screen),
      maxTextureSize_(target ? RendererMaxTextureSize(target) : kHeadlessMaxTexture),
      textures_(target ? std::make_unique<TextureCache>(target) : nullptr),
      sprites_(SpriteFolders()) {
  if (!target) spdlog::warn("RenderSystem: null target renderer; running headless");
}

RenderSystem::~RenderSystem() {
  if (window_) window_->RemoveEventListener(resetListener_);
}

RenderSystem* RenderSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<RenderSystem>() : nullptr;
}

void RenderSystem::SetScreen(const ScreenMetrics& screen) {
  if (window_) {
    spdlog::warn("RenderSystem::SetScreen: ignored, the screen follows the window; resize the window instead");
    return;
  }
  // One size that is zero or negative refuses the whole change, and the previous screen stays in
  // force.
  if (screen.points.x <= 0 || screen.points.y <= 0 || screen.pixels.x <= 0 || screen.pixels.y <= 0) {
    spdlog::warn("RenderSystem::SetScreen: {}x{} points, {}x{} pixels refused; pass positive sizes", screen.points.x,
                 screen.points.y, screen.pixels.x, screen.pixels.y);
    return;
  }
  screen_ = screen;
}

void RenderSystem::AddSortingLayer(std::string name) {
  if (std::find(layers_.begin(), layers_.end(), name) != layers_.end()) {
    spdlog::warn("RenderSystem::AddSortingLayer: '{}' exists already; each layer is added once", name);
    return;
  }
  layers_.push_back(std::move(name));
}

int RenderSystem::SortingLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  // The emplace reports true only the first time a name goes in, so a renderer with an unknown
  // layer logs once and not in every frame. Index 0 is "Default", which layers_ starts with.
  if (reportedLayers_.emplace(name).second)
    spdlog::warn("RenderSystem: unknown sorting layer '{}' drawn in \"Default\"; add it with AddSortingLayer", name);
  return 0;
}

void RenderSystem::Register(Camera& camera) { cameras_.emplace_back(&camera); }
void RenderSystem::Register(Renderer& renderer) { renderers_.emplace_back(&renderer); }

// An active camera tagged MainCamera wins at once; otherwise the earliest registered active one is
// used. Null when no camera is active and enabled.
Camera* RenderSystem::mainCamera() const {
  Camera* first = nullptr;
  for (const auto& ref : cameras_) {
    Camera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// Copies the sort keys out first, so a layer name is looked up once per renderer and not in every
// comparison. The result is a member vector that the next call overwrites.
const std::vector<Renderer*>& RenderSystem::DrawOrder() {
  items_.clear();
  for (const auto& ref : renderers_) {
    Renderer* r = ref.get();
    if (!r || !r->isActiveAndEnabled()) continue;
    items_.push_back({r, SortingLayerIndex(r->sortingLayerName), r->sortingOrder, r->transform().position().z});
  }
  // Stable, so equal keys keep registration order, which is creation order.
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    // Layer 0 with order 5 is drawn before layer 1 with order 0. Within one layer and order, z 10
    // comes before z 2, so the nearer renderer covers the farther one.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
  drawOrder_.clear();
  for (const DrawItem& item : items_) drawOrder_.push_back(item.renderer);
  return drawOrder_;
}

glm::ivec2 RenderSystem::RasterSize(const SpriteRenderer& renderer, const Camera& camera) const {
  return renderer.RasterSize(camera.worldToScreenMatrix(), maxTextureSize_);
}

void RenderSystem::OnRender() {
  // Taken anew each frame, so a resized window is known before anything is drawn.
  if (window_) screen_ = {window_->size(), window_->pixelSize()};
  if (!renderer_) {
    // Headless frames still sort, so they cost what windowed ones do short of drawing.
    DrawOrder();
    return;
  }
  DrawFrame();
  if (window_) SDL_RenderPresent(renderer_);
}

void RenderSystem::OnEndOfFrame() {
  // Erasing keeps the order of the refs that remain, on which ties in the draw order and the
  // choice of main camera depend.
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
  std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
  if (textures_) textures_->EndFrame();
}

void RenderSystem::DrawFrame() {
  SDL_SetRenderDrawColor(renderer_, kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, kNoCameraColor.a);
  SDL_RenderClear(renderer_);
  if (const Camera* camera = mainCamera()) {
    DrawBackground(camera);
    const DrawContext context{*renderer_, *textures_, camera->worldToScreenMatrix(), maxTextureSize_};
    const std::vector<Renderer*>& order = DrawOrder();
    // A level's first frame needs dozens of new images at once.
    for (Renderer* r : order) r->WantTextures(context);
    textures_->MakeWanted();
    for (Renderer* r : order) r->Draw(context);
  }
  // The user interface draws over the world, with or without a camera.
  if (auto* overlay = Engine::Current().GetModule<RenderOverlay>()) overlay->DrawOverlay(*renderer_, *textures_);
}

void RenderSystem::DrawBackground(const Camera* camera) {
  const SDL_Color top = ToSdl(camera->backgroundColor);
  const SDL_Color bottom = ToSdl(camera->backgroundBottomColor);
  const float w = static_cast<float>(screen_.pixels.x), h = static_cast<float>(screen_.pixels.y);
  // Corners run clockwise from the top left, and the two triangles share the diagonal from 0 to 2.
  // SDL blends the corner colours, which gives a vertical gradient.
  const SDL_Vertex v[4] = {
      {{0, 0}, top, {0, 0}}, {{w, 0}, top, {0, 0}}, {{w, h}, bottom, {0, 0}}, {{0, h}, bottom, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  if (!renderer_) {
    spdlog::warn("RenderSystem::SaveScreenshot: headless, nothing is drawn; run with a window to take '{}'",
                 file.string());
    return false;
  }
  // Drawn afresh and read back before any present, because SDL leaves the back buffer's contents
  // undefined after one.
  DrawFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (ok) {
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as a failed PNG
    // save below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
  }
  if (!ok) spdlog::warn("RenderSystem::SaveScreenshot: could not save '{}' ({})", file.string(), SDL_GetError());
  else spdlog::info("RenderSystem: screenshot saved to '{}'", file.string());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
