// Buttons click once on a tap, as a phone button does, and never when not interactable.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using engine::Button;
using engine::ButtonParts;
using engine::Color;
using engine::CreateButton;
using engine::RectDef;

// The play button is 400 by 160 around the canvas centre, so it reaches 200 to each side and 80 up
// and down; the points tapped below are chosen by that. Members are initialised in order: the
// listener comes last because it needs both the button and the counter.
class ButtonTest : public UiTest {
 protected:
  ButtonParts play = CreateButton("Play", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {400, 160}),
                                  Color::FromHex(0x2EB872), "Play");
  int clicks = 0;
  engine::ListenerId listener = play.button.onClick.AddListener([this] { ++clicks; });
};

TEST_F(ButtonTest, TapClicksOnceOnRelease) {
  input.PressAt(Screen({0, 0}));
  Frames(1);
  EXPECT_EQ(clicks, 0) << "a phone button clicks when the finger lifts";
  EXPECT_TRUE(play.button.IsPressed());
  input.Release();
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play.button.IsPressed());
  Frames(5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicksOnce) {
  input.PressAt(Screen({150, 50}));
  // Press and release both arrive before a frame has run, so the click must not depend on seeing
  // the finger down in one frame and up in the next.
  input.Release();
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableNeverClicksNorGivesFeedback) {
  int feedback = 0;
  ui.SetPressFeedback([&](engine::Selectable&) { ++feedback; });
  // Feedback is counted beside the clicks, because a disabled button should not react to the press
  // either.
  play.button.SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(feedback, 0);
  play.button.SetInteractable(true);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(feedback, 1);
}

TEST_F(ButtonTest, CanvasGroupThatForbidsInteractionStopsClicks) {
  auto& group = canvas.gameObject().AddComponent<engine::CanvasGroup>();
  // The group sits on the canvas, above the button. The button's own flag is never touched, yet
  // IsInteractable() must report the group's ban.
  group.interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(play.button.IsInteractable());
}

TEST_F(ButtonTest, ReleaseOutsideCancelsTheClick) {
  input.PressAt(Screen({0, 0}));
  Frames(1);
  // 400 units from the centre is well past the button's half height of 80.
  input.MoveTo(Screen({0, 400}));
  Frames(1);
  EXPECT_FALSE(play.button.IsPressed()) << "the pressed tint leaves with the finger";
  input.Release();
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, RemovedListenerIsNotCalled) {
  int second = 0;
  play.button.onClick.AddListener([&] { ++second; });
  // Removal by id takes out the fixture's listener only, so the second one still hears the tap.
  play.button.onClick.RemoveListener(listener);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(second, 1);
  play.button.onClick.RemoveAllListeners();
  Tap(Screen({0, 0}));
  EXPECT_EQ(second, 1);
}

TEST_F(ButtonTest, ListenerThatRemovesItselfRunsOnce) {
  int once = 0;
  engine::ListenerId self{};
  self = play.button.onClick.AddListener([&] {
    ++once;
    // Removes a listener while the click is being delivered. The fixture's own listener must still
    // hear both taps, so the removal may not upset the rest of the list.
    play.button.onClick.RemoveListener(self);
  });
  Tap(Screen({0, 0}));
  Tap(Screen({0, 0}));
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TopmostOfOverlappingButtonsTakesThePress) {
  ButtonParts cover = CreateButton("Cover", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {200, 200}),
                                   Color::White());
  int covered = 0;
  cover.button.onClick.AddListener([&] { ++covered; });
  Tap(Screen({0, 0}));
  EXPECT_EQ(covered, 1) << "drawn later, so on top";
  EXPECT_EQ(clicks, 0);
  // 170 is past the cover's half width of 100 but within the play button's 200.
  Tap(Screen({170, 0}));
  EXPECT_EQ(clicks, 1) << "outside the cover the play button is hit";
}

}  // namespace
