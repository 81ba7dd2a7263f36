#pragma once
// The booster controller of the gameplay scene: the in-level popups the puzzle opens, the
// booster buttons, the flags that gate a screw tap (BoosterFlags), the obstacle art the
// screws attach (ObstacleTemplates), and the boosters' own actions. The scene builder
// fills its references before the first frame (the board manager and the HUD among them)
// and connects it to what the board announces.
//
// Each booster is introduced once, at a fixed stored level, by an unlock gift whose icon
// flies to its button, followed by a pointer tutorial; until then its bar slot shows a
// locked placeholder. A booster with no use left opens its "get more" popup: buy with coins
// or watch a rewarded advertisement.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "state/Booster.h"
#include "puzzle/BoosterFlags.h"
#include "puzzle/ObstacleTemplates.h"
#include "puzzle/ScrewColor.h"
#include "state/SingletonComponent.h"

namespace engine {
class Button;
class RectTransform;
class ScrollView;
class Text;
class Transform;
}  // namespace engine
class AdsController;
class HostedServices;
class Level_Controller;
class ScrewManager;
class UIManager;
class Wallet;

// The parts of a booster's unlock gift.
enum class GiftPart {
  Card = 0,         // its card in the unlock-gift popup
  Placeholder = 1,  // the locked placeholder in the bottom bar
  Button = 2,       // the live booster button
  Icon = 3,         // the icon flown from the popup to the button
};

class GameManager : public SingletonComponent<GameManager>, public BoosterFlags, public ObstacleTemplates {
 public:
  static GameManager* Instance() { return Inst(); }

  // --- handed in by the scene builder ---
  engine::Ref<ScrewManager> board;
  engine::Ref<UIManager> hud;
  engine::Ref<Wallet> wallet;  // pays for boosters and takes the undo used
  // Run-wide services; each is skipped when the run has none (tools, tests).
  engine::Ref<AdsController> ads;            // boosters by rewarded ad
  engine::Ref<const HostedServices> remote;  // the ad buttons' switches, the uses a purchase gives

  // --- popups ---
  // The boosters guide, shown on entering stored level kGuideLevel.
  static constexpr int kGuideLevel = 10;
  engine::Ref<engine::GameObject> GuideScreen;
  engine::Ref<engine::GameObject> OutOfLife;             // no life left for a confirmed exit
  engine::Ref<engine::GameObject> OutOfSpace;            // the level is lost
  engine::Ref<engine::Button> UnlockBtn;                 // confirms the unlock gift
  engine::Ref<engine::GameObject> unlockItem;            // the unlock-gift popup
  engine::Ref<engine::GameObject> HolePurchaseObject;    // no hole booster left
  engine::Ref<engine::GameObject> BoxPurchaseObject;     // no box booster left
  engine::Ref<engine::GameObject> HammerPurchaseObject;  // no hammer left
  engine::Ref<engine::GameObject> UndoPurchaseObject;    // no undo left
  // The hammer's instruction panel; its child 0 is the card that pops in.
  engine::Ref<engine::GameObject> GlassBreakInstruction;
  engine::Ref<engine::GameObject> undoAnimation;  // banner that sweeps across on undo
  engine::Ref<engine::GameObject> TutorialScreen;
  // Per booster, the four objects of its unlock gift.
  struct Gift {
    std::array<engine::Ref<engine::GameObject>, 4> parts;
    engine::Ref<engine::GameObject>& operator[](GiftPart part) { return parts[static_cast<std::size_t>(part)]; }
    const engine::Ref<engine::GameObject>& operator[](GiftPart part) const {
      return parts[static_cast<std::size_t>(part)];
    }
  };
  Gift HoleGift, HammerGift, BoxGift, UndoGift, ScrewDriverGift;
  // On each locked placeholder, the level its gift comes at ("Lv N"); hidden once the
  // booster is the player's, so a booster not live in this level never reads as locked.
  std::array<engine::Ref<engine::Text>, kBoosterCount> unlockLevels;
  engine::Ref<engine::Text>& UnlockLevelLabel(Booster booster) { return unlockLevels[static_cast<std::size_t>(booster)]; }
  // The first challenge level numbered `from` or later, or none; asked only while a
  // challenge-only gift is still to come.
  std::function<std::optional<int>(int from)> challengeLevelFrom;
  // The watch-an-advertisement buttons of the four purchase popups.
  engine::Ref<engine::GameObject> holeadsbtn, hammeradsbtn, boxadsbtn, undoadsbtn;
  engine::Ref<engine::GameObject> canvas;  // parent of the flying gift icon
  engine::Ref<engine::GameObject> hand;    // the tutorial's pointing hand
  engine::Ref<engine::Button> undoBtn;
  engine::Ref<engine::Text> LevelNO;  // "Level N"
  std::string levelTitle;             // scene data: shown instead of "Level N" when set

  // --- the box-completion burst ---
  engine::Template ring;                 // drawn with a white sprite, tinted per colour
  std::vector<engine::Color> RingColor;  // by ScrewColor value
  std::vector<engine::Template> effect;  // by ScrewColor value; an empty entry shows none

  // --- the screwdriver of challenge mode ---
  engine::Ref<engine::GameObject> HighLightScreen;  // darkens what lies behind the level while armed
  engine::Template GreenHighlight;                  // the ring put on every screw while armed

  // Shows the four watch-an-advertisement buttons as the remote configuration says.
  void updatebtn();
  // Hides the gift's confirm button for a second, so a stray tap does not take it unseen.
  engine::Routine ActivateUnlockButtonWithDelay();
  // Flies a copy of `objects` to `target` and makes booster `item` live (numbered as
  // Booster), then starts its tutorial.
  void getItBtn(engine::GameObject& objects, engine::Transform& target, int item);
  // Makes a move with the first screw the player could take, then points at the undo
  // button.
  engine::Routine UndoTutorial();
  // Puts `MoveObject` above the tutorial overlay with the hand pointing at it. An overlay
  // never stands without a way on: while its button cannot be pressed (undo with nothing
  // to undo), the overlay steps aside and the button stays in the bar.
  void ActiveTutorial(engine::GameObject& MoveObject);
  // Buy uses with coins: Coin_tools uses for the price, or the shop and a toast when short.
  void PurchaseHole();
  void PurchaseHammer();
  void PurchaseBoxes();
  void PurchaseUndo();
  // Get uses by watching a rewarded advertisement; `loading` is the button's indicator.
  void AdsRewardHoles(engine::GameObject* loading);
  void AdsRewardHammer(engine::GameObject* loading);
  void AdsRewardBoxes(engine::GameObject* loading);
  void AdsRewardUndo(engine::GameObject* loading);
  // Open the level's shop panel.
  void openShopForCoins();
  void openShopForLives();
  // A ring in the box's colour that grows and fades on the box, and the colour's effect.
  void RingAnim(engine::Transform& Holder, ScrewColor screwColor);
  // The undo booster: opens its purchase popup when nothing can be undone or no undo is
  // left; otherwise sweeps the banner, undoes the last move and spends one.
  void Undo();
  // Arms (after the instruction panel has slid in) or disarms the hammer. Without a hammer
  // it opens the purchase popup; with no board left it does nothing.
  void SelectHammer(bool IsSelected);
  // Arms the screwdriver: the level stands out of a darkened screen with a green ring on
  // every screw, and the next screw tapped is unscrewed out of play (Screw::PlayScrew).
  void ScrewDriver();
  // The screwdriver's look ends: rings off, the level back in its place, the overlay hidden.
  // It leaves isscrewdriver as it is.
  void OnbackscrewDrive();
  // A booster action ends a tutorial that is showing: its button goes back to the bottom bar.
  void EndTutorial(engine::GameObject* boosterButton);

  // The objects of `booster`'s unlock gift, and its "get more" popup (none for the screwdriver).
  Gift& GiftOf(Booster booster);
  engine::GameObject* PurchasePopupOf(Booster booster) const;
  // Out of uses: opens the booster's purchase popup with the counters on it.
  void OfferMore(Booster booster);
  // The armed hammer struck (the instruction goes, the hammer is disarmed) or found none
  // left (disarmed as by its button).
  void OnHammerStrike(bool struck);
  // A rewarded ad paid uses of `booster`: its purchase popup closes and the counters come
  // back and refresh.
  void OnBoosterRewarded(Booster booster);

  // Scrolls `scrollRect`'s content so that `child` (inside it) is wholly in view, `margin`
  // canvas units clear of the viewport's edges where it can.
  static void KeepChildInScrollViewPort(engine::ScrollView& scrollRect, engine::RectTransform& child, glm::vec2 margin);
  // Sets a button and its first child's button interactable or not.
  static void SetInteractable(engine::GameObject* button, bool on);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void GiveGift(Booster booster);
  // Each locked placeholder's "Lv N", or none once the booster is given.
  void LabelUnlockLevels();
  Level_Controller* level() const;
  // Buys Coin_tools uses for the booster's price, or offers the shop when short.
  void Purchase(Booster booster);
  void AskForRewardedAd(Booster booster, engine::GameObject* loading);

  int currentlevel = 0;
  std::vector<engine::Ref<engine::GameObject>> _allgreenhighlight;
  engine::Ref<engine::GameObject> levelPanel;  // the level's parent while the screwdriver holds it
  engine::Ref<engine::GameObject> guided_;  // the button the tutorial points at
};
