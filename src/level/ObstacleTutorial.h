#pragma once
// An obstacle's introduction over the level that first has it (the board manager turns it on
// at that level): a card that says how the obstacle works, its "Got it" button, and a hand
// that points at a screw of this very level that shows the obstacle. It does not stand in
// the way: touches outside the card reach the board, and it goes as soon as that screw is
// taken (or the button is pressed). A level without such a screw shows none.

#include "platform/Component.h"
#include "platform/GameObject.h"

class Screw;
class ScrewManager;

class ObstacleTutorial : public engine::Component {
 public:
  enum class Kind { Rope, Glass, Lock, Bomb, GoldenKey };
  Kind kind = Kind::Rope;
  engine::Ref<engine::GameObject> hand;  // a widget of the overlay, kept just under the screw
  engine::Ref<ScrewManager> board;        // handed in by the scene builder

  // The first screw of the level that shows `kind`: a roped screw, a screw pinning a glass
  // board, a locked screw, a bomb's screw, the golden key's screw; null when there is none.
  static Screw* Example(const ScrewManager* board, Kind kind);
  // Hides the overlay.
  void Close();
  Screw* example() const { return example_.get(); }

 protected:
  void OnEnable() override { looked_ = false; }
  void LateUpdate() override;

 private:
  engine::Ref<Screw> example_;
  bool looked_ = false;
};
