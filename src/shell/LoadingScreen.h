#pragma once
// The loading overlay of the home scene. loadscene() loads a scene in the background with
// its activation held back, while the label cycles "Loading" with zero to three dots and
// the bar fills from 0.2 to 1 over 2 seconds; the new scene appears only once the bar is
// full, so the overlay shows at least 2 seconds even when the scene is ready at once.

#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "state/SingletonComponent.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadingScreen : public SingletonComponent<LoadingScreen> {
 public:
  engine::Ref<engine::Text> loadingText;  // scene data: the "Loading" label
  float animationSpeed = 0.5f;            // seconds between two dot steps
  std::string baseText = "Loading";
  int dotCount = 0;                        // dots shown, 0..3
  engine::Ref<engine::Image> fillImage;    // scene data: the bar, a filled image
  bool isPowerUpFilled = false;            // the bar's fill has begun for this load

  // Starts loading `sceneName` behind the overlay. Call it with the overlay's object
  // active (a routine of an inactive object does not run). An unknown scene is refused
  // by the scene manager with a log line and the overlay stays.
  void loadscene(std::string sceneName);

 private:
  engine::Routine LoadRoutine(std::string sceneName);
  engine::Routine DotRoutine();
  engine::Routine FillRoutine();
};
