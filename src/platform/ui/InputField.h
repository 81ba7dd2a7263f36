#pragma once
// A one-line text entry. A press focuses it (and starts the platform's text input, which
// shows the on-screen keyboard where there is one); typed text is appended at the end
// (control characters and malformed UTF-8 are dropped, the character limit cuts the rest),
// Backspace removes the last character, and the edit ends on Enter, on a press anywhere
// else, or when the field is switched off, each time calling onEndEdit with the text.
// The placeholder shows while the text is empty; the caret blinks after the last
// character while focused.

#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Graphic;
class Image;
class Text;

class InputField final : public Selectable, public PointerDownHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Ref<Image> caret;
  // Characters (code points) at most; 0 for no limit.
  int characterLimit = 0;
  float caretBlinkRate = 1.0f;  // blinks per second
  float caretWidth = 4.0f;      // canvas units

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (as typed text is cleaned and cut); calls onValueChanged when it changed.
  void SetText(std::string text);
  bool isFocused() const { return focused_; }
  // Takes or gives up the keyboard focus; giving it up ends the edit.
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(const PointerEvent& event) override;

  // --- used by the UI system while this field has the focus ---
  void BeginEdit();
  void EndEdit();
  void Type(std::string_view utf8);
  void Press(Key key);

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Show();

  std::string text_;
  bool focused_ = false;
  float blinkClock_ = 0.0f;
};

}  // namespace engine
