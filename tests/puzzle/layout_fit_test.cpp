// The level's layout at any window shape: the board stack, the box row and the waiting row
// stand between the top bar and the booster bar and inside the screen's width; on a tall
// phone no wide band of the room is left empty; the hard-level banner stays clear of the
// clock and the waiting row; the first level points at its first screw until a screw is taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "level/CountDownTimer.h"
#include "level/UIManager.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/FirstMoveHand.h"
#include "puzzle/LevelCamera.h"
#include "puzzle/Level_Controller.h"
#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "shell/PopupStack.h"

namespace {

using engine::GameObject;

// A screen rectangle, pixels from the bottom-left, y up.
struct Box {
  // min is the lower left corner and max the upper right one; Overlaps gives wrong answers if they
  // are swapped.
  glm::vec2 min, max;
  bool Overlaps(const Box& o) const {
    // The comparisons are strict, so boxes that only share an edge do not overlap: x ranges 0 to
    // 10 and 10 to 20 fail at 10 < 10.
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// Corners 0 and 2 lie opposite each other, lower left and upper right. Two corners describe the
// box only as long as the widget is not turned.
Box WidgetBox(const GameObject& widget) {
  const auto c = widget.GetComponent<engine::RectTransform>()->WorldCorners();
  return {glm::vec2(c[0]), glm::vec2(c[2])};
}

// World to pixels from the bottom-left, as the canvas counts them.
glm::vec2 OnScreen(glm::vec2 world) {
  // Goes through the camera to a screen point and from there into the canvas's own space, so that
  // boards and widgets can be compared in one set of coordinates.
  return glm::vec2(engine::ScreenToCanvasWorld(engine::Camera::main()->WorldToScreenPoint({world, 0.0f})));
}

// The tallest stretch of the room's height (pixels) that no world sprite reaches into.
float WidestEmptyBand(float bottom, float top) {
  std::vector<std::pair<float, float>> drawn;
  for (const engine::SpriteRenderer* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
    if (!sprite->enabled()) continue;
    float lo = 1e9f, hi = -1e9f;
    for (const glm::vec2 corner : sprite->WorldCorners()) {
      const float y = OnScreen(corner).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    drawn.emplace_back(lo, hi);
  }
  std::sort(drawn.begin(), drawn.end());
  float widest = 0.0f, reached = bottom;
  for (const auto& [lo, hi] : drawn) {
    widest = std::max(widest, std::min(lo, top) - reached);
    reached = std::max(reached, hi);
  }
  return std::max(widest, top - reached);
}

class LayoutFitTest : public PuzzleTest {
 protected:
  // Sets the pixel size together with a size half as large, 540x960 for 1080x1920. Room() measures
  // in pixels. Call it before the level is played, so the level is laid out for that shape.
  void SetScreen(glm::ivec2 pixels) { engine::RenderSystem::Find()->SetScreen({pixels / 2, pixels}); }
  UIManager& Hud() { return *UIManager::Instance(); }

  // The room between the top bar's lowest widget and the booster bar's top.
  Box Room() {
    // Lays the widgets out at once, because their corners would otherwise still belong to the
    // previous layout.
    engine::UiSystem::Find()->LayoutNow();
    const glm::vec2 screen(engine::RenderSystem::Find()->screen().pixels);
    // Starts at the screen's top edge and moves down to the lowest active child of the top bar.
    // Children with lower edges at 1800 and 1760 give 1760; with none active the whole height
    // stays free.
    float top = screen.y;
    for (int i = 0; i < Hud().topbar->transform().childCount(); ++i)
      if (GameObject& w = Hud().topbar->transform().GetChild(i)->gameObject(); w.activeInHierarchy())
        top = std::min(top, WidgetBox(w).min.y);
    return {{0.0f, WidgetBox(*Hud().bottumBar).max.y}, {screen.x, top}};
  }

  // Two opposite corners are enough because the camera is not turned. The one pixel of slack on
  // each side takes up rounding.
  void ExpectInside(const Box& room, glm::vec2 worldMin, glm::vec2 worldMax, const std::string& what) {
    const glm::vec2 a = OnScreen(worldMin), b = OnScreen(worldMax);
    EXPECT_GE(a.x, room.min.x - 1.0f) << what;
    EXPECT_LE(b.x, room.max.x + 1.0f) << what;
    EXPECT_GE(a.y, room.min.y - 1.0f) << what << " runs under the booster bar";
    EXPECT_LE(b.y, room.max.y + 1.0f) << what << " runs under the top bar";
  }
};

TEST_F(LayoutFitTest, TheLevelFitsBetweenTheBarsAtEveryWindowShape) {
  // Boards out to every edge of the board area a level file may use.
  auto deep = nlohmann::json::parse(PlankLevel({{"Red"}, {"Red"}}, {{"Red"}, {"Red"}}));
  for (const float y : {-4.5f, 3.5f})
    deep["boards"].push_back({{"name", y < 0 ? "low" : "high"}, {"sortingOrder", 6},
                              {"outline", {{-4.5, y}, {4.5, y}, {4.5, y + 1}, {-4.5, y + 1}}}});
  deep["screws"].push_back({{"name", "s8"}, {"screwColor", "Red"}, {"board", "low"}, {"position", {0, -4}}});
  deep["screws"].push_back({{"name", "s9"}, {"screwColor", "Red"}, {"board", "high"}, {"position", {0, 4}}});
  const std::pair<const char*, std::string> levels[] = {{"planks", PlankLevel({{"Red"}}, {{"Red"}, {"Red"}})},
                                                        {"deep and wide", deep.dump()}};
  const glm::ivec2 shapes[] = {{1080, 1920}, {1080, 2400}, {1200, 1200}, {1920, 1080}, {600, 1900}};
  for (const auto& [name, level] : levels)
    for (const glm::ivec2 shape : shapes) {
      SCOPED_TRACE(testing::Message() << name << " at " << shape.x << "x" << shape.y);
      SetScreen(shape);
      PlayLevelText(level);
      Frames(2);
      ASSERT_NE(Level_Controller::Inst(), nullptr);
      const Box room = Room();
      for (const auto& board : Level_Controller::Inst()->Object) {
        const engine::Bounds2D b = board->GetComponent<engine::Collider2D>()->bounds();
        ExpectInside(room, b.min, b.max, board->name);
      }
      const glm::vec2 box(Board().PickUpSlotPoint->transform().position());
      ExpectInside(room, box - glm::vec2(0.5f, 0.0f), box + glm::vec2(0.5f, 0.0f), "the box row");
      for (const Slot& hole : Board().ExtraSlots) {
        const glm::vec2 at(hole.Tile->transform().position());
        ExpectInside(room, at, at, "the waiting row");
      }
    }
}

TEST_F(LayoutFitTest, OnAPhoneTheLevelFillsTheRoomWithNoBandLeftOver) {
  // The level's rectangle reaches from under the top bar to just over the booster bar and
  // spans the screen's width: a taller phone gives its height to the level.
  for (const glm::ivec2 shape : {glm::ivec2{1080, 1920}, glm::ivec2{1080, 2400}, glm::ivec2{540, 1170}}) {
    SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
    SetScreen(shape);
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    const Box room = Room();
    const LevelCamera& fit = *engine::Camera::main()->GetComponent<LevelCamera>();
    const glm::vec2 lo = OnScreen(fit.worldMin()), hi = OnScreen(fit.worldMax());
    const float gap = fit.gap * static_cast<float>(shape.x) / 1080.0f;
    EXPECT_NEAR(hi.y, room.max.y - gap, 2.0f) << "the box row under the top bar";
    EXPECT_NEAR(lo.y, room.min.y + gap, 2.0f) << "the boards over the booster bar";
    EXPECT_NEAR(hi.x - lo.x, static_cast<float>(shape.x), 2.0f) << "as wide as the screen";
  }
}

TEST_F(LayoutFitTest, OnATallPhoneNoWideBandOfTheRoomStaysEmpty) {
  // Shipped levels, with every booster given. Those whose boards fill the board area leave
  // no band of 200 px (at 1080 px of width); a level much wider than tall for a tall room
  // (the first level's one plank, a challenge level, which has no rows) cannot fill it by
  // its width, and shares the height left out: no band takes a third of the room.
  struct Case {
    int level;
    bool fillsTheBoardArea;
  };
  constexpr Case kCases[] = {{29, true}, {59, true}, {148, true}, {0, false}, {60, false}};
  for (const char* flag : {"Ud", "UH", "Ham", "Bx", "Sd"}) Manager::PrefManager::SetInt(flag, 1);
  for (const glm::ivec2 shape : {glm::ivec2{540, 1170}, glm::ivec2{1080, 2400}})
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << "level " << c.level + 1 << " at " << shape.x << "x" << shape.y);
      SetScreen(shape);
      Play(ShippedLevelFolder(), c.level);
      Frames(40);  // the next box has come in
      const Box room = Room();
      const float band = WidestEmptyBand(room.min.y, room.max.y);
      if (c.fillsTheBoardArea)
        EXPECT_LT(band, 200.0f * static_cast<float>(shape.x) / 1080.0f);
      else
        EXPECT_LT(band, (room.max.y - room.min.y) / 3.0f);
    }
}

TEST_F(LayoutFitTest, TheHardLevelBannerLeavesTheClockAndTheWaitingRowInView) {
  auto json = nlohmann::json::parse(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  json["ishardlevel"] = true;
  json["TimerInterval"] = 60;
  PlayLevelText(json.dump());
  ASSERT_TRUE(Board().hardlevelscreen->activeSelf());
  engine::UiSystem::Find()->LayoutNow();
  const Box banner = WidgetBox(*Board().hardlevelscreen);
  engine::Transform* clock = Hud().topbar->transform().Find("Countdown");
  ASSERT_NE(clock, nullptr);
  EXPECT_FALSE(banner.Overlaps(WidgetBox(clock->gameObject()))) << "the clock";
  for (const Slot& hole : Board().ExtraSlots) {
    const glm::vec2 at = OnScreen(glm::vec2(hole.Tile->transform().position()));
    EXPECT_FALSE(banner.Overlaps({at - 40.0f, at + 40.0f})) << "a waiting hole";
  }
  // A message, not a control: a popup opened meanwhile draws over it and takes the press.
  OpenPopup(*Game().OutOfSpace);
  engine::UiSystem::Find()->LayoutNow();
  const glm::vec2 middle = engine::CanvasWorldToScreen(glm::vec3((banner.min + banner.max) * 0.5f, 0.0f));
  engine::Graphic* hit = engine::UiSystem::Find()->Raycast(middle);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform().IsChildOf(Game().OutOfSpace->transform()) || &hit->gameObject() == Game().OutOfSpace.get());
}

TEST_F(LayoutFitTest, TheFirstLevelPointsAtItsFirstScrewUntilAScrewIsTaken) {
  std::ofstream(levels / "level_000.json") << PlankLevel({{"Red"}}, {{"Red"}, {"Red"}});
  std::ofstream(levels / "level_001.json") << PlankLevel({{"Red"}}, {{"Red"}, {"Red"}});
  // Level 1 is played first: a hand that showed on every level would pass the second half of this
  // test but fails here.
  Play(levels.path(), 1);
  EXPECT_EQ(engine::FindObjectOfType<FirstMoveHand>(true), nullptr) << "only on the first level";

  Play(levels.path(), 0);
  FirstMoveHand* hand = engine::FindObjectOfType<FirstMoveHand>();
  ASSERT_NE(hand, nullptr);
  Frames(1);
  ASSERT_EQ(hand->target(), &ScrewNamed("s0"));
  const glm::vec2 screw = OnScreen(glm::vec2(ScrewNamed("s0").transform().position()));
  const Box drawn = WidgetBox(hand->gameObject());
  // The limit is loose because the hand is drawn next to the screw, not centred on it.
  EXPECT_LT(glm::distance((drawn.min + drawn.max) * 0.5f, screw), 150.0f) << "beside the screw";
  // Takes s1 and not the screw pointed at, so the hand has to go when a screw other than its
  // target is taken.
  Touch(ScrewNamed("s1"));
  Frames(30);
  EXPECT_FALSE(hand->gameObject().activeSelf()) << "gone after the first move";
}

}  // namespace
