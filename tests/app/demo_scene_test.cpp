// The demonstration scene runs headless through the program's frame loop: every sprite
// is found, every layer is known, and its tweens and routines move things.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/LogCapture.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "scenes/DemoScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SortingLayers.h"

namespace {

// Each test starts with the demo scene loaded and one frame already run, in an engine with a
// render module but no window. The tests then read the renderers back through the render system's
// draw order, or run more frames and watch what changes. That first frame counts in every later
// total.
class DemoSceneTest : public ::testing::Test {
 protected:
  DemoSceneTest() : render(engine.AddModule(std::make_unique<engine::RenderSystem>())) {
    AddSortingLayers(render);
    RegisterScenes(engine.scenes());
    engine.scenes().LoadScene(std::string(kDemoSceneName));
    engine.Frame(1.0f / 60.0f);
  }

  // Declared before the engine, so it is there while the engine is built and the scene loads, and
  // outlives both.
  LogCapture log;
  engine::Engine engine;
  engine::RenderSystem& render;
};

TEST_F(DemoSceneTest, EverySpriteLoadsInAKnownLayer) {
  ASSERT_NE(engine::Camera::main(), nullptr);
  const auto& drawn = render.DrawOrder();
  // Without this, an empty draw order would let the loop below pass unchecked.
  ASSERT_GT(drawn.size(), 20u);
  for (engine::Renderer* r : drawn) {
    auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r);
    EXPECT_TRUE(sprite && sprite->sprite()) << r->gameObject().name;
  }
  EXPECT_EQ(log.text().find("warn"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("error"), std::string::npos) << log.text();
}

TEST_F(DemoSceneTest, ScrewsTravelAndBoxesFillOverTenSeconds) {
  std::map<engine::Renderer*, glm::vec3> start;
  for (engine::Renderer* r : render.DrawOrder()) start[r] = r->transform().position();
  float fullest = 0.0f;
  std::size_t moved = 0;
  // 600 frames of 1/60 s make the ten seconds.
  for (int frame = 0; frame < 600; ++frame) {
    engine.Frame(1.0f / 60.0f);
    for (engine::Renderer* r : render.DrawOrder()) {
      if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r))
        fullest = std::max(fullest, sprite->GetFloat(engine::SpriteRenderer::kFillAmount, 0.0f));
      // Measures distance from the starting point, not path length. Erasing the entry counts a
      // renderer once, and renderers spawned later have no entry.
      if (auto it = start.find(r); it != start.end() && glm::distance(it->second, r->transform().position()) > 1.0f) {
        start.erase(it);
        ++moved;
      }
    }
  }
  EXPECT_FLOAT_EQ(fullest, 1.0f);
  EXPECT_GE(moved, 6u);  // the three screws of the first round, head and mark each
}

TEST_F(DemoSceneTest, TheHeadlessLoopEndsAtItsFrameLimit) {
  EXPECT_EQ(engine::RunFrameLoop(engine, nullptr, {.maxFrames = 600}), engine::LoopEnd::FrameLimit);
  // The fixture's one frame plus the loop's 600.
  EXPECT_EQ(engine.clock().frameCount, 601u);
}

}  // namespace
