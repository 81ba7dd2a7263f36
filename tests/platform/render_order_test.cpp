// Draw order: sorting layer, then order in layer, then depth (farther first), then
// creation order; only live renderers take part.

#include <gmock/gmock.h>

#include "LogCapture.h"
#include "RenderFixture.h"

namespace {

using engine::SpriteRenderer;

// The first name is drawn first and so lies underneath the later ones.
std::vector<std::string> Names(const std::vector<engine::Renderer*>& list) {
  std::vector<std::string> out;
  for (auto* r : list) out.push_back(r->gameObject().name);
  return out;
}

class RenderOrderTest : public RenderTest {
 protected:
  // "Default" exists from the start at index 0, so Board becomes 1 and Screw 2.
  RenderOrderTest() {
    render.AddSortingLayer("Board");
    render.AddSortingLayer("Screw");
  }
  SpriteRenderer& Add(const char* name, const char* layer, int order, float z) {
    auto& r = MakeRenderer(name, Svg(10, 10), {0, 0, z});
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
  }
};

TEST_F(RenderOrderTest, SortsByLayerThenOrderThenDepthThenCreation) {
  struct Row {
    const char* name;
    const char* layer;
    int order;
    float z;
  };
  // Created in this order; the expected draw order is below.
  const Row rows[] = {
      {"screw", "Screw", -50, 0.0f},     {"tie-first", "Board", 1, 0.0f}, {"board-near", "Board", 0, -5.0f},
      {"board-far", "Board", 0, 5.0f},   {"default-high", "Default", 100, 0.0f},
      {"tie-second", "Board", 1, 0.0f},  {"board-top", "Board", 3, 10.0f}, {"default-low", "Default", -1, 0.0f},
  };
  for (const Row& row : rows) Add(row.name, row.layer, row.order, row.z);

  // Each key counts only when the ones before it are equal. "screw" has order -50 but the last
  // layer, so it ends on top. "board-top" is the farthest at z 10, yet its order 3 puts it after
  // the other boards. Among the boards of order 0, z 5 comes before z -5, and the two ties keep
  // their creation order.
  EXPECT_THAT(Names(render.DrawOrder()),
              ::testing::ElementsAre("default-low", "default-high", "board-far", "board-near", "tie-first",
                                     "tie-second", "board-top", "screw"));
}

TEST_F(RenderOrderTest, DepthIsTheWorldZThroughParents) {
  auto& near = Add("near", "Board", 0, 1.0f);
  auto& far = Add("far", "Board", 0, 0.0f);
  engine::GameObject& parent = engine::GameObject::Create("parent");
  parent.transform().SetPosition({0, 0, 3.0f});
  // Passing false keeps the local position, so the parent's z is added. By local z alone "near" (1
  // against 0) would count as farther and be drawn first.
  far.transform().SetParent(&parent.transform(), false);  // local z 0: world z 3
  (void)near;
  EXPECT_THAT(Names(render.DrawOrder()), ::testing::ElementsAre("far", "near"));
}

TEST_F(RenderOrderTest, OnlyLiveRenderersAreDrawn) {
  Add("shown", "Default", 0, 0);
  Add("inactive", "Default", 0, 0).gameObject().SetActive(false);
  Add("disabled", "Default", 0, 0).SetEnabled(false);
  engine::Destroy(&Add("destroyed", "Default", 0, 0).gameObject());
  // The frame completes the Destroy; inactive and disabled renderers drop out without one.
  engine.Frame(0.02f);
  EXPECT_THAT(Names(render.DrawOrder()), ::testing::ElementsAre("shown"));
}

TEST_F(RenderOrderTest, UnknownLayerDrawsInDefaultAndIsLoggedOnce) {
  LogCapture log;
  Add("board", "Board", 0, 0);
  Add("lost", "Nowhere", 0, 0);
  // "lost" was created second but comes first, because Default lies below Board.
  EXPECT_THAT(Names(render.DrawOrder()), ::testing::ElementsAre("lost", "board"));
  // A second sort meets the unknown layer again and must stay silent. The first and last positions
  // of the name in the log are equal only if it appears once.
  render.DrawOrder();
  const std::string text = log.text();
  EXPECT_NE(text.find("'Nowhere'"), std::string::npos);
  EXPECT_EQ(text.find("'Nowhere'"), text.rfind("'Nowhere'"));
}

TEST_F(RenderOrderTest, LayersKeepTheOrderTheyWereAddedIn) {
  LogCapture log;
  // The fixture has already added Board. Adding it again is refused with a log line, so the
  // indices of existing layers do not shift.
  render.AddSortingLayer("Board");
  EXPECT_THAT(render.sortingLayers(), ::testing::ElementsAre("Default", "Board", "Screw"));
  EXPECT_EQ(render.SortingLayerIndex("Screw"), 2);
  EXPECT_NE(log.text().find("AddSortingLayer"), std::string::npos);
}

}  // namespace
