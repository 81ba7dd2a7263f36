#pragma once
// The home map's meta-game: an ordered row of homes, built one after another with the
// screws earned in levels. It keeps which home is under construction ("CurrentHomeIndex")
// and how many screws it holds ("CurrentHomeScrew"), draws each home's progress through
// its sprite's "_FillAmount" (the building rises from its foundations), and runs the build
// sequence: the camera closes in on the home, ten screws fly from the screw counter into
// it, the fill grows, and the next home is unlocked when this one is complete.
//
// Every payment is written in one store transaction with the home's new progress, and a
// home that a killed build left full is completed when the map opens, so a kill at any
// moment neither loses a spent screw nor lets one count twice.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "state/SingletonComponent.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine
class Home_Screen;
class MapMovement;
class Wallet;

class MapManagment : public SingletonComponent<MapManagment> {
 public:
  // --- scene data ---
  // The homes in build order: each carries a SpriteRenderer (its "_FillAmount" is its
  // progress) and has its locked marker as first child.
  std::vector<engine::Ref<engine::GameObject>> AllHomes;
  // Beside AllHomes: the scaffold that stands round the home under construction only.
  std::vector<engine::Ref<engine::GameObject>> Scaffolds;
  std::vector<int> HomeAmount;  // screws that complete each home
  engine::Template screwTemplate;  // a flying screw
  engine::Template ScrewBox;       // the tooltip over the current home; its first child shows the progress
  engine::Ref<engine::Button> BuildBtn;
  engine::Template sparkeeffect;    // where a screw lands
  engine::Template completeeffect;  // when the flight of screws ends
  engine::Ref<Home_Screen> homeScreen;
  engine::Ref<MapMovement> mapMovement;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<Wallet> wallet;  // the screws a build takes
  float cameraZoomSize = 3.0f;     // orthographic size over a home being built
  float cameraDefaultSize = 5.0f;  // and of the whole map
  glm::vec3 cameraDefaultPosition{0.0f, 0.0f, -10.0f};

  // --- run-time state ---
  int CurrentHomeScrew = 0;
  int currentHomeIndex = 0;
  bool istutorial = false;  // the build tutorial is showing

  // Stored progress into the fields; a home left full by an interrupted build is
  // completed first.
  void LoadHomes();
  // Locked markers, fills and the tooltip for the current progress.
  void UpdateHomeLockState();
  // Progress of home `homeIndex`, 0..1 (0 with a warning for an index out of range).
  float CalculateFillAmount(int homeIndex) const;
  void AnimateFillAmount(int homeIndex, float targetFillAmount, float duration);
  void OnBuildClicked();
  engine::Routine HomeFill();
  engine::Routine MoveCameraToHome(glm::vec3 targetPosition);
  engine::Routine ResetCameraToDefault();
  engine::Routine ScrewAnimation(int totalScrew, glm::vec3 TargetScrewBox, std::function<void()> onCompleteCallback);

  // Whether a build sequence is running.
  bool building() const { return building_; }
  // The tooltip's text for home `homeIndex`: held "/" amount.
  std::string ProgressText(int homeIndex) const;

 protected:
  void Start() override;

 private:
  void SetBuildInteractable();
  void ShowHomeScreenBars(bool show);
  glm::vec3 CounterWorldPosition() const;

  engine::Ref<engine::GameObject> ToolTip;
  bool building_ = false;
};
