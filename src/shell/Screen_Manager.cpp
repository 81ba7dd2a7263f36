/*
 * Runs the home scene's navigation: a table lookup shows and hides screens, and a tab bar slides
 * three pages side by side. Start fills the table and records the pages' resting positions before
 * moving anything, and the tab handlers later compute their slide targets from those. The selected
 * tab is known from the last highlight object, not from currentScreen, which only ShowScreen and
 * Start write. Tab presses, the finished layout and the end of the splash go out as signals.
 */
#include "shell/Screen_Manager.h"

#include <spdlog/spdlog.h>

#include "platform/Device.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "shell/PopupStack.h"
#include "shell/SceneFlow.h"
#include "state/CrossSceneState.h"
#include "state/GeneralDataManager.h"

namespace {

using engine::Ease;

constexpr float kSlideSeconds = 0.5f;
constexpr float kSelectSeconds = 0.5f;
constexpr double kSplashSeconds = 3.0;
constexpr double kMessageSeconds = 2.0;
constexpr float kSquashSeconds = 0.1f;
constexpr int kLeaderboardGuideLevel = 19;
constexpr float kSelectedScale = 1.2f;

engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Without a run state or an overlay the splash is skipped and the flag stays as it was; the frame
// rate is set either way.
void Screen_Manager::Awake() {
  if (runState && !runState->splashlodel && Splashscreen) {
    Splashscreen->SetActive(true);
    // Marked when the splash begins, not when it ends, so a home scene loaded again in the same
    // run does not repeat it.
    runState->splashlodel = true;
    StartRoutine(SplashRoutine());
  }
  SetQualityBasedOnDevice();
}

engine::Routine Screen_Manager::SplashRoutine() {
  co_await engine::Wait(kSplashSeconds);
  // When FromSplash returns true the gameplay scene has been asked for, and the overlay stays up
  // over the home screen. The signal below is sent in both cases.
  if (!SceneFlow::FromSplash(true) && Splashscreen) Splashscreen->SetActive(false);
  onSplashDone.Invoke();
}

void Screen_Manager::SetQualityBasedOnDevice() { engine::ApplyDeviceFrameRate(); }

void Screen_Manager::Start() {
  screenDictionary.clear();
  screenDictionary.emplace(ScreenType::HomeScreen, HomeScreen);
  screenDictionary.emplace(ScreenType::SettingScreen, SettingScreen);
  screenDictionary.emplace(ScreenType::DailyRewards, DailyRewards);
  screenDictionary.emplace(ScreenType::Leaderboard, Leaderboard);
  screenDictionary.emplace(ScreenType::Shop, Shop);
  screenDictionary.emplace(ScreenType::Spin, Spin);
  screenDictionary.emplace(ScreenType::Loading, LoadingScreen);
  screenDictionary.emplace(ScreenType::rate_us, Rate_us);
  currentScreen = previousScreen = ScreenType::HomeScreen;

  // Passing false keeps the three tab pages active together, which sliding needs; true would hide
  // the page shown before.
  ShowScreen(ScreenType::HomeScreen, false);
  ShowScreen(ScreenType::Shop, false);
  ShowScreen(ScreenType::Leaderboard, false);
  // Read before the pages are moved below, since these are the positions the slides return to.
  if (homePanel) homePosition = homePanel->anchoredPosition();
  if (shopPanel) shopPosition = shopPanel->anchoredPosition();
  if (leaderboardPanel) leaderboardPosition = leaderboardPanel->anchoredPosition();
  const float w = SlideWidth();
  // Shop waits one canvas width to the left and Leaderboard one to the right, each keeping its own
  // height: with a width of 1080 their x values are -1080 and 1080.
  if (shopPanel) shopPanel->SetAnchoredPosition({-w, shopPosition.y});
  if (leaderboardPanel) leaderboardPanel->SetAnchoredPosition({w, leaderboardPosition.y});
  // Selects the Home tab through the same path as a press, so onClickFeedback fires here too. Shop
  // and Leaderboard already stand at their slide targets.
  OnHomeButtonClick();
  // Shown at exactly this stored level, not from it onward.
  if (GeneralDataManager::LevelNo() == kLeaderboardGuideLevel && LeaderboardGuild) LeaderboardGuild->SetActive(true);
  onStarted.Invoke();
}

void Screen_Manager::ShowScreen(ScreenType screenType, bool Hidelastscreen) {
  if (Hidelastscreen) {
    // Hiding comes first so that a tab page which is both the last and the new screen ends up
    // active.
    const auto last = screenDictionary.find(previousScreen);
    if (last != screenDictionary.end() && last->second) last->second->SetActive(false);
  }
  const auto entry = screenDictionary.find(screenType);
  if (entry == screenDictionary.end()) {
    spdlog::error("Screen type not found in the dictionary.");
    return;
  }
  if (!entry->second) {
    spdlog::warn("Screen_Manager: screen {} is not built in this scene", static_cast<int>(screenType));
    return;
  }
  if (popups && popups->Holds(*entry->second))
    popups->Open(*entry->second);
  else
    entry->second->SetActive(true);  // a tab page
  currentScreen = screenType;
  // Screens shown without Hidelastscreen are not remembered, so a later call that hides the last
  // one passes over them.
  if (Hidelastscreen) previousScreen = screenType;
}

// Leaves currentScreen and previousScreen unchanged. An entry with no panel is skipped silently,
// while a type missing from the table logs an error.
void Screen_Manager::HideScreen(ScreenType screenType) {
  const auto entry = screenDictionary.find(screenType);
  if (entry == screenDictionary.end()) {
    spdlog::error("Screen type not found in the dictionary.");
    return;
  }
  if (!entry->second) return;
  if (popups && popups->Holds(*entry->second))
    popups->Close(*entry->second);
  else
    entry->second->SetActive(false);
}

ScreenType Screen_Manager::selectedTab() const {
  // The null test matters before the first selection, when an empty lastSelected could otherwise
  // match an unset highlight.
  if (lastSelected && lastSelected == ShopSelected) return ScreenType::Shop;
  if (lastSelected && lastSelected == LbSelected) return ScreenType::Leaderboard;
  return ScreenType::HomeScreen;
}

float Screen_Manager::SlideWidth() const { return canvasRectTransform ? canvasRectTransform->rect().width() : 0.0f; }

void Screen_Manager::SlideTo(glm::vec2 home, glm::vec2 shop, glm::vec2 leaderboard) {
  if (homePanel) engine::TweenAnchoredPosition(*homePanel, home, kSlideSeconds);
  if (shopPanel) engine::TweenAnchoredPosition(*shopPanel, shop, kSlideSeconds);
  if (leaderboardPanel) engine::TweenAnchoredPosition(*leaderboardPanel, leaderboard, kSlideSeconds);
}

void Screen_Manager::OnHomeButtonClick() {
  onClickFeedback.Invoke();
  AnimateSelection(HomeIcon.get(), Hometxt.get(), HomeSelected.get());
  const float w = SlideWidth();
  SlideTo(homePosition, {-w, shopPosition.y}, {w, leaderboardPosition.y});
}

void Screen_Manager::OnShopButtonClick() {
  onClickFeedback.Invoke();
  AnimateSelection(ShopIcon.get(), Shoptxt.get(), ShopSelected.get());
  const float w = SlideWidth();
  // The whole row shifts right by one width: at 1080, Home goes to x 1080 and Leaderboard to 2160,
  // while Shop takes Home's resting position, height included.
  SlideTo({w, homePosition.y}, homePosition, {2 * w, leaderboardPosition.y});
}

void Screen_Manager::OnLeaderboardButtonClick() {
  onClickFeedback.Invoke();
  AnimateSelection(LbIcon.get(), Lbtxt.get(), LbSelected.get());
  const float w = SlideWidth();
  // The mirror of the Shop case: at 1080, Home goes to -1080 and Shop to -2160.
  SlideTo({-w, homePosition.y}, {-2 * w, shopPosition.y}, homePosition);
}

void Screen_Manager::AnimateSelection(engine::GameObject* icon, engine::GameObject* text,
                                      engine::GameObject* selected) {
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  // Undoes the previous selection before the new one is applied, so pressing the selected tab
  // again switches its highlight off here and back on below. The first selection has nothing to
  // undo.
  if (lastSelectedIcon && lastSelectedText && lastSelected) {
    lastSelected->SetActive(false);
    if (engine::RectTransform* rect = RectOf(lastSelectedIcon.get())) {
      engine::TweenPivot(*rect, {0.5f, 0.5f}, kSelectSeconds).SetEase(Ease::OutBack);
      engine::TweenAnchoredPositionY(*rect, 0.0f, kSelectSeconds).SetEase(Ease::OutBack);
    }
    tweens.Scale(lastSelectedIcon->transform(), 1.0f, kSelectSeconds).SetEase(Ease::OutBack);
    tweens.Scale(lastSelectedText->transform(), 1.0f, kSelectSeconds).SetEase(Ease::OutBack);
  }
  if (selected) selected->SetActive(true);
  if (icon) {
    if (engine::RectTransform* rect = RectOf(icon)) {
      // Scaling works about the pivot, so moving it from the centre to the middle of an edge makes
      // the icon grow away from that edge.
      engine::TweenPivot(*rect, {0.5f, 0.0f}, kSelectSeconds).SetEase(Ease::OutBack);
      engine::TweenAnchoredPositionY(*rect, 0.0f, kSelectSeconds).SetEase(Ease::OutBack);
    }
    tweens.Scale(icon->transform(), kSelectedScale, kSelectSeconds).SetEase(Ease::OutBack);
  }
  if (text) tweens.Scale(text->transform(), kSelectedScale, kSelectSeconds).SetEase(Ease::OutBack);
  // Stored last, because the block above still needs the former selection.
  lastSelectedIcon = icon;
  lastSelectedText = text;
  lastSelected = selected;
}

void Screen_Manager::showDispalyMsg(const std::string& s) {
  if (!displayMsg) {
    spdlog::warn("Screen_Manager: no message template on '{}'", gameObject().name);
    return;
  }
  // Each call makes its own copy with an identity rotation, so messages sent within two seconds of
  // each other coexist.
  engine::GameObject& message = engine::Instantiate(displayMsg, transform().position(), {1, 0, 0, 0}, &transform());
  message.SetActive(true);
  if (auto* label = message.GetComponentInChildren<engine::Text>(true)) label->SetText(s);
  engine::Destroy(&message, static_cast<float>(kMessageSeconds));
}

void Screen_Manager::BtnAnim(engine::Transform& btntransform) {
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  // Finishing the running tweens first means a quick second press starts from their end scale, not
  // from a half-squashed one.
  tweens.Complete(btntransform);
  tweens.Kill(btntransform);
  engine::Sequence squash = tweens.CreateSequence();
  squash.Append(tweens.Scale(btntransform, glm::vec3(1.2f, 0.8f, 1.0f), kSquashSeconds).SetEase(Ease::OutQuad));
  squash.Append(tweens.Scale(btntransform, glm::vec3(0.8f, 1.2f, 1.0f), kSquashSeconds).SetEase(Ease::InQuad));
  // The targets are absolute, so the button ends at scale 1 whatever scale it had before.
  squash.Append(tweens.Scale(btntransform, glm::vec3(1.0f), kSquashSeconds).SetEase(Ease::OutBounce));
}
