#pragma once
// An obstacle's introduction over the level that first has it (the board manager turns it on
// at that level): a card that says how the obstacle works, its "Got it" button, and a hand
// that points at a screw of this very level that shows the obstacle. It does not stand in
// the way: touches outside the card reach the board, and it goes as soon as that screw is
// taken (or the button is pressed). A level without such a screw shows none. The card stands
// where it covers neither the box row, the waiting row (a challenge level's free holes) nor
// the screw the hand points at, and as little of the level as it can: the highest such place
// in the room the HUD leaves.
//
// The challenge levels' card says how they are played: its hand points at a screw to pull
// out, then at a free hole to park it in, and it goes once that screw has left the board
// for a hole (or was pushed back). It is shown once: its going is kept in the store.

#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine
class LevelCamera;
class Screw;
class ScrewManager;

class ObstacleTutorial : public engine::Component {
 public:
  enum class Kind { Rope, Glass, Lock, Bomb, GoldenKey, Challenge };
  Kind kind = Kind::Rope;
  engine::Ref<engine::GameObject> hand;  // a widget of the overlay, kept just under the screw
  engine::Ref<ScrewManager> board;        // handed in by the scene builder
  engine::Ref<engine::RectTransform> card;  // the card, a widget of the overlay
  engine::Ref<LevelCamera> fit;             // handed in: the room the HUD leaves

  // The first screw of the level that shows `kind`: a roped screw, a screw pinning a glass
  // board, a locked screw, a bomb's screw, the golden key's screw, any screw in challenge
  // mode; null when there is none.
  static Screw* Example(const ScrewManager* board, Kind kind);
  // Hides the overlay; the challenge card is not shown again.
  void Close();
  Screw* example() const { return example_.get(); }

 protected:
  void OnEnable() override { looked_ = pulledOut_ = placed_ = false; }
  void LateUpdate() override;

 private:
  // Where the hand points now: the example screw, or the free hole it is to go to; null
  // once the overlay has done its work.
  engine::Transform* Target();
  // A screen rectangle, canvas pixels from the bottom-left.
  struct Area {
    glm::vec2 min, max;
    float Overlap(const Area& other) const;
  };
  struct Areas {
    std::vector<Area> keep;   // to leave in view: the boxes, the waiting row or free holes, the target
    std::vector<Area> level;  // best left in view: the rest of the level, and the hand
  };
  // `level` is measured only `withLevel`.
  Areas Measure(const engine::Camera& camera, const engine::Transform& target, bool withLevel) const;
  void PlaceCard(const engine::Camera& camera, const engine::Transform& target);

  engine::Ref<Screw> example_;
  bool looked_ = false;
  bool pulledOut_ = false;  // challenge mode: the example has been pulled out
  bool placed_ = false;     // the card has been placed since the overlay came on
  glm::vec4 view_{0.0f};    // where the camera put two world points when it was placed
};
