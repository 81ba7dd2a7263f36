/*
 * Opens an SDL window with its renderer, keeps the members in step with SDL's state and passes
 * events on to listeners. Open builds the pair step by step, undoing the earlier steps when one
 * fails, and hands both to a Window that releases them in its destructor. RefreshSizes copies
 * SDL's sizes and fullscreen flag at construction, on window events and after a fullscreen switch.
 * PumpEvents and the two listener methods share dispatching_, so that the listener list keeps its
 * length while it is walked.
 */
#include "platform/Window.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/WindowPlacement.h"

namespace engine {
namespace {

// Returns null only when the software renderer fails too. The fallback is requested without the
// vsync flag; the constructor reads back what was granted.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag)) return r;
  spdlog::warn("Window::Open: no hardware renderer ({}); drawing in software", SDL_GetError());
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Displays that report an error or an empty area are left out. The list may end up empty, which
// FitTo takes as "leave the placement alone".
std::vector<DisplayArea> UsableDisplayAreas() {
  std::vector<DisplayArea> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i)
    if (SDL_Rect r{}; SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      areas.push_back({{r.x, r.y}, {r.w, r.h}});
  return areas;
}

}  // namespace

int RendererMaxTextureSize(SDL_Renderer* renderer) {
  constexpr int kUnreported = 16384;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return kUnreported;
  // The smaller of the two limits, so that a square texture of this side fits. A zero in either
  // one counts as unreported.
  const int reported = std::min(info.max_texture_width, info.max_texture_height);
  return reported > 0 ? reported : kUnreported;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (options.size.x <= 0 || options.size.y <= 0) {
    spdlog::error("Window::Open: size {}x{} is not positive; pass a size such as 540x960",
                  options.size.x, options.size.y);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    spdlog::error("Window::Open: SDL video failed to start ({}); run with --headless where there is no display",
                  SDL_GetError());
    return nullptr;
  }
  // A kept size larger than the screen would open a window (and textures) of that size.
  const WindowPlacement fitted =
      WindowPlacement{options.size, options.fullscreen, options.position}.FitTo(UsableDisplayAreas());
  SDL_Window* window = SDL_CreateWindow(
      options.title.c_str(), fitted.position ? fitted.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
      fitted.position ? fitted.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED), fitted.size.x, fitted.size.y,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    spdlog::error("Window::Open: SDL_CreateWindow failed ({})", SDL_GetError());
    // SDL counts subsystem starts, so every way out after a successful start needs one matching
    // quit; once the Window exists, its destructor does it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* renderer = CreateRenderer(window, options.vsync);
  if (!renderer) {
    spdlog::error("Window::Open: SDL_CreateRenderer failed ({})", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Without this, fills and lines overwrite what is beneath them whatever their alpha.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetWindowMinimumSize(window, WindowPlacement::kSmallest.x, WindowPlacement::kSmallest.y);
  std::unique_ptr<Window> opened(new Window(window, renderer, options.vsync));
  // Replaces the size noted by the constructor, and must come before SetFullscreen, which carries
  // windowedSize_ over as the size to keep.
  opened->windowedSize_ = fitted.size;
  if (options.fullscreen) opened->SetFullscreen(true);
  return opened;
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window), renderer_(renderer), vsync_(vsync) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  maxTextureSize_ = RendererMaxTextureSize(renderer_);
  // Holds what the renderer granted, which can be less than what was asked for.
  vsync_ = vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  spdlog::info("Window: {} renderer, max texture {}, vsync {}", info.name, maxTextureSize_, vsync_ ? "on" : "off");
  RefreshSizes();
}

Window::~Window() {
  // The reverse of the order in Open: the renderer draws into the window, and both need the video
  // subsystem.
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::position() const {
  glm::ivec2 at{0};
  SDL_GetWindowPosition(window_, &at.x, &at.y);
  return at;
}

void Window::SetVSync(bool on) {
  if (on == vsync_) return;
  if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
    spdlog::warn("Window::SetVSync: the driver refused to turn vsync {} ({})", on ? "on" : "off", SDL_GetError());
    return;
  }
  vsync_ = on;
}

void Window::RefreshSizes() {
  SDL_GetWindowSize(window_, &size_.x, &size_.y);
  // Falling back to the window size makes pixelScale() 1.
  if (SDL_GetRendererOutputSize(renderer_, &pixelSize_.x, &pixelSize_.y) != 0) pixelSize_ = size_;
  // The desktop fullscreen value contains the plain fullscreen bit, so this test is true for
  // either mode.
  fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!fullscreen_ && size_.x > 0 && size_.y > 0) windowedSize_ = size_;
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("Window::SetFullscreen: the display refused ({}); the window stays as it is", SDL_GetError());
    return;
  }
  // RefreshSizes can overwrite windowedSize_, so the value is held across the call and put back
  // when entering fullscreen. When leaving, the size SDL reports stands.
  const glm::ivec2 windowed = windowedSize_;
  RefreshSizes();
  if (on) windowedSize_ = windowed;  // the desktop's size is not the window's own
}

void Window::PumpEvents() {
  dispatching_ = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quitRequested_ = true;
    if (event.type == SDL_WINDOWEVENT) RefreshSizes();
    // Holding F11 down sends repeated key events; skipping them gives one toggle per press.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen_);
    // Sizes and fullscreen are already updated here, so listeners see the new state. An entry
    // without a callable was removed earlier in this call.
    for (std::size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].fn) listeners_[i].fn(event);
  }
  dispatching_ = false;
  // Listeners added during the loop join once the queue is drained, so they hear none of this
  // call's events. Joining comes before the erase, which also drops those added and removed within
  // the same call.
  for (auto& l : addedWhileDispatching_) listeners_.push_back(std::move(l));
  addedWhileDispatching_.clear();
  std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

EventListenerId Window::AddEventListener(EventListener listener) {
  const EventListenerId id{nextListenerId_++};
  // The id is used up all the same; it matches no entry, so removing it later does nothing.
  if (!listener) {
    spdlog::warn("Window::AddEventListener: empty listener ignored; pass a callable");
    return id;
  }
  // Growing the list under the loop in PumpEvents would move the running listener.
  (dispatching_ ? addedWhileDispatching_ : listeners_).push_back({id, std::move(listener)});
  return id;
}

void Window::RemoveEventListener(EventListenerId id) {
  for (auto* list : {&listeners_, &addedWhileDispatching_})
    for (auto& l : *list)
      if (l.id == id) l.fn = nullptr;
  // During dispatch the entry is only emptied, because erasing it would shift the ones PumpEvents
  // has yet to reach; PumpEvents erases it at the end.
  if (!dispatching_) std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

}  // namespace engine
