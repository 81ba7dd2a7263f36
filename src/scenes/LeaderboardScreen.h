#pragma once
// The Leaderboard tab's page of the home scene: the title, the player's own card with a
// medal, the ranked list (gold, silver and bronze rows for the first three places, the
// player's row tinted, rows popping in as a page arrives), the floating own-rank box at
// the list's foot, and in the list's place while it has nothing to show: "Loading", the
// offline card with its Try again button, or the coming-soon card when the remote
// configuration switches the leaderboard off. LeaderboardManager on the page's root runs it.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class LeaderboardManager;

// The page filling `canvas` (the bottom bar, `barHeight` tall, stays free); the root is the
// navigator's `Leaderboard` and `leaderboardPanel`.
LeaderboardManager& BuildLeaderboardScreen(engine::Transform& canvas, float barHeight);
