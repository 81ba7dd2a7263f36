/*
 * Builds widgets as small object trees. The composite builders share one path: CreateWidget makes
 * an object and places it, an image goes on that object, and the behaviour component joins the
 * outermost image and is pointed at the parts it works with. Placement has to come first, because
 * the button and slider builders read the new rect's size back to work out insets. The returned
 * structs hold plain references and pointers into the tree, so they must not be used once those
 * objects are destroyed.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayout.h"

namespace engine {
namespace {

constexpr float kLabelPadding = 24.0f;

}  // namespace

void Apply(RectTransform& r, const RectDef& def) {
  r.SetAnchors(def.anchorMin, def.anchorMax);
  r.SetPivot(def.pivot);
  r.SetSizeDelta(def.size);
  r.SetAnchoredPosition(def.position);
}

Canvas& CreateCanvas(std::string name, int sortingOrder) {
  GameObject& root = GameObject::Create(std::move(name));
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

RectTransform& CreateWidget(std::string name, Transform& parent, const RectDef& rect) {
  GameObject& g = GameObject::Create(std::move(name), &parent);
  RectTransform& r = g.AddComponent<RectTransform>();
  Apply(r, rect);
  return r;
}

Image& CreateImage(std::string name, Transform& parent, const RectDef& rect, const Color& color, ImageShape shape) {
  Image& image = CreateWidget(std::move(name), parent, rect).gameObject().AddComponent<Image>();
  image.color = color;
  image.shape = shape;
  return image;
}

Text& CreateText(std::string name, Transform& parent, const RectDef& rect, const TextDef& def) {
  Text& text = CreateWidget(std::move(name), parent, rect).gameObject().AddComponent<Text>(def.text);
  text.color = def.color;
  text.SetFontStyle(def.style);
  text.SetFontSize(def.size);
  text.SetAlignment(def.horizontal, def.vertical);
  text.SetWrap(def.wrap);
  text.SetAutoSize(def.autoSize);
  // `size` doubles as the fixed size and the upper end of the auto range, and the range is passed
  // even when auto-sizing is off, so keep it at or above `minSize`.
  text.SetAutoSizeRange(def.minSize, def.size);
  return text;
}

ButtonParts CreateButton(std::string name, Transform& parent, const RectDef& rect, const Color& color,
                         std::string label, ImageShape shape) {
  Image& image = CreateImage(std::move(name), parent, rect, color, shape);
  Button& button = image.gameObject().AddComponent<Button>();
  button.targetGraphic = &image;
  Text* text = nullptr;
  // Without label text no child object is made and `ButtonParts::label` stays null, so callers
  // that pass an empty label must check it.
  if (!label.empty()) {
    TextDef def{std::move(label)};
    def.style = FontStyle::Bold;
    def.size = 56;
    def.autoSize = true;
    // Small round buttons keep most of their face for the label.
    const glm::vec2 size = image.rectTransform()->rect().size;
    // The side inset is 12% of the shorter side, capped at 24, which is reached at 200 units: a
    // 520 by 160 button gets 19.2 and an 80 by 80 one 9.6. It is worked out once here; resizing
    // the button later keeps the same inset.
    const float side = std::min(kLabelPadding, 0.12f * std::min(size.x, size.y));
    text = &CreateText("Label", image.transform(), RectDef::Fill(side, side, 8.0f, 8.0f), def);
  }
  return {button, image, text};
}

SliderParts CreateSlider(std::string name, Transform& parent, const RectDef& rect, const Color& track,
                         const Color& fill, const Color& handle) {
  Image& trackImage = CreateImage(std::move(name), parent, rect, track, ImageShape::RoundedRectangle);
  trackImage.cornerRadius = 1000.0f;
  Slider& slider = trackImage.gameObject().AddComponent<Slider>();
  RectTransform& area = CreateWidget("Fill Area", trackImage.transform(), RectDef::Fill());
  Image& fillImage = CreateImage("Fill", area.transform(), RectDef::Fill(), fill, ImageShape::RoundedRectangle);
  fillImage.cornerRadius = 1000.0f;
  // The fill lies over the track, so it must let presses through to the track image, whose object
  // carries the Slider.
  fillImage.raycastTarget = false;
  // The track's height at creation fixes the handle's geometry. At 40, the handle area is inset 20
  // at each end, keeping the knob's centre within the track's rounded ends. The knob is 64 wide,
  // and since its anchors span the area's height, its size delta of 24 makes it 40 + 24 = 64 tall:
  // a circle.
  const float height = trackImage.rectTransform()->rect().height();
  RectTransform& handleArea =
      CreateWidget("Handle Area", trackImage.transform(), RectDef::Fill(height * 0.5f, height * 0.5f));
  // A round handle a little taller than the track; the slider moves its anchors.
  const RectDef knob{{0.0f, 0.0f}, {0.0f, 1.0f}, anchor::Center, {0.0f, 0.0f}, {height * 1.6f, height * 0.6f}};
  Image& handleImage = CreateImage("Handle", handleArea.transform(), knob, handle, ImageShape::Ellipse);
  slider.fillRect = fillImage.rectTransform();
  slider.handleRect = handleImage.rectTransform();
  slider.targetGraphic = &handleImage;
  return {slider, trackImage, fillImage, handleImage};
}

ScrollViewParts CreateScrollView(std::string name, Transform& parent, const RectDef& rect, const Color& background,
                                 float spacing, float padding) {
  Image& panel = CreateImage(std::move(name), parent, rect, background, ImageShape::RoundedRectangle);
  ScrollView& view = panel.gameObject().AddComponent<ScrollView>();
  // The mask sits on this inner object and not on the panel, so it clips the rows while the
  // panel's own background stays outside the clip.
  RectTransform& viewport = CreateWidget("Viewport", panel.transform(), RectDef::Fill(0.0f, 0.0f, 8.0f, 8.0f));
  viewport.gameObject().AddComponent<RectMask>();
  // The content starts with no height, pinned by its top edge to the viewport's top. `fitHeight`
  // below gives it its real height, and the top pivot makes it grow downwards.
  RectTransform& content = CreateWidget("Content", viewport.transform(), RectDef::TopBand(0.0f, 0.0f));
  VerticalLayout& layout = content.gameObject().AddComponent<VerticalLayout>();
  layout.padding = {padding, padding, padding, padding};
  layout.spacing = spacing;
  layout.fitHeight = true;
  view.viewport = &viewport;
  view.content = &content;
  return {view, panel, viewport, content, layout};
}

InputFieldParts CreateInputField(std::string name, Transform& parent, const RectDef& rect, const Color& background,
                                 const Color& textColor, std::string placeholder, int fontSize) {
  Image& box = CreateImage(std::move(name), parent, rect, background, ImageShape::RoundedRectangle);
  InputField& field = box.gameObject().AddComponent<InputField>();
  // Placeholder and typed text share this rect and the left alignment, so the first typed
  // character appears where the hint began.
  const RectDef inside = RectDef::Fill(32.0f, 32.0f, 8.0f, 8.0f);
  TextDef hint{std::move(placeholder), fontSize, textColor.WithAlpha(textColor.a * 0.45f)};
  hint.horizontal = HorizontalAlign::Left;
  Text& hintText = CreateText("Placeholder", box.transform(), inside, hint);
  TextDef typed{"", fontSize, textColor};
  typed.horizontal = HorizontalAlign::Left;
  Text& text = CreateText("Text", box.transform(), inside, typed);
  // The caret takes no presses, so one that lands on it reaches the box holding the InputField. It
  // starts disabled, so a new field shows no caret, and its height of 40 does not follow
  // `fontSize`.
  Image& caret = CreateImage("Caret", box.transform(), RectDef::At(anchor::Center, {0, 0}, {4, 40}), textColor);
  caret.raycastTarget = false;
  caret.SetEnabled(false);
  field.textComponent = &text;
  field.placeholder = &hintText;
  field.caret = &caret;
  field.targetGraphic = &box;
  return {field, box, text, hintText, caret};
}

}  // namespace engine
