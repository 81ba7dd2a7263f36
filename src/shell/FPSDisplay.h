#pragma once
// A frames-per-second counter in the bottom-right corner of the screen, smoothed over the
// last frames. It draws on an overlay canvas of its own, made with the component and
// destroyed with it, shown while the component is enabled.

#include <string>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

// The look of the counter's label.
struct GuiStyle {
  int fontSize = 0;  // screen pixels
  engine::Color textColor = engine::Color::White();
};

class FPSDisplay : public engine::Component {
 public:
  static constexpr int kFontSize = 24;
  static constexpr glm::vec2 kLabelSize{100.0f, 50.0f};  // screen pixels

  float deltaTime = 0.0f;  // smoothed unscaled frame time
  GuiStyle guiStyle;

  // The label the counter is drawn in, or null once its overlay has gone.
  engine::Text* label() const { return label_.get(); }

  // "{fps} FPS", the rate rounded to a whole number (halves away from zero).
  static std::string FormatRate(float framesPerSecond);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> overlay_;
  engine::Ref<engine::Text> label_;
};
