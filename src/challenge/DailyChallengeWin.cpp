/*
 * Follows one run of the daily level from Awake to Collect. Taps gather until Won, which freezes
 * them, pays through the wallet, keeps the result, fills the panel and starts the upload; the
 * place label follows when the answer arrives. Two flags make the win and the leaving happen once
 * each.
 */
#include "challenge/DailyChallengeWin.h"

#include <fmt/format.h>

#include <cmath>

#include "audio/ButtonSound.h"
#include "platform/Assert.h"
#include "challenge/DailyBoard.h"
#include "challenge/DailyChallengeScreen.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "state/ChallengeRecord.h"
#include "state/Wallet.h"

void DailyChallengeWin::CountTap(std::string screw) {
  // Taps after the win are dropped, so the uploaded list matches the move count in the result.
  if (!won_) taps_.push_back(std::move(screw));
}

void DailyChallengeWin::Awake() { startedAt_ = engine::Time::time(); }

void DailyChallengeWin::Won() {
  if (won_) return;
  won_ = true;
  // Rounds to the nearest second: 71.6 becomes 72.
  const ChallengeRecord::Result result{static_cast<int>(taps_.size()), static_cast<int>(std::lround(engine::Time::time() - startedAt_))};
  const std::optional<ChallengeRecord::Win> win =
      TORNEL_WIRED(wallet, "DailyChallengeWin", "wallet") ? ChallengeRecord::PayWin(*wallet, day) : std::nullopt;
  // Runs whether or not PayWin paid, so a replay can still better the day's result.
  ChallengeRecord::KeepBest(day, result);
  if (rewardText)
    rewardText->SetText(win ? fmt::format("+{} screws  +{} coins", win->reward.screws, win->reward.coins)
                            : "Today's reward is already yours");
  if (streakText) streakText->SetText("Streak: " + StreakWords(win ? win->streak : ChallengeRecord::StreakOn(day)));
  if (resultText) resultText->SetText(ResultWords(result.moves, result.seconds));
  StartRoutine(Upload(result.seconds));
}

engine::Routine DailyChallengeWin::Upload(int seconds) {
  const auto answer = daily_board::Upload(day, tier, taps_, seconds);
  // A named condition: GCC 12 destroys a temporary one of a co_await twice.
  const auto finished = [answer] { return answer->done; };
  co_await engine::WaitUntil(finished);
  const std::optional<server_records::DailyBoard> board = daily_board::Read(*answer);
  // The label is needed only for the answer; the upload has been made either way.
  if (!placeText) co_return;
  placeText->SetText(board ? fmt::format("Place {} of {} today", board->own.rank, board->players)
                           : "Offline: your best is kept here");
}

void DailyChallengeWin::Collect() {
  if (left_) return;
  left_ = true;
  ClickFeedback();
  onLeave.Invoke();
}
