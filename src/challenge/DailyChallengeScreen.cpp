/*
 * Fills the daily challenge popup from the stored record and keeps Play in step with the level
 * being made. Enabling requests the level, writes the labels from the record and starts a routine
 * that replaces the board label once the answer is in. Update then polls for the level and touches
 * the button only when its readiness changes.
 */
#include "challenge/DailyChallengeScreen.h"

#include <fmt/format.h>

#include "audio/ButtonSound.h"
#include "challenge/DailyBoard.h"
#include "challenge/DailyChallenge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/SceneFlow.h"
#include "state/ChallengeRecord.h"

namespace {

// Skips an unset label, and leaves one alone that already reads `value`.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

}  // namespace

std::string ProgressWord(int today) {
  switch (ChallengeRecord::ProgressOn(today)) {
    case ChallengeRecord::Progress::New: return "new";
    case ChallengeRecord::Progress::InProgress: return "in progress";
    case ChallengeRecord::Progress::Done: return "done";
  }
  return {};
}

std::string StreakWords(int streak) { return fmt::format("{} day{}", streak, streak == 1 ? "" : "s"); }

// 72 seconds split into 72 / 60 = 1 and 72 % 60 = 12, giving "1:12"; the two-digit padding makes
// 65 seconds "1:05".
std::string ResultWords(int moves, int seconds) {
  return fmt::format("{} moves in {}:{:02}", moves, seconds / 60, seconds % 60);
}

void DailyChallengeScreen::OnEnable() {
  // An empty optional equals neither true nor false, so the first Update after opening sets the
  // button and caption whatever the level's state.
  shownReady_.reset();
  DailyChallenge::Shared().Prepare(ChallengeRecord::Today(), DailyChallenge::PlayerTier());
  // Comes before ShowBoard because both write boardText: the own best stands there until a board
  // replaces it.
  Refresh();
  StartRoutine(ShowBoard());
}

engine::Routine DailyChallengeScreen::ShowBoard() {
  const auto answer = daily_board::Ask(ChallengeRecord::Today(), DailyChallenge::PlayerTier());
  // A named condition: GCC 12 destroys a temporary one of a co_await twice.
  const auto finished = [answer] { return answer->done; };
  co_await engine::WaitUntil(finished);
  // Without a readable board the text from Refresh stays.
  if (const auto board = daily_board::Read(*answer)) SetText(boardText, daily_board::BoardText(*board));
}

void DailyChallengeScreen::Refresh() {
  const int today = ChallengeRecord::Today();
  const ChallengeRecord::Progress progress = ChallengeRecord::ProgressOn(today);
  const int streak = ChallengeRecord::StreakOn(today);
  SetText(progressText, progress == ChallengeRecord::Progress::Done ? "Done for today: come back tomorrow!"
                        : progress == ChallengeRecord::Progress::InProgress ? "In progress"
                                                                            : "A new level is waiting");
  SetText(streakText, "Streak: " + StreakWords(streak));
  // Done: tomorrow's win carries today's streak one further, as today's would.
  const ChallengeRecord::Reward next = ChallengeRecord::RewardFor(streak + 1);
  SetText(rewardText, fmt::format("{} +{} screws  +{} coins", progress == ChallengeRecord::Progress::Done ? "Tomorrow:" : "Win:",
                                  next.screws, next.coins));
  const std::optional<ChallengeRecord::Result> best = ChallengeRecord::BestOf(today);
  SetText(boardText, best ? "Your best today: " + ResultWords(best->moves, best->seconds) : "No result yet today");
}

void DailyChallengeScreen::Update() {
  const bool ready = DailyChallenge::Shared().Ready(ChallengeRecord::Today(), DailyChallenge::PlayerTier()) != nullptr;
  if (shownReady_ == ready) return;
  shownReady_ = ready;
  if (play) play->SetInteractable(ready);
  const bool done = ChallengeRecord::ProgressOn(ChallengeRecord::Today()) == ChallengeRecord::Progress::Done;
  SetText(playCaption, !ready ? "Preparing…" : done ? "Play again" : "Play");
}

void DailyChallengeScreen::Play() {
  ClickFeedback();
  // Asks again at the press, since the day may have changed since the button was last set.
  if (!DailyChallenge::Shared().Ready(ChallengeRecord::Today(), DailyChallenge::PlayerTier())) return;
  SceneFlow::PlayDaily();
}
