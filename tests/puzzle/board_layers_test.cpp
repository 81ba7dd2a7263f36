// Boards sort into five physics bands by sorting order, touch only boards of their own
// band, and cast a generated shadow that the level's registry keeps under them and that
// goes off with them.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/ScrewManager.h"
#include "puzzle/Shape.h"
#include "puzzle/shapedestroy.h"
#include "scenes/LevelTemplates.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// Checks how a board's sorting order decides its layer and contact masks, and how its shadow
// copies its pose and its on/off state. Board() builds boards by hand under one shared level root,
// while one test goes through a level template instead. The tests then change a board or run
// frames, and read the result back from its body, collider, renderer and Shape. Frames must run
// before a fall or a following shadow is checked.
class BoardLayersTest : public EngineTest {
 protected:
  BoardLayersTest() { engine::PhysicsWorld::InstallStandardWorlds(engine); }

  // A 1 x 0.4 board at `y` drawn at `order`, on `authoredLayer` before its set-up runs.
  // The first one comes with the level root whose registry moves the shadows.
  GameObject& Board(int order, float y = 0.0f, std::string_view authoredLayer = "Default") {
    // Shape is added before the renderer, collider and body it depends on, so activation is held
    // until all of them are present and the sorting order is set.
    engine.HoldActivation();
    // Only the first call in a test builds the root; later boards become its children and share
    // its registry.
    if (!level) {
      level = &GameObject::Create("Level");
      level->AddComponent<Level_Controller>();
    }
    GameObject& g = GameObject::Create("board " + std::to_string(order), &level->transform());
    g.layer = engine::LayerMask::NameToLayer(authoredLayer);
    g.transform().SetPosition({0.0f, y, 0.0f});
    g.AddComponent<Shape>();
    g.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
    g.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 0.4f});
    g.AddComponent<engine::Rigidbody2D>();
    engine.ReleaseActivation();
    return g;
  }

  engine::Ref<GameObject> level;

  static std::string LayerOf(const GameObject& g) { return engine::LayerMask::LayerToName(g.layer); }
  static Shape& ShapeOf(GameObject& g) { return *g.GetComponent<Shape>(); }
};

struct BandCase {
  int order;
  std::string_view authored;
  std::string_view expected;
};

TEST_F(BoardLayersTest, SortingOrderPicksTheBandLayer) {
  // Both edges of each band are listed: 5 is the last order of band 1 and 6 the first of band 2.
  // Orders -1 and 26 lie just outside the bands, and such a board keeps its authored layer, even
  // when that layer is itself a band such as Board_3.
  const BandCase cases[] = {
      {0, "Default", "Board_1"},  {5, "Default", "Board_1"},  {6, "Default", "Board_2"},
      {10, "Default", "Board_2"}, {11, "Default", "Board_3"}, {15, "Default", "Board_3"},
      {16, "Default", "Board_4"}, {20, "Default", "Board_4"}, {21, "Default", "Board_5"},
      {25, "Default", "Board_5"}, {26, "Default", "Default"}, {-1, "Board", "Board"},
      {26, "Board_3", "Board_3"},
  };
  for (const BandCase& c : cases) {
    // The boards pile up on one spot, which does not matter here because no frame runs between
    // them.
    GameObject& g = Board(c.order, 0.0f, c.authored);
    EXPECT_EQ(LayerOf(g), c.expected) << "order " << c.order;
    EXPECT_EQ(g.tag, "Board");
  }
}

TEST_F(BoardLayersTest, MasksKeepOwnBandAndDropOtherBandsAndScrews) {
  using engine::LayerMask;
  const GameObject& banded = Board(12);
  // Order 12 falls in 11 to 15, so Board_3 is the board's own band and is the one band left out of
  // this list.
  const engine::LayerBits others = LayerMask::GetMask({"Board_1", "Board_2", "Board_4", "Board_5", "Screw"});
  const auto& body = *banded.GetComponent<engine::Rigidbody2D>();
  const auto& collider = *banded.GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(body.includeLayers(), LayerMask::GetMask({"Board_3"}));
  EXPECT_EQ(body.excludeLayers(), others);
  EXPECT_EQ(collider.includeLayers(), LayerMask::GetMask({"Board_3"}));
  EXPECT_EQ(collider.excludeLayers(), others);

  const GameObject& off = Board(30);  // off every band: the authored contacts stay
  EXPECT_EQ(off.GetComponent<engine::Rigidbody2D>()->excludeLayers(), 0u);
  EXPECT_EQ(off.GetComponent<engine::BoxCollider2D>()->excludeLayers(), 0u);
}

struct ContactCase {
  int lower;
  int upper;
  bool rests;  // the upper board stays on the lower one rather than falling through
};

struct AuthoredCase {
  bool Islayer;
  // Empty when the level names no layer for the board.
  std::optional<std::string> physicsLayer;
  std::string_view expected;
};

TEST_F(BoardLayersTest, LevelsWithAuthoredLayersKeepThem) {
  // All three plates have order 12, which sorts into Board_3. With Islayer set, the named layer
  // wins over that result.
  const AuthoredCase cases[] = {{false, std::nullopt, "Board_3"}, {true, "Board_1", "Board_1"}, {true, "Board", "Board"}};
  for (const AuthoredCase& c : cases) {
    LevelData level;
    level.Islayer = c.Islayer;
    BoardData board;
    board.name = "plate";
    board.outline = {{-1, -0.2f}, {1, -0.2f}, {1, 0.2f}, {-1, 0.2f}};
    board.sortingOrder = 12;
    board.physicsLayer = c.physicsLayer;
    level.boards.push_back(board);
    GameObject& root = engine::Instantiate(LevelTemplate(level));
    // The level holds a single board, so the root's first child is the plate.
    const GameObject& plate = root.transform().GetChild(0)->gameObject();
    EXPECT_EQ(LayerOf(plate), c.expected);
    const engine::LayerBits exclude = plate.GetComponent<engine::Rigidbody2D>()->excludeLayers();
    // Sorting and masks go together: a plate that keeps its authored layer must exclude nothing.
    EXPECT_EQ(exclude != 0, !c.Islayer) << "masks only for sorted boards, layer " << c.expected;
    engine.Destroy(&root, 0.0f);
    Frames(1);
  }
}

TEST_F(BoardLayersTest, BoardsTouchOnlyWithinTheirBand) {
  // The pairs 1 with 4 and 21 with 25 share a band. Orders 10 and 11 are neighbours but sit on two
  // sides of a band edge, so closeness in order alone must not make boards touch.
  const ContactCase cases[] = {{1, 4, true}, {21, 25, true}, {1, 6, false}, {10, 11, false}, {3, 24, false}};
  for (const ContactCase& c : cases) {
    GameObject& lower = Board(c.lower, 0.0f);
    // The lower board must not fall, or the upper one would have nothing to rest on.
    lower.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    GameObject& upper = Board(c.upper, 1.0f);
    Frames(100);
    // Both boards are 0.4 high, so a resting upper board has its centre at 0.2 + 0.2 = 0.4. One
    // that passes through keeps falling from 1 to below -1.
    const float y = upper.transform().position().y;
    if (c.rests)
      EXPECT_NEAR(y, 0.4f, 0.05f) << c.lower << " under " << c.upper;
    else
      EXPECT_LT(y, -1.0f) << c.lower << " under " << c.upper;
    // Both boards go before the next case, which builds its own pair in the same place.
    engine.Destroy(&lower, 0.0f);
    engine.Destroy(&upper, 0.0f);
    Frames(1);
  }
}

TEST_F(BoardLayersTest, ShadowFallsDownRightUnderTheBoardAndFollowsIt) {
  GameObject& board = Board(7, 2.0f);
  Frames(1);
  GameObject* shadow = ShapeOf(board).shadowObject.get();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->name, "Shadow");
  EXPECT_EQ(shadow->transform().parent(), nullptr) << "a root of its own";
  const auto& boardSprite = *board.GetComponent<engine::SpriteRenderer>();
  const auto& shadowSprite = *shadow->GetComponent<engine::SpriteRenderer>();
  // One order lower draws the shadow directly beneath its board: 6 for this board at 7.
  EXPECT_EQ(shadowSprite.sortingOrder, boardSprite.sortingOrder - 1);
  EXPECT_EQ(shadowSprite.sortingLayerName, boardSprite.sortingLayerName);
  EXPECT_LT(shadowSprite.color.a, 1.0f);
  EXPECT_LT(shadowSprite.color.r + shadowSprite.color.g + shadowSprite.color.b, 0.3f) << "dark";
  EXPECT_EQ(boardSprite.color.a, 1.0f) << "the board itself stays opaque";

  // The turn makes the loop check rotation as well as position.
  board.transform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 0, 1)));
  for (int frame = 0; frame < 20; ++frame) {  // falling and turning
    Frames(1);
    // The offset is added in world axes and is not turned with the board, so the shadow falls the
    // same way at every angle.
    const glm::vec3 expected = board.transform().position() + ScrewManager::kDefaultShadowOffset;
    EXPECT_NEAR(shadow->transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(shadow->transform().position().y, expected.y, 1e-4f);
    // For unit quaternions a dot product near 1 means the same rotation.
    EXPECT_GT(glm::dot(shadow->transform().rotation(), board.transform().rotation()), 0.99999f);
  }
  // Without this, the loop would also pass for a board that never left its start at 2.
  EXPECT_LT(board.transform().position().y, 1.5f) << "the board did fall";
}

TEST_F(BoardLayersTest, HasMovedAnswersOnlyForChanges) {
  GameObject& board = Board(3);
  // Gravity must not move the board, so that only the changes made below can be reported.
  board.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  Shape& shape = ShapeOf(board);
  Frames(2);
  EXPECT_FALSE(shape.HasMoved()) << "a resting board";
  board.transform().SetPosition({0.5f, 0.0f, 0.0f});
  EXPECT_TRUE(shape.HasMoved());
  // Asking uses the change up: the second call compares with the pose the first one recorded.
  EXPECT_FALSE(shape.HasMoved());
  board.transform().SetRotation(glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 0, 1)));
  EXPECT_TRUE(shape.HasMoved());
  // The turn was used up by the query above, so a true answer here can come only from the scale.
  board.transform().SetLocalScale(glm::vec3(1.1f));
  EXPECT_TRUE(shape.HasMoved());
}

TEST_F(BoardLayersTest, ShadowGoesOffWithABoardLeavingThePlayAreaAndBackWithIt) {
  GameObject& area = GameObject::Create("PlayArea");
  auto& box = area.AddComponent<engine::BoxCollider2D>();
  // The area is centred on the origin and reaches down to -2; the board starts inside it at 1.
  box.SetSize({4.0f, 4.0f});
  // As a trigger the area lets the board fall through instead of holding it up.
  box.SetIsTrigger(true);
  area.AddComponent<shapedestroy>();
  GameObject& board = Board(2, 1.0f);
  Frames(10);
  GameObject* shadow = ShapeOf(board).shadowObject.get();
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(shadow->activeSelf()) << "still inside";
  Frames(100);
  // The board is switched off rather than destroyed, which is what lets undo bring it back.
  EXPECT_FALSE(board.activeSelf());
  EXPECT_FALSE(shadow->activeSelf());

  board.SetActive(true);  // undo
  // No frame runs in between, so the shadow has to come back within SetActive itself.
  EXPECT_TRUE(shadow->activeSelf());
}

}  // namespace
