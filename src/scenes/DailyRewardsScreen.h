#pragma once
// The daily-reward screen drawn as a popup card of the canvas's popup stack: the title,
// the seven day tiles (days 1 to 6 in two rows, the grand day 7 across the bottom), each
// with its gift's picture and amount, a gold glow on today's tile while its gift waits and
// a green tick on the days taken; then the claim and the double-claim buttons, each with
// its loading indicator. Wired to its DailyRewardManager.

namespace engine {
class Transform;
}  // namespace engine
class AdsController;
class DailyRewardManager;
class Wallet;

// Builds the screen (switched off) under `canvas`, which must carry a PopupStack above it.
DailyRewardManager& BuildDailyRewardsScreen(engine::Transform& canvas, Wallet& wallet, AdsController* ads);
