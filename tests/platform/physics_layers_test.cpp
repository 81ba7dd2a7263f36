/*
 * Checks which colliders may touch, as decided by the layer matrix, by include and exclude masks
 * on colliders and bodies, and by layer changes at run time. The contact tests drop a box or board
 * onto something held still and read its final height: resting means contact, far below means it
 * passed through. The remaining tests work on the layer table directly, covering name lookup,
 * adding layers until the table is full, and the symmetry of the ignore matrix.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "LogCapture.h"

using engine::GameObject;
using engine::LayerBit;
using engine::LayerBits;
using engine::RigidbodyType2D;

namespace {

// The game's banding: a board touches boards of its own band only, and never a screw.
void BandBoard(engine::PhysicsWorld& w, GameObject& board, int band) {
  // The board needs its colliders and its rigid body before this call. The masks are computed once
  // from the band, so changing the layer later does not update them. Band 2, for example, includes
  // Board_2 and excludes Screw, Board_1, Board_3, Board_4 and Board_5.
  const auto& layers = w.layers();
  board.layer = layers.NameToLayer("Board_" + std::to_string(band));
  LayerBits exclude = LayerBit(layers.NameToLayer("Screw"));
  for (int other = 1; other <= 5; ++other)
    if (other != band) exclude |= LayerBit(layers.NameToLayer("Board_" + std::to_string(other)));
  for (auto* c : board.GetComponents<engine::Collider2D>()) {
    c->SetIncludeLayers(LayerBit(board.layer));
    c->SetExcludeLayers(exclude);
  }
  // The body gets the same masks as its colliders, so neither level lets through what the other
  // excludes.
  auto& rb = *board.GetComponent<engine::Rigidbody2D>();
  rb.SetIncludeLayers(LayerBit(board.layer));
  rb.SetExcludeLayers(exclude);
}

class LayerTest : public PhysicsTest {};

TEST_F(LayerTest, BoardsOfOneBandCollideAndOfTwoBandsPassThrough) {
  struct Case {
    int upperBand, lowerBand;
    bool collide;
  };
  for (Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{5, 5, true}, Case{3, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "bands " << c.upperBand << " over " << c.lowerBand);
    GameObject& lower = MakeBox("Lower", {0, 0}, {2.0f, 0.4f});
    MakeScrew("L", {-0.8f, 0}, &Rb(lower));
    MakeScrew("R", {0.8f, 0}, &Rb(lower));
    // Both boards are 0.4 high, so an upper board that collides comes to rest with its centre at
    // 0.2 + 0.2 = 0.4.
    GameObject& upper = MakeBox("Upper", {0, 1.5f}, {2.0f, 0.4f});
    BandBoard(world, lower, c.lowerBand);
    BandBoard(world, upper, c.upperBand);
    Frames(75);
    const float y = upper.transform().position().y;
    if (c.collide)
      EXPECT_NEAR(y, 0.4f, 0.05f) << "rests on the pinned board";
    else
      EXPECT_LT(y, -2.0f) << "falls through";
    engine::Destroy(&upper);
    engine::Destroy(&lower);
    // The screws' references were not kept, so they are found again through their hinges. Left in
    // place, they would still be there for the next band pair.
    for (auto* s : engine::FindObjectsOfType<engine::HingeJoint2D>()) engine::Destroy(&s->gameObject());
    Frames(1);
  }
}

// One falling box over one floor. A mask of 0 adds no rule of its own, so with all masks 0 the
// matrix alone decides.
struct FilterCase {
  const char* what;
  int fallingLayer, floorLayer;
  bool ignorePair;
  LayerBits fallingInclude, fallingExclude, bodyExclude;
  bool collide;
};

// Lets GoogleTest show the case's text in a failure message instead of the raw bytes of the
// struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.what; }

class LayerFilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LayerFilterTest, MatrixAndMasksDecideContact) {
  const FilterCase& c = GetParam();
  if (c.ignorePair) world.IgnoreLayerCollision(c.fallingLayer, c.floorLayer);
  GameObject& floor = MakeStaticBox("Floor", {0, 0}, {4, 0.5f});
  floor.layer = c.floorLayer;
  GameObject& falling = MakeBox("Falling", {0, 1}, {0.5f, 0.5f});
  falling.layer = c.fallingLayer;
  auto& col = *falling.GetComponent<engine::BoxCollider2D>();
  col.SetIncludeLayers(c.fallingInclude);
  col.SetExcludeLayers(c.fallingExclude);
  Rb(falling).SetExcludeLayers(c.bodyExclude);
  Frames(50);
  // The floor's top is at 0.25 and the box's half height is 0.25, so a box that collides rests
  // near 0.5. One that passes through is below 0.3 by now.
  EXPECT_EQ(falling.transform().position().y > 0.3f, c.collide);
}

// Together the cases fix the precedence: an exclude on either the collider or the body wins, then
// an include, and the matrix decides only what is left. An exclude for some other layer changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Filters, LayerFilterTest,
    ::testing::Values(FilterCase{"default", 0, 0, false, 0, 0, 0, true},
                      FilterCase{"ignored pair", 0, 4, true, 0, 0, 0, false},
                      FilterCase{"ignored pair, other order", 4, 0, true, 0, 0, 0, false},
                      FilterCase{"include overrides the matrix", 0, 4, true, LayerBit(4), 0, 0, true},
                      FilterCase{"collider exclude", 0, 4, false, 0, LayerBit(4), 0, false},
                      FilterCase{"exclude beats include", 0, 4, false, LayerBit(4), LayerBit(4), 0, false},
                      FilterCase{"body exclude", 0, 4, false, 0, 0, LayerBit(4), false},
                      FilterCase{"unrelated exclude", 0, 4, false, 0, LayerBit(5), 0, true}),
    [](const auto& param) {
      std::string n = param.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "ignored pair,
      // other order" becomes "ignored_pair__other_order". The cast is needed because isalnum is
      // undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(LayerTest, ALayerChangedAtRunTimeIsPickedUpAtTheNextStep) {
  world.IgnoreLayerCollision(0, 9);
  MakeStaticBox("Floor", {0, 0}, {4, 0.5f});
  GameObject& falling = MakeBox("Falling", {0, 1}, {0.5f, 0.5f});
  falling.layer = 9;
  Frames(10);
  falling.layer = 0;
  // Position and speed are both reset so that the second fall starts like a fresh one; only the
  // layer differs from the first.
  falling.transform().SetPosition({0, 1, 0});
  Rb(falling).SetVelocity({0, 0});
  Frames(50);
  EXPECT_GT(falling.transform().position().y, 0.3f);
}

TEST_F(LayerTest, NamedLayers) {
  auto& layers = world.layers();
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("Screw"), 1);
  EXPECT_EQ(layers.NameToLayer("Board"), 2);
  EXPECT_EQ(layers.NameToLayer("Board_1"), 3);
  EXPECT_EQ(layers.NameToLayer("Board_5"), 7);
  EXPECT_EQ(layers.NameToLayer("Rope"), 8);
  EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Board_3"), 5) << "LayerMask reads the main world";
  const int ui = layers.AddLayer("UI");
  EXPECT_EQ(ui, 9);
  // Adding a name that exists returns its index and uses up no new slot.
  EXPECT_EQ(layers.AddLayer("UI"), ui);
  EXPECT_EQ(layers.LayerToName(ui), "UI");
  EXPECT_EQ(engine::LayerMask::GetMask({"Screw", "Board"}), LayerBit(1) | LayerBit(2));
  {
    // The inner scope ends this capture before the next one below begins. An unknown name adds no
    // bit to the mask but is named in the log.
    LogCapture captured;
    EXPECT_EQ(layers.GetMask({"Screw", "Nope"}), LayerBit(1));
    EXPECT_NE(captured.text().find("'Nope'"), std::string::npos);
  }
  // Fills each slot after UI, from 10 up to kCount - 1, so that the next AddLayer finds the table
  // full and has to answer -1.
  for (int i = layers.NameToLayer("UI") + 1; i < engine::PhysicsLayers::kCount; ++i)
    layers.AddLayer("Extra" + std::to_string(i));
  LogCapture captured;
  EXPECT_EQ(layers.AddLayer("OneTooMany"), -1);
  EXPECT_NE(captured.text().find("AddLayer"), std::string::npos);
}

TEST_F(LayerTest, IgnoreMatrixIsSymmetric) {
  world.IgnoreLayerCollision(2, 6);
  EXPECT_TRUE(world.layers().GetIgnoreLayerCollision(6, 2));
  EXPECT_EQ(world.layers().CollisionMask(2) & LayerBit(6), 0u);
  EXPECT_EQ(world.layers().CollisionMask(6) & LayerBit(2), 0u);
  // Set as (2, 6) and cleared as (6, 2): both orders must reach the same entry, or one direction
  // would stay ignored.
  world.IgnoreLayerCollision(6, 2, false);
  EXPECT_FALSE(world.layers().GetIgnoreLayerCollision(2, 6));
  LogCapture captured;
  world.IgnoreLayerCollision(2, 40);
  EXPECT_NE(captured.text().find("IgnoreLayerCollision"), std::string::npos);
}

}  // namespace
