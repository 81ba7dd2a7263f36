// The map under the home screen: fitted to the view's height, dragged sideways within its
// edges, centred on the home under construction; and the fit-inside map of caemramap.

#include <gtest/gtest.h>

#include "home/HomeFixture.h"
#include "home/caemramap.h"
#include "platform/Camera.h"
#include "scenes/HomeArt.h"

namespace {

constexpr float kLimit = 4.9f;  // the reference screen: a 20.6-unit map in a 10.8-unit view

TEST_F(HomeTest, MapFillsTheViewHeightAndDragsWithinItsEdges) {
  Open({{"CurrentHomeIndex", 6}});
  MapMovement& movement = *MapMovement::Inst();
  engine::Transform& map = movement.map->transform();
  EXPECT_NEAR(map.localScale().y, 1.0f, 1e-4) << "drawn for the view's height";
  EXPECT_NEAR(movement.dragLimitX(), -kLimit, 1e-3);
  engine::Input& input = *engine::Input::Find();
  struct Drag {
    const char* name;
    float byX;       // world units the finger moves
    float expected;  // the map's x afterwards
  };
  // From the centred home 6 (map at -0.76) the finger drags right, then far left.
  const float start = -homeart::Homes()[6].at.x;
  const Drag drags[] = {{"a little right", 1.0f, start + 1.0f},
                        {"past the left edge of the map", 30.0f, kLimit},
                        {"past the right edge", -30.0f, -kLimit}};
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.name);
    const glm::vec3 from{0.0f, -1.0f, 0.0f};
    input.PressAtWorld(from);
    Frames(1);
    input.MoveToWorld(from + glm::vec3(d.byX, 0.7f, 0.0f));
    Frames(1);
    input.Release();
    Frames(1);
    EXPECT_NEAR(map.localPosition().x, d.expected, 1e-3);
    EXPECT_EQ(map.localPosition().y, 0.0f) << "the map moves only sideways";
  }
}

TEST_F(HomeTest, AutomationDragsTheMapToItsFarEnd) {
  Open({});
  EXPECT_EQ(automation.Execute("drag 0 -1 -30 0")["ok"], "drag");
  EXPECT_NEAR(MapMovement::Inst()->map->transform().localPosition().x, -kLimit, 1e-3);
  EXPECT_TRUE(automation.Execute("drag 0 -1 x 0").contains("error"));
}

TEST_F(HomeTest, MapCentresOnTheHomeUnderConstruction) {
  struct Case {
    int index;
    float mapX;
  };
  // Home 0 stands far left: the map stops at its edge. Home 6 is near the middle.
  const Case cases[] = {{0, kLimit}, {6, -homeart::Homes()[6].at.x}, {11, -kLimit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Open({{"CurrentHomeIndex", c.index}});
    EXPECT_NEAR(MapMovement::Inst()->map->transform().localPosition().x, c.mapX, 1e-3);
  }
}

TEST_F(HomeTest, WithEveryHomeBuiltTheMapStaysWhereItIs) {
  Open({{"CurrentHomeIndex", 12}});
  engine::Transform& map = MapMovement::Inst()->map->transform();
  map.SetLocalPosition({1.5f, 0.0f, 0.0f});
  MapMovement::Inst()->MoveMapToDefaultHome();
  EXPECT_EQ(map.localPosition().x, 1.5f);
}

TEST_F(HomeTest, MapExactlyAsWideAsTheViewCannotMove) {
  Open({});
  engine::GameObject& picture = engine::GameObject::Create("Narrow Map");
  // 10.8 x 19.2 units: the view at the reference screen.
  picture.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920"/>)", "narrow"));
  auto& movement = picture.AddComponent<MapMovement>();
  movement.map = &picture;
  Frames(2);
  EXPECT_NEAR(movement.dragLimitX(), 0.0f, 1e-3);
  movement.MouseDown();
  picture.transform().SetLocalPosition({3.0f, 2.0f, 0.0f});
  movement.MouseDrag();
  EXPECT_NEAR(picture.transform().localPosition().x, 0.0f, 1e-3);
}

TEST_F(HomeTest, FitInsideMapScalesToTheViewAndDragsWithinItsRectangle) {
  Open({});
  engine::GameObject& picture = engine::GameObject::Create("Fitted Map");
  auto& sprite = picture.AddComponent<engine::SpriteRenderer>(homeart::MapSprite());
  auto& fit = picture.AddComponent<caemramap>();
  fit.mapSprite = &sprite;
  fit.mainCamera = engine::Camera::main();
  fit.minX = -2.0f;
  fit.maxX = 2.0f;
  fit.minY = -1.0f;
  fit.maxY = 1.0f;
  Frames(2);
  // The map is wider than tall: its width meets the view's 10.8 units.
  EXPECT_NEAR(fit.scale(), 10.8f / 20.6f, 1e-3);
  engine::Input& input = *engine::Input::Find();
  input.PressAtWorld({0.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(picture.transform().localPosition(), glm::vec3(0.0f)) << "no jump at the press";
  input.MoveToWorld({1.0f, 0.5f, 0.0f});
  Frames(1);
  EXPECT_NEAR(picture.transform().localPosition().x, 1.0f, 1e-3);
  EXPECT_NEAR(picture.transform().localPosition().y, 0.5f, 1e-3);
  input.MoveToWorld({5.0f, -4.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(picture.transform().localPosition().x, 2.0f, 1e-3);
  EXPECT_NEAR(picture.transform().localPosition().y, -1.0f, 1e-3);
  input.Release();
  Frames(1);
  input.PressAtWorld({0.0f, 0.0f, 0.0f});
  Frames(1);
  input.MoveToWorld({-1.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(picture.transform().localPosition().x, 1.0f, 1e-3) << "the next drag goes on from where it was left";
}

}  // namespace
