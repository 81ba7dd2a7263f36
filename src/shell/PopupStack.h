#pragma once
// The popups and side screens of a scene, in the order they opened. Each popup carries a
// Popup, put on it where the popup is built, which keeps the stack in step however the
// popup is switched on or off; so the back key and the state dump see every popup without
// a list kept anywhere else.
//
// Open brings a popup in front of its siblings and announces it first (onOpening: the
// level lifts its coin and lives counters onto it); Close switches it off and announces
// it (onClosed). The back key presses the top popup's close button; a popup without one
// waits for its answer; with none open, onBackWithNothingOpen (the level asks to leave).

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Signal.h"

namespace engine {
class Button;
}  // namespace engine
class PopupStack;

// Marks its object as a popup of `stack`.
class Popup final : public engine::Component {
 public:
  engine::Ref<PopupStack> stack;
  engine::Ref<engine::Button> closeButton;  // pressed by the back key; none: the popup needs an answer

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class PopupStack final : public engine::Component {
 public:
  engine::Signal<engine::GameObject&> onOpening;
  engine::Signal<engine::GameObject&> onClosed;
  engine::Signal<> onBackWithNothingOpen;

  // Marks `popup` as one of this stack's; returns its mark.
  Popup& Adopt(engine::GameObject& popup);
  // Whether `popup` is one of this stack's.
  bool Holds(const engine::GameObject& popup) const;

  void Open(engine::GameObject& popup);
  void Close(engine::GameObject& popup);
  // The popup opened last of those still open; none when none is.
  engine::GameObject* Top() const;
  // The open popups, first opened first.
  std::vector<engine::GameObject*> open() const;
  std::vector<std::string> OpenNames() const;
  // What the back key does.
  void Back();

 protected:
  void Update() override;

 private:
  friend class Popup;
  void Opened(engine::GameObject& popup);
  void Closed(engine::GameObject& popup);

  std::vector<engine::Ref<engine::GameObject>> open_;
};

// Opens `popup` through the stack it belongs to; a popup of no stack is only switched on,
// with a warning.
void OpenPopup(engine::GameObject& popup);
// The same for closing.
void ClosePopup(engine::GameObject& popup);
