// Challenge mode: a screw is pulled out, then parked in a free hole, driven through a board
// hole lined up over one to pin that board there, or pushed back; the level is won once every
// board is down. The screwdriver takes one screw out of play.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PuzzleFixture.h"
#include "app/StateDump.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "puzzle/Hole.h"
#include "puzzle/Level_Controller.h"

namespace {

using engine::GameObject;

// "plate" is pinned by p0 and p1 and has a third, empty hole at (0, 1), right over free hole 0.
// Free hole 1 lies 0.25 from the empty hole of "bar"; free holes 2 and 3 lie clear of every board.
constexpr const char* kChallengeLevel = R"({
  "ischellengemode": true,
  "boxes": [ { "screwColor": "Red", "capacity": 2 }, { "screwColor": "Red", "capacity": 2 } ],
  "boards": [
    { "name": "plate", "sortingOrder": 1, "position": [0, 1], "outline": [[-2, -0.7], [2, -0.7], [2, 0.7], [-2, 0.7]],
      "holes": [[-1.4, 0], [1.4, 0], [0, 0]] },
    { "name": "bar", "sortingOrder": 1, "position": [0, -1.5], "outline": [[-1.4, -0.5], [1.4, -0.5], [1.4, 0.5], [-1.4, 0.5]],
      "holes": [[-1, 0], [1, 0], [0.1, 0]] }
  ],
  "screws": [
    { "name": "p0", "screwColor": "Red", "board": "plate", "position": [-1.4, 1] },
    { "name": "p1", "screwColor": "Red", "board": "plate", "position": [1.4, 1] },
    { "name": "q0", "screwColor": "Red", "board": "bar", "position": [-1, -1.5] },
    { "name": "q1", "screwColor": "Red", "board": "bar", "position": [1, -1.5] }
  ],
  "freeHoles": [[0, 1], [0.35, -1.5], [-3.5, -3.5], [3.5, -3.5]]
})";

// Plays one small level with two boards, four screws and four free holes through touches, then
// reads where the screws and hinges ended up. PullOut() touches a screw and gives it time to come
// out, which makes it Screw::presentOutScrew; TapAt() on a free hole then decides where that screw
// goes. That static reference is shared by the whole mode and holds one screw at a time. Screws
// must be out before a hole is touched, and frames must run before the outcome is read.
class ChallengeTest : public PuzzleTest {
 protected:
  void TapAt(glm::vec2 p) {
    engine::Input::Find()->PressAtWorld({p, 0.0f});
    engine::Input::Find()->Release();
    Frames(1);
  }
  void PullOut(const char* name) {
    Touch(ScrewNamed(name));
    // The pull takes several frames, and a hole touched before it ends might find no screw to
    // place.
    Frames(20);
  }
  static Hole& FreeHole(int i) {
    for (Hole* h : engine::FindObjectsOfType<Hole>(true))
      if (h->gameObject().name == "Hole " + std::to_string(i)) return *h;
    // The failure is recorded but does not stop the test, and a reference must still be returned,
    // so another hole stands in.
    ADD_FAILURE() << "no free hole " << i;
    return *engine::FindObjectOfType<Hole>(true);
  }
  static engine::HingeJoint2D& Hinge(Screw& s) { return *s.GetComponent<engine::HingeJoint2D>(); }
  static GameObject* BoardNamed(const char* name) {
    // Entries of the list can be empty, so each is tested before its name is read.
    for (auto& board : Level_Controller::Inst()->Object)
      if (board && board->name == name) return board.get();
    return nullptr;
  }
};

TEST_F(ChallengeTest, AScrewPulledOutGoesWhereTheHoleUnderTheTouchAllows) {
  struct Case {
    const char* what;
    int hole;
    std::function<void()> before;  // run once p0 is out
    bool inHole, pins;            // p0 ends in the hole; p0's hinge holds a board
    const char* pinned;            // the board it holds, if any
  };
  const Case cases[] = {
      {"a board hole lined up over it pins that board", 0, nullptr, true, true, "plate"},
      {"a board hole 0.25 away sends it back", 1, nullptr, false, true, "plate"},
      {"a lined-up board hole of another radius sends it back", 0,
       [] {
         for (auto& h : Level_Controller::Inst()->objectunderhole)
           if (h->transform().position().x == 0.0f) h->GetComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
       },
       false, true, "plate"},
      {"no board hole over it parks it, pinning nothing", 2, nullptr, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevelText(kChallengeLevel);
    ASSERT_TRUE(Board().ischellengemode);
    EXPECT_EQ(Board().PickSlot.get(), nullptr) << "no boxes in challenge mode";
    Screw& p0 = ScrewNamed("p0");
    const glm::vec3 start = p0.transform().position();
    PullOut("p0");
    ASSERT_EQ(Board().presentOutScrew.get(), &p0);
    EXPECT_EQ(DumpState()["present_out"], "p0");
    if (c.before) c.before();
    Hole& hole = FreeHole(c.hole);
    TapAt(glm::vec2(hole.transform().position()));
    Frames(60);
    EXPECT_EQ(Board().presentOutScrew.get(), nullptr) << "nothing is left pulled out";
    EXPECT_EQ(hole.Held() == &p0, c.inHole);
    if (!c.inHole) {
      EXPECT_NEAR(glm::distance(p0.transform().position(), start), 0.0f, 1e-4f) << "back where it was";
      EXPECT_EQ(p0.GetComponent<engine::Animator>()->currentState(), "UnScrew");
    }
    EXPECT_EQ(Hinge(p0).enabled(), c.pins);
    if (c.pinned) EXPECT_EQ(&Hinge(p0).connectedBody()->gameObject(), BoardNamed(c.pinned));
  }
}

TEST_F(ChallengeTest, ATouchOnAHoleWithNothingPulledOutOrOutsideChallengeModeDoesNothing) {
  for (bool challenge : {true, false}) {
    SCOPED_TRACE(challenge ? "nothing pulled out" : "outside challenge mode");
    PlayLevelText(kChallengeLevel);
    Screw& p0 = ScrewNamed("p0");
    if (!challenge) {
      PullOut("p0");
      Board().ischellengemode = false;
    }
    const glm::vec3 at = p0.transform().position();
    TapAt(glm::vec2(FreeHole(2).transform().position()));
    Frames(60);
    EXPECT_EQ(FreeHole(2).Held(), nullptr);
    EXPECT_EQ(p0.transform().position(), at);
  }
}

TEST_F(ChallengeTest, PullingAnotherScrewPushesTheFirstBackAndATouchOnTheSameOnePushesItIn) {
  PlayLevelText(kChallengeLevel);
  PullOut("p0");
  PullOut("p1");
  EXPECT_EQ(Board().presentOutScrew.get(), &ScrewNamed("p1"));
  EXPECT_EQ(ScrewNamed("p0").GetComponent<engine::Animator>()->currentState(), "UnScrew");
  PullOut("p1");
  EXPECT_EQ(Board().presentOutScrew.get(), nullptr);
}

TEST_F(ChallengeTest, TheLevelIsWonWhenEveryBoardIsDown) {
  PlayLevelText(kChallengeLevel);
  // q0 and q1 parked clear of the boards let "bar" fall; then p0, and p1 goes for "plate".
  PullOut("q0");
  TapAt(glm::vec2(FreeHole(2).transform().position()));
  Frames(40);
  PullOut("q1");
  TapAt(glm::vec2(FreeHole(3).transform().position()));
  // The bar has lost both pins and needs time to fall clear of free hole 1, which p0 uses next.
  Frames(60);
  PullOut("p0");
  // Free hole 1 refused a screw in the earlier test because the bar covered it. With the bar gone
  // it simply parks p0.
  TapAt(glm::vec2(FreeHole(1).transform().position()));
  Frames(40);
  // The plate still hangs from p1, so one board is left and the level is not won.
  EXPECT_FALSE(Board().CompletePanel->activeSelf());
  // The screwdriver takes the last pin out of play.
  Game().ScrewDriver();
  EXPECT_TRUE(Game().HighLightScreen->activeSelf());
  Touch(ScrewNamed("p1"));
  Frames(30);
  EXPECT_FALSE(ScrewNamed("p1").gameObject().activeSelf()) << "out of play";
  EXPECT_FALSE(Game().isscrewdriver);
  EXPECT_FALSE(Game().HighLightScreen->activeSelf());
  // With p1 gone nothing holds the plate, and the win comes once it has fallen too.
  ASSERT_TRUE(RunUntil([&] { return Board().CompletePanel->activeSelf(); }, 400)) << "every board fell";
}

TEST_F(ChallengeTest, TheScrewdriverRingsEveryScrewAndRemovesTheOneTapped) {
  PlayLevelText(kChallengeLevel);
  const std::size_t screws = Level_Controller::Inst()->Screw.size();
  Game().ScrewDriver();
  Frames(40);  // through the rings' pulse
  const auto drawnWidth = [](const GameObject& o) {
    return o.GetComponent<engine::SpriteRenderer>()->size().x * o.transform().lossyScale().x;
  };
  for (auto& s : Level_Controller::Inst()->Screw) {
    SCOPED_TRACE(s->name);
    engine::Transform* ring = s->transform().Find("GreenHighlight");
    ASSERT_NE(ring, nullptr) << "every screw is ringed";
    // Round its own head, not over the screws beside it.
    const float head = drawnWidth(s->transform().Find("Head")->gameObject());
    EXPECT_GT(drawnWidth(ring->gameObject()), head);
    EXPECT_LT(drawnWidth(ring->gameObject()), 1.6f * head);
    EXPECT_LT(glm::distance(glm::vec2(ring->position()), glm::vec2(s->transform().position())), 0.01f);
  }
  EXPECT_EQ(Level_Controller::Inst()->transform().parent(), &Game().HighLightScreen->transform())
      << "the level stands out of the dark screen";
  Touch(ScrewNamed("q0"));
  Frames(30);
  EXPECT_EQ(Level_Controller::Inst()->Screw.size(), screws - 1);
  EXPECT_FALSE(ScrewNamed("q0").gameObject().activeSelf());
  EXPECT_NE(Level_Controller::Inst()->transform().parent(), &Game().HighLightScreen->transform());
  Frames(2);
  for (auto& s : Level_Controller::Inst()->Screw)
    for (int i = 0; i < s->transform().childCount(); ++i)
      EXPECT_NE(s->transform().GetChild(i)->gameObject().name, "GreenHighlight");
}

}  // namespace
