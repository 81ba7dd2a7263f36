// Buttons click once on a tap, as a phone button does, and never when not interactable; a
// disabled one is drawn grey and opaque.

#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::Button;
using engine::ButtonParts;
using engine::Color;
using engine::CreateButton;
using engine::RectDef;

// The button is 400 by 160 canvas units around the centre, reaching 200 to each side and 80 up and
// down. So (150, 50) lies on it and (0, 400) does not.
class ButtonTest : public UiTest {
 protected:
  ButtonParts play = CreateButton("Play", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {400, 160}),
                                  Color::FromHex(0x2EB872), "Play");
  int clicks = 0;
  // The id is kept so that a test can remove this listener. It comes after the button and the
  // counter, which it uses.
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
  // Idle frames after the release would show a click that repeats.
  Frames(5);
  EXPECT_EQ(clicks, 1);
}

// Both events arrive before any frame has run, so the press must not be lost because the pointer
// is already up when the frame looks.
TEST_F(ButtonTest, PressAndReleaseInOneFrameClicksOnce) {
  input.PressAt(Screen({150, 50}));
  input.Release();
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableNeverClicksNorGivesFeedback) {
  int feedback = 0;
  ui.SetPressFeedback([&](engine::Selectable&) { ++feedback; });
  play.button.SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(feedback, 0);
  // The same tap now counts, which shows that the zeros above came from the switch and not from a
  // tap that missed.
  play.button.SetInteractable(true);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(feedback, 1);
}

TEST_F(ButtonTest, CanvasGroupThatForbidsInteractionStopsClicks) {
  // The group sits on the canvas, above the button. The button's own flag is never touched, yet
  // IsInteractable reports false, because it takes the groups above it into account.
  auto& group = canvas.gameObject().AddComponent<engine::CanvasGroup>();
  group.interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(play.button.IsInteractable());
}

TEST_F(ButtonTest, ReleaseOutsideCancelsTheClick) {
  input.PressAt(Screen({0, 0}));
  Frames(1);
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
  // Removal goes by id and leaves the other listener connected.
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
  // Declared ahead of the lambda, which captures it by reference: the id is known only once
  // AddListener has returned, and the lambda reads it later, at the tap. Removing a listener from
  // inside its own call must not disturb the others, so the fixture's counter still reaches 2.
  engine::ListenerId self{};
  self = play.button.onClick.AddListener([&] {
    ++once;
    play.button.onClick.RemoveListener(self);
  });
  Tap(Screen({0, 0}));
  Tap(Screen({0, 0}));
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TopmostOfOverlappingButtonsTakesThePress) {
  // The cover reaches 100 units from the centre and the play button 200 sideways, so (0, 0) lies
  // on both and (170, 0) on the play button alone.
  ButtonParts cover = CreateButton("Cover", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {200, 200}),
                                   Color::White());
  int covered = 0;
  cover.button.onClick.AddListener([&] { ++covered; });
  Tap(Screen({0, 0}));
  EXPECT_EQ(covered, 1) << "drawn later, so on top";
  EXPECT_EQ(clicks, 0);
  Tap(Screen({170, 0}));
  EXPECT_EQ(clicks, 1) << "outside the cover the play button is hit";
}

// Drawn by a software renderer over a red backdrop, so the pixels show what a player sees.
class ButtonRasterTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kScreen{540, 960};
  ButtonRasterTest() : build(Build(engine, target)) {}
  static engine::Button& Build(engine::Engine& engine, const SoftwareTarget& target) {
    engine.AddModule(std::make_unique<engine::RenderSystem>(target.renderer, engine::ScreenMetrics{kScreen / 2, kScreen}));
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::Canvas& canvas = engine::CreateCanvas("Canvas");
    engine::CreateImage("Backdrop", canvas.transform(), RectDef::Fill(), Color::FromHex(0xFF0000));
    // The screen is half the 1080 by 1920 reference, so the button takes up 220 by 85 pixels
    // around the centre, well clear of the pixel that is sampled.
    return CreateButton("Build", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {440, 170}),
                        Color::FromHex(0xFF8C2B), "")
        .button;
  }
  // The pixel in the middle of the button.
  glm::ivec3 Middle() const {
    // Rows are pitch bytes apart, which may be more than the width times four, and a pixel is four
    // bytes, read as red, green and blue first. The middle is row 480 and column 270, so 1080
    // bytes into its row.
    const auto* p = static_cast<const Uint8*>(target.surface->pixels) + (kScreen.y / 2) * target.surface->pitch +
                    (kScreen.x / 2) * 4;
    return {p[0], p[1], p[2]};
  }

  // The order of these three members matters. Build needs a finished target and engine when it
  // binds the reference, and on destruction the engine goes before the renderer it draws with.
  SoftwareTarget target{kScreen};
  engine::Engine engine;
  engine::Button& build;
};

TEST_F(ButtonRasterTest, ADisabledButtonIsGreyAndNothingBehindItShowsThrough) {
  struct Case {
    const char* what;
    bool interactable;
  };
  // The third round checks that the grey goes away again once the button is enabled.
  for (const Case c : {Case{"enabled", true}, Case{"disabled", false}, Case{"enabled again", true}}) {
    SCOPED_TRACE(c.what);
    build.SetInteractable(c.interactable);
    // Ten frames of 0.02 s make 0.2 s.
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);  // through the tint's fade
    const glm::ivec3 p = Middle();
    if (c.interactable) {
      // The three channels of the button's colour 0xFF8C2B, with a little room for rounding.
      EXPECT_NEAR(p.x, 0xFF, 2);
      EXPECT_NEAR(p.y, 0x8C, 2);
      EXPECT_NEAR(p.z, 0x2B, 2);
    } else {
      // Grey: the channels close together, with no red of the backdrop mixed in.
      EXPECT_LT(std::max({p.x, p.y, p.z}) - std::min({p.x, p.y, p.z}), 30) << p.x << " " << p.y << " " << p.z;
      EXPECT_GT(p.z, 60) << "opaque: the red backdrop has no blue";
    }
  }
}

}  // namespace
