/*
 * Starts making today's level when the button is enabled and keeps its progress and streak labels
 * current.
 */
#include "challenge/DailyChallengeButton.h"

#include "challenge/DailyChallenge.h"
#include "challenge/DailyChallengeScreen.h"
#include "platform/ui/Text.h"
#include "state/ChallengeRecord.h"

void DailyChallengeButton::OnEnable() {
  DailyChallenge::Shared().Prepare(ChallengeRecord::Today(), DailyChallenge::PlayerTier());
  Refresh();
}

// Two short labels compared each frame: the day may turn over while the map shows.
void DailyChallengeButton::Update() { Refresh(); }

void DailyChallengeButton::Refresh() {
  const int today = ChallengeRecord::Today();
  std::string progress = ProgressWord(today);
  // Capitalises by ASCII offset, so 'p' becomes 'P'; the word must begin with a lower-case letter.
  if (!progress.empty()) progress[0] = static_cast<char>(progress[0] - 'a' + 'A');
  // The text is set only when it differs, since this runs each frame.
  if (progressText && progressText->text() != progress) progressText->SetText(progress);
  const std::string streak = std::to_string(ChallengeRecord::StreakOn(today));
  if (streakText && streakText->text() != streak) streakText->SetText(streak);
}
