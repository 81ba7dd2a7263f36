#pragma once
// A headless engine with one object to tween and one component holding plain values.

#include <glm/glm.hpp>

#include <cmath>

#include "platform/Color.h"
#include "platform/tween/TweenManager.h"
#include "support/EngineFixture.h"

// TweenedValues a tween can write, owned by a component so that tweens have a target to watch.
class TweenedValues : public engine::Component {
 public:
  float f = 0;
  int i = 0;
  glm::vec2 v2{0.0f};
  glm::vec3 v3{0.0f};
  glm::vec4 v4{0.0f};
  engine::Color color = engine::Color::White();

  engine::Tween Float(float end, float duration) {
    return engine::Engine::Current().tweens().To<float>(
        this, [this] { return f; }, [this](const float& v) { f = v; }, end, duration);
  }
};

class TweenTest : public EngineTest {
 protected:
  // Frames covering `seconds` of game time at the fixed step.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

  engine::TweenManager& tweens = engine.tweens();
  engine::GameObject& object = engine::GameObject::Create("tweened");
  engine::Transform& t = object.transform();
  TweenedValues& values = object.AddComponent<TweenedValues>();
};

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
