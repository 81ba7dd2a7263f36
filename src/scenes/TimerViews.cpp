#include "scenes/TimerViews.h"

#include <string>

#include "level/CountDownTimer.h"
#include "level/LifeTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayout.h"
#include "platform/ui/Widgets.h"
#include "platform/tween/Ease.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"

namespace {

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::RectDef;
using engine::Text;
using engine::Transform;
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::Left;
using engine::anchor::Right;
using engine::anchor::Top;


constexpr float kButtonRadius = 40.0f;
constexpr float kButtonWidth = 700.0f;

Text& Label(Transform& parent, std::string name, const RectDef& rect, std::string text, int size, Color color,
            FontStyle style = FontStyle::Bold) {
  return engine::CreateText(std::move(name), parent, rect, {.text = std::move(text), .size = size, .color = color,
                                                            .style = style});
}

Image& Rounded(Transform& parent, std::string name, const RectDef& rect, Color color, float radius) {
  Image& image = engine::CreateImage(std::move(name), parent, rect, color, ImageShape::RoundedRectangle);
  image.cornerRadius = radius;
  return image;
}

// A heart glyph with a number on it.
Text& Heart(Transform& parent, const RectDef& rect, int glyphSize, int countSize) {
  Text& heart = Label(parent, "Heart", rect, "♥", glyphSize, palette::Red);
  return Label(heart.transform(), "Count", RectDef::Fill(0, 0, 0, glyphSize * 0.08f), "5", countSize, Color::White());
}

// The card's buttons, stacked up from its bottom edge: a button switched off (an ad
// offer the remote configuration withholds) leaves no hole.
Transform& ButtonStack(Transform& card) {
  engine::RectTransform& stack = engine::CreateWidget("Buttons", card, RectDef::At(Bottom, {0, 56}, {kButtonWidth, 0}));
  auto& layout = stack.gameObject().AddComponent<engine::VerticalLayout>();
  layout.spacing = 30;
  layout.fitHeight = true;
  return stack.transform();
}

// A wide rounded button with a soft vertical gradient; its texts are the caller's.
engine::Button& WideButton(Transform& stack, std::string name, float height, Color top, Color bottom) {
  auto parts = engine::CreateButton(std::move(name), stack, RectDef::At(Top, {0, 0}, {kButtonWidth, height}), top);
  parts.image.cornerRadius = kButtonRadius;
  parts.image.bottomColor = bottom;
  return parts.button;
}

// A buy button: what it gives on the left, a gold coin with the price on the right.
engine::Button& PriceButton(Transform& stack, std::string name, std::string caption, int price) {
  engine::Button& button = WideButton(stack, std::move(name), 150, palette::Green, palette::GreenDeep);
  Transform& at = button.transform();
  Label(at, "Caption", RectDef::Fill(40, 300, 0, 0), std::move(caption), 58, Color::White());
  Image& chip = Rounded(at, "Price", RectDef::At(Right, {-28, 0}, {240, 96}), palette::GreenDeep, 48);
  chip.raycastTarget = false;
  Image& coin = engine::CreateImage("Coin", chip.transform(), RectDef::At(Left, {10, 0}, {76, 76}), palette::Yellow,
                                    ImageShape::Ellipse);
  coin.bottomColor = palette::Gold;
  coin.raycastTarget = false;
  Label(coin.transform(), "Mark", RectDef::Fill(), "$", 40, Color::White());
  Label(chip.transform(), "Amount", RectDef::Fill(92, 12, 0, 0), std::to_string(price), 52, Color::White());
  return button;
}

struct AdButton {
  engine::Button& button;
  GameObject& loading;  // shown by the ad request while the ad loads
};

AdButton WatchAdButton(Transform& stack, std::string caption) {
  engine::Button& button = WideButton(stack, "WatchAd", 140, palette::Blue, palette::BlueDeep);
  Transform& at = button.transform();
  Label(at, "Play", RectDef::At(Left, {40, 0}, {80, 80}), "▶", 56, Color::White());
  Label(at, "Caption", RectDef::Fill(120, 40, 0, 0), std::move(caption), 52, Color::White());
  Image& loading = Rounded(at, "Loading", RectDef::Fill(), palette::BlueDeep, kButtonRadius);
  Label(loading.transform(), "Text", RectDef::Fill(), "Loading…", 48, Color::White(), FontStyle::Regular);
  loading.gameObject().SetActive(false);
  return {button, loading.gameObject()};
}

// A quiet button for leaving: grey with dark text.
engine::Button& PlainButton(Transform& stack, std::string name, std::string caption) {
  engine::Button& button = WideButton(stack, std::move(name), 120, palette::Track, palette::Track);
  Label(button.transform(), "Caption", RectDef::Fill(), std::move(caption), 50, palette::Navy);
  return button;
}

// Keeps a popup's own copy of the lives texts in step with the lives timer while it shows.
class LivesEcho : public engine::Component {
 public:
  engine::Ref<LifeTimer> timer;
  engine::Ref<Text> countdown;
  engine::Ref<Text> counter;

 protected:
  void LateUpdate() override {
    if (timer) timer->DrawTimerTexts(countdown.get(), counter.get());
  }
};

// A clock face: an orange rim, a white dial, a centre pin; returns the dial to put hands on.
Transform& ClockFace(Transform& parent, const RectDef& rect, float rim) {
  Image& ring = engine::CreateImage("Clock", parent, rect, palette::Orange, ImageShape::Ellipse);
  ring.raycastTarget = false;
  Image& dial = engine::CreateImage("Dial", ring.transform(), RectDef::Fill(rim, rim, rim, rim), Color::White(),
                                    ImageShape::Ellipse);
  dial.raycastTarget = false;
  return dial.transform();
}

// A hand standing up from the dial's centre, turning about its foot.
Transform& ClockHand(Transform& dial, std::string name, glm::vec2 size, float degrees) {
  Image& hand = Rounded(dial, std::move(name), {Center, Center, {0.5f, 0.12f}, {0, 0}, size}, palette::Navy, size.x / 2);
  hand.raycastTarget = false;
  hand.transform().SetLocalEulerAngles({0, 0, degrees});
  return hand.transform();
}

void ClockPin(Transform& dial, float size) {
  engine::CreateImage("Pin", dial, RectDef::At(Center, {0, 0}, {size, size}), palette::Orange, ImageShape::Ellipse)
      .raycastTarget = false;
}

}  // namespace

LivesPanelViews BuildLivesPanel(Transform& panel, LifeTimer& timer) {
  Image& pill = Rounded(panel, "LivesPill", RectDef::Fill(), palette::Bar, 48);
  pill.raycastTarget = false;
  Text& count = Heart(pill.transform(), RectDef::At(Left, {8, 0}, {96, 96}), 96, 40);
  Text& countdown = engine::CreateText("Countdown", pill.transform(), RectDef::Fill(108, 20, 8, 8),
                                       {.text = "Full", .size = 46, .color = Color::White(), .style = FontStyle::Bold,
                                        .autoSize = true, .minSize = 24});
  timer.RemainingLives = &count;
  timer.OutOfLifeTimer = &countdown;
  return {count, countdown};
}

OutOfLifeViews BuildOutOfLifePopup(Transform& canvas, LifeTimer& timer) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "OutOfLife", "Out of lives", "", palette::Navy, 1220);
  Transform& card = popup.card;
  Text& count = Heart(card, RectDef::TopBand(150, 300), 300, 120);
  Label(card, "NextLife", RectDef::TopBand(470, 56, 40), "Next life in", 40, palette::Muted, FontStyle::Regular);
  Image& chip = Rounded(card, "Chip", RectDef::At(Top, {0, -536}, {320, 100}), palette::Track, 50);
  chip.raycastTarget = false;
  Text& countdown = Label(chip.transform(), "Countdown", RectDef::Fill(), "30:00", 60, palette::Navy);

  engine::Ref<LifeTimer> owner(&timer);
  Transform& buttons = ButtonStack(card);
  engine::Button& refill = PriceButton(buttons, "Refill", "Refill", LifeTimer::kRefillPrice);
  AdButton ad = WatchAdButton(buttons, "Free life");
  engine::Button& home = PlainButton(buttons, "Home", "Home");
  refill.onClick.AddListener([owner] {
    if (owner) owner->Refill();
  });
  ad.button.onClick.AddListener([owner, loading = engine::Ref<GameObject>(&ad.loading)] {
    if (owner) owner->RefillLives(loading.get());
  });
  home.onClick.AddListener([owner] {
    if (owner) owner->closeToHome();
  });
  timer.watchadsBtn = &ad.button.gameObject();

  auto& echo = popup.root.AddComponent<LivesEcho>();
  echo.timer = owner;
  echo.countdown = &countdown;
  echo.counter = &count;
  return {popup.root, refill, ad.button, home};
}

CountdownClockViews BuildCountdownClock(Transform& parent, CountDownTimer& timer) {
  Image& pill = Rounded(parent, "Countdown", RectDef::At(Top, {0, -128}, {270, 96}), palette::Bar, 48);
  pill.raycastTarget = false;
  Transform& dial = ClockFace(pill.transform(), RectDef::At(Left, {12, 0}, {76, 76}), 7);
  Transform& arrow = ClockHand(dial, "Watcharrow", {7, 28}, 0);
  ClockPin(dial, 12);
  Text& time = Label(pill.transform(), "TimerText", RectDef::Fill(96, 14, 0, 0), "00:00", 52, Color::White());
  timer.TimerText = &time;
  timer.Watcharrow = &arrow.gameObject();
  return {time, arrow.gameObject()};
}

TimeOverViews BuildTimeOverPopup(Transform& canvas, CountDownTimer& timer) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "TimeOver", "Time's up!", "", palette::Orange, 1140);
  Transform& card = popup.card;
  Transform& dial = ClockFace(card, RectDef::At(Top, {0, -160}, {260, 260}), 22);
  ClockHand(dial, "Minutes", {16, 80}, 0);
  ClockHand(dial, "Seconds", {10, 96}, -120);
  ClockPin(dial, 30);
  engine::CreateText("Message", card, RectDef::TopBand(440, 120, 80),
                     {.text = "Add " + std::to_string(static_cast<int>(CountDownTimer::kExtraTime)) +
                              " seconds and finish the level!",
                      .size = 44, .color = palette::Muted, .wrap = true});

  engine::Ref<CountDownTimer> owner(&timer);
  Transform& buttons = ButtonStack(card);
  engine::Button& keep = PriceButton(
      buttons, "KeepPlaying", "+" + std::to_string(static_cast<int>(CountDownTimer::kExtraTime)) + "s",
      CountDownTimer::kExtraTimePrice);
  AdButton ad = WatchAdButton(buttons, "Free time");
  engine::Button& giveUp = PlainButton(buttons, "GiveUp", "Give up");
  keep.onClick.AddListener([owner] {
    if (owner) owner->keepplaying();
  });
  ad.button.onClick.AddListener([owner, loading = engine::Ref<GameObject>(&ad.loading)] {
    if (owner) owner->WatchadsTopurchase(loading.get());
  });
  timer.timeOverPopUp = &popup.root;
  timer.watchadsBtn = &ad.button.gameObject();
  return {popup.root, keep, ad.button, giveUp};
}
