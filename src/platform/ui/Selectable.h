#pragma once
// Base of the controls (Button, Slider, InputField): an interactable flag and the tint
// its target graphic takes for the normal, pressed and disabled states. The tints lie
// over the graphic's own colour, so colour tweens of the graphic still show. A disabled
// control is drained to grey and stays opaque: what lies behind it never shows through.

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {

class Graphic;

class Selectable : public Component {
 public:
  // The graphic that shows the state; the first graphic on this object unless set.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
  Color disabledColor{0.85f, 0.85f, 0.85f, 1.0f};
  float disabledGrey = 0.85f;  // how far a disabled control's colour is drained to grey
  float fadeDuration = 0.08f;  // seconds of real time

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, and no canvas group above turns interaction off.
  bool IsInteractable() const { return interactable_ && groupAllows_; }
  // Held down by a pointer that is still over it.
  bool IsPressed() const;

  // --- used by the UI system's layout pass ---
  void SetGroupAllows(bool allows) { groupAllows_ = allows; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

  // Between a pointer going down on this control and coming up.
  bool held_ = false;

 private:
  Color StateColor() const;
  float StateGrey() const;

  bool interactable_ = true;
  bool groupAllows_ = true;
  bool tintPlaced_ = false;
};

}  // namespace engine
