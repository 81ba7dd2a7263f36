#pragma once
// The desktop window: a portrait, resizable, high-DPI aware SDL window with its renderer,
// and the SDL event pump. Modules that need raw SDL events (input, the renderer itself)
// subscribe as listeners instead of polling SDL on their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "Tornel";
  glm::ivec2 size{540, 960};   // window coordinates; the pixel size follows the display scale
  std::optional<glm::ivec2> position;  // of the top-left corner; none: centred
  bool fullscreen = false;     // over the whole desktop
  bool vsync = true;
};

enum class EventListenerId : std::uint32_t {};

// The largest texture side `renderer` accepts; a renderer that reports no limit gets the
// size SDL's software renderer handles comfortably.
int RendererMaxTextureSize(SDL_Renderer* renderer);

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Initialises SDL video and opens the window and its renderer (hardware, else software),
  // its size and position first brought onto the displays' usable areas
  // (WindowPlacement::FitTo).
  // Returns null with a log line when SDL cannot open a window (no display: use --headless).
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  // Closes the renderer and window; every texture made from renderer() dies with it, so
  // whoever owns textures must be gone first.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Size in window coordinates (what SDL mouse events use) and in drawable pixels.
  glm::ivec2 size() const { return size_; }
  glm::ivec2 pixelSize() const { return pixelSize_; }
  // Drawable pixels per window coordinate (2 on a typical high-DPI display).
  float pixelScale() const { return size_.x > 0 ? static_cast<float>(pixelSize_.x) / size_.x : 1.0f; }
  // The largest texture side the renderer accepts.
  int maxTextureSize() const { return maxTextureSize_; }

  bool vsync() const { return vsync_; }
  // Turns vsync on or off at run time; logs and keeps the old mode when the driver refuses.
  void SetVSync(bool on);

  // Over the whole desktop, or back to the window's own size. F11 toggles it.
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // The size the window has when not fullscreen, in window coordinates: what a later run
  // opens with.
  glm::ivec2 windowedSize() const { return windowedSize_; }
  // The top-left corner in desktop coordinates.
  glm::ivec2 position() const;

  // Reads every pending SDL event: keeps the sizes current, notes a quit request, toggles
  // fullscreen on F11, then hands each event to the listeners in the order they were
  // added. Main thread only.
  void PumpEvents();
  bool quitRequested() const { return quitRequested_; }

  // A listener stays until removed; it may add or remove listeners while it runs (the
  // change applies from the next event). Removing an unknown id does nothing.
  EventListenerId AddEventListener(EventListener listener);
  void RemoveEventListener(EventListenerId id);

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync);
  void RefreshSizes();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
  bool quitRequested_ = false;
  bool fullscreen_ = false;
  glm::ivec2 windowedSize_{0};
  glm::ivec2 size_{0};
  glm::ivec2 pixelSize_{0};
  int maxTextureSize_ = 0;

  struct Listener {
    EventListenerId id;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  std::vector<Listener> addedWhileDispatching_;
  bool dispatching_ = false;
  std::uint32_t nextListenerId_ = 1;
};

}  // namespace engine
