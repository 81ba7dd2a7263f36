#pragma once
// A headless engine with the render module, whose screen a test sets in pixels, and checks
// for vectors and rotations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/RenderSystem.h"
#include "support/EngineFixture.h"

class ShellTest : public EngineTest {
 protected:
  void SetScreen(glm::ivec2 pixels) { render.SetScreen({pixels, pixels}); }

  engine::RenderSystem& render = engine.AddModule(std::make_unique<engine::RenderSystem>());
};

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected,
                                          float tolerance = 1e-3f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The angle in degrees between two rotations.
inline float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}
