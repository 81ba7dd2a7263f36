/*
 * Builds the rating popup and gives its RateUs component the two star pictures, the star buttons,
 * the feedback field and the panels it switches. Presses go through a checked reference to that
 * component, which decides what to show next. Both lower panels are filled in and wired first and
 * switched off last, so the popup starts with only its question, stars and close button.
 */
#include "scenes/RateUsScreen.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/ProfileArt.h"
#include "screens/RateUs.h"

namespace {

using engine::RectDef;
using engine::anchor::Top;

constexpr int kStars = 5;
constexpr float kStar = 120.0f;
constexpr float kStarGap = 20.0f;
constexpr float kStarsTop = 300.0f;
constexpr float kPanelsTop = 460.0f;
constexpr float kPanelWidth = 700.0f;
// What fits the box in three lines at the smallest size; the outbox keeps longer texts of
// other senders.
constexpr int kFeedbackLimit = 140;

}  // namespace

RateUs& BuildRateUsScreen(engine::Transform& canvas) {
  hud::PopupCard popup =
      hud::BuildPopupCard(canvas, "RateUs", "Rate Tornel", "How do you like the game?", palette::GoldInk);
  auto& rate = popup.root.AddComponent<RateUs>();
  engine::Ref<RateUs> owner(&rate);
  // Both pictures are made once and kept by the component, so lighting a star only means swapping
  // its sprite.
  rate.orstar = profileart::StarSprite(true);
  rate.greystar = profileart::StarSprite(false);

  // 5 * 120 + 4 * 20 = 680, so the star centres run from -280 to 280 in steps of 140.
  const float rowWidth = kStars * kStar + (kStars - 1) * kStarGap;
  for (int i = 0; i < kStars; ++i) {
    const glm::vec2 at{-rowWidth / 2 + kStar / 2 + i * (kStar + kStarGap), -kStarsTop};
    auto star = engine::CreateButton("Star" + std::to_string(i + 1), popup.card, RectDef::At(Top, at, {kStar, kStar}),
                                     engine::Color::White());
    star.image.sprite = rate.greystar;
    star.image.preserveAspect = true;
    // The handler passes a rating from 1 to 5, while allstar is indexed from 0: star n is
    // allstar[n - 1].
    star.button.onClick.AddListener([owner, i] {
      if (owner) owner->Onclickstar(i + 1);
    });
    rate.allstar.push_back(&star.button.gameObject());
  }

  // Under the stars the feedback box, then the row of the action button; the card fits
  // whichever of them show.
  engine::Transform& panels = hud::ButtonStack(popup, kPanelsTop);
  engine::RectTransform& box = engine::CreateWidget("FeedbackPanel", panels, RectDef::At(Top, {0, 0}, {kPanelWidth, 250}));
  hud::TextFieldParts field = hud::BuildTextField(box.transform(), "FeedbackField", RectDef::Fill(), RateUs::kPrompt,
                                                  kFeedbackLimit, 44);
  // Long feedback wraps and shrinks from size 44 down to 30 at the least; kFeedbackLimit is chosen
  // to match that lower size.
  field.text.SetWrap(true);
  field.text.SetAutoSize(true);
  field.text.SetAutoSizeRange(30, 44);
  field.text.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
  rate.feedwrite = &field.field;
  rate.feedbackpanel = &box.gameObject();

  engine::RectTransform& bottom = engine::CreateWidget("BottomPanel", panels, RectDef::At(Top, {0, 0}, {kPanelWidth, 130}));
  // Send and the store button fill the same area of the bottom panel, 520 of its 700 width, so
  // only one of them may be active at a time. RateUs gets both to switch between them.
  engine::Button& send = hud::ColourButton(bottom.transform(), "SendFeedback", RectDef::Fill(90, 90, 0, 0), palette::Blue,
                                           palette::BlueDeep, "Send", "✉");
  send.onClick.AddListener([owner] {
    if (owner) owner->Onclickfeed();
  });
  engine::Button& store = hud::ColourButton(bottom.transform(), "RateInStore", RectDef::Fill(90, 90, 0, 0), palette::Green,
                                            palette::GreenDeep, "Rate on the store", "★");
  store.onClick.AddListener([owner] {
    if (owner) owner->Onclickrate();
  });
  rate.feedbtn = &send.gameObject();
  rate.ratebtn = &store.gameObject();
  rate.bottumpanel = &bottom.gameObject();
  // Only the panels are switched off. The two buttons inside stay active themselves, so the right
  // one has to be picked when the bottom panel is shown.
  for (engine::GameObject* hidden : {&box.gameObject(), &bottom.gameObject()}) hidden->SetActive(false);

  hud::BuildCloseButton(popup, [owner] {
    if (owner) owner->close();
  });
  return rate;
}
