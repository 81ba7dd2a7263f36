#include "shell/FPSDisplay.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"

namespace {
// Above every screen and popup of the game.
constexpr int kOverlaySortingOrder = 1000;
constexpr float kSmoothing = 0.1f;
constexpr engine::Color kTextColor{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

std::string FPSDisplay::FormatRate(float framesPerSecond) {
  return fmt::format("{} FPS", std::lround(framesPerSecond));
}

void FPSDisplay::Awake() {
  engine::Canvas& canvas = engine::CreateCanvas(gameObject().name + " Overlay", kOverlaySortingOrder);
  overlay_ = &canvas.gameObject();
  engine::TextDef def{"", kFontSize, kTextColor, engine::FontStyle::Regular,
                      engine::HorizontalAlign::Left, engine::VerticalAlign::Top};
  // The rectangle x = W - 100, y = H - 50 (from the top left) is the bottom-right corner.
  label_ = &engine::CreateText("FPS", canvas.transform(),
                               engine::RectDef::At(engine::anchor::BottomRight, {0.0f, 0.0f}, kLabelSize), def);
  label_->raycastTarget = false;
  overlay_->SetActive(enabled());
}

void FPSDisplay::OnEnable() {
  if (overlay_) overlay_->SetActive(true);
}

void FPSDisplay::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing; }

void FPSDisplay::LateUpdate() {
  if (!label_) return;
  guiStyle.fontSize = kFontSize;
  guiStyle.textColor = kTextColor;
  // One canvas unit per screen pixel, whatever the window's size.
  if (auto* canvas = overlay_->GetComponent<engine::Canvas>())
    canvas->referenceResolution = glm::vec2(engine::CurrentScreen().pixels);
  label_->SetFontSize(guiStyle.fontSize);
  label_->color = guiStyle.textColor;
  // No rate to show before the first frame that took time.
  if (deltaTime > 0.0f) label_->SetText(FormatRate(1.0f / deltaTime));
}

void FPSDisplay::OnDisable() {
  if (overlay_) overlay_->SetActive(false);
}

void FPSDisplay::OnDestroy() { engine::Destroy(overlay_.get()); }
