#pragma once
// A headless engine with the render, input and UI modules and one canvas on the
// reference screen (1080x1920 pixels, one pixel per canvas unit), with helpers to press
// and drag like a finger.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

class UiTest : public EngineTest {
 protected:
  // The screen point (pixels from the top-left) of a canvas point given from the
  // canvas centre, y up.
  glm::vec2 Screen(glm::vec2 canvasPoint) const {
    const glm::vec2 pixels(render.screen().pixels);
    const float scale = canvas.scaleFactor();
    return {pixels.x * 0.5f + canvasPoint.x * scale, pixels.y * 0.5f - canvasPoint.y * scale};
  }

  // A press and release at `screen`, each applied in a frame of its own.
  void Tap(glm::vec2 screen) {
    input.PressAt(screen);
    Frames(1);
    input.Release();
    Frames(1);
  }

  // A press at `from`, moves to `to` in `steps` frames, and a release there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps) {
    input.PressAt(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    input.Release();
    Frames(1);
  }

  // A plain square widget centred on a canvas point.
  engine::Image& Square(const std::string& name, glm::vec2 at, float side) {
    return engine::CreateImage(name, canvas.transform(), engine::RectDef::At(engine::anchor::Center, at, {side, side}),
                               engine::Color::White());
  }

  engine::RenderSystem& render = engine.AddModule(std::make_unique<engine::RenderSystem>());
  engine::Input& input = engine.AddModule(std::make_unique<engine::Input>());
  engine::UiSystem& ui = engine.AddModule(std::make_unique<engine::UiSystem>());
  engine::Canvas& canvas = engine::CreateCanvas("Canvas");
};
