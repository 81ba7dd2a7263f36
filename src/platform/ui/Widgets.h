#pragma once
// Building screens in code: a canvas, then widgets under it, each made from a small
// definition. Every call returns the parts it made, which live in the object tree like
// any other object (destroy the root to remove a widget).
//
//   Canvas& canvas = CreateCanvas("HUD");
//   auto play = CreateButton("Play", canvas.transform(), RectDef::At(anchor::Bottom, {0, 220}, {520, 160}),
//                            Color::FromHex(0x2EB872), "Play");
//   play.button.onClick.AddListener([] { StartLevel(); });

#include <glm/glm.hpp>
#include <string>

#include "platform/Color.h"
#include "platform/Transform.h"
#include "platform/ui/FontStyle.h"
#include "platform/ui/ShapeMesh.h"
#include "platform/ui/Text.h"

namespace engine {

class Button;
class Canvas;
class Image;
class InputField;
class RectTransform;
class ScrollView;
class Slider;
class VerticalLayout;

// Points of a parent's rect for anchors and pivots.
namespace anchor {
inline constexpr glm::vec2 TopLeft{0.0f, 1.0f}, Top{0.5f, 1.0f}, TopRight{1.0f, 1.0f};
inline constexpr glm::vec2 Left{0.0f, 0.5f}, Center{0.5f, 0.5f}, Right{1.0f, 0.5f};
inline constexpr glm::vec2 BottomLeft{0.0f, 0.0f}, Bottom{0.5f, 0.0f}, BottomRight{1.0f, 0.0f};
}  // namespace anchor

struct RectDef {
  glm::vec2 anchorMin = anchor::Center;
  glm::vec2 anchorMax = anchor::Center;
  glm::vec2 pivot = anchor::Center;
  glm::vec2 position{0.0f};        // the anchored position
  glm::vec2 size{100.0f, 100.0f};  // the size delta: the size itself when the anchors meet

  // Pinned to the parent's point `at` (which is also the pivot), `offset` from it.
  static RectDef At(glm::vec2 at, glm::vec2 offset, glm::vec2 size) { return {at, at, at, offset, size}; }
  // Stretched over the parent, inset from each edge.
  static RectDef Fill(float left = 0.0f, float right = 0.0f, float top = 0.0f, float bottom = 0.0f) {
    return {{0.0f, 0.0f},
            {1.0f, 1.0f},
            anchor::Center,
            {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(top + bottom)}};
  }
  // Across the parent's width, `height` tall, its top `fromTop` below the parent's top.
  static RectDef TopBand(float fromTop, float height, float inset = 0.0f) {
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, anchor::Top, {0.0f, -fromTop}, {-2.0f * inset, height}};
  }
};

struct TextDef {
  std::string text;
  int size = 44;
  Color color = Color::White();
  FontStyle style = FontStyle::Regular;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = false;
  bool autoSize = false;
  int minSize = 16;  // with autoSize; `size` is then the largest
};

// A root object with a Canvas (and its RectTransform).
Canvas& CreateCanvas(std::string name, int sortingOrder = 0);
// Gives `r` the anchors, pivot, size and position of `def`.
void Apply(RectTransform& r, const RectDef& def);
// An object with a RectTransform under `parent`.
RectTransform& CreateWidget(std::string name, Transform& parent, const RectDef& rect);
Image& CreateImage(std::string name, Transform& parent, const RectDef& rect, const Color& color,
                   ImageShape shape = ImageShape::Rectangle);
Text& CreateText(std::string name, Transform& parent, const RectDef& rect, const TextDef& text);

struct ButtonParts {
  Button& button;
  Image& image;
  Text* label;  // null without label text
};
// A rounded button; its label fills it with some padding, bold and auto-sized.
ButtonParts CreateButton(std::string name, Transform& parent, const RectDef& rect, const Color& color,
                         std::string label = {}, ImageShape shape = ImageShape::RoundedRectangle);

struct SliderParts {
  Slider& slider;
  Image& track;
  Image& fill;
  Image& handle;
};
// A horizontal slider: a pill track, a fill up to the value and a round handle.
SliderParts CreateSlider(std::string name, Transform& parent, const RectDef& rect, const Color& track,
                         const Color& fill, const Color& handle);

struct ScrollViewParts {
  ScrollView& scrollView;
  Image& background;
  RectTransform& viewport;  // clips the rows
  RectTransform& content;   // add rows here; it stacks them and grows to hold them
  VerticalLayout& layout;
};
// A vertical list inside a rounded panel.
ScrollViewParts CreateScrollView(std::string name, Transform& parent, const RectDef& rect, const Color& background,
                                 float spacing = 16.0f, float padding = 16.0f);

struct InputFieldParts {
  InputField& field;
  Image& background;
  Text& text;
  Text& placeholder;
  Image& caret;
};
// A rounded text box with a placeholder and a caret.
InputFieldParts CreateInputField(std::string name, Transform& parent, const RectDef& rect, const Color& background,
                                 const Color& textColor, std::string placeholder, int fontSize = 44);

}  // namespace engine
