/*
 * Assembles shared UI pieces, from labels and gradient buttons to popup cards, switches and the
 * toast, under a parent the caller gives, and returns references for the caller to wire. Looks
 * that depend on changing state live in small components that recompute on enable and again in
 * LateUpdate, so nobody has to notify them. A popup is put together in order: BuildPopupCard makes
 * the backdrop, shadow and card, ButtonStack adds a column that from then on dictates the card's
 * height, and the button builders fill that column. BuildPopupCard also registers the popup with a
 * PopupStack above it, so that stack must be in place first.
 */
#include "scenes/HudWidgets.h"

#include "scenes/Palette.h"
#include "shell/PopUpAnim.h"
#include "shell/PopupFit.h"

#include "audio/ButtonSound.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ToastManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayout.h"
#include "platform/ui/Widgets.h"
#include "shell/PopupStack.h"
#include "shell/ToastManager.h"
#include "state/GeneralDataManager.h"

namespace hud {

using engine::RectDef;
using engine::anchor::Center;

namespace {
constexpr float kCardRadius = 48.0f;
constexpr float kPopInSeconds = 0.35f;
// Right and down: y grows upwards here, as the negative offsets from top anchors show.
constexpr glm::vec2 kShadowOffset{8.0f, -12.0f};

constexpr float kButtonRadius = 40.0f;
constexpr float kButtonWidth = 700.0f;
constexpr float kButtonSpacing = 30.0f;
// Space kept between the last button and the card's bottom edge.
constexpr float kStackBottom = 56.0f;

// Sizes the card (and its shadow) to the header above its button stack and the buttons
// that show, before the layout pass places them.
class CardFit final : public engine::Component {
 public:
  // Filled by ButtonStack after the component is added, so Fit has to cope with empty refs; the
  // shadow may stay empty for good.
  engine::Ref<engine::RectTransform> card, shadow, stack;
  // Distance from the card's top edge to the stack. It must equal the offset the stack was placed
  // at, or the margin under the buttons comes out wrong.
  float top = 0.0f;

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  // Derives the height from the buttons: with top 360 and two buttons of 150 and 120 spaced by 30,
  // the stack is 300 tall and the card becomes 360 + 300 + 56 = 716. The width is left as it was.
  void Fit() {
    if (!card || !stack) return;
    // Arranging here first makes the stack's size current; reading it without this would use the
    // height from before a button was switched on or off.
    if (auto* layout = stack->gameObject().GetComponent<engine::VerticalLayout>()) layout->Arrange(*stack);
    const float height = top + stack->sizeDelta().y + kStackBottom;
    // Card and shadow get the same height, so the shadow keeps its fixed offset as the card grows
    // or shrinks.
    for (engine::RectTransform* r : {card.get(), shadow.get()})
      if (r) r->SetSizeDelta({r->sizeDelta().x, height});
  }
};

// Shows a price in the warning colour while the coins fall short of it.
class PriceTag final : public engine::Component {
 public:
  int price = 0;
  engine::Ref<engine::Image> chip;
  engine::Ref<engine::Text> amount;

 protected:
  void OnEnable() override { Show(); }
  void LateUpdate() override { Show(); }

 private:
  void Show() {
    // Read afresh on each call, so coins won or spent while the button is on screen recolour it.
    // Having exactly the price is enough: 100 coins cover a price of 100, 99 do not.
    const bool affordable = GeneralDataManager::Coin() >= price;
    // The chip turns card-coloured along with the warning text, so the amount doesn't sit on green
    // when it can't be paid.
    if (chip) chip->color = affordable ? palette::GreenDeep : palette::Card;
    if (amount) amount->color = affordable ? engine::Color::White() : palette::Warning;
  }
};

// A wide rounded button with a soft vertical gradient; its texts are the caller's.
engine::Button& WideButton(engine::Transform& stack, std::string name, float height, engine::Color top,
                           engine::Color bottom) {
  // The position stays at zero because the stack's VerticalLayout places the button; the height is
  // what the layout stacks by.
  auto parts = engine::CreateButton(std::move(name), stack, RectDef::At(engine::anchor::Top, {0, 0}, {kButtonWidth, height}), top);
  parts.image.cornerRadius = kButtonRadius;
  parts.image.bottomColor = bottom;
  return parts.button;
}

// The rim of a text field: blue while it has the keyboard, the track's grey otherwise.
class FocusRim final : public engine::Component {
 public:
  engine::Ref<engine::InputField> field;
  engine::Ref<engine::Image> rim;

 protected:
  void OnEnable() override { Show(); }
  void LateUpdate() override { Show(); }

 private:
  void Show() {
    // Polls the focus instead of listening for it, so the rim follows however the field gains or
    // loses the keyboard.
    if (field && rim) rim->color = field->isFocused() ? palette::Blue : palette::Track;
  }
};

}  // namespace

engine::Text& Label(engine::Transform& parent, std::string name, const RectDef& rect, std::string text, int size,
                    engine::Color color, const LabelLook& look) {
  engine::TextDef def{
      .text = std::move(text), .size = size, .color = color, .style = look.style, .horizontal = look.align};
  // With shrinkTo at 0 the text keeps its fixed size whatever its length; a positive value turns
  // on auto-sizing with that value as the floor.
  if (look.shrinkTo > 0) {
    def.autoSize = true;
    def.minSize = look.shrinkTo;
  }
  return engine::CreateText(std::move(name), parent, rect, def);
}

engine::Image& Rounded(engine::Transform& parent, std::string name, const RectDef& rect, engine::Color color,
                       float radius) {
  engine::Image& image =
      engine::CreateImage(std::move(name), parent, rect, color, engine::ImageShape::RoundedRectangle);
  image.cornerRadius = radius;
  return image;
}

engine::Button& ColourButton(engine::Transform& parent, std::string name, const RectDef& rect, engine::Color top,
                             engine::Color bottom, std::string caption, std::string icon) {
  auto parts = engine::CreateButton(std::move(name), parent, rect, top);
  parts.image.shape = engine::ImageShape::RoundedRectangle;
  parts.image.cornerRadius = kButtonRadius;
  parts.image.bottomColor = bottom;
  // Taken from the built rectangle, not from `rect`, so it is the real height even where the rect
  // stretches with its parent.
  const float height = parts.image.rectTransform()->rect().height();
  float left = 24.0f;
  if (!icon.empty()) {
    // The icon is a square 30 units smaller than the button's height. Like the caption, it ignores
    // raycasts so that a press on it lands on the button.
    Label(parts.button.transform(), "Icon", RectDef::At(engine::anchor::Left, {20, 0}, {height - 30, height - 30}),
          std::move(icon), 56, engine::Color::White())
        .raycastTarget = false;
    // Starts the caption just past the icon: on a button 140 high the icon spans 20 to 130 and the
    // caption begins at 136. Without an icon it begins at 24.
    left = height - 4.0f;
  }
  engine::CreateText("Caption", parts.button.transform(), RectDef::Fill(left, 24, 8, 8),
                     {.text = std::move(caption), .size = 50, .color = engine::Color::White(),
                      .style = engine::FontStyle::Bold, .autoSize = true, .minSize = 36})
      .raycastTarget = false;
  return parts.button;
}

TextFieldParts BuildTextField(engine::Transform& parent, std::string name, const RectDef& rect, std::string placeholder,
                              int limit, int fontSize) {
  // The rim is a larger rounded box behind the field, which sits inside it. Its name is built
  // before `name` is moved into the field below; swapping the two would leave only the suffix.
  engine::Image& rim = Rounded(parent, name + " Rim", rect, palette::Track, 34.0f);
  rim.raycastTarget = false;
  // The inset of 6 on each side is the part of the rim that stays visible.
  auto parts = engine::CreateInputField(std::move(name), rim.transform(), RectDef::Fill(6, 6, 6, 6), palette::Steel,
                                        palette::Navy, std::move(placeholder), fontSize);
  // The rim's radius of 34 less the inset of 6, so the inner and outer corners curve around the
  // same centre and the rim keeps an even width.
  parts.background.cornerRadius = 28.0f;
  parts.field.characterLimit = limit;
  auto& focus = parts.field.gameObject().AddComponent<FocusRim>();
  focus.field = &parts.field;
  focus.rim = &rim;
  return {parts.field, parts.text};
}

// Call it once per card: each call adds another CardFit, and two of them would set the card's
// height against each other. The height given to BuildPopupCard no longer counts afterwards.
engine::Transform& ButtonStack(PopupCard& popup, float top) {
  // Starts with no height; fitHeight lets the layout grow it to the buttons it holds.
  engine::RectTransform& stack =
      engine::CreateWidget("Buttons", popup.card, RectDef::At(engine::anchor::Top, {0, -top}, {kButtonWidth, 0}));
  auto& layout = stack.gameObject().AddComponent<engine::VerticalLayout>();
  layout.spacing = kButtonSpacing;
  layout.fitHeight = true;
  auto& fit = popup.card.gameObject().AddComponent<CardFit>();
  fit.card = popup.card.gameObject().GetComponent<engine::RectTransform>();
  // Found by name, so this must match the name BuildPopupCard gives the shadow. If it isn't found,
  // the card still resizes but the shadow doesn't.
  if (engine::Transform* shadow = popup.root.transform().Find("Shadow"))
    fit.shadow = shadow->gameObject().GetComponent<engine::RectTransform>();
  fit.stack = &stack;
  fit.top = top;
  return stack.transform();
}

PriceButtonParts PriceButton(engine::Transform& stack, std::string name, std::string caption, int price) {
  engine::Button& button = WideButton(stack, std::move(name), 150, palette::Green, palette::GreenDeep);
  engine::Transform& at = button.transform();
  // The right inset of 300 clears the price chip, which takes 240 plus its margin of 28 and so
  // leaves a gap of 32.
  engine::Text& text = Label(at, "Caption", RectDef::Fill(40, 300, 0, 0), std::move(caption), 58, engine::Color::White());
  engine::Image& chip = Rounded(at, "Price", RectDef::At(engine::anchor::Right, {-28, 0}, {240, 96}), palette::GreenDeep, 48);
  chip.raycastTarget = false;
  engine::Image& coin = engine::CreateImage("Coin", chip.transform(), RectDef::At(engine::anchor::Left, {10, 0}, {76, 76}),
                                            palette::Yellow, engine::ImageShape::Ellipse);
  coin.bottomColor = palette::Gold;
  coin.raycastTarget = false;
  Label(coin.transform(), "Mark", RectDef::Fill(), "$", 40, engine::Color::White());
  engine::Text& amount = Label(chip.transform(), "Amount", RectDef::Fill(92, 12, 0, 0), std::to_string(price), 52,
                               engine::Color::White());
  // Holds the price for the colour check; the number on the chip was written once above, so a
  // later change of price has to update both.
  auto& tag = button.gameObject().AddComponent<PriceTag>();
  tag.price = price;
  tag.chip = &chip;
  tag.amount = &amount;
  return {button, text};
}

AdButtonParts WatchAdButton(engine::Transform& stack, std::string caption) {
  engine::Button& button = WideButton(stack, "WatchAd", 140, palette::Blue, palette::BlueDeep);
  engine::Transform& at = button.transform();
  Label(at, "Play", RectDef::At(engine::anchor::Left, {40, 0}, {80, 80}), "▶", 56, engine::Color::White());
  engine::Text& text = Label(at, "Caption", RectDef::Fill(120, 40, 0, 0), std::move(caption), 52, engine::Color::White());
  // Covers the whole button in its bottom colour and is made after the mark and the caption, so
  // switching it on hides both without touching them.
  engine::Image& loading = Rounded(at, "Loading", RectDef::Fill(), palette::BlueDeep, kButtonRadius);
  Label(loading.transform(), "Text", RectDef::Fill(), "Loading…", 48, engine::Color::White(),
        {.style = engine::FontStyle::Regular});
  loading.gameObject().SetActive(false);
  return {button, text, loading.gameObject()};
}

engine::Button& PlainButton(engine::Transform& stack, std::string name, std::string caption) {
  // The same colour at both ends flattens the gradient that WideButton sets up.
  engine::Button& button = WideButton(stack, std::move(name), 120, palette::Track, palette::Track);
  Label(button.transform(), "Caption", RectDef::Fill(), std::move(caption), 50, palette::Navy);
  return button;
}

// The one-line toast over everything: "Not enough coins!" and the like.
ToastManager& BuildToast(engine::Transform& canvas) {
  engine::CanvasGroup& group =
      engine::CreateWidget("Toast", canvas, RectDef::At(engine::anchor::Bottom, {0, 420}, {900, 120}))
          .gameObject()
          .AddComponent<engine::CanvasGroup>();
  // Hidden by its alpha alone: the object stays active, so its ToastManager does too.
  group.alpha = 0.0f;
  group.blocksRaycasts = false;  // a message, not a control: presses go through it
  engine::Image& back = engine::CreateImage("Back", group.transform(), RectDef::Fill(), palette::Navy.WithAlpha(0.9f),
                                            engine::ImageShape::RoundedRectangle);
  engine::Text& text =
      engine::CreateText("Text", back.transform(), RectDef::Fill(20, 20, 0, 0),
                         {.text = "", .size = 50, .color = engine::Color::White(), .style = engine::FontStyle::Bold});
  auto& toast = group.gameObject().AddComponent<ToastManager>();
  toast.toastText = &text;
  toast.canvasGroup = &group;
  return toast;
}

PopupCard BuildPopupCard(engine::Transform& canvas, std::string name, std::string title, std::string message,
                         engine::Color accent, float cardHeight) {
  // This backdrop is the popup's root, so switching it on or off takes the shadow, card and
  // buttons with it.
  engine::Image& dim = engine::CreateImage(std::move(name), canvas, RectDef::Fill(), palette::Dim);
  dim.gameObject().AddComponent<PopupFit>();
  const RectDef cardRect = RectDef::At(Center, {0, -40}, {kCardWidth, cardHeight});
  RectDef shade = cardRect;
  shade.position += kShadowOffset;
  // Made before the card so that it lies behind it, and kept out of raycasts so presses beside the
  // card reach the backdrop.
  Rounded(dim.transform(), "Shadow", shade, palette::Shadow, kCardRadius).raycastTarget = false;
  engine::Image& card = Rounded(dim.transform(), "Card", cardRect, palette::Card, kCardRadius);
  // Sits on the card rather than the root, so the card pops while the backdrop and the shadow stay
  // still.
  PopUpAnim& anim = card.gameObject().AddComponent<PopUpAnim>();
  anim.selectedAnimation = AnimationType::Popup;
  anim.duration = kPopInSeconds;
  anim.easeType = engine::Ease::OutBack;
  engine::CreateText("Title", card.transform(), RectDef::TopBand(44, 100, 40),
                     {.text = std::move(title), .size = 76, .color = accent, .style = engine::FontStyle::Bold});
  // An empty message makes no text object at all, which leaves the space under the title to the
  // caller's own content.
  if (!message.empty())
    engine::CreateText("Message", card.transform(), RectDef::At(engine::anchor::Top, {0, -170}, {760, 150}),
                       {.text = std::move(message), .size = 44, .color = palette::Navy, .wrap = true,
                        .autoSize = true, .minSize = 36});
  // Closed before it is handed over, so the popup joins the stack in its resting state.
  dim.gameObject().SetActive(false);
  AdoptAsPopup(dim.gameObject());
  return {dim.gameObject(), card.transform()};
}

SwitchParts BuildSwitch(engine::Transform& parent, std::string name, const RectDef& rect) {
  // Fully transparent: it is there to give the button a surface that covers the whole rect and
  // catches presses.
  engine::Image& hit = engine::CreateImage(std::move(name), parent, rect, engine::Color::Clear());
  engine::Button& button = hit.gameObject().AddComponent<engine::Button>();
  auto parts = engine::CreateSlider("Switch", hit.transform(), RectDef::Fill(), palette::Track, palette::Green,
                                    engine::Color::White());
  // The press belongs to the button; the slider only shows the state.
  for (engine::Image* image : {&parts.track, &parts.fill, &parts.handle}) image->raycastTarget = false;
  // The negative height is measured against the track, leaving the handle 14 shorter: at
  // kSwitchSize, 70 - 14 = 56, which matches the width and makes it round.
  parts.handle.rectTransform()->SetSizeDelta({56.0f, -14.0f});
  // The button's own image is invisible, so its press feedback is shown on the track.
  button.targetGraphic = &parts.track;
  return {button, parts.slider};
}

engine::Button& BuildCloseButton(PopupCard& popup, std::function<void()> onPress) {
  auto close = engine::CreateButton("Close", popup.card, RectDef::At(engine::anchor::TopRight, {-20, -20}, {90, 90}),
                                    palette::Red, "✕", engine::ImageShape::Ellipse);
  close.button.gameObject().AddComponent<ButtonSound>();
  // A handler from the caller replaces this default instead of adding to it, so such a handler has
  // to close the popup itself. The default holds a Ref and checks it, since the popup may be gone
  // by the time it runs.
  if (!onPress)
    onPress = [root = engine::Ref<engine::GameObject>(&popup.root)] {
      if (root) ::ClosePopup(*root);
    };
  close.button.onClick.AddListener(std::move(onPress));
  // A root without a Popup component is passed over: its button still works by touch but isn't
  // recorded as the popup's close button.
  if (auto* mark = popup.root.GetComponent<Popup>()) mark->closeButton = &close.button;
  return close.button;
}

void AdoptAsPopup(engine::GameObject& popup) {
  const engine::Transform* parent = popup.transform().parent();
  // Searches upwards from the parent, so a stack on the popup itself isn't considered. With no
  // parent or no stack above, this does nothing and the popup stays unregistered.
  if (PopupStack* stack = parent ? parent->gameObject().GetComponentInParent<PopupStack>() : nullptr)
    stack->Adopt(popup);
}

}  // namespace hud
