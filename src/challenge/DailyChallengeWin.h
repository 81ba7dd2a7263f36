#pragma once
// The run of the level of the day: it counts the taps from the level's start, and at the
// win, whose panel shows in place of the level's win screen, it pays the day's reward once (ChallengeRecord::PayWin: one store transaction through the
// wallet), keeps the player's best result of the day, says what was paid and the streak,
// and uploads the result to the board of the day, whose answer gives the player's place; a
// replay of a day already won pays nothing and says so. Collect leaves for the
// home map, once however often it is pressed.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Signal.h"

namespace engine {
class Text;
}  // namespace engine
class Wallet;

class DailyChallengeWin : public engine::Component {
 public:
  // --- handed in by the scene builder ---
  engine::Ref<Wallet> wallet;
  int day = 0, tier = 0;  // of the level played
  engine::Ref<engine::Text> rewardText, streakText, resultText, placeText;
  engine::Ref<engine::GameObject> panel;  // the win panel, which the board shows on the win

  // --- announcements ---
  engine::Signal<> onLeave;

  // A tap of the level: the result's moves.
  void CountTap(std::string screw);
  // The level is won (its panel shows): pays, keeps the result, fills the panel's texts.
  void Won();
  void Collect();

 protected:
  void Awake() override;

 private:
  engine::Routine Upload(int seconds);
  std::vector<std::string> taps_;
  double startedAt_ = 0;  // game time when the level began: the result's time counts from it
  bool won_ = false, left_ = false;
};
