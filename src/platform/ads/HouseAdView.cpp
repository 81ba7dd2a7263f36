/*
 * Puts one advertisement on screen as a canvas of buttons, images and texts and runs its
 * countdown. Open stores the definition, then Build creates the widgets from it and keeps refs to
 * the three that change later: the close button, the timer text and the progress bar. Update adds
 * up the elapsed time, ends the countdown and has ShowCountdown redraw the timer. Presses, the end
 * of the countdown and the close go back to the opener through the definition's callbacks, any of
 * which may be empty.
 */
#include "platform/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ads/MobileAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

namespace engine::ads {
namespace {

constexpr Color kInk = Color::FromHex(0x1B1F3B);
constexpr Color kCard = Color::FromHex(0xFFF8EE);
constexpr Color kMutedInk = Color::FromHex(0x4A4F6A);
constexpr Color kShade = Color::FromHex(0x1B1F3B, 0.45f);
// A fixed step is a float: a countdown this close to its end has ended.
constexpr double kTimeTolerance = 1e-6;

// The first character of `text` (a whole UTF-8 sequence), for the ad's icon.
std::string Initial(const std::string& text) {
  if (text.empty()) return {};
  // Bytes of the form 10xxxxxx continue a UTF-8 sequence. For "Été" the loop steps from 1 to 2 and
  // stops at "t", so both bytes of the first letter are kept.
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(0, n);
}

}  // namespace

bool HouseAdView::AnyOnScreen() { return FindObjectOfType<HouseAdView>() != nullptr; }

HouseAdView& HouseAdView::Open(HouseAdViewDef def) {
  Canvas& canvas = CreateCanvas("HouseAd", kSortingOrder);
  DontDestroyOnLoad(canvas.gameObject());
  HouseAdView& view = canvas.gameObject().AddComponent<HouseAdView>();
  view.def_ = std::move(def);
  // Update skips the frame stored here, so a frame time measured before the ad appeared takes
  // nothing off the countdown.
  view.openedFrame_ = Engine::Current().clock().frameCount;
  view.Build();
  // The timer text is created empty and Update does nothing in the opening frame, so the first
  // value is written here.
  view.ShowCountdown();
  return view;
}

void HouseAdView::Build() {
  Transform& root = transform();
  const HouseAd& ad = def_.content;
  // Shared by the ad body and the action button. The check matters because calling an empty
  // std::function throws.
  const auto click = [this] {
    if (def_.onClick) def_.onClick();
  };

  // Fills the whole canvas. The images laid over it turn raycastTarget off so that presses on them
  // land here.
  ButtonParts body = CreateButton("AdBody", root, RectDef::Fill(), ad.colour, {}, ImageShape::Rectangle);
  body.image.bottomColor = Lerp(ad.colour, kInk, 0.55f);
  body.button.pressedColor = Color{0.94f, 0.94f, 0.94f, 1.0f};
  body.button.onClick.AddListener(click);

  Image& track = CreateImage("AdProgressTrack", root, RectDef::TopBand(0.0f, 14.0f), kShade);
  track.raycastTarget = false;
  progress_ = &CreateImage("AdProgress", track.transform(), RectDef::Fill(), kCard);
  progress_->raycastTarget = false;
  progress_->type = ImageType::Filled;

  Image& badge = CreateImage("AdBadge", root, RectDef::At(anchor::TopLeft, {48, -64}, {112, 64}), kShade,
                             ImageShape::RoundedRectangle);
  // Half of the height of 64, which makes the ends fully round; the timer (44 of 88) and the
  // action button (75 of 150) do the same.
  badge.cornerRadius = 32.0f;
  badge.raycastTarget = false;
  CreateText("Label", badge.transform(), RectDef::Fill(), {.text = "Ad", .size = 36, .style = FontStyle::Bold});

  Image& pill = CreateImage("AdTimer", root, RectDef::At(anchor::TopRight, {-184, -64}, {400, 88}), kShade,
                            ImageShape::RoundedRectangle);
  pill.cornerRadius = 44.0f;
  pill.raycastTarget = false;
  // ShowCountdown hides the pill as the parent of this text, so the text must stay its direct
  // child.
  countdown_ = &CreateText("AdCountdown", pill.transform(), RectDef::Fill(24, 24),
                           {.text = "", .size = 40, .style = FontStyle::Bold, .autoSize = true});

  ButtonParts close = CreateButton("AdClose", root, RectDef::At(anchor::TopRight, {-48, -52}, {112, 112}), kShade,
                                   "\u00D7", ImageShape::Ellipse);
  close.button.onClick.AddListener([this] { Close(); });
  // Kept for Update, which shows the button when the countdown ends; the other formats start with
  // it hidden.
  close_ = &close.button;
  // Only a rewarded ad may be left early, giving up its reward.
  close.image.gameObject().SetActive(def_.format == AdFormat::Rewarded);

  Image& card = CreateImage("AdCard", root, RectDef::At(anchor::Center, {0, 40}, {900, 1040}), kCard,
                            ImageShape::RoundedRectangle);
  card.cornerRadius = 56.0f;
  card.raycastTarget = false;  // a press on the card is a press on the ad
  Image& icon = CreateImage("AdIcon", card.transform(), RectDef::At(anchor::Top, {0, -80}, {280, 280}), ad.colour,
                            ImageShape::RoundedRectangle);
  icon.cornerRadius = 72.0f;
  icon.bottomColor = Lerp(ad.colour, kInk, 0.3f);
  icon.raycastTarget = false;
  CreateText("Initial", icon.transform(), RectDef::Fill(),
             {.text = Initial(ad.title), .size = 160, .style = FontStyle::Bold});
  CreateText("AdTitle", card.transform(), RectDef::TopBand(400, 110, 48),
             {.text = ad.title, .size = 72, .color = kInk, .style = FontStyle::Bold, .autoSize = true});
  CreateText("AdText", card.transform(), RectDef::TopBand(530, 260, 64),
             {.text = ad.text,
              .size = 44,
              .color = kMutedInk,
              .vertical = VerticalAlign::Top,
              .wrap = true,
              .autoSize = true,
              .minSize = 28});
  ButtonParts action = CreateButton("AdAction", card.transform(), RectDef::At(anchor::Bottom, {0, 80}, {600, 150}),
                                    ad.colour, ad.action);
  action.image.cornerRadius = 75.0f;
  action.button.onClick.AddListener(click);
}

void HouseAdView::Update() {
  // Once ended_ is set nothing below runs again, which limits onCountdownEnd to one call.
  if (ended_ || Engine::Current().clock().frameCount <= openedFrame_) return;
  MobileAds* sdk = MobileAds::Find();
  // Without an SDK module nothing holds the countdown.
  const bool held = sdk && sdk->pausesAppInBackground() && sdk->appState().state() == AppState::Background;
  if (!held) elapsed_ += Engine::Current().clock().unscaledDeltaTime;
  // Steps of 0.02f add up to about 4.9999999 after 250 frames; the tolerance ends a 5 second
  // countdown there and not one frame later.
  if (elapsed_ + kTimeTolerance >= def_.countdownSeconds) {
    // Set before the callback, which therefore sees countdownOver() as true and the close button
    // already active.
    ended_ = true;
    if (Button* close = close_.get()) close->gameObject().SetActive(true);
    if (def_.onCountdownEnd) def_.onCountdownEnd();
  }
  ShowCountdown();
}

// The last frame can carry elapsed_ past the end, so the difference is clamped at 0.
float HouseAdView::remaining() const { return std::max(0.0f, def_.countdownSeconds - static_cast<float>(elapsed_)); }

void HouseAdView::ShowCountdown() {
  // Rounds up: 4.2 seconds left reads 5, and 1 stays up through the last second.
  const int seconds = static_cast<int>(std::ceil(remaining()));
  const bool rewarded = def_.format == AdFormat::Rewarded;
  if (Text* text = countdown_.get()) {
    text->SetText(rewarded ? (ended_ ? "Reward earned" : "Reward in " + std::to_string(seconds))
                           : "Close in " + std::to_string(seconds));
    // Hides the pill along with its text. A rewarded ad keeps it to show that the reward was
    // earned.
    if (!rewarded) text->transform().parent()->gameObject().SetActive(!ended_);
  }
  // With 2 of 5 seconds left the bar is filled to 0.4. A countdown of zero gives an empty bar
  // instead of a division by zero.
  if (Image* bar = progress_.get())
    bar->fillAmount = def_.countdownSeconds > 0.0f ? remaining() / def_.countdownSeconds : 0.0f;
}

void HouseAdView::Close() {
  if (closed_) return;
  // Set before the callback, so a Close made from inside onClose returns at once and the close is
  // reported once.
  closed_ = true;
  if (def_.onClose) def_.onClose();
  Destroy(&gameObject());
}

}  // namespace engine::ads
