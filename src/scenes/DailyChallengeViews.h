#pragma once
// The daily challenge drawn with the UI toolkit: the home screen's button (a calendar page
// with today's UTC date, today's progress on a pill over it and the streak on a badge), the
// challenge screen (a popup card: progress, streak, what a win pays, the board of the day,
// Play) and the win panel that the level of the day shows in place of its win screen.

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class DailyChallengeScreen;
class DailyChallengeWin;
class Wallet;

// The challenge screen (switched off) under `canvas`, which must carry a PopupStack.
DailyChallengeScreen& BuildDailyChallengeScreen(engine::Transform& canvas);
// The button in the home screen's side column on `page`, opening `screen`.
engine::Button& BuildDailyChallengeButton(engine::Transform& page, DailyChallengeScreen& screen);
// Covers the level's booster bar with a word that the challenge is played without boosters:
// the server judges a result by the taps alone, so a win helped by one would not count.
void CoverBoosterBar(engine::GameObject& bar);
// The win panel (switched off) under `canvas` and its run of the level of `day` at `tier`,
// paying through `wallet`.
DailyChallengeWin& BuildDailyChallengeWin(engine::Transform& canvas, Wallet& wallet, int day, int tier);
