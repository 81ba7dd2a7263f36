/*
 * Builds the lives pill, the out-of-lives popup, the level clock and the time-over popup, and
 * binds them to a LifeTimer or a CountDownTimer. Two directions of wiring meet here: the timers
 * receive pointers to the widgets they work with, and the buttons receive a Ref to their timer.
 * The lives are shown in two places but the timer holds only one pair of texts, so the popup
 * carries a LivesEcho that has the timer draw into a second pair. Small helpers share the heart
 * and the clock face between the pill views and the popups.
 */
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
#include "scenes/RewardWiring.h"

namespace {

using hud::Label;
using hud::Rounded;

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


// Where the buttons start under the cards' top edges: below the heart and the countdown,
// below the clock and its message.
constexpr float kOutOfLifeButtonsTop = 694.0f;
// The message above ends at 440 + 120 = 560, which leaves 54 units of air. On the out-of-lives
// card the chip ends at 536 + 100 = 636, 58 above its buttons.
constexpr float kTimeOverButtonsTop = 614.0f;

// A heart glyph with a number on it.
Text& Heart(Transform& parent, const RectDef& rect, int glyphSize, int countSize) {
  // The count is a child of the heart and is what the function returns, as only the number changes
  // later. Its inset grows with the glyph, 24 units at size 300 and about 7.7 at 96, so the number
  // sits at the same spot of the heart in both sizes.
  Text& heart = Label(parent, "Heart", rect, "♥", glyphSize, palette::Red);
  return Label(heart.transform(), "Count", RectDef::Fill(0, 0, 0, glyphSize * 0.08f), "5", countSize, Color::White());
}

// Keeps a popup's own copy of the lives texts in step with the lives timer while it shows.
class LivesEcho : public engine::Component {
 public:
  engine::Ref<LifeTimer> timer;
  engine::Ref<Text> countdown;
  engine::Ref<Text> counter;

 protected:
  void LateUpdate() override {
    // Sits on the popup's root, so it draws only while the popup is switched on. The timer formats
    // both texts itself, which keeps them the same as those in the top bar.
    if (timer) timer->DrawTimerTexts(countdown.get(), counter.get());
  }
};

// A clock face: an orange rim, a white dial, a centre pin; returns the dial to put hands on.
Transform& ClockFace(Transform& parent, const RectDef& rect, float rim) {
  Image& ring = engine::CreateImage("Clock", parent, rect, palette::Orange, ImageShape::Ellipse);
  ring.raycastTarget = false;
  // The dial is inset by the rim on all four sides: a clock of 260 with a rim of 22 leaves a dial
  // of 216.
  Image& dial = engine::CreateImage("Dial", ring.transform(), RectDef::Fill(rim, rim, rim, rim), Color::White(),
                                    ImageShape::Ellipse);
  dial.raycastTarget = false;
  return dial.transform();
}

// A hand standing up from the dial's centre, turning about its foot.
Transform& ClockHand(Transform& dial, std::string name, glm::vec2 size, float degrees) {
  // The pivot is 12 percent up the hand, which leaves a short tail behind the centre. A hand 96
  // long reaches about 84 units out, inside the dial's radius of 108.
  Image& hand = Rounded(dial, std::move(name), {Center, Center, {0.5f, 0.12f}, {0, 0}, size}, palette::Navy, size.x / 2);
  hand.raycastTarget = false;
  // Positive degrees turn counter-clockwise, so -120 points to four o'clock.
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
  // Starts right of the heart, which ends at 8 + 96 = 104. Auto size lets the text shrink as far
  // as 24 when it no longer fits.
  Text& countdown = engine::CreateText("Countdown", pill.transform(), RectDef::Fill(108, 20, 8, 8),
                                       {.text = "Full", .size = 46, .color = Color::White(), .style = FontStyle::Bold,
                                        .autoSize = true, .minSize = 24});
  // From here on the timer's own pair of texts is the one in this panel; the popup must not
  // replace it.
  timer.RemainingLives = &count;
  timer.OutOfLifeTimer = &countdown;
  return {count, countdown};
}

OutOfLifeViews BuildOutOfLifePopup(Transform& canvas, LifeTimer& timer) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "OutOfLife", "Out of lives", "", palette::Navy);
  Transform& card = popup.card;
  Text& count = Heart(card, RectDef::TopBand(150, 300), 300, 120);
  Label(card, "NextLife", RectDef::TopBand(470, 56, 40), "Next life in", 40, palette::Muted,
        {.style = FontStyle::Regular});
  // Starts 10 units under the "Next life in" line, which ends at 470 + 56 = 526.
  Image& chip = Rounded(card, "Chip", RectDef::At(Top, {0, -536}, {320, 100}), palette::Track, 50);
  chip.raycastTarget = false;
  Text& countdown = Label(chip.transform(), "Countdown", RectDef::Fill(), "30:00", 60, palette::Navy);

  // Refusing a confirmed exit leaves the player in the level, free to play on without a life.
  hud::BuildCloseButton(popup);

  // One Ref serves the three button handlers and the echo; each handler tests it before calling
  // the timer.
  engine::Ref<LifeTimer> owner(&timer);
  Transform& buttons = hud::ButtonStack(popup, kOutOfLifeButtonsTop);
  engine::Button& refill = hud::PriceButton(buttons, "Refill", "Refill", LifeTimer::kRefillPrice).button;
  hud::AdButtonParts ad = hud::WatchAdButton(buttons, "Free life");
  engine::Button& home = hud::PlainButton(buttons, "Home", "Home");
  refill.onClick.AddListener([owner] {
    if (owner) owner->Refill();
  });
  // `ad` is a local of this function, so the handler captures a Ref to the loading object itself,
  // to pass on when clicked.
  ad.button.onClick.AddListener([owner, loading = engine::Ref<GameObject>(&ad.loading)] {
    if (owner) owner->RefillLives(loading.get());
  });
  home.onClick.AddListener([owner] {
    if (owner) owner->closeToHome();
  });
  timer.watchadsBtn = &ad.button.gameObject();

  // Given this popup's own count and countdown, so timer.RemainingLives and timer.OutOfLifeTimer
  // stay on the top bar.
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
  // The hand's transform is kept because the countdown turns this one; the popup's hands are left
  // at fixed angles.
  Transform& arrow = ClockHand(dial, "Watcharrow", {7, 28}, 0);
  // Added after the hand, so that the pin covers its foot.
  ClockPin(dial, 12);
  // The dial ends at 12 + 76 = 88, so the time starts 8 units to its right.
  Text& time = Label(pill.transform(), "TimerText", RectDef::Fill(96, 14, 0, 0), "00:00", 52, Color::White());
  timer.TimerText = &time;
  timer.Watcharrow = &arrow.gameObject();
  timer.warningColor = palette::Warning;
  return {time, arrow.gameObject()};
}

TimeOverViews BuildTimeOverPopup(Transform& canvas, CountDownTimer& timer) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "TimeOver", "Time's up!", "", palette::Orange);
  Transform& card = popup.card;
  Transform& dial = ClockFace(card, RectDef::At(Top, {0, -160}, {260, 260}), 22);
  ClockHand(dial, "Minutes", {16, 80}, 0);
  ClockHand(dial, "Seconds", {10, 96}, -120);
  ClockPin(dial, 30);
  // The cast drops any fraction, as std::to_string prints a floating value with six decimals.
  // Message and button read the same constant and so promise the same number of seconds.
  engine::CreateText("Message", card, RectDef::TopBand(440, 120, 80),
                     {.text = "Add " + std::to_string(static_cast<int>(CountDownTimer::kExtraTime)) +
                              " seconds and finish the level!",
                      .size = 44, .color = palette::Muted, .wrap = true});

  engine::Ref<CountDownTimer> owner(&timer);
  Transform& buttons = hud::ButtonStack(popup, kTimeOverButtonsTop);
  engine::Button& keep = hud::PriceButton(buttons, "KeepPlaying",
                                          "+" + std::to_string(static_cast<int>(CountDownTimer::kExtraTime)) + "s",
                                          CountDownTimer::kExtraTimePrice)
                             .button;
  hud::AdButtonParts ad = hud::WatchAdButton(buttons, "Free time");
  engine::Button& giveUp = hud::PlainButton(buttons, "GiveUp", "Give up");
  keep.onClick.AddListener([owner] {
    if (owner) owner->keepplaying();
  });
  ad.button.onClick.AddListener([owner, loading = engine::Ref<GameObject>(&ad.loading)] {
    if (owner) owner->WatchadsTopurchase(loading.get());
  });
  // The countdown gets the popup's root, so that it can switch the whole popup, dimming included.
  timer.timeOverPopUp = &popup.root;
  timer.watchadsBtn = &ad.button.gameObject();
  // Separate from the click above: the click asks for the ad, and this callback is where the
  // countdown hears of the reward.
  WhenRewarded(timer, "Timer", [&timer] { timer.OncallBackReward(); });
  return {popup.root, keep, ad.button, giveUp};
}
