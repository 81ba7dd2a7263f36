#include "scenes/HudWidgets.h"

#include "scenes/Palette.h"
#include "shell/PopUpAnim.h"

#include "audio/ButtonSound.h"
#include "level/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

namespace hud {

using engine::RectDef;
using engine::anchor::Center;

namespace {
constexpr float kCardRadius = 48.0f;
constexpr float kPopInSeconds = 0.35f;
constexpr glm::vec2 kShadowOffset{8.0f, -12.0f};

engine::Image& Rounded(engine::Transform& parent, std::string name, const RectDef& rect, engine::Color color) {
  engine::Image& image = engine::CreateImage(std::move(name), parent, rect, color, engine::ImageShape::RoundedRectangle);
  image.cornerRadius = kCardRadius;
  return image;
}
}  // namespace

PopupCard BuildPopupCard(engine::Transform& canvas, std::string name, std::string title, std::string message,
                         engine::Color accent, float cardHeight) {
  engine::Image& dim = engine::CreateImage(std::move(name), canvas, RectDef::Fill(), palette::Dim);
  const RectDef cardRect = RectDef::At(Center, {0, -40}, {kCardWidth, cardHeight});
  RectDef shade = cardRect;
  shade.position += kShadowOffset;
  Rounded(dim.transform(), "Shadow", shade, palette::Shadow).raycastTarget = false;
  engine::Image& card = Rounded(dim.transform(), "Card", cardRect, palette::Card);
  PopUpAnim& anim = card.gameObject().AddComponent<PopUpAnim>();
  anim.selectedAnimation = AnimationType::Popup;
  anim.duration = kPopInSeconds;
  anim.easeType = engine::Ease::OutBack;
  engine::CreateText("Title", card.transform(), RectDef::TopBand(44, 100, 40),
                     {.text = std::move(title), .size = 76, .color = accent, .style = engine::FontStyle::Bold});
  if (!message.empty())
    engine::CreateText("Message", card.transform(), RectDef::At(engine::anchor::Top, {0, -170}, {760, 150}),
                       {.text = std::move(message), .size = 44, .color = palette::Navy, .wrap = true});
  dim.gameObject().SetActive(false);
  return {dim.gameObject(), card.transform()};
}

engine::GameObject& BuildPopup(engine::Transform& canvas, std::string name, std::string title, std::string message,
                               engine::Color accent, std::string buttonLabel,
                               std::function<void(engine::GameObject&)> onPress) {
  PopupCard popup = BuildPopupCard(canvas, std::move(name), std::move(title), std::move(message), accent);
  auto button = engine::CreateButton("Button", popup.card, RectDef::At(engine::anchor::Bottom, {0, 70}, {520, 150}),
                                     accent, std::move(buttonLabel));
  button.button.gameObject().AddComponent<ButtonSound>();
  button.button.onClick.AddListener([root = engine::Ref<engine::GameObject>(&popup.root), onPress] {
    if (root) onPress(*root);
  });
  return popup.root;
}

engine::Button& BuildCloseButton(PopupCard& popup, std::function<void()> onPress) {
  auto close = engine::CreateButton("Close", popup.card, RectDef::At(engine::anchor::TopRight, {-20, -20}, {90, 90}),
                                    palette::Red, "✕", engine::ImageShape::Ellipse);
  close.button.gameObject().AddComponent<ButtonSound>();
  if (!onPress)
    onPress = [root = engine::Ref<engine::GameObject>(&popup.root)] {
      if (root) ClosePopup(*root);
    };
  close.button.onClick.AddListener(std::move(onPress));
  return close.button;
}

void ClosePopup(engine::GameObject& popup) {
  if (UIManager* ui = UIManager::Instance()) ui->setparentBack();
  popup.SetActive(false);
}

}  // namespace hud
