/*
 * Runs the building of homes from stored progress to finished animation. Start loads the index and
 * screw count, and the drawing methods derive markers, fills, tooltip and scaffolds from those two
 * fields. A press on the build button starts HomeFill, which pays first, then plays the camera
 * move, the flight and the fill, and only then moves on to the next home. The building_ flag keeps
 * a second sequence from starting meanwhile.
 */
#include "home/MapManagment.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>

#include "audio/ButtonSound.h"
#include "home/Home_Screen.h"
#include "home/MapMovement.h"
#include "platform/Assert.h"
#include "platform/Camera.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/MoveWidget.h"
#include "shell/WorldLabel.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"
#include "state/Wallet.h"

namespace {

using engine::Ease;

constexpr int kFlyingScrews = 10;
constexpr float kFlightSeconds = 0.8f;
constexpr double kLaunchGap = 0.05;
constexpr float kCameraSeconds = 0.5f;
constexpr double kCameraHold = 1.0;
constexpr double kCameraReturnDelay = 1.5;
constexpr float kFillSeconds = 1.0f;
constexpr glm::vec3 kTooltipOffset{0.0f, 0.5f, 0.0f};
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

engine::SpriteRenderer* HomeSprite(const engine::Ref<engine::GameObject>& home) {
  return home ? home->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Gives null for a missing tooltip, one without children, or a first child without a label, so
// callers need a single test.
WorldLabel* TooltipLabel(engine::GameObject* tooltip) {
  if (!tooltip || tooltip->transform().childCount() == 0) return nullptr;
  return tooltip->transform().GetChild(0)->gameObject().GetComponent<WorldLabel>();
}

// The store writes of one step of a build, made in one transaction.
void StoreProgress(int index, int held) {
  // Index and count belong together: a new index stored with the old count would credit the next
  // home with the finished home's screws.
  engine::Engine::Current().prefs().SetInts(
      {{StoreKeys::CurrentHomeIndex.name, index}, {StoreKeys::CurrentHomeScrew.name, held}});
}

}  // namespace

void MapManagment::Start() {
  // Loading comes first, since the lock state and the map's centring both read currentHomeIndex.
  LoadHomes();
  UpdateHomeLockState();
  SetBuildInteractable();
  if (mapMovement) mapMovement->MoveMapToDefaultHome();
}

void MapManagment::LoadHomes() {
  using Manager::PrefManager;
  currentHomeIndex = PrefManager::GetInt(StoreKeys::CurrentHomeIndex.name, StoreKeys::CurrentHomeIndex.missing);
  CurrentHomeScrew = PrefManager::GetInt(StoreKeys::CurrentHomeScrew.name, StoreKeys::CurrentHomeScrew.missing);
  // A build killed between its payment and the home's completion left the home full.
  const int homes = static_cast<int>(HomeAmount.size());
  // With an amount of 50 for home 2 and a stored count of 50, the index becomes 3 and the count 0.
  // An index past the end of the list means every home is built and is left alone.
  if (currentHomeIndex >= 0 && currentHomeIndex < homes && CurrentHomeScrew >= HomeAmount[currentHomeIndex]) {
    spdlog::info("MapManagment: completing home {}, whose build was interrupted", currentHomeIndex);
    ++currentHomeIndex;
    CurrentHomeScrew = 0;
    StoreProgress(currentHomeIndex, CurrentHomeScrew);
  }
}

// The count used is that of the home under construction whatever index is passed, so the result is
// meaningful for the current home only. UpdateHomeLockState gives the others a plain 1 or 0.
float MapManagment::CalculateFillAmount(int homeIndex) const {
  if (homeIndex < 0 || homeIndex >= static_cast<int>(AllHomes.size()) ||
      homeIndex >= static_cast<int>(HomeAmount.size())) {
    spdlog::warn("Invalid home index: {}", homeIndex);
    return 0.0f;
  }
  const int amount = HomeAmount[homeIndex];
  // A home that costs nothing is full, which also avoids a division by zero. Otherwise 20 screws
  // of 50 give 0.4.
  if (amount <= 0) return 1.0f;
  return std::clamp(static_cast<float>(CurrentHomeScrew) / static_cast<float>(amount), 0.0f, 1.0f);
}

std::string MapManagment::ProgressText(int homeIndex) const {
  const int amount = homeIndex >= 0 && homeIndex < static_cast<int>(HomeAmount.size()) ? HomeAmount[homeIndex] : 0;
  return std::to_string(CurrentHomeScrew) + "/" + std::to_string(amount);
}

void MapManagment::UpdateHomeLockState() {
  for (int k = 0; k < static_cast<int>(AllHomes.size()); ++k) {
    engine::GameObject* home = AllHomes[k].get();
    if (!home) continue;
    // Only homes after the current one keep their locked marker.
    if (home->transform().childCount() > 0) home->transform().GetChild(0)->gameObject().SetActive(k > currentHomeIndex);
    float fill = k < currentHomeIndex ? 1.0f : 0.0f;
    if (k == currentHomeIndex) {
      // The tooltip is a child of the home it describes, so it is destroyed and made anew on each
      // refresh instead of being moved. Without the destroy, the previous home would keep its own.
      if (ToolTip) engine::Destroy(ToolTip.get());
      ToolTip = nullptr;
      if (ScrewBox) {
        engine::GameObject& tip = engine::Instantiate(ScrewBox, home->transform().TransformPoint(kTooltipOffset),
                                                      kIdentity, &home->transform());
        tip.transform().SetLocalPosition(kTooltipOffset);
        ToolTip = &tip;
        if (WorldLabel* label = TooltipLabel(&tip)) label->SetText(ProgressText(k));
      }
      fill = CalculateFillAmount(k);
    }
    if (engine::SpriteRenderer* sprite = HomeSprite(AllHomes[k]))
      sprite->SetFloat(engine::SpriteRenderer::kFillAmount, fill);
    // The scaffold list may be shorter than the list of homes.
    if (k < static_cast<int>(Scaffolds.size()) && Scaffolds[k]) Scaffolds[k]->SetActive(k == currentHomeIndex);
  }
  // Every home built: no tooltip is left over the last one.
  if (currentHomeIndex >= static_cast<int>(AllHomes.size()) && ToolTip) {
    engine::Destroy(ToolTip.get());
    ToolTip = nullptr;
  }
}

void MapManagment::AnimateFillAmount(int homeIndex, float targetFillAmount, float duration) {
  if (homeIndex < 0 || homeIndex >= static_cast<int>(AllHomes.size())) return;
  if (engine::SpriteRenderer* sprite = HomeSprite(AllHomes[homeIndex]))
    engine::TweenFill(*sprite, targetFillAmount, duration);
}

void MapManagment::SetBuildInteractable() {
  // Only the balance decides here; whether a home is left to build is checked when the button is
  // pressed.
  if (BuildBtn) BuildBtn->SetInteractable(GeneralDataManager::Screw() > 0);
}

void MapManagment::ShowHomeScreenBars(bool show) {
  if (!homeScreen) return;
  for (const auto& part : {homeScreen->BottumBar, homeScreen->BuildBtn, homeScreen->PlayBtn, homeScreen->Mid_Bar})
    if (part) part->SetActive(show);
}

void MapManagment::OnBuildClicked() {
  if (building_) return;
  if (istutorial) {
    istutorial = false;
    if (homeScreen) {
      if (homeScreen->tutorialscreen) homeScreen->tutorialscreen->SetActive(false);
      if (homeScreen->BuildBtn) {
        // Undoes the move made by Home_Screen::checktutorial. The tutorial screen has just been
        // hidden, and the button would stay hidden with it if it were left inside.
        MoveWidget(*homeScreen->BuildBtn, homeScreen->transform(), 0);
      }
    }
  }
  ClickFeedback();
  // HomeFill indexes both lists directly, so the index has to lie below both sizes before it
  // starts.
  if (currentHomeIndex < static_cast<int>(AllHomes.size()) &&
      currentHomeIndex < static_cast<int>(HomeAmount.size())) {
    StartRoutine(HomeFill());
  } else {
    spdlog::info("All homes are built!");
  }
}

glm::vec3 MapManagment::CounterWorldPosition() const {
  const engine::Camera* camera = mainCamera.get();
  if (!homeScreen || !homeScreen->TargetScrewBox || !camera) return transform().position();
  // The counter sits on the canvas; its point on the screen, seen through the world camera.
  const glm::vec2 screen = engine::CanvasWorldToScreen(homeScreen->TargetScrewBox->transform().position());
  return camera->ScreenToWorldPoint(screen, 0.0f);
}

engine::Routine MapManagment::HomeFill() {
  building_ = true;
  // The index is kept for the whole sequence, so every step after a wait still speaks of the home
  // that was paid for.
  const int i = currentHomeIndex;
  const engine::Ref<engine::GameObject> home = AllHomes[i];
  const glm::vec3 p = home ? home->transform().position() : glm::vec3(0.0f);
  ShowHomeScreenBars(false);
  co_await MoveCameraToHome(p);

  // The home takes what it still lacks, and the balance keeps the rest; a balance below
  // zero (a store edited by hand) pays nothing.
  const int a = HomeAmount[i];
  int carried = 0;
  {
    // The braces end the transaction before the animation begins. Payment and progress are thus
    // written together and early, and an interruption afterwards costs only the show.
    engine::PreferenceStore::Transaction payment(engine::Engine::Current().prefs());
    // For a home of 50 holding 20, a balance of 12 is spent whole and the home holds 32; a balance
    // of 40 pays 30 and keeps 10. The lower bound of 0 covers a home that already holds enough,
    // and without a wallet nothing is paid.
    carried = TORNEL_WIRED(wallet, "MapManagment", "wallet") ? wallet->SpendUpTo(Currency::Screw, std::max(0, a - CurrentHomeScrew)) : 0;
    CurrentHomeScrew += carried;
    Manager::PrefManager::SetInt(StoreKeys::CurrentHomeScrew.name, CurrentHomeScrew);
  }
  if (homeScreen) homeScreen->Update_Ui();

  // The flight runs as its own routine and reports through this shared flag, so the fill starts
  // when the tenth screw lands, about 1.25 s in. Awaiting the routine itself would add its closing
  // wait.
  const auto arrived = std::make_shared<bool>(false);
  StartRoutine(ScrewAnimation(carried, p, [this, arrived, p] {
    spdlog::info("All screws moved!");
    *arrived = true;
    if (completeeffect) engine::Instantiate(completeeffect, p);
  }));
  while (!*arrived) co_await engine::NextFrame();

  // The fill is worked out while the count still belongs to this home. Advancing the index and
  // clearing the count before this line would make it grow towards 0.
  AnimateFillAmount(i, CalculateFillAmount(i), kFillSeconds);
  co_await engine::Wait(kFillSeconds);
  if (CurrentHomeScrew < a) {
    spdlog::info("Not enough materials to build this home.");
  } else {
    // Until this step the store holds a full home under the old index, which is the state
    // LoadHomes completes after an interruption.
    currentHomeIndex = i + 1;
    CurrentHomeScrew = 0;
    StoreProgress(currentHomeIndex, CurrentHomeScrew);
  }
  SetBuildInteractable();
  // Has to follow the change of index, since it moves the tooltip and scaffold to the new home and
  // removes its locked marker.
  UpdateHomeLockState();
  if (mapMovement) mapMovement->MoveMapToDefaultHome();
  co_await ResetCameraToDefault();
  ShowHomeScreenBars(true);
  building_ = false;
}

engine::Routine MapManagment::MoveCameraToHome(glm::vec3 targetPosition) {
  if (engine::Camera* camera = mainCamera.get()) {
    engine::TweenManager& tweens = engine::Engine::Current().tweens();
    // The camera keeps its own z, so the move only pans.
    glm::vec3 target{targetPosition.x, targetPosition.y, camera->transform().position().z};
    // Close in on the home without showing past the edges of the map.
    if (mapMovement) target = mapMovement->KeepViewOnMap(target, cameraZoomSize);
    tweens.Move(camera->transform(), target, kCameraSeconds).SetEase(Ease::InOutQuad);
    tweens
        .To<float>(
            camera, [camera] { return camera->orthographicSize(); },
            [camera](const float& size) { camera->SetOrthographicSize(size); }, cameraZoomSize, kCameraSeconds)
        .SetEase(Ease::InOutQuad);
  }
  // The move takes 0.5 s of this second, which leaves half a second of rest over the home. The
  // wait also passes when there is no camera.
  co_await engine::Wait(kCameraHold);
}

engine::Routine MapManagment::ResetCameraToDefault() {
  co_await engine::Wait(kCameraReturnDelay);
  // The camera is fetched after the wait, because it may have gone in the meantime. The routine
  // ends once the tweens are started, not when they finish.
  engine::Camera* camera = mainCamera.get();
  if (!camera) co_return;
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  tweens.Move(camera->transform(), cameraDefaultPosition, kCameraSeconds).SetEase(Ease::InOutQuad);
  tweens
      .To<float>(
          camera, [camera] { return camera->orthographicSize(); },
          [camera](const float& size) { camera->SetOrthographicSize(size); }, cameraDefaultSize, kCameraSeconds)
      .SetEase(Ease::InOutQuad);
}

engine::Routine MapManagment::ScrewAnimation(int /*totalScrew*/, glm::vec3 TargetScrewBox,
                                             std::function<void()> onCompleteCallback) {
  // The callback has to run even with nothing to fly: HomeFill waits for it and would otherwise
  // never go on.
  if (!screwTemplate) {
    if (onCompleteCallback) onCompleteCallback();
    co_return;
  }
  const glm::vec3 start = CounterWorldPosition();
  std::vector<engine::Ref<engine::GameObject>> screws;
  // Ten screws fly whatever the payment was; the amount shows in the tooltip and the fill.
  for (int k = 0; k < kFlyingScrews; ++k) {
    engine::GameObject& screw = engine::Instantiate(screwTemplate, start, kIdentity, &transform());
    screw.transform().SetLocalScale(glm::vec3(0.5f));
    screws.emplace_back(&screw);
  }
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  auto landed = std::make_shared<int>(0);
  for (const engine::Ref<engine::GameObject>& screw : screws) {
    if (screw) {
      tweens.Move(screw->transform(), TargetScrewBox, kFlightSeconds).OnComplete([this, screw, landed, onCompleteCallback] {
        if (screw) engine::Destroy(screw.get());
        // Still the home being built, because HomeFill advances the index only after the last
        // landing has been reported.
        const int index = currentHomeIndex;
        if (sparkeeffect && index < static_cast<int>(AllHomes.size()) && AllHomes[index]) {
          engine::Transform& home = AllHomes[index]->transform();
          engine::Instantiate(sparkeeffect, home.position(), kIdentity, &home);
        }
        // The first nine landings stop here. The tenth updates the tooltip, from 20/50 to 32/50
        // for a payment of 12, and reports the end of the flight.
        if (++*landed < kFlyingScrews) return;
        if (WorldLabel* label = TooltipLabel(ToolTip.get())) label->SetText(ProgressText(currentHomeIndex));
        if (onCompleteCallback) onCompleteCallback();
      });
    }
    co_await engine::Wait(kLaunchGap);
  }
  // The last screw is still about 0.75 s from landing when the loop ends.
  co_await engine::Wait(1.0);
  if (homeScreen) homeScreen->Update_Ui();
}
