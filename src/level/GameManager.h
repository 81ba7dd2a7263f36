#pragma once
// The booster controller of the gameplay scene: the in-level popups the puzzle opens, the
// booster buttons, the flags that gate a screw tap, and the boosters' own actions. The
// scene builder fills its references before the first frame.
//
// Built so far: undo, arming the hammer, the box-completion ring burst, and the tutorial
// hand-over every booster action starts with.

#include <array>
#include <vector>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "puzzle/ScrewColor.h"
#include "state/SingletonComponent.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class GameManager : public SingletonComponent<GameManager> {
 public:
  static GameManager* Instance() { return Inst(); }

  // --- popups ---
  engine::Ref<engine::GameObject> OutOfSpace;            // the level is lost
  engine::Ref<engine::GameObject> BoxPurchaseObject;     // no box booster left
  engine::Ref<engine::GameObject> HammerPurchaseObject;  // no hammer left
  engine::Ref<engine::GameObject> UndoPurchaseObject;    // no undo left
  // The hammer's instruction panel; its child 0 is the card that pops in.
  engine::Ref<engine::GameObject> GlassBreakInstruction;
  engine::Ref<engine::GameObject> undoAnimation;  // banner that sweeps across on undo
  engine::Ref<engine::GameObject> TutorialScreen;
  // Box booster: [0] card in the unlock-gift popup, [1] locked placeholder in the bottom
  // bar, [2] the live button, [3] the icon flown from the popup to the button.
  std::array<engine::Ref<engine::GameObject>, 4> BoxGift;
  engine::Ref<engine::GameObject> HammerButton;  // the hammer's live button
  engine::Ref<engine::Button> undoBtn;
  engine::Ref<engine::Text> LevelNO;  // "Level N"

  // --- the box-completion burst ---
  engine::Template ring;                 // drawn with a white sprite, tinted per colour
  std::vector<engine::Color> RingColor;  // by ScrewColor value
  std::vector<engine::Template> effect;  // by ScrewColor value; an empty entry shows none

  // --- flags ---
  bool istutorial = false;       // a booster tutorial is showing: screw taps are ignored
  bool isUndo = false;           // the scripted tap of the undo tutorial skips its hit test
  bool isscrewdriver = false;    // screwdriver mode
  bool IsHammerSeleted = false;  // armed; read by the hammer strike every frame

  // A ring in the box's colour that grows and fades on the box, and the colour's effect.
  void RingAnim(engine::Transform& Holder, ScrewColor screwColor);
  // The undo booster: opens its purchase popup when nothing can be undone or no undo is
  // left; otherwise sweeps the banner, undoes the last move and spends one.
  void Undo();
  // Arms (after the instruction panel has slid in) or disarms the hammer. Without a hammer
  // it opens the purchase popup; with no board left it does nothing.
  void SelectHammer(bool IsSelected);
  // A booster action ends a tutorial that is showing: its button goes back to the bottom bar.
  void EndTutorial(engine::GameObject* boosterButton);

  // Sets a button and its first child's button interactable or not.
  static void SetInteractable(engine::GameObject* button, bool on);
};
