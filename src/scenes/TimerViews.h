#pragma once
// The views of the lives timer and the level countdown, drawn with the UI toolkit for the
// gameplay HUD. Each builder draws its view under the given parent, fills the component's
// references with it and binds its buttons to the component, so a caller only places it:
//
//   LivesPanelViews lives = BuildLivesPanel(hud.Livepanel->transform(), lifeTimer);
//   game.OutOfLife = &BuildOutOfLifePopup(canvas.transform(), lifeTimer).root;
//   if (CountDownTimer* countdown = CountDownTimer::AddForLevel(holder, level)) {
//     BuildCountdownClock(top.transform(), *countdown);
//     BuildTimeOverPopup(canvas.transform(), *countdown).giveUp.onClick.AddListener(...);
//   }
//
// Popups are built switched off, over a dimmed screen; their card pops in each time one opens.

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class CountDownTimer;
class LifeTimer;

struct LivesPanelViews {
  engine::Text& RemainingLives;  // the count on the heart
  engine::Text& OutOfLifeTimer;  // the countdown beside it
};
// The lives group of the top bar: a pill with a heart carrying the count and the countdown
// beside it, filling `panel` (about 300 x 96). Sets the timer's OutOfLifeTimer and
// RemainingLives.
LivesPanelViews BuildLivesPanel(engine::Transform& panel, LifeTimer& timer);

struct OutOfLifeViews {
  engine::GameObject& root;  // the popup; switched off
  engine::Button& refill;    // one life for coins
  engine::Button& watchAd;   // one life for a rewarded ad; the timer's watchadsBtn
  engine::Button& home;      // back to the home map
};
// The out-of-lives popup over the whole of `canvas`: the lives count and the countdown to
// the next life, the refill, watch-an-ad and home buttons bound to the timer, and a close
// button.
OutOfLifeViews BuildOutOfLifePopup(engine::Transform& canvas, LifeTimer& timer);

struct CountdownClockViews {
  engine::Text& TimerText;
  engine::GameObject& Watcharrow;  // the hand of the clock face
};
// The level's clock: a pill at the top centre of `parent`, under the level label, with a
// clock face whose hand turns and the time left. Sets the countdown's TimerText and
// Watcharrow.
CountdownClockViews BuildCountdownClock(engine::Transform& parent, CountDownTimer& timer);

struct TimeOverViews {
  engine::GameObject& root;    // the popup; switched off
  engine::Button& keepPlaying;  // extra time for coins
  engine::Button& watchAd;     // extra time for a rewarded ad; the countdown's watchadsBtn
  engine::Button& giveUp;      // not bound: leaving the level is the caller's
};
// The time-over popup over the whole of `canvas`, bound to the countdown (its
// timeOverPopUp and watchadsBtn).
TimeOverViews BuildTimeOverPopup(engine::Transform& canvas, CountDownTimer& timer);
