#pragma once
// Base of the widgets that draw (Image, Text). A graphic needs a RectTransform on its
// object (one is added on Awake when missing) and a Canvas above it; it is drawn in the
// canvas's hierarchy order and, when `raycastTarget` is set, takes presses on its rect.

#include "platform/Color.h"
#include "platform/Component.h"

namespace engine {

class RectTransform;
class UiDrawContext;
struct UiDrawItem;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether presses on this graphic's rect land on it (and so never reach the world).
  bool raycastTarget;

  // The RectTransform of this object (null before Awake if none was added).
  RectTransform* rectTransform() const;
  // The colour a Selectable lays over `color` for its state (normal, pressed, disabled),
  // and how far it drains `color` to grey (a disabled control: 0 otherwise).
  const Color& stateTint() const { return stateTint_; }
  void SetStateTint(const Color& tint) { stateTint_ = tint; }
  float stateGrey() const { return stateGrey_; }
  void SetStateGrey(float amount) { stateGrey_ = amount; }

  // Draws with the overlay; called by the UI system, never headless.
  virtual void Draw(UiDrawContext& context, const UiDrawItem& item) = 0;

 protected:
  explicit Graphic(bool isRaycastTarget) : raycastTarget(isRaycastTarget) {}
  void Awake() override;

 private:
  Color stateTint_ = Color::White();
  float stateGrey_ = 0.0f;
};

}  // namespace engine
