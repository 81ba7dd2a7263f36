/*
 * Drives the home screen's counters, popups and buttons. Start takes one of two paths: with no
 * screws won it writes the balances and checks the daily rewards at once, otherwise it leaves both
 * to the end of ScrewAnimation, which counts the won screws into the counter first. The button
 * handlers give click feedback, then open a screen or popup, or announce Play.
 */
#include "home/Home_Screen.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "home/MapManagment.h"
#include "online/HostedServices.h"
#include "platform/ads/HouseAdView.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/MoveWidget.h"
#include "shell/PopupStack.h"
#include "shell/Screen_Manager.h"
#include "shell/ToastManager.h"
#include "state/CalendarDays.h"
#include "state/CrossSceneState.h"
#include "state/DailyTrack.h"
#include "state/GeneralDataManager.h"

namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kGrowSeconds = 0.3f;
constexpr float kStartScale = 10.0f;
constexpr float kFullScale = 90.0f;
constexpr double kSparkPause = 0.7;
constexpr int kBuildTutorialLevel = 10;
constexpr float kHandSeconds = 0.1f;
constexpr float kComingSoonSeconds = 2.0f;
constexpr double kBadgeCheckSeconds = 1.0;

}  // namespace

void Home_Screen::OnEnable() { HostedServices::LogScreenView("Home"); }

void Home_Screen::Update_Ui() {
  if (CoinTxt) CoinTxt->SetText(std::to_string(GeneralDataManager::Coin()));
  if (ScrewTxt) ScrewTxt->SetText(std::to_string(GeneralDataManager::Screw()));
  if (dailyBadge) dailyBadge->SetActive(DailyTrack::GiftWaiting(CalendarDays::Now()));
}

engine::Routine Home_Screen::WatchDailyBadge() {
  // The wait runs on real time and the loop never ends by itself, so a gift that falls due shows
  // its badge about a second later without the counters being rewritten.
  for (;;) {
    co_await engine::WaitRealtime(kBadgeCheckSeconds);
    if (dailyBadge) dailyBadge->SetActive(DailyTrack::GiftWaiting(CalendarDays::Now()));
  }
}

void Home_Screen::checkdailyreward() {
  if (!screens || !DailyTrack::NewDaySinceCheck(CalendarDays::Now())) return;
  // An open popup or an active splash screen makes the call do nothing, and nothing here retries;
  // the rewards then depend on a later call.
  if (screens->popups && screens->popups->Top()) return;
  if (screens->Splashscreen && screens->Splashscreen->activeSelf()) return;
  screens->ShowScreen(ScreenType::DailyRewards, false);
}

void Home_Screen::Start() {
  StartRoutine(WatchDailyBadge());
  const int won = runState ? runState->LevelScrew : 0;
  // A missing run state counts as nothing won.
  if (won <= 0) {
    Update_Ui();
    checkdailyreward();
    return;
  }
  if (ScrewOverLay) ScrewOverLay->SetActive(true);
  if (ScrewBox && ScrewOverLay) MoveWidget(*ScrewBox, ScrewOverLay->transform());
  // Play stays disabled until ScrewAnimation enables it again, so a press cannot start a level in
  // the middle of the flight.
  if (playButton) playButton->SetInteractable(false);
  StartRoutine(ScrewAnimation(won));
  // The balance already includes the won screws, so the counter starts below it: with a balance of
  // 120 and 15 won it shows 105, and each landing adds one up to 120.
  if (ScrewTxt) ScrewTxt->SetText(std::to_string(GeneralDataManager::Screw() - won));
  if (CoinTxt) CoinTxt->SetText(std::to_string(GeneralDataManager::Coin()));
}

engine::Routine Home_Screen::ScrewAnimation(int totalScrew) {
  flying_ = true;
  // The count is shared because the landing callbacks raise it one by one, each on its own tween's
  // completion, outside this function's own flow.
  auto shown = std::make_shared<int>(GeneralDataManager::Screw() - totalScrew);
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  const glm::vec3 from = genrateHolder ? genrateHolder->transform().position() : transform().position();
  std::vector<engine::Ref<engine::GameObject>> screws;
  if (screwTemplate)
    for (int k = 0; k < totalScrew; ++k) {
      engine::GameObject& screw = engine::Instantiate(screwTemplate, from, kIdentity, &transform());
      screw.transform().SetLocalScale(glm::vec3(kStartScale));
      tweens.Scale(screw.transform(), kFullScale, kGrowSeconds);
      screws.emplace_back(&screw);
    }
  co_await engine::Wait(kGrowSeconds);
  if (SparkEffect) engine::Instantiate(SparkEffect, from);
  co_await engine::Wait(kSparkPause);

  // The counter group goes back under this screen as the overlay is switched off; left inside the
  // overlay it would be hidden with it. This comes before the flight, which reads the position of
  // the counter's icon as its target.
  if (ScrewOverLay) ScrewOverLay->SetActive(false);
  if (ScrewBox) MoveWidget(*ScrewBox, transform());
  for (const engine::Ref<engine::GameObject>& screw : screws) {
    if (screw && TargetScrewBox) {
      engine::Ref<engine::Text> counter = ScrewTxt;
      tweens.Move(screw->transform(), TargetScrewBox->transform().position(), AnimationDuration).OnComplete([screw, counter, shown] {
        *shown += 1;
        if (counter) counter->SetText(std::to_string(*shown));
        if (screw) engine::Destroy(screw.get());
      });
    }
    // Launches are 0.08 s apart and a flight takes 0.8 s, so when the loop ends the last screw
    // still has about 0.72 s to go. The one second wait below covers that before Play is enabled.
    co_await engine::Wait(DelayBetweenCoins);
  }
  co_await engine::Wait(1.0);
  if (playButton) playButton->SetInteractable(true);
  // Writes the real balances over the counted number, so the counter ends right even if some screw
  // did not land.
  Update_Ui();
  flying_ = false;
  // What opens next is for the player to see: an advertisement that came up meanwhile (a
  // return to the app) is closed first.
  co_await engine::WaitUntil([] { return !engine::ads::HouseAdView::AnyOnScreen(); });
  // The daily check comes last because it gives way to an open popup: a rate-us or tutorial popup
  // opened just before holds it back.
  checkrateus(GeneralDataManager::LevelNo());
  checktutorial();
  checkdailyreward();
}

void Home_Screen::checkrateus(int crrLevel_) {
  if (!remote || !sound || !rateus) return;
  // The level must equal the configured one; a player already past it is not asked. The flag set
  // below stops a second request.
  if (crrLevel_ == remote->review_level && !sound->isreview && remote->is_review) {
    OpenPopup(*rateus);
    sound->isreview = true;
  }
}

void Home_Screen::checktutorial() {
  if (GeneralDataManager::LevelNo() != kBuildTutorialLevel || !map || !tutorialscreen || !BuildBtn) return;
  // Tells MapManagment::OnBuildClicked that the build button sits inside the tutorial popup, so
  // that the next press closes the popup and moves the button back.
  map->istutorial = true;
  OpenPopup(*tutorialscreen);
  MoveWidget(*BuildBtn, tutorialscreen->transform(), 0);
  if (handanimation)
    engine::Engine::Current().tweens().Move(handanimation->transform(), BuildBtn->transform().position(), kHandSeconds);
}

void Home_Screen::Onplay() {
  ClickFeedback();
  // Lives are checked first, so a player without any gets that popup even when no level is left.
  if (GeneralDataManager::life() <= 0) {
    if (addmorelife) OpenPopup(*addmorelife);
    return;
  }
  // Past the last level, or past the levels this copy of the game holds, more are coming.
  const int next = GeneralDataManager::LevelNo();
  if (next > kLastLevel || (hasLevel && !hasLevel(next))) {
    if (toast) toast->ShowToast(" New Level Comming soon..", kComingSoonSeconds);
    return;
  }
  // The overlay goes up before the signal, so whatever the listeners start happens behind it.
  if (loadingscreen) loadingscreen->SetActive(true);
  onPlay.Invoke();
}

void Home_Screen::OnSpin() {
  ClickFeedback();
  if (screens) screens->ShowScreen(ScreenType::Spin, false);
}

void Home_Screen::OnDailyReward() {
  ClickFeedback();
  if (screens) screens->ShowScreen(ScreenType::DailyRewards, false);
}

void Home_Screen::OnSetting() {
  ClickFeedback();
  if (screens) screens->ShowScreen(ScreenType::SettingScreen, false);
}
