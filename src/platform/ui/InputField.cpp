/*
 * Keeps one line of text and mirrors it in a text widget, a placeholder and a blinking caret.
 * Typing, Backspace and outside calls all change the text through SetText, so cleaning, the limit
 * and the change event apply to each. Focus is requested from the UI system, and BeginEdit and
 * EndEdit carry out the switch.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// Only when a window exists: headless runs have no text input to start.
void PlatformTextInput(bool on) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace

void InputField::SetText(std::string text) {
  // One line of text: what cannot be shown or stored as text does not get in.
  text = PlainText(text);
  // Cutting comes after cleaning, so dropped characters do not use up the limit. With a limit of
  // 3, typing d after abc is cut back to abc and raises no event.
  if (characterLimit > 0) text = FirstCodePoints(text, static_cast<std::size_t>(characterLimit));
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (UiSystem* ui = UiSystem::Find()) ui->Focus(this);
}

void InputField::DeactivateInputField() {
  // Without the focused_ check, switching off an idle field would take the focus from another one.
  if (UiSystem* ui = UiSystem::Find(); ui && focused_) ui->Focus(nullptr);
}

void InputField::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::BeginEdit() {
  focused_ = true;
  blinkClock_ = 0.0f;
  PlatformTextInput(true);
  Show();
}

void InputField::EndEdit() {
  // A second call does nothing, so onEndEdit fires once per edit, and a listener that ends the
  // edit again cannot loop.
  if (!focused_) return;
  focused_ = false;
  PlatformTextInput(false);
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
  // Restarting the clock puts the caret in its visible half, so it stays solid while keys arrive.
  blinkClock_ = 0.0f;
  SetText(text_ + std::string(utf8));
}

void InputField::Press(Key key) {
  blinkClock_ = 0.0f;
  switch (key) {
    case Key::Backspace:
      if (!text_.empty()) SetText(text_.substr(0, WithoutLastCodePoint(text_)));
      break;
    case Key::Enter:
    // Both keys keep the text as it stands; Back does not restore the earlier one.
    case Key::Back: DeactivateInputField(); break;
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Show() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::LateUpdate() {
  Image* c = caret.get();
  if (!c) return;
  blinkClock_ += Time::unscaledDeltaTime();
  // The caret is lit for the first half of each cycle: at 2 blinks per second, 0.25 s on and 0.25
  // s off.
  const bool on = focused_ && std::fmod(blinkClock_ * caretBlinkRate, 1.0f) < 0.5f;
  c->SetEnabled(on);
  Text* t = textComponent.get();
  RectTransform* caretRect = c->rectTransform();
  if (!on || !t || !caretRect) return;
  // The caret lives in the text's space: a sibling or child placed at the text's end.
  const glm::vec3 world = t->transform().TransformPoint(glm::vec3(t->EndOfText(), 0.0f));
  const Transform* parent = caretRect->transform().parent();
  const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
  caretRect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  caretRect->SetSizeDelta({caretWidth, t->lineHeight()});
  const glm::vec3 current = caretRect->transform().localPosition();
  // The caret's pivot goes one caret width past the text end, and its own depth is kept.
  caretRect->transform().SetLocalPosition({local.x + caretWidth, local.y, current.z});
}

}  // namespace engine
