#pragma once
// The daily challenge's screen over the home map: today's progress (new, in progress,
// done), the streak, what a win pays today, the board of the day from the game server (the
// player's own best when no server answers), and Play, which waits until the level of the
// day is made and proven. A popup of its scene's stack.

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DailyChallengeScreen : public engine::Component {
 public:
  // --- scene data ---
  engine::Ref<engine::Text> progressText, streakText, rewardText;
  engine::Ref<engine::Text> boardText;  // the board of the day, or the own best offline
  engine::Ref<engine::Button> play;
  engine::Ref<engine::Text> playCaption;

  // Plays the level of the day once it is ready.
  void Play();
  // Shows the stored record for today.
  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine ShowBoard();
  std::optional<bool> shownReady_;  // what Play shows: the level ready or not; none on opening
};

// "new", "in progress", "done": today's progress, for the button, the screen and the dump.
std::string ProgressWord(int today);
// "3 days" and the like.
std::string StreakWords(int streak);
// "34 moves in 1:12".
std::string ResultWords(int moves, int seconds);
