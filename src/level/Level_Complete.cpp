/*
 * Drives the win screen from payout to exit. The win is stored first, on enable; the start step
 * then plays the banner, the screw count and the indicator sweep, whose update callback keeps
 * `reward` and both button labels current. Both claims end in the same coroutine, where
 * `collecting_` admits one collection, the sweep is killed and the coins fly. Stored coins run
 * ahead of displayed ones: grants happen before the flight, and `coinsShown_` catches up as coins
 * land.
 */
#include "level/Level_Complete.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/RewardedAdController.h"
#include "audio/ButtonSound.h"
#include "level/CountDownTimer.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/Camera.h"
#include "platform/PreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/Feedback.h"
#include "puzzle/ScrewManager.h"
#include "shell/ToastManager.h"
#include "state/CrossSceneState.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

constexpr float kScoreCountSeconds = 2.0f;
constexpr float kScoreFlashSeconds = 0.5f;
constexpr engine::Color kScoreFlash{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr float kIndicatorHeight = 80.0f;  // above the bar's centre, in the bar's units
constexpr float kToastSeconds = 1.0f;
constexpr float kPauseAfterFlight = 1.0f;  // before the interstitial, and again before leaving
// Used for the grant in PayOut, the subtraction in OncallBackReward and the coins flown by OnNext,
// so the amounts stored and flown agree.
constexpr int kPlainClaimCoins = 10;
constexpr int kPathResolution = 10;
constexpr const char* kRewardCode = "Complete";

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

std::string CoinAmount(int coins) { return "+" + std::to_string(coins); }

float Uniform(std::mt19937& random, float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random);
}

// A uniform point inside the ball of `radius` round the origin.
glm::vec3 InsideSphere(std::mt19937& random, float radius) {
  // Rejection sampling: points are drawn in the enclosing cube and kept only inside the unit ball,
  // which avoids crowding at the centre. (0.9, 0.9, 0) has squared length 1.62 and is drawn again;
  // (0.5, 0.5, 0.5) gives 0.75 and is kept. About half the draws pass, so the loop is short.
  for (;;) {
    const glm::vec3 p{Uniform(random, -1, 1), Uniform(random, -1, 1), Uniform(random, -1, 1)};
    if (glm::dot(p, p) <= 1.0f) return p * radius;
  }
}

}  // namespace

void Level_Complete::OnEnable() {
  PayOut();
  if (countdown) countdown->istimer = false;
  // The coins fly into the HUD's counter: it must show above this screen.
  if (TORNEL_WIRED(hud, "Level_Complete", "hud")) hud->setparenttopbar(gameObject());
  PlayPuzzleSound("Win");
}

void Level_Complete::Start() {
  AnimateBanner();
  AnimateMultiplierIndicator();
  // Reports the level just played from the board, because the stored LevelNo has already moved on
  // to the next one.
  if (TORNEL_WIRED(board, "Level_Complete", "board")) HostedServices::CompleteLevel(board->CurrentLevel);
  onWon.Invoke();
}

void Level_Complete::AnimateBanner() {
  if (TORNEL_WIRED(levelCompleteBanner, "Level_Complete", "levelCompleteBanner")) {
    engine::Transform& banner = levelCompleteBanner->transform();
    banner.SetLocalScale(glm::vec3(0.0f));
    Tweens().Scale(banner, 1.0f, bannerAnimationDuration).SetEase(engine::Ease::OutBounce);
    if (celebration && banner.parent()) {
      engine::GameObject& burst = engine::Instantiate(celebration, banner.position(), glm::quat(1, 0, 0, 0), banner.parent());
      burst.transform().SetLocalScale(glm::vec3(1.0f));
      burst.transform().SetSiblingIndex(banner.GetSiblingIndex());  // behind the banner
    }
  }
  // Outside the banner check, so the screws are counted up even without a banner.
  UpdateScrewScore(TORNEL_WIRED(board, "Level_Complete", "board") ? board->levelScrew : 0);
}

void Level_Complete::PayOut() {
  if (paidOut_) return;
  paidOut_ = true;
  const int earned = TORNEL_WIRED(board, "Level_Complete", "board") ? board->levelScrew : 0;
  // Read before the grant below, so the counter starts at the old balance. With 200 coins, this
  // holds 200 while the store goes to 210, and ten landings close the gap.
  coinsShown_ = GeneralDataManager::Coin();
  {
    // The inner block bounds the transaction's lifetime: the level number, screws and coins belong
    // to it, the run state below does not.
    engine::PreferenceStore::Transaction win(engine::Engine::Current().prefs());
    GeneralDataManager::LevelNo(GeneralDataManager::LevelNo() + 1);
    if (TORNEL_WIRED(wallet, "Level_Complete", "wallet")) {
      wallet->EarnScrews(std::max(0, earned));
      wallet->Grant(Currency::Coin, kPlainClaimCoins);
    }
  }
  if (runState) runState->LevelScrew = earned;
}

// The count takes 2 s whatever the score. The two Yoyo loops then go to the flash colour and back,
// 0.5 s each way, so the label ends in its own colour.
void Level_Complete::UpdateScrewScore(int score) {
  engine::Text* text = screwScoreText.get();
  if (!text) return;
  // The text is the tweens' target: they die with it, so neither touches a dead label.
  Tweens()
      .To<int>(
          text, [] { return 0; }, [text](const int& shown) { text->SetText(std::to_string(shown)); }, score,
          kScoreCountSeconds)
      .OnComplete(
          [text] { engine::TweenColor(*text, kScoreFlash, kScoreFlashSeconds).SetLoops(2, engine::LoopType::Yoyo); });
}

void Level_Complete::AnimateMultiplierIndicator() {
  if (!multiplierBar || !multiplierIndicator) return;
  const float width = multiplierBar->rect().width();
  engine::Transform& indicator = multiplierIndicator->transform();
  // Local x is measured from the bar's centre, so the sweep runs from minus half the width to plus
  // half. MultiplierIndexAt relies on the same origin.
  indicator.SetLocalPosition({-width * 0.5f, kIndicatorHeight, 0.0f});
  engine::Ref<Level_Complete> self(this);
  // The loop count of -1 never finishes by itself, so the handle is kept for
  // CheckForMultiplierStop and OnComplete to kill. The callback tests its Ref because the sweep
  // could still tick after this component is gone.
  sweep_ = Tweens()
               .LocalMoveX(indicator, width * 0.5f, multiplierAnimationDuration)
               .SetEase(engine::Ease::InOutQuad)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .OnUpdate([self] {
                 if (self) self->CheckForMultiplierStop();
               });
}

int Level_Complete::MultiplierIndexAt(float x, float width) {
  constexpr int count = std::tuple_size_v<decltype(multipliers)>;
  // Written as a negation so that a NaN width is caught along with zero and negative ones, before
  // the division.
  if (!(width > 0.0f)) return 0;
  // Shifts x to start at the left end, then scales to segments. For a width of 400, x = 50 gives
  // 250 / 400 * 4 = 2.5, so segment 2. The right end, x = 200, gives exactly 4, which the clamp
  // brings back to 3.
  const int index = static_cast<int>(std::floor((x + width * 0.5f) / width * count));
  return std::clamp(index, 0, count - 1);
}

void Level_Complete::CheckForMultiplierStop() {
  if (!multiplierBar || !multiplierIndicator) return;
  // Applied before the kill below, so the final `reward` matches the position where the indicator
  // freezes.
  ApplyMultiplier(MultiplierIndexAt(multiplierIndicator->transform().localPosition().x, multiplierBar->rect().width()));
  // The player has asked for the ad: the reward shown is the one paid.
  if (rewardClaimed) sweep_.Kill();
}

// With the base of 10 and the default multipliers the rewards are 15, 20, 25 and 30. Halves matter
// only for other bases: 5 * 2.5 = 12.5 becomes 12.
void Level_Complete::ApplyMultiplier(int multiplierIndex) {
  if (multiplierIndex < 0 || multiplierIndex >= static_cast<int>(multipliers.size())) return;
  // nearbyint rounds halves to even in the default rounding mode.
  reward = static_cast<int>(std::nearbyint(multipliers[multiplierIndex] * static_cast<float>(initialCoinAmount)));
  if (TORNEL_WIRED(AdsCoinText, "Level_Complete", "AdsCoinText")) AdsCoinText->SetText(CoinAmount(reward));
  if (TORNEL_WIRED(GetItCoinText, "Level_Complete", "GetItCoinText")) GetItCoinText->SetText(CoinAmount(TotalCoins));
}

void Level_Complete::ClaimReward(engine::GameObject* Loading) {
  ClickFeedback();
  if (collecting_) return;
  if (!ads || !rewarded || !rewarded->_rewardedAd || !rewarded->_rewardedAd->CanShowAd()) {
    if (toast) toast->ShowToast("ad is not ready", kToastSeconds);
    return;
  }
  // Nothing is paid here. The flag freezes the indicator at its next update and later makes
  // OnComplete skip the interstitial; the coins wait for OncallBackReward.
  rewardClaimed = true;
  ads->show_RewardAd(kRewardCode, 0, Loading);
}

void Level_Complete::OncallBackReward() {
  // Tested here as well as in OnComplete, because the grant comes first: a reward arriving after a
  // collection began would otherwise still be stored.
  if (collecting_) return;
  if (TORNEL_WIRED(wallet, "Level_Complete", "wallet"))
    wallet->Grant(Currency::Coin, std::max(0, reward - kPlainClaimCoins));
  // The full reward flies, although only part was granted just now. For a reward of 25, 15 coins
  // are added to the 10 from PayOut, and the counter has yet to show all 25.
  StartRoutine(OnComplete(reward));
}

void Level_Complete::OnNext() {
  ClickFeedback();
  // No grant here, since PayOut has stored these coins; this only shows them arriving.
  StartRoutine(OnComplete(kPlainClaimCoins));
}

// Falls back to 1 unless the holder is a RectTransform on a canvas and a main camera exists. At
// 100 pixels per unit, the 0.35 radius becomes 35.
float Level_Complete::WorldUnit() const {
  const auto* rect = genrateHolder ? genrateHolder->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  return rect && rect->canvas() && camera ? camera->pixelsPerUnit() : 1.0f;
}

// The cap stops the counter at the stored balance: with 210 stored, 209 becomes 210 and a further
// landing leaves it there.
void Level_Complete::CreditCoin(engine::GameObject& coin) {
  PlayPuzzleSound("Coin");
  // The coins are stored already: the counter catches up with them, one per landing.
  coinsShown_ = std::min(GeneralDataManager::Coin(), coinsShown_ + 1);
  if (TORNEL_WIRED(hud, "Level_Complete", "hud")) {
    hud->Coinvalues = coinsShown_;
    if (TORNEL_WIRED(hud->Coins, "UIManager", "Coins")) hud->Coins->SetText(std::to_string(hud->Coinvalues));
  }
  engine::Destroy(&coin);
}

engine::Routine Level_Complete::OnComplete(int totalCoin) {
  // The routine runs at once up to its first wait, so a second claim in the same frame
  // already finds the flag set.
  if (collecting_) co_return;
  collecting_ = true;
  // Whichever claim it was, the indicator stops: the amounts shown stay those of the claim.
  sweep_.Kill();
  for (engine::Button* button : {claim.get(), claim2x.get()})
    if (button) button->SetInteractable(false);
  if (!TORNEL_WIRED(CoinTemplate, "Level_Complete", "CoinTemplate") || !TORNEL_WIRED(genrateHolder, "Level_Complete", "genrateHolder") ||
      !TORNEL_WIRED(TargetCoinBox, "Level_Complete", "TargetCoinBox"))
    co_return;

  engine::Transform& holder = genrateHolder->transform();
  // Last among its siblings, so the coins pass over the counters lifted onto this screen.
  if (engine::Transform* parent = holder.parent()) holder.SetSiblingIndex(parent->childCount() - 1);
  const float unit = WorldUnit();
  const float radius = Radius * unit;
  std::vector<engine::Ref<engine::GameObject>> coins;
  // All coins appear in one frame, before the first takes off.
  for (int i = 0; i < totalCoin; ++i) {
    engine::GameObject& coin = engine::Instantiate(CoinTemplate, holder.position() + InsideSphere(random_, radius),
                                                   glm::quat(1, 0, 0, 0), &holder);
    // The template's own size, whatever the scale of the space it lands in.
    coin.transform().SetLocalScale(glm::vec3(1.0f));
    // Held as Refs because landed coins are destroyed while later ones are still being launched: a
    // flight lasts 0.8 s and launches are 0.08 s apart.
    coins.emplace_back(&coin);
  }
  PlayPuzzleSound("Reward");
  if (TORNEL_WIRED(starsoncoin, "Level_Complete", "starsoncoin")) starsoncoin->SetActive(true);

  engine::Ref<Level_Complete> self(this);
  for (const engine::Ref<engine::GameObject>& coin : coins) {
    if (coin && TargetCoinBox) {
      const glm::vec3 from = coin->transform().position();
      // The middle point is offset sideways by up to the radius and raised by one to three units,
      // so each coin takes its own arc.
      const glm::vec3 middle = from + glm::vec3(Uniform(random_, -radius, radius), Uniform(random_, unit, 3.0f * unit),
                                                Uniform(random_, -radius, radius));
      Tweens()
          .Path(coin->transform(), {middle, TargetCoinBox->transform().position()}, AnimationDuration,
                engine::PathType::CatmullRom, engine::PathMode::Full3D, kPathResolution)
          .SetEase(engine::Ease::InOutSine)
          .OnComplete([self, coin] {
            if (self && coin) self->CreditCoin(*coin);
          });
    }
    co_await engine::Wait(DelayBetweenCoins);
  }

  // Counted from one delay after the last launch, not from the last landing. That coin still needs
  // about 0.8 - 0.08 = 0.72 s, so the pause must stay longer than this for the sparkle to outlast
  // the flight.
  co_await engine::Wait(kPauseAfterFlight);
  if (starsoncoin) starsoncoin->SetActive(false);
  if (!rewardClaimed)
    if (ads) ads->show_interstitialAd();
  co_await engine::Wait(kPauseAfterFlight);
  // PayOut has already raised LevelNo, so this asks the board about the next level. Without a
  // board the answer is false.
  onLeave.Invoke(TORNEL_WIRED(board, "Level_Complete", "board") && board->HasLevel(GeneralDataManager::LevelNo()));
}
