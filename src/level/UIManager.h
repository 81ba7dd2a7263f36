#pragma once
// The gameplay scene's heads-up display: the coin and lives counters of the top bar, the
// booster bar with its count labels, and lifting the counters onto an open popup.

#include "platform/GameObject.h"
#include "state/SingletonComponent.h"

namespace engine {
class Text;
}

class UIManager : public SingletonComponent<UIManager> {
 public:
  static UIManager* Instance() { return Inst(); }

  engine::Ref<engine::Text> Coins;  // the coin counter
  static inline int Coinvalues = 0;  // the coin value last shown
  engine::Ref<engine::GameObject> CoinPanel;
  engine::Ref<engine::GameObject> Livepanel;
  engine::Ref<engine::Text> Lives;  // the lives counter inside Livepanel
  engine::Ref<engine::GameObject> bottumBar;  // the booster bar
  engine::Ref<engine::GameObject> topbar;
  engine::Ref<engine::GameObject> middleBar;  // hidden when the level is complete
  // Count labels of the booster buttons; null where the scene has no such button.
  engine::Ref<engine::Text> HoleTxt, HammerTxt, BagTxt, UndoTxt, ScrewDriverTxt;

  // Moves the coin and lives counters under `panel`, so they show above that popup.
  void setparenttopbar(engine::GameObject& panel);
  // Lifts the counters onto `popup` (when a HUD exists) and shows it.
  static void OpenPopup(engine::GameObject* popup);
  // Moves them back under the top bar.
  void setparentBack();
  // Shows the stored coins, lives and booster counts; a count of 0 or less shows "+".
  void UpdateUi();

 protected:
  void Start() override;
};
