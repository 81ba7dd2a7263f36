#pragma once
// The input module: pointer (mouse and touch), wheel, text and editing keys. Events come
// from the window's SDL events and from calls below (headless play, scripts, tests); both
// are queued and applied at the start of the next frame (OnFrameStart), so Update sees a
// press in the frame it is applied.
//
// Each press goes first to the user interface (the PointerOverlay module, when there is
// one): a press on a widget never reaches the world. Otherwise it goes to the topmost
// collider under the point, topmost as the renderer draws (see WorldPick.h), whose
// object's PointerDownHandler components get OnPointerDown.
//
// With the setting "multi_touch" off (the game turns it off at start-up) there is one
// touch at a time: while a pointer is down, another finger's events are ignored until it
// lifts. With it on (the engine's default) every finger is tracked and pressed on its
// own, and the pointer queries below follow the first finger down.
//
// Everything here is for the main thread; the queries are valid from the frame start on.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/input/PointerEvent.h"

namespace engine {

class PointerOverlay;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One pointer that is down, or came up this frame.
struct Touch {
  PointerId id = kMousePointer;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};  // screen pixels
  glm::vec2 pressPosition{0.0f};
  glm::vec3 worldPosition{0.0f};  // through the main camera
  bool overUI = false;            // the press was taken by the user interface
};

class Input final : public EngineModule {
 public:
  // Headless: only the calls below feed it.
  Input();
  // Also listens to `window`'s SDL events; the window must outlive this module.
  explicit Input(Window& window);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input module of the current engine, or null.
  static Input* Find();

  // --- injected events, applied at the next frame start, in call order ---
  void PressAt(glm::vec2 screen, PointerId pointer = kMousePointer);
  void MoveTo(glm::vec2 screen, PointerId pointer = kMousePointer);
  // Lifts the pointer where it last was.
  void Release(PointerId pointer = kMousePointer);
  // The same at a world point, placed on the screen through the main camera. Without a
  // camera the call is refused with a log line.
  void PressAtWorld(glm::vec3 world, PointerId pointer = kMousePointer);
  void MoveToWorld(glm::vec3 world, PointerId pointer = kMousePointer);
  // Wheel steps at the pointer's position (y positive: away from the user, scrolling up).
  void Scroll(glm::vec2 steps);
  void TypeText(std::string utf8);
  void PressKey(Key key);

  // --- the primary pointer in this frame (valid from OnFrameStart to the next) ---
  bool pointerDown() const { return down_; }  // went down this frame
  bool pointerHeld() const { return held_; }  // is down (also in the frame it went down)
  bool pointerUp() const { return up_; }      // came up this frame
  // Last known position in screen pixels, and in world units through the main camera
  // (at z 0; the screen point itself when there is no camera).
  glm::vec2 pointerPosition() const { return position_; }
  glm::vec3 pointerWorldPosition() const;
  // Whether the pointer is over a widget that takes presses: for a pointer that is down,
  // whether its press was taken by the user interface; otherwise the widget under its
  // last position, as of this frame's start.
  bool IsPointerOverUI() const { return overUI_; }
  // Wheel steps this frame.
  glm::vec2 scrollDelta() const { return scroll_; }
  // Whether `key` was pressed this frame (also when a focused text field took it).
  bool keyDown(Key key) const { return (keysDown_ & KeyBit(key)) != 0; }
  // The text typed this frame (UTF-8), also when a focused text field took it; a desk's
  // shortcut keys read it.
  const std::string& textTyped() const { return typed_; }
  // Every pointer that is down or came up this frame, the primary first.
  const std::vector<Touch>& touches() const { return touches_; }

  void OnFrameStart() override;

 private:
  static unsigned KeyBit(Key key) { return 1u << static_cast<unsigned>(key); }
  enum class EventKind { Press, Move, Release, Scroll, Text, Key };
  unsigned keysDown_ = 0;  // KeyBit of each key pressed this frame
  std::string typed_;      // text typed this frame
  struct Event {
    EventKind kind;
    PointerId pointer = kMousePointer;
    glm::vec2 position{0.0f};
    glm::vec2 scroll{0.0f};
    std::string text;
    Key key = Key::Enter;
    bool positioned = true;  // false: a release where the pointer last was
  };

  void OnSdlEvent(const SDL_Event& e);
  void Apply(const Event& e);
  void Press(const Event& e, PointerOverlay* overlay);
  void Move(const Event& e, PointerOverlay* overlay);
  void Lift(const Event& e, PointerOverlay* overlay);
  Touch* FindTouch(PointerId id);
  PointerEvent MakeEvent(const Touch& t, glm::vec2 previous) const;
  bool MultiTouch() const;
  bool AnyDown() const;
  void RefreshPrimary();

  Window* window_ = nullptr;
  EventListenerId listener_{};
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  glm::vec2 position_{0.0f};
  bool positionKnown_ = false;
  bool down_ = false, held_ = false, up_ = false, overUI_ = false;
  glm::vec2 scroll_{0.0f};
};

}  // namespace engine
