#pragma once
// An obstacle's introduction over the level that first has it (the board manager turns it on
// at that level): a card that says how the obstacle works, its "Got it" button, and a hand
// that points at a screw of this very level that shows the obstacle. It does not stand in
// the way: touches outside the card reach the board, and it goes as soon as that screw is
// taken (or the button is pressed). A level without such a screw shows none.
//
// The challenge levels' card says how they are played: its hand points at a screw to pull
// out, then at a free hole to park it in, and it goes once that screw has left the board
// for a hole (or was pushed back). It is shown once: its going is kept in the store.

#include "platform/Component.h"
#include "platform/GameObject.h"

class Screw;
class ScrewManager;

class ObstacleTutorial : public engine::Component {
 public:
  enum class Kind { Rope, Glass, Lock, Bomb, GoldenKey, Challenge };
  Kind kind = Kind::Rope;
  engine::Ref<engine::GameObject> hand;  // a widget of the overlay, kept just under the screw
  engine::Ref<ScrewManager> board;        // handed in by the scene builder

  // The first screw of the level that shows `kind`: a roped screw, a screw pinning a glass
  // board, a locked screw, a bomb's screw, the golden key's screw, any screw in challenge
  // mode; null when there is none.
  static Screw* Example(const ScrewManager* board, Kind kind);
  // Hides the overlay; the challenge card is not shown again.
  void Close();
  Screw* example() const { return example_.get(); }

 protected:
  void OnEnable() override { looked_ = pulledOut_ = false; }
  void LateUpdate() override;

 private:
  // Where the hand points now: the example screw, or the free hole it is to go to; null
  // once the overlay has done its work.
  engine::Transform* Target();

  engine::Ref<Screw> example_;
  bool looked_ = false;
  bool pulledOut_ = false;  // challenge mode: the example has been pulled out
};
