#pragma once
// The scene of the level of the day (SceneFlow::kDailyScene): the level scene around the
// day's level, made by the run's DailyChallenge, with what sets it apart: leaving or
// restarting costs no life, the top bar says "Challenge", and its win panel pays the
// day's reward once and leads back to the home map.

namespace engine {
class Scene;
}

void BuildDailyChallengeScene(engine::Scene& scene);
