/*
 * Runs a wheel spin from the ad request to the prize on screen. SpinWheel asks for the ad;
 * rewardcallback picks the stop, stores the used spin with the prize and starts SpinWheelRoutine.
 * The outcome is thus settled before the wheel moves, and what follows only shows it. When the
 * wheel rests, DisplayReward opens the overlay: coins fly through CoinAnimation, which closes it,
 * while a booster waits for OnClickClaim. Meanwhile isSpinning bars a second spin and closing the
 * screen.
 */
#include "screens/Spin_Screen.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/MoveWidget.h"
#include "shell/PopupStack.h"
#include "state/CalendarDays.h"
#include "state/StoreKeys.h"

namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kGrowSeconds = 0.3f;
constexpr float kStartScale = 1.0f / 9.0f;
constexpr double kSparkPause = 0.7;
constexpr double kAfterLastCoin = 1.0;
constexpr float kHeapRadius = 140.0f;        // canvas units
constexpr float kPointerKick = 16.0f;        // degrees
constexpr float kGoldenAngle = 2.39996323f;  // radians

// Canvas units to world units where the overlay is (its scale: screen pixels per unit).
float CanvasUnitOf(const engine::GameObject* overlay) {
  return overlay ? overlay->transform().lossyScale().x : 1.0f;
}

engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }

void Play(const char* id) {
  if (SoundManager* sound = SoundManager::Inst()) sound->Play(id, false, 0);
}

// uniform_real_distribution leaves its upper bound out, so the bound is the next float above 360.
// The caller's fmod folds a drawn 360 back below a full turn.
float UniformStop() {
  static std::mt19937 random{std::random_device{}()};
  // Both ends included, as a closed range of the stop.
  return std::uniform_real_distribution<float>(0.0f, std::nextafter(360.0f, 361.0f))(random);
}

// Null for an unset parent or a missing child. DisplayReward relies on the overlay's child order:
// anchor first, booster panel second.
engine::GameObject* Child(const engine::Ref<engine::GameObject>& parent, int index) {
  if (!parent || parent->transform().childCount() <= index) return nullptr;
  return &parent->transform().GetChild(index)->gameObject();
}

}  // namespace

// With 6 segments each spans 60 degrees: 130 / 60 = 2.17, floored to segment 2. The angle must be
// below 360, as 360 itself would give 6, one past the last.
int Spin_Screen::WinningSegment(float finalAngle, int segments) {
  if (segments <= 0) return -1;
  return static_cast<int>(std::floor(finalAngle / (360.0f / static_cast<float>(segments))));
}

void Spin_Screen::Start() {
  LoadSpinData();
  engine::Ref<Spin_Screen> self(this);
  if (TORNEL_WIRED(spinButton, "Spin_Screen", "spinButton"))
    spinButton->onClick.AddListener([self] {
      if (self) self->SpinWheel(self->Loading.get());
    });
  UpdateSpinUI();
}

void Spin_Screen::OnEnable() {
  UpdateSpinUI();
  HostedServices::LogScreenView("Spin");
}

void Spin_Screen::LoadSpinData() {
  const int stored = Store().GetInt(StoreKeys::DailySpinCount.name, StoreKeys::DailySpinCount.missing);
  spinCount = WheelSpins::UsedToday(CalendarDays::Now());
  // Three spins stored yesterday read as 0 today, and that 0 is saved with today's date. A
  // corrected count other than 0 is not written back here; the next spin does that.
  if (spinCount == 0 && stored != 0) {
    // Another day, a missing or damaged date: the day's spins start again.
    SaveSpinData();
  } else if (spinCount != stored) {
    spdlog::warn("Spin wheel: the stored spin count {} is outside 0..{}; read as {}", stored, WheelSpins::kMaxSpins,
                 spinCount);
  }
}

void Spin_Screen::SaveSpinData() {
  engine::PreferenceStore& store = Store();
  {
    // The count has a meaning only with the day it was used on, so the two are stored as a pair.
    engine::PreferenceStore::Transaction together(store);
    store.SetInt(StoreKeys::DailySpinCount.name, spinCount);
    store.SetString(StoreKeys::LastSpinDate, DateTimeText::Format(CalendarDays::Now()));
  }
  store.Save();
}

void Spin_Screen::UpdateSpinUI() {
  if (spinCountText)
    spinCountText->SetText("Daily spin count " + std::to_string(spinCount) + "/" + std::to_string(maxSpinCount));
  if (spinButton) spinButton->SetInteractable(spinCount < maxSpinCount && !isSpinning);
}

void Spin_Screen::SpinWheel(engine::GameObject* loading) {
  ClickFeedback();
  // One ad at a time: the indicator shows from the request until the ad closes.
  if (isSpinning || spinCount >= maxSpinCount || (loading && loading->activeSelf())) return;
  if (ads) ads->show_RewardAd("Spin", 0, loading);
}

void Spin_Screen::rewardcallback() {
  // Checked again, because time passes between the ad request and this payout.
  if (isSpinning || spinCount >= maxSpinCount) return;
  ClickFeedback();
  const float targetAngle = (stopAngle ? stopAngle() : UniformStop()) + kWholeTurns;
  // Taken from the same folded angle the routine leaves the wheel at, so the picture and the prize
  // agree.
  segment_ = WinningSegment(std::fmod(targetAngle, 360.0f), numberOfSegments);
  {
    // The prize and the spin it used, in the ad layer's transaction when it asked.
    engine::PreferenceStore::Transaction together(Store());
    // Raised before SaveSpinData, which writes the member. A segment outside kPrizes still uses
    // the spin but grants nothing.
    spinCount += 1;
    SaveSpinData();
    if (segment_ >= 0 && segment_ < static_cast<int>(std::size(kPrizes)) &&
        TORNEL_WIRED(wallet, "Spin_Screen", "wallet"))
      wallet->Grant(kPrizes[segment_].currency, kPrizes[segment_].amount);
  }
  // Set before UpdateSpinUI so that the button is drawn disabled during the spin.
  isSpinning = true;
  UpdateSpinUI();
  StartRoutine(SpinWheelRoutine(targetAngle, kSpinSeconds));
}

engine::Routine Spin_Screen::SpinWheelRoutine(float targetAngle, double duration) {
  const double start = engine::Time::time();
  Play("WheelSpin");
  const float segment = 360.0f / static_cast<float>(std::max(numberOfSegments, 1));
  const auto turn = [this, segment](float degrees) {
    if (wheelImage) wheelImage->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    // The pointer flicks as a seam passes and springs back within a quarter segment.
    const float past = std::fmod(degrees, segment) / segment;
    // The kick is 16 degrees as a seam passes, 8 an eighth of a segment later and 0 from a quarter
    // on.
    if (pointer) pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, kPointerKick * std::max(0.0f, 1.0f - 4.0f * past)});
  };
  // Progress follows the clock rather than a frame count, so slow frames do not stretch the spin.
  for (double elapsed = 0.0; elapsed < duration; elapsed = engine::Time::time() - start) {
    const double t = std::clamp(elapsed / duration, 0.0, 1.0);
    // Cubic ease-out: halfway through the time the wheel has made 1 - 0.5^3 = 0.875 of its turn.
    turn(targetAngle * static_cast<float>(1.0 - std::pow(1.0 - t, 3.0)));
    co_await engine::NextFrame();
  }
  // The loop ends without drawing t = 1, so the exact stop is set here.
  turn(std::fmod(targetAngle, 360.0f));
  if (pointer) pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  isSpinning = false;
  DisplayReward(segment_);
  UpdateSpinUI();
}

void Spin_Screen::DisplayReward(int winningSegment) {
  Play("Reward");
  engine::GameObject* anchor = Child(getItscreen, 0);
  engine::GameObject* boosterPanel = Child(getItscreen, 1);
  if (!getItscreen || !anchor) return;
  const glm::vec3 at = anchor->transform().position();
  const bool known = winningSegment >= 0 && winningSegment < static_cast<int>(std::size(kPrizes));
  const WheelPrize prize = known ? kPrizes[winningSegment] : WheelPrize{Currency::Coin, 0};
  if (prize.currency == Currency::Coin && prize.amount > 0) {
    if (boosterPanel) boosterPanel->SetActive(false);
    OpenPopup(*getItscreen);
    // The counter box is lent to the overlay, so its parent and place are noted before the move.
    // While coinBoxHome_ is set the box is already away, and noting it again would take the
    // overlay for its home.
    if (CoinBox && CoinBox->transform().parent() && !coinBoxHome_) {
      coinBoxHome_ = &CoinBox->transform().parent()->gameObject();
      coinBoxIndex_ = CoinBox->transform().GetSiblingIndex();
      MoveWidget(*CoinBox, getItscreen->transform());
    }
    StartRoutine(CoinAnimation(prize.amount));
    return;
  }
  // A booster (or, off the table, nothing: the overlay shows empty).
  if (boosterPanel) boosterPanel->SetActive(true);
  OpenPopup(*getItscreen);
  const engine::Template* picture = !known                                ? nullptr
                                    : prize.currency == Currency::Hole   ? &Hole
                                    : prize.currency == Currency::Box    ? &Bag
                                    : prize.currency == Currency::Hammer ? &Hammer
                                                                          : nullptr;
  // Kept so that OnClickClaim can remove it.
  if (picture && *picture) _spinItem = &engine::Instantiate(*picture, at, kIdentity, &anchor->transform());
  if (SparkEffect) engine::Instantiate(SparkEffect, at);
  onPrizeShown.Invoke();
}

// For a prize of 25 and a balance now at 140 the counter starts at 115 and gains one as each coin
// lands. The number is shared because the tween callbacks need it on later frames, whether or not
// this routine is still running.
engine::Routine Spin_Screen::CoinAnimation(int totalCoin) {
  // The prize is in the balance already: the counter starts from the balance before it.
  auto shown = std::make_shared<int>(Wallet::Balance(Currency::Coin) - totalCoin);
  if (CoinTxt) CoinTxt->SetText(std::to_string(*shown));
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  engine::GameObject* anchor = Child(getItscreen, 0);
  const glm::vec3 from = anchor ? anchor->transform().position() : transform().position();
  std::vector<ObjectRef> coins;
  if (Coin && getItscreen)
    for (int k = 0; k < totalCoin; ++k) {
      // A heap round the anchor rather than one coin on another: a sunflower spiral.
      const float turn = static_cast<float>(k) * kGoldenAngle;
      // The square root spreads the coins evenly over the disc: of 25 coins the first sits about
      // 20 units out, the last about 139.
      const float reach = kHeapRadius * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(totalCoin));
      const glm::vec3 at = from + glm::vec3(std::cos(turn), std::sin(turn), 0.0f) * reach * CanvasUnitOf(getItscreen.get());
      engine::GameObject& coin = engine::Instantiate(Coin, at, kIdentity, &getItscreen->transform());
      coin.transform().SetLocalScale(glm::vec3(kStartScale));
      tweens.Scale(coin.transform(), 1.0f, kGrowSeconds);
      coins.emplace_back(&coin);
    }
  co_await engine::Wait(kGrowSeconds);
  if (SparkEffect) engine::Instantiate(SparkEffect, from);
  co_await engine::Wait(kSparkPause);
  for (const ObjectRef& coin : coins) {
    if (coin && TargetCoinBox) {
      engine::Ref<engine::Text> counter = CoinTxt;
      tweens.Move(coin->transform(), TargetCoinBox->transform().position(), AnimationDuration)
          .OnComplete([coin, counter, shown] {
            *shown += 1;
            if (counter) counter->SetText(std::to_string(*shown));
            if (coin) engine::Destroy(coin.get());
            Play("Coin");
          });
    }
    // Spaces the launches without waiting for a landing, so several coins can be in flight at
    // once.
    co_await engine::Wait(DelayBetweenCoins);
  }
  co_await engine::Wait(kAfterLastCoin);
  onPrizeShown.Invoke();
  if (getItscreen) ClosePopup(*getItscreen);
  // Goes back last, so the counter stays on the overlay until that closes.
  ReturnCoinBox();
}

// Clears the booster's picture away; the prize itself was granted in rewardcallback.
void Spin_Screen::OnClickClaim() {
  ClickFeedback();
  if (getItscreen) ClosePopup(*getItscreen);
  if (_spinItem) engine::Destroy(_spinItem.get());
  _spinItem = nullptr;
}

void Spin_Screen::OnClose() {
  if (isSpinning) return;
  ClosePopup(gameObject());
}

// Does nothing to a box that was not moved. Clearing coinBoxHome_ lets the next coin prize lend it
// again.
void Spin_Screen::ReturnCoinBox() {
  if (CoinBox && coinBoxHome_) MoveWidget(*CoinBox, coinBoxHome_->transform(), coinBoxIndex_);
  coinBoxHome_ = nullptr;
}
