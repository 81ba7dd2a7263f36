#pragma once
// The splash scene's logo: it fills a little more every frame, and 0.9 seconds after the
// first frame the game moves on: into the first levels while the home map is closed, else
// to the home map, where the player's screws wait to be built with.
//
// Going into the levels, it counts as the run's splash: the home map's splash overlay would
// otherwise cover the player's first arrival there, with the screws won flying in and the
// build tutorial. Going to the home map, that overlay is the rest of the splash.

#include "platform/Engine.h"

namespace engine {
class Image;
}
class CrossSceneState;

class LoadingSplash : public engine::Component {
 public:
  engine::Ref<engine::Image> LogoFill;   // scene data: the logo, a filled image
  engine::Ref<CrossSceneState> runState;  // scene data: where the run keeps that a splash was shown

  // Loads the scene the stored "LevelNo" calls for (SceneFlow::FromSplash).
  void loadscen();

 protected:
  void Update() override;

 private:
  double elapsed_ = -1.0;  // game seconds since the first frame; negative before it
};
