/*
 * Turns SDL events and scripted calls into one stream of pointer, text and key input. Both only
 * append to queue_; OnFrameStart then clears the last frame's results, applies the queue in order
 * and settles the primary pointer, so the state changes at one point in the frame. A press goes to
 * the overlay first and reaches the topmost collider in the world only when the overlay does not
 * take it. A touch stays in touches_ for the rest of the frame in which it ends, and the front one
 * drives the pointer position.
 */
#include "platform/input/Input.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerOverlay.h"
#include "platform/input/WorldPick.h"
#include "platform/physics/Collider2D.h"

namespace engine {
namespace {

glm::vec3 ScreenToWorld(glm::vec2 screen) {
  const Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint(screen, 0.0f) : glm::vec3(screen, 0.0f);
}

PointerOverlay* FindOverlay() { return Engine::Current().GetModule<PointerOverlay>(); }

void PressWorld(const PointerEvent& event) {
  Collider2D* collider = TopmostColliderAt(glm::vec2(event.worldPosition));
  if (!collider) return;
  const Ref<GameObject> object(&collider->gameObject());
  // A handler may destroy the object or its siblings; the Ref notices the former.
  for (PointerDownHandler* handler : object->GetComponents<PointerDownHandler>()) {
    if (!object) return;
    // Checked just before each call, because an earlier handler may have disabled this component
    // or deactivated the object.
    const auto* component = dynamic_cast<Component*>(handler);
    if (component && component->isActiveAndEnabled()) handler->OnPointerDown(event);
  }
}

}  // namespace

Input::Input() = default;

// The listener captures `this`, so the destructor must take it off the window; an Input made
// without a window has none to remove.
Input::Input(Window& window) : window_(&window) {
  listener_ = window.AddEventListener([this](const SDL_Event& e) { OnSdlEvent(e); });
}

Input::~Input() {
  if (window_) window_->RemoveEventListener(listener_);
}

Input* Input::Find() { return Engine::HasCurrent() ? Engine::Current().GetModule<Input>() : nullptr; }

void Input::PressAt(glm::vec2 screen, PointerId pointer) { queue_.push_back({EventKind::Press, pointer, screen}); }

void Input::MoveTo(glm::vec2 screen, PointerId pointer) { queue_.push_back({EventKind::Move, pointer, screen}); }

// A release without a place of its own: with `positioned` false, Lift keeps the pointer's last
// position.
void Input::Release(PointerId pointer) {
  Event e{EventKind::Release, pointer};
  e.positioned = false;
  queue_.push_back(e);
}

void Input::PressAtWorld(glm::vec3 world, PointerId pointer) {
  const Camera* camera = Camera::main();
  if (!camera) {
    spdlog::warn("Input::PressAtWorld: no camera to place the point on the screen; add a Camera or use PressAt");
    return;
  }
  // The point is fixed in screen terms now, so a camera that moves before the event is applied
  // does not shift it.
  PressAt(camera->WorldToScreenPoint(world), pointer);
}

void Input::MoveToWorld(glm::vec3 world, PointerId pointer) {
  const Camera* camera = Camera::main();
  if (!camera) {
    spdlog::warn("Input::MoveToWorld: no camera to place the point on the screen; add a Camera or use MoveTo");
    return;
  }
  MoveTo(camera->WorldToScreenPoint(world), pointer);
}

void Input::Scroll(glm::vec2 steps) { queue_.push_back({EventKind::Scroll, kMousePointer, {}, steps}); }

void Input::TypeText(std::string utf8) {
  Event e{EventKind::Text};
  e.text = std::move(utf8);
  queue_.push_back(std::move(e));
}

void Input::PressKey(Key key) {
  Event e{EventKind::Key};
  e.key = key;
  queue_.push_back(e);
}

glm::vec3 Input::pointerWorldPosition() const { return ScreenToWorld(position_); }

void Input::OnSdlEvent(const SDL_Event& e) {
  // SDL mirrors touches as mouse events and, on some platforms, the mouse as touches;
  // only the originals are used, so nothing is seen twice.
  const float scale = window_->pixelScale();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      // Mouse events come in window units, which differ from pixels on a high-density display: at
      // a scale of 2, (100, 50) becomes (200, 100).
      queue_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? EventKind::Press : EventKind::Release, kMousePointer,
                        glm::vec2(e.button.x, e.button.y) * scale});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      queue_.push_back({EventKind::Move, kMousePointer, glm::vec2(e.motion.x, e.motion.y) * scale});
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      queue_.push_back({EventKind::Scroll, kMousePointer, {}, glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const EventKind kind = e.type == SDL_FINGERDOWN ? EventKind::Press
                             : e.type == SDL_FINGERUP ? EventKind::Release
                                                      : EventKind::Move;
      // Finger positions run from 0 to 1 across the window, so (0.5, 0.25) in 1080 by 1920 pixels
      // is (540, 480).
      const glm::vec2 pixels(window_->pixelSize());
      queue_.push_back(
          {kind, static_cast<PointerId>(e.tfinger.fingerId), glm::vec2(e.tfinger.x, e.tfinger.y) * pixels});
      return;
    }
    case SDL_TEXTINPUT: TypeText(e.text.text); return;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_BACKSPACE) PressKey(Key::Backspace);
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) PressKey(Key::Enter);
      // Auto-repeat is dropped for Back only, so holding the key goes back once, while a held
      // Backspace keeps sending presses.
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) PressKey(Key::Back);
      return;
    default: return;
  }
}

void Input::OnFrameStart() {
  // A touch that ended last frame was kept so that its Ended phase could be seen; it goes now. The
  // rest start as Stationary, and Move turns them to Moved if their pointer moves this frame.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  down_ = up_ = false;
  keysDown_ = 0;
  typed_.clear();
  scroll_ = glm::vec2(0.0f);

  // Handlers run inside Apply may queue more events; those wait for the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) Apply(e);

  RefreshPrimary();
  // While nothing is held, hover is asked anew each frame, as the UI may change under a resting
  // pointer. A held primary pointer keeps the answer from its press.
  if (!held_ && positionKnown_) {
    PointerOverlay* overlay = FindOverlay();
    overUI_ = overlay && overlay->IsOver(position_);
  }
}

void Input::Apply(const Event& e) {
  PointerOverlay* overlay = FindOverlay();
  switch (e.kind) {
    case EventKind::Press: Press(e, overlay); break;
    case EventKind::Move: Move(e, overlay); break;
    case EventKind::Release: Lift(e, overlay); break;
    case EventKind::Scroll: {
      scroll_ += e.scroll;
      if (!overlay) break;
      PointerEvent pe;
      pe.position = pe.pressPosition = position_;
      pe.worldPosition = ScreenToWorld(position_);
      pe.scrollDelta = e.scroll;
      overlay->Scroll(pe);
      break;
    }
    case EventKind::Text:
      typed_ += e.text;
      if (overlay) overlay->TextInput(e.text);
      break;
    case EventKind::Key:
      keysDown_ |= KeyBit(e.key);
      if (overlay) overlay->KeyDown(e.key);
      break;
  }
}

bool Input::MultiTouch() const { return Engine::Current().settings().GetBool(setting::MultiTouch, true); }

// Skips ended touches, so a pointer lifted and pressed again within one frame gets a second entry
// beside the old one. Handlers may add touches, so do not keep the returned pointer across a call
// to the overlay.
Touch* Input::FindTouch(PointerId id) {
  for (Touch& t : touches_)
    if (t.id == id && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

PointerEvent Input::MakeEvent(const Touch& t, glm::vec2 previous) const {
  PointerEvent pe;
  pe.pointerId = t.id;
  pe.position = t.position;
  pe.pressPosition = t.pressPosition;
  pe.delta = t.position - previous;
  pe.worldPosition = t.worldPosition;
  return pe;
}

void Input::Press(const Event& e, PointerOverlay* overlay) {
  if (FindTouch(e.pointer)) return;  // a repeated press of a pointer that is down
  // Asked before the new touch is stored, since AnyDown would count it. Only a press with nothing
  // else down is primary and sets down_ and the pointer position.
  const bool othersDown = AnyDown();
  if (othersDown && !MultiTouch()) return;
  Touch t;
  t.id = e.pointer;
  t.position = t.pressPosition = e.position;
  t.worldPosition = ScreenToWorld(e.position);
  const bool primary = !othersDown;
  touches_.push_back(t);
  if (primary) {
    down_ = true;
    position_ = e.position;
    positionKnown_ = true;
  }
  const PointerEvent pe = MakeEvent(t, e.position);
  const bool taken = overlay && overlay->PointerDown(pe);
  // The overlay's handlers may have pressed more pointers; find this one again.
  if (Touch* stored = FindTouch(e.pointer)) stored->overUI = taken;
  if (primary) overUI_ = taken;
  if (!taken) PressWorld(pe);
}

void Input::Move(const Event& e, PointerOverlay* overlay) {
  Touch* t = FindTouch(e.pointer);
  if (!t) {
    // A mouse that is not pressed still moves the pointer (hover); an idle finger or one
    // ignored while another is down does not.
    if (e.pointer != kMousePointer || AnyDown()) return;
    const glm::vec2 previous = position_;
    position_ = e.position;
    positionKnown_ = true;
    if (!overlay) return;
    PointerEvent pe;
    pe.position = pe.pressPosition = e.position;
    pe.delta = e.position - previous;
    pe.worldPosition = ScreenToWorld(e.position);
    overlay->PointerMove(pe);
    return;
  }
  const glm::vec2 previous = t->position;
  // A move to the same place is dropped, so the touch stays Stationary and the overlay hears
  // nothing.
  if (previous == e.position) return;
  t->position = e.position;
  t->worldPosition = ScreenToWorld(e.position);
  // A touch pressed in this same frame keeps its first phase even if it moves, so the start of the
  // press is not hidden.
  if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
  const PointerEvent pe = MakeEvent(*t, previous);
  if (&touches_.front() == t) position_ = e.position;
  if (overlay) overlay->PointerMove(pe);
}

void Input::Lift(const Event& e, PointerOverlay* overlay) {
  Touch* t = FindTouch(e.pointer);
  if (!t) return;
  const glm::vec2 previous = t->position;
  if (e.positioned) {
    t->position = e.position;
    t->worldPosition = ScreenToWorld(e.position);
  }
  // The entry stays in the list until the next OnFrameStart, but FindTouch no longer returns it,
  // so a second release of the pointer does nothing.
  t->phase = TouchPhase::Ended;
  const bool primary = &touches_.front() == t;
  const PointerEvent pe = MakeEvent(*t, previous);
  if (primary) {
    up_ = true;
    position_ = t->position;
  }
  if (overlay) overlay->PointerUp(pe);
}

bool Input::AnyDown() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}

void Input::RefreshPrimary() {
  held_ = AnyDown();
  // Touches are stored in order of pressing, so the front one is the oldest. Once it has been
  // lifted and erased, the next finger still down moves to the front and takes over position_ and
  // overUI_.
  if (!touches_.empty() && touches_.front().phase != TouchPhase::Ended) {
    position_ = touches_.front().position;
    overUI_ = touches_.front().overUI;
  }
}

}  // namespace engine
