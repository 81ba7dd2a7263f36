/*
 * Redraws the coins and lives when enabled and then every frame, so a balance changed elsewhere
 * shows without a signal. The countdown is switched in the enable and disable hooks, so hiding the
 * panel by another route than Close resumes it too.
 */
#include "level/ShopPanel.h"

#include <string>

#include "level/CountDownTimer.h"
#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "platform/Assert.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "state/GeneralDataManager.h"

void ShopPanel::Close() {
  if (TORNEL_WIRED(hud, "ShopPanel", "hud")) hud->setparentBack();
  gameObject().SetActive(false);
}

void ShopPanel::OnEnable() {
  if (levelCountdown) levelCountdown->istimer = false;
  Draw();
}

// Shopping over, the countdown runs again; one that ran out reopens its popup next frame.
void ShopPanel::OnDisable() {
  if (levelCountdown) levelCountdown->istimer = true;
}

void ShopPanel::Update() { Draw(); }

void ShopPanel::Draw() {
  if (TORNEL_WIRED(coins, "ShopPanel", "coins")) coins->SetText(std::to_string(GeneralDataManager::Coin()));
  // Without a timer only the bare number is written and `countdown` keeps its text.
  if (const LifeTimer* timer = lifeTimer.get())
    timer->DrawTimerTexts(countdown.get(), lives.get());
  else if (lives)
    lives->SetText(std::to_string(GeneralDataManager::life()));
}
