// The colour marks that let a player tell screws apart without hue: every screw's mark is
// drawn over whatever sits on the screw (ice, a padlock, a bomb's count, a golden lock),
// shows faintly through a board that covers the screw, and every box socket carries its
// colour's mark at the size of a screw's. No two colours' marks share an outline.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "PuzzleFixture.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/Svg.h"
#include "platform/assets/AssetFolders.h"
#include "scenes/PuzzleArt.h"
#include "puzzle/MarkInView.h"
#include "support/SvgSilhouette.h"

namespace {

// Ice, a padlock, a bomb, a golden lock with its key, and a screw under a second board.
constexpr const char* kMarkedLevel = R"({
  "boxes": [ { "screwColor": "Blue", "capacity": 3 }, { "screwColor": "Red", "capacity": 3, "starSlots": [1] },
             { "screwColor": "Green", "capacity": 2 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] },
    { "name": "lid", "sortingOrder": 6, "position": [3, -2], "outline": [[-0.8, -0.6], [0.8, -0.6], [0.8, 0.6], [-0.8, 0.6]] }
  ],
  "screws": [
    { "name": "ice", "screwColor": "Blue", "board": "base", "position": [-2, 0], "Isice": true, "iceLayers": 5 },
    { "name": "padlock", "screwColor": "Blue", "board": "base", "position": [0, 0], "Islock": true },
    { "name": "bomb", "screwColor": "Blue", "board": "base", "position": [2, 0], "isBomb": true, "remainmove": 12 },
    { "name": "key", "screwColor": "Red", "board": "base", "position": [-3, 2], "IsGoldenKey": true,
      "ScrewGoldenLock": "locked" },
    { "name": "locked", "screwColor": "Red", "board": "base", "position": [0, 2] },
    { "name": "star", "screwColor": "Red", "board": "base", "position": [3, 2], "IsStar": true },
    { "name": "covered", "screwColor": "Green", "board": "base", "position": [3, -2] },
    { "name": "pin", "screwColor": "Green", "board": "lid", "position": [2.5, -2] }
  ]
})";

// Each test starts from the same marked level and judges what is drawn over what by place in the
// render system's draw order, not by comparing sorting values.
class MarksTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PlayLevelText(kMarkedLevel);
    // Two frames let the per-frame updates run before a test looks at the marks.
    Frames(2);
  }

  // A higher index means drawn later, and so on top. A renderer that is not in the list gets the
  // list's size, which is above every real index.
  int DrawIndex(const engine::Renderer* r) {
    const auto& order = engine::RenderSystem::Find()->DrawOrder();
    return static_cast<int>(std::find(order.begin(), order.end(), r) - order.begin());
  }

  // The mark hangs under the screw's first child. Nothing here is checked for null, so the screw
  // needs that child, with a "Mark" under it that has a sprite renderer.
  engine::SpriteRenderer& MarkOf(Screw& screw) {
    return *screw.transform().GetChild(0)->Find("Mark")->gameObject().GetComponent<engine::SpriteRenderer>();
  }
};

TEST_F(MarksTest, EveryMarkIsDrawnOverWhatSitsOnItsScrew) {
  // "covered" is left out because its mark is faint, which the next test checks, and the full
  // alpha asked for below would fail on it.
  for (const char* name : {"ice", "padlock", "bomb", "locked", "key", "star"}) {
    SCOPED_TRACE(name);
    Screw& screw = ScrewNamed(name);
    engine::SpriteRenderer& mark = MarkOf(screw);
    std::vector<engine::SpriteRenderer*> parts;
    screw.gameObject().GetComponentsInChildren(parts);
    ASSERT_GE(parts.size(), 3u) << "a head, its mark and its thread at least";
    // The mark is skipped because it cannot come before itself, and inactive parts are skipped
    // because they are not drawn and so cannot hide it.
    for (engine::SpriteRenderer* part : parts)
      if (part != &mark && part->isActiveAndEnabled())
        EXPECT_LT(DrawIndex(part), DrawIndex(&mark)) << part->gameObject().name << " hides the mark";
    EXPECT_EQ(mark.color.a, 1.0f);
  }
}

// The lid is centred on the covered screw at (3, -2) and reaches 0.8 to each side, so it spans x
// from 2.2 to 3.8. Its pin at x 2.5 sits on the lid as well, beside the screw.
TEST_F(MarksTest, ACoveredScrewsMarkShowsFaintlyThroughItsCover) {
  Screw& covered = ScrewNamed("covered");
  ASSERT_TRUE(covered.IsCovered());
  engine::SpriteRenderer& mark = MarkOf(covered);
  // The body that the pin is jointed to is the lid, so its renderer is the one the mark has to
  // show through.
  const auto* cover = ScrewNamed("pin").JointRb->gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_GT(DrawIndex(&mark), DrawIndex(cover)) << "over the board that covers it";
  EXPECT_LT(mark.color.a, 0.7f) << "faintly";
  EXPECT_TRUE(mark.gameObject().GetComponent<MarkInView>()->seenThrough());

  // The pin is the only screw in the lid, so taking it lets the lid fall and uncovers the screw.
  Touch(ScrewNamed("pin"));
  ASSERT_TRUE(RunUntil([&] { return !covered.IsCovered(); }, 300)) << "the lid falls";
  // The mark gets two frames to react after the cover is gone.
  Frames(2);
  EXPECT_EQ(mark.color.a, 1.0f) << "in full once uncovered";
  // Full alpha alone would not show that the mark is back in its usual place, so its sorting layer
  // must also match that of the object it hangs from.
  EXPECT_EQ(mark.sortingLayerName, covered.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingLayerName);
}

TEST_F(MarksTest, EverySocketOfABoxCarriesItsColoursMarkAtAScrewMarksSize) {
  // Width times world scale gives the width as drawn, which can be compared even though sockets
  // and screws sit under parents with scales of their own.
  const float screwMark = MarkOf(ScrewNamed("padlock")).size().x * MarkOf(ScrewNamed("padlock")).transform().lossyScale().x;
  // The box being filled is the first in the level, blue with a capacity of 3, which is why the
  // blue padlock screw serves as the model for both size and sprite.
  engine::GameObject& box = *Board().PickSlot;
  std::vector<engine::SpriteRenderer*> sprites;
  box.GetComponentsInChildren(sprites);
  int marks = 0;
  for (engine::SpriteRenderer* s : sprites) {
    if (s->gameObject().name != "Mark") continue;
    ++marks;
    EXPECT_NEAR(s->size().x * s->transform().lossyScale().x, screwMark, 1e-3f);
    EXPECT_EQ(s->sprite(), MarkOf(ScrewNamed("padlock")).sprite()) << "the box's colour";
  }
  // The count also keeps the test from passing when the loop finds no marks at all.
  EXPECT_EQ(marks, 3) << "one per socket";
}

}  // namespace

namespace {

constexpr int kMarkPixels = 64;
std::vector<bool> Silhouette(std::string_view sprite) { return SvgSilhouette(sprite, kMarkPixels); }

// The outline as seen from the silhouette's centre: the distance to its edge along
// kRays directions, over the mean of those distances (so size does not count).
constexpr int kRays = 72;
std::vector<float> Outline(const std::vector<bool>& inside) {
  glm::vec2 centre(0.0f);
  int count = 0;
  for (int i = 0; i < kMarkPixels * kMarkPixels; ++i)
    if (inside[i]) {
      centre += glm::vec2(i % kMarkPixels, i / kMarkPixels);
      ++count;
    }
  std::vector<float> reach(kRays, 0.0f);
  if (count == 0) return reach;
  centre /= static_cast<float>(count);
  float mean = 0.0f;
  for (int k = 0; k < kRays; ++k) {
    const float angle = 6.2831853f * static_cast<float>(k) / kRays;
    const glm::vec2 step(std::cos(angle) * 0.25f, -std::sin(angle) * 0.25f);
    glm::vec2 p = centre;
    // The first edge out from the centre: a crescent's hollow counts as its outline.
    const auto at = [&](glm::vec2 q) { return inside[static_cast<int>(q.y) * kMarkPixels + static_cast<int>(q.x)]; };
    const bool start = at(centre);
    while (p.x >= 0 && p.y >= 0 && p.x < kMarkPixels && p.y < kMarkPixels && at(p) == start) p += step;
    reach[k] = glm::distance(p, centre);
    mean += reach[k] / kRays;
  }
  for (float& r : reach) r /= mean;
  return reach;
}

TEST(MarkShapes, EveryTwoColoursMarksDifferInOutlineNotByACorner) {
  // The mean difference of two outlines: a pentagon and a hexagon of one size differ by
  // 0.058 (a circle and a square by 0.076) and read the same on a 64 px head.
  constexpr float kLeastDifference = 0.07f;
  std::vector<std::vector<float>> outlines;
  for (int c = 0; c < kScrewColorCount; ++c)
    outlines.push_back(Outline(Silhouette(MarkSprite(static_cast<ScrewColor>(c)))));
  for (int a = 0; a < kScrewColorCount; ++a)
    for (int b = a + 1; b < kScrewColorCount; ++b) {
      float difference = 0.0f;
      for (int k = 0; k < kRays; ++k) difference += std::abs(outlines[a][k] - outlines[b][k]) / kRays;
      EXPECT_GE(difference, kLeastDifference)
          << MarkSprite(static_cast<ScrewColor>(a)) << " and " << MarkSprite(static_cast<ScrewColor>(b));
    }
}

}  // namespace
