#include "platform/Assert.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// The test builds check invariants: a broken one aborts, naming the condition and the reason.
TEST(AssertDeathTest, ABrokenInvariantAbortsWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_TRUE(engine::kAssertsAbort) << "the test build runs with invariant checks on";
  EXPECT_DEATH(TORNEL_ASSERT(1 + 1 == 3, "sums are off"), R"(invariant broken \(1 \+ 1 == 3\): sums are off)");
}

// Its destruction destroys a new copy of itself: the end-of-frame flush never settles.
class Phoenix : public engine::Component {
 protected:
  void OnDestroy() override { engine::Destroy(&engine::GameObject::Create("again").AddComponent<Phoenix>().gameObject()); }
};

TEST(AssertDeathTest, ADestroyFlushThatNeverSettlesIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        engine::Engine engine;
        engine::Destroy(&engine::GameObject::Create("first").AddComponent<Phoenix>().gameObject());
        engine.Frame(0.02f);
      },
      "destruction did not settle");
}

TEST(AssertTest, AHeldInvariantDoesNothing) {
  int evaluated = 0;
  TORNEL_ASSERT(++evaluated == 1, "evaluated once");
  EXPECT_EQ(evaluated, 1);
}

}  // namespace
