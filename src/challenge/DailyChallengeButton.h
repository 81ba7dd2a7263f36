#pragma once
// The home screen's daily challenge button: today's progress and the streak on its labels,
// kept current as the day turns over. As the home screen shows, it has the level of the day
// made on the worker thread, so that Play finds it ready.

#include "platform/Component.h"
#include "platform/Engine.h"

namespace engine {
class Text;
}  // namespace engine

class DailyChallengeButton : public engine::Component {
 public:
  // --- scene data ---
  engine::Ref<engine::Text> progressText, streakText;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};
