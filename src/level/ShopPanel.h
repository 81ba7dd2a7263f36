#pragma once
// The level's shop panel, opened when coins run short: it shows the coin balance and the
// lives with their countdown, and holds the level's countdown while it is open.

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Text;
}
class CountDownTimer;
class LifeTimer;
class UIManager;

class ShopPanel : public engine::Component {
 public:
  // --- handed in by the scene builder ---
  engine::Ref<UIManager> hud;
  engine::Ref<CountDownTimer> levelCountdown;  // held while the shop is open; none on untimed levels
  engine::Ref<LifeTimer> lifeTimer;       // draws the lives and their countdown

  engine::Ref<engine::Text> coins;
  engine::Ref<engine::Text> lives;
  engine::Ref<engine::Text> countdown;  // the next life, "Full", or the infinite period

  // Hides the panel (the level's countdown goes on).
  void Close();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Draw();
};
