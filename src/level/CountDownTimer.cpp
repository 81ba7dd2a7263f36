/*
 * Counts a level's time limit down and shows it as text and a turning clock hand. Update takes the
 * frame time off RemainTime, redraws, and at zero stops the clock and opens the time-over popup.
 * Paying coins and earning a rewarded ad both end in Resume, which refills the time, restarts the
 * clock and closes the popup. istimer gates the whole countdown, so whoever clears it freezes the
 * display as well.
 */
#include "level/CountDownTimer.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdsController.h"
#include "audio/ButtonSound.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "puzzle/Feedback.h"
#include "puzzle/LevelData.h"
#include "shell/PopupStack.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

// One turn of the hand takes a minute: 60 seconds at 6 degrees make 360.
constexpr float kDegreesPerSecond = 6.0f;

// Goes 0 -> length -> 0 as t runs over 2 * length, and again.
double PingPong(double t, double length) {
  // For length 1, t = 2.3 wraps to 0.3 and gives 0.3, while t = 1.5 gives 0.5 on the way back
  // down.
  const double wrapped = t - std::floor(t / (2 * length)) * (2 * length);
  return length - std::abs(wrapped - length);
}

}  // namespace

CountDownTimer* CountDownTimer::AddForLevel(engine::GameObject& holder, const LevelData& level) {
  if (!level.TimerInterval) return nullptr;
  auto& timer = holder.AddComponent<CountDownTimer>();
  // Must be set before Start runs, because Start copies it into RemainTime.
  timer.TimerInterval = *level.TimerInterval;
  return &timer;
}

void CountDownTimer::OnEnable() {
  if (watchadsBtn) watchadsBtn->SetActive(remote && remote->isAdActive);
}

void CountDownTimer::Start() {
  istimer = true;
  RemainTime = TimerInterval;
}

void CountDownTimer::Update() {
  if (!istimer) return;
  // The clock waits while the hard-level banner hides the board.
  if (hardLevelBanner && hardLevelBanner->activeSelf()) return;
  RemainTime -= engine::Time::deltaTime();
  UpdateTimerUI();
  if (RemainTime <= 0) {
    // Cleared before the popup opens, so the next frame returns early and the popup opens once.
    istimer = false;
    TimeOverOpen();
  }
}

void CountDownTimer::UpdateTimerUI() {
  // Both parts round down: 65.4 seconds left read as 01:05.
  const int minutes = static_cast<int>(std::floor(RemainTime / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(RemainTime, 60.0f)));
  if (TORNEL_WIRED(TimerText, "CountDownTimer", "TimerText")) TimerText->SetText(RemainTime <= 0 ? "00:00" : fmt::format("{:02}:{:02}", minutes, seconds));
  if (TORNEL_WIRED(Watcharrow, "CountDownTimer", "Watcharrow")) Watcharrow->transform().SetLocalEulerAngles({0, 0, static_cast<float>(seconds) * kDegreesPerSecond});
  if (RemainTime > kWarningTime) {
    if (TimerText) {
      TimerText->color = engine::Color::White();
      TimerText->transform().SetLocalScale(glm::vec3(1));
    }
    return;
  }
  ShowWarning();
}

// White to the warning colour and back once a second, a swell of a tenth every 0.8 s, a
// tick each second and the tick-tock over the last four.
void CountDownTimer::ShowWarning() {
  if (TimerText) {
    const double t = engine::Time::time();
    // Doubling t fits the 0 -> 1 -> 0 run, 2 units long, into one second; below, 0.2 units at a
    // quarter speed take 0.8 s.
    TimerText->color = engine::Lerp(engine::Color::White(), warningColor, static_cast<float>(PingPong(2 * t, 1)));
    TimerText->transform().SetLocalScale(glm::vec3(static_cast<float>(1 + PingPong(0.25 * t, 0.1))));
  }
  if (RemainTime <= kTickTockTime) {
    if (Timersound) return;
    Timersound = true;
    PlayPuzzleSound("Timer");
    return;
  }
  // Rounding up makes 9.3 seconds left count as 10; tickedSecond then keeps the other frames of
  // that second silent.
  const int second = static_cast<int>(std::ceil(RemainTime));
  if (second == tickedSecond) return;
  tickedSecond = second;
  PlayPuzzleSound("Tick");
}

void CountDownTimer::TimeOverOpen() {
  if (timeOverPopUp) OpenPopup(*timeOverPopUp);
}

void CountDownTimer::TimeOverClose() {
  if (TORNEL_WIRED(hud, "CountDownTimer", "hud")) hud->setparentBack();
  if (TORNEL_WIRED(timeOverPopUp, "CountDownTimer", "timeOverPopUp")) timeOverPopUp->SetActive(false);
}

void CountDownTimer::keepplaying() {
  ClickFeedback();
  // Payment comes first, so a refused one leaves the popup open and the clock stopped.
  if (!TORNEL_WIRED(wallet, "CountDownTimer", "wallet") || !wallet->Spend(Currency::Coin, kExtraTimePrice)) return;
  Resume();
  if (TORNEL_WIRED(hud, "CountDownTimer", "hud")) hud->UpdateUi();
}

void CountDownTimer::WatchadsTopurchase(engine::GameObject* Loading) {
  ClickFeedback();
  if (ads) ads->show_RewardAd("Timer", 0, Loading);
}

void CountDownTimer::OncallBackReward() { Resume(); }

void CountDownTimer::Resume() {
  RemainTime = kExtraTime;
  istimer = true;
  TimeOverClose();
}
