// Glass boards: drawn as glass, they break into one burst of shards when destroyed (the
// hammer) or when their last screw lets go, and undo brings them back whole.

#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "app/StateDump.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/BrokenGlassEffect.h"
#include "puzzle/Level_Controller.h"
#include "scenes/EffectArt.h"

namespace {

using engine::GameObject;

// "pane" is glass, pinned by g0 and g1 over "base".
constexpr const char* kGlassLevel = R"({
  "boxes": [ { "screwColor": "Red", "capacity": 3 }, { "screwColor": "Blue", "capacity": 3 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] },
    { "name": "pane", "sortingOrder": 6, "position": [0, 0.5], "glass": true,
      "outline": [[-2, -0.8], [2, -0.8], [2, 0.8], [-2, 0.8]] }
  ],
  "screws": [
    { "name": "g0", "screwColor": "Red", "board": "pane", "position": [-1.4, 0.5] },
    { "name": "g1", "screwColor": "Red", "board": "pane", "position": [1.4, 0.5] },
    { "name": "r0", "screwColor": "Red", "board": "base", "position": [-3, 2.5] },
    { "name": "b0", "screwColor": "Blue", "board": "base", "position": [-3, -2.5] },
    { "name": "b1", "screwColor": "Blue", "board": "base", "position": [0, -2.5] },
    { "name": "b2", "screwColor": "Blue", "board": "base", "position": [3, -2.5] }
  ]
})";

class GlassTest : public PuzzleTest {
 protected:
  // The search includes inactive objects, so the pane is still found after it has broken and been
  // switched off. Null means that no glass board of that name is in the scene.
  static GameObject* Pane() {
    for (auto* glass : engine::FindObjectsOfType<BrokenGlassEffect>(true))
      if (glass->gameObject().name == "pane") return &glass->gameObject();
    return nullptr;
  }
  // Only top-level objects of the active scene are looked at, and a burst already marked for
  // destruction is left out. The pointers are plain ones that do not follow a burst's lifetime, so
  // collect them again after running frames.
  static std::vector<GameObject*> Bursts() {
    std::vector<GameObject*> out;
    for (auto& root : engine::Engine::Current().scenes().activeScene().roots())
      if (root->name == "BrokenGlassParticles" && !root->destroyPending()) out.push_back(root.get());
    return out;
  }
};

TEST_F(GlassTest, AGlassBoardReadsAsGlassAndBurstsOnceWhenDestroyed) {
  PlayLevelText(kGlassLevel);
  ASSERT_NE(Pane(), nullptr);
  GameObject& pane = *Pane();
  const auto* sprite = pane.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(DumpState()["boards"][1]["glass"], true);
  EXPECT_EQ(DumpState()["boards"][0]["glass"], false);
  // Glass drawn on the pane is destroyed with it: still one burst.
  GameObject& crack = GameObject::Create("Crack", &pane.transform());
  // The crack carries its own effect and its own particles, so it could burst separately when the
  // pane takes it along. The count of one below rules that out.
  crack.AddComponent<BrokenGlassEffect>().BrokenGlassParticles = GlassParticlesTemplate();
  engine::Destroy(&pane);
  Frames(1);
  const std::vector<GameObject*> bursts = Bursts();
  ASSERT_EQ(bursts.size(), 1u);
  const glm::vec3 at = bursts[0]->transform().position();
  EXPECT_NEAR(at.x, 0.0f, 1e-4f);
  EXPECT_NEAR(at.y, 0.5f, 1e-4f);
  ASSERT_GT(bursts[0]->transform().childCount(), 0);
  // The level gives the pane sorting order 6, so its shards belong on 7.
  EXPECT_EQ(bursts[0]->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 7)
      << "drawn just over the glass";
  // The cast drops any fraction of a frame, and the two extra frames more than make up for it.
  Frames(static_cast<int>(kBurstSeconds / kStep) + 2);
  EXPECT_TRUE(Bursts().empty()) << "the burst clears itself away";
}

TEST_F(GlassTest, GlassLetGoBreaksWhereItHangsAndUndoBringsItBack) {
  PlayLevelText(kGlassLevel);
  ASSERT_NE(Pane(), nullptr);
  GameObject& pane = *Pane();
  Touch(ScrewNamed("g0"));
  // Waiting for the board to be idle as well keeps the second touch from landing while g0 is still
  // on its way.
  ASSERT_TRUE(RunUntil([&] { return !ScrewNamed("g0").enabled() && !Board().busy(); }));
  EXPECT_TRUE(pane.activeSelf()) << "one screw still holds it";
  EXPECT_TRUE(Bursts().empty());
  Touch(ScrewNamed("g1"));
  // This wait ends as soon as g1 lets go, without waiting for the board to be idle, so the burst
  // is counted before it has time to clear itself away.
  ASSERT_TRUE(RunUntil([&] { return !ScrewNamed("g1").enabled(); }));
  // The pane is switched off rather than destroyed, which keeps the reference valid and leaves
  // undo something to bring back.
  EXPECT_FALSE(pane.activeSelf()) << "broken, not falling";
  EXPECT_EQ(Bursts().size(), 1u);
  EXPECT_NEAR(glm::distance(Bursts()[0]->transform().position(), pane.transform().position()), 0.0f, 1e-3f)
      << "where it hung";
  // Undo is asked for only once g1 has finished its move.
  ASSERT_TRUE(RunUntil([&] { return !Board().busy(); }));
  Level_Controller::Inst()->UndoLastAction();
  ASSERT_TRUE(RunUntil([&] { return ScrewNamed("g1").enabled(); }));
  EXPECT_TRUE(pane.activeSelf()) << "whole again";
  EXPECT_FALSE(pane.GetComponent<BrokenGlassEffect>()->shattered()) << "and able to break again";
}

}  // namespace

namespace {

// The pane is whole when the scene is reloaded, so unloading is what removes it. That removal must
// not leave a burst in the new scene, although destroying the pane during play makes one.
TEST_F(GlassTest, AReloadedLevelStartsWithoutShardsOfTheLastOne) {
  PlayLevelText(kGlassLevel);
  engine.scenes().LoadScene(std::string(kGameplaySceneName));
  Frames(2);
  ASSERT_NE(Pane(), nullptr);
  EXPECT_TRUE(Bursts().empty());
}

}  // namespace
