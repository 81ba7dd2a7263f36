/*
 * Checks when a trigger reports that a collider has entered or left, and to whom. A large static
 * trigger and, in some tests, the body itself carry a log component, and all of them append to one
 * shared list, so the list also shows the order of the calls. Tests clear it after the first frame
 * when the entry is not what they examine, then move, rebuild, disable or destroy something
 * inside.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using engine::GameObject;

namespace {

// A play area: a static trigger 10 x 10 around the origin that logs what leaves it.
class TriggerTest : public PhysicsTest {
 protected:
  TriggerTest() {
    area = &MakeStaticBox("Area", {0, 0}, {10, 10});
    area->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    area->AddComponent<TriggerLog>(events);
  }
  GameObject* area;
  // The fixture's log outlives the engine, so exits reported while it shuts down land safely.
  std::vector<std::string>& events = log;
};

TEST_F(TriggerTest, ReportsTheExitOfABodyThatFallsOut) {
  GameObject& board = MakeBox("Board", {0, 4}, {1, 0.4f});
  board.AddComponent<TriggerLog>(events);
  Frames(1);
  // Each entry names the other party: the area's log writes "enter:Board" and the board's log
  // writes "enter:Area". Comparing the whole list fixes the order too.
  EXPECT_EQ(events, (std::vector<std::string>{"enter:Board", "enter:Area"}));
  events.clear();
  // After 31 frames, or 0.62 s, the board has fallen about 1.9 from y = 4, well above the lower
  // edge at -5.
  Frames(30);
  EXPECT_TRUE(events.empty()) << "still inside";
  Frames(100);
  EXPECT_EQ(events, (std::vector<std::string>{"exit:Board", "exit:Area"}));
  // The board is 0.4 high, so it is fully outside only once its centre is below -5 - 0.2.
  EXPECT_LT(board.transform().position().y, -5.2f);
}

enum class Leave { Destroy, Deactivate, DisableCollider, DeactivateInsideCallback };

std::string LeaveName(const ::testing::TestParamInfo<Leave>& param) {
  // Indexed by the enumerator's value, so the names must stay in the order of the enum.
  const char* names[] = {"Destroy", "Deactivate", "DisableCollider", "DeactivateInsideCallback"};
  return names[static_cast<int>(param.param)];
}

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leave> {};

// Switches another object off when something leaves, from inside the callback.
class SwitchOffOnExit : public engine::Component, public engine::TriggerListener {
 public:
  // Only a reference is kept, so the target must outlive this component.
  explicit SwitchOffOnExit(GameObject& target) : target_(target) {}
  void OnTriggerExit2D(engine::Collider2D&) override { target_.SetActive(false); }

 private:
  GameObject& target_;
};

TEST_P(TriggerLeaveTest, AnExitIsReportedWhenTheBodyGoesWhileInside) {
  GameObject& board = MakeBox("Board", {0, 0}, {1, 0.4f});
  GameObject& other = MakeBox("Other", {2, 0}, {1, 0.4f});
  Frames(1);
  // Drops the two entries, leaving only what the chosen way of leaving causes.
  events.clear();
  switch (GetParam()) {
    case Leave::Destroy:
      engine::Destroy(&board);
      // Destroy needs a frame before the exit is seen. The other ways run none, so their exits
      // must be reported within the call itself.
      Frames(1);
      break;
    case Leave::Deactivate:
      board.SetActive(false);
      break;
    case Leave::DisableCollider:
      board.GetComponent<engine::Collider2D>()->SetEnabled(false);
      break;
    case Leave::DeactivateInsideCallback:
      // Switching the board off makes the area report its exit, and that callback switches the
      // other box off. Its exit therefore arises while the first is still being delivered and must
      // not get lost.
      area->AddComponent<SwitchOffOnExit>(other);
      board.SetActive(false);
      break;
  }
  const bool chain = GetParam() == Leave::DeactivateInsideCallback;
  const std::vector<std::string> expected =
      chain ? std::vector<std::string>{"exit:Board", "exit:Other"} : std::vector<std::string>{"exit:Board"};
  EXPECT_EQ(events, expected);
  // Both boxes fall only a few centimetres in these frames and stay inside the area, so any new
  // entry would be a repeated report.
  Frames(2);
  EXPECT_EQ(events, expected) << "once only";
  EXPECT_EQ(other.activeSelf(), !chain);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leave::Destroy, Leave::Deactivate, Leave::DisableCollider,
                                           Leave::DeactivateInsideCallback),
                         LeaveName);

TEST_F(TriggerTest, RebuildingAShapeInsideReportsNothing) {
  GameObject& board = MakeBox("Board", {0, 0}, {1, 0.4f});
  Rb(board).SetGravityScale(0);
  GameObject& hole = GameObject::Create("Hole", &board.transform());  // a child collider on the board's body
  hole.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
  Frames(1);
  events.clear();
  // Scale, size and the child's position each change a shape that stays well inside the area. An
  // exit and a new entry here would look to a listener as if the board had really left.
  board.transform().SetLocalScale({1.5f, 1.5f, 1});
  board.GetComponent<engine::BoxCollider2D>()->SetSize({1.2f, 0.5f});
  hole.transform().SetLocalPosition({0.2f, 0, 0});
  Frames(3);
  EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, ReEnteringIsReportedAgain) {
  GameObject& board = MakeBox("Board", {0, 0}, {1, 0.4f});
  Rb(board).SetGravityScale(0);
  Frames(1);
  // The board now spans x = 19.5 to 20.5, far beyond the area's edge at 5. The frame after each
  // move is needed for the physics world to see it.
  board.transform().SetPosition({20, 0, 0});
  Frames(1);
  board.transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"enter:Board", "exit:Board", "enter:Board"}));
}

TEST_F(TriggerTest, TheBodysObjectHearsOfAChildCollider) {
  // Starts far above the area, so nothing is reported while the object is still being put
  // together.
  GameObject& board = MakeBox("Board", {0, 20}, {1, 0.4f});
  board.AddComponent<TriggerLog>(events);
  GameObject& child = GameObject::Create("Part", &board.transform());
  child.transform().SetLocalPosition({0, 0.5f, 0});
  child.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
  // With the box off, the child's circle is the only shape that can touch the area.
  board.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  board.transform().SetPosition({0, 0, 0});
  Frames(1);
  // The area hears of the part; the board, whose body the part belongs to, hears of the area.
  EXPECT_EQ(events, (std::vector<std::string>{"enter:Part", "enter:Area"}));
}

}  // namespace
