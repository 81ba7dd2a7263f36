// A screw is covered by a board drawn at or above its head that comes within 0.11 of its
// centre; other screws and lower boards never cover it.

#include <gtest/gtest.h>

#include "platform/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "puzzle/Screw.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kHeadOrder = 5;

struct CoverCase {
  const char* name;
  int boardOrder;
  float gap;  // from the screw's centre to the board's nearest edge; negative: over the centre
  bool covered;
};

class ScrewCoverTest : public EngineTest, public ::testing::WithParamInterface<CoverCase> {
 protected:
  ScrewCoverTest() { engine::PhysicsWorld::InstallStandardWorlds(engine); }

  // Built in one activation batch, as templates are, so the screw's set-up sees its body.
  Screw& MakeScrew(glm::vec2 at) {
    engine.HoldActivation();
    auto& g = engine::GameObject::Create("screw");
    g.layer = engine::LayerMask::NameToLayer("Screw");
    g.transform().SetPosition({at, 0.0f});
    Screw& screw = g.AddComponent<Screw>();
    g.AddComponent<engine::Rigidbody2D>();
    g.AddComponent<engine::CircleCollider2D>().SetRadius(1.5f);
    auto& head = engine::GameObject::Create("Head", &g.transform()).AddComponent<engine::SpriteRenderer>();
    head.sortingOrder = kHeadOrder;
    engine.ReleaseActivation();
    return screw;
  }

  // A static 2 x 2 board drawn at `order` whose left edge is `gap` right of the origin.
  void MakeBoard(int order, float gap) {
    auto& g = engine::GameObject::Create("board");
    g.layer = engine::LayerMask::NameToLayer("Board_2");
    g.transform().SetPosition({gap + 1.0f, 0.0f, 0.0f});
    g.AddComponent<engine::BoxCollider2D>().SetSize({2.0f, 2.0f});
    g.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
  }
};

TEST_P(ScrewCoverTest, CoveredExactlyByBoardsAtOrAboveTheHeadWithinTheRadius) {
  const CoverCase& c = GetParam();
  Screw& screw = MakeScrew({0.0f, 0.0f});
  MakeScrew({0.05f, 0.0f});  // a neighbour screw drawn at the same order never covers
  MakeBoard(c.boardOrder, c.gap);
  Frames(1);
  EXPECT_EQ(screw.IsCovered(), c.covered);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrewCoverTest,
                         ::testing::Values(CoverCase{"HigherBoardOverTheCentre", kHeadOrder + 3, -0.5f, true},
                                           CoverCase{"EqualOrderBoardCovers", kHeadOrder, -0.5f, true},
                                           CoverCase{"LowerBoardDoesNot", kHeadOrder - 1, -0.5f, false},
                                           CoverCase{"HigherBoardJustInsideTheRadius", kHeadOrder + 3, 0.10f, true},
                                           CoverCase{"HigherBoardJustOutsideTheRadius", kHeadOrder + 3, 0.12f, false}),
                         [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

}  // namespace
