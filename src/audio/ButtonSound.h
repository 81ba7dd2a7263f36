#pragma once
// Placed next to a button: every press plays the click sound "Btn" and a medium haptic
// tap, after the button's own listeners added before it. For buttons without a handler
// of their own; it expects an engine::Button on the same object.

#include "platform/Component.h"

// The feedback every button action begins with: the click sound "Btn" and a medium
// haptic tap, each skipped when its manager is missing.
void ClickFeedback();

class ButtonSound : public engine::Component {
 protected:
  void Awake() override;
};
