#include "platform/Assert.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"

namespace {

// Where invariants are checked (debug, sanitizer and TORNEL_CHECKS builds) a broken one
// aborts, naming the condition and the reason; elsewhere it only logs, so these tests
// belong to the checking builds alone.
#if TORNEL_ASSERTS_ABORT
TEST(AssertDeathTest, ABrokenInvariantAbortsWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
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
#else
TEST(AssertTest, ABrokenInvariantOnlyLogsWhereChecksAreOff) {
  LogCapture captured;
  TORNEL_ASSERT(1 + 1 == 3, "sums are off");
  EXPECT_NE(captured.text().find("invariant broken (1 + 1 == 3): sums are off"), std::string::npos);
}
#endif

// A reference the scene builder forgot is loud: an abort naming the component and the
// field where checks are on, one warning naming them in a release build.
TEST(AssertDeathTest, AMissingReferenceNamesTheComponentAndTheField) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::Engine engine;
  const engine::GameObject* hud = nullptr;
  if (engine::kAssertsAbort) {
    EXPECT_DEATH(static_cast<void>(TORNEL_WIRED(hud, "CountDownTimer", "hud")),
                 "CountDownTimer.hud was not handed in by the scene builder");
    return;
  }
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(TORNEL_WIRED(hud, "CountDownTimer", "hud"));
  const std::string text = log.text();
  const std::string line = "CountDownTimer.hud was not handed in by the scene builder";
  EXPECT_NE(text.find("warn"), std::string::npos) << text;
  ASSERT_NE(text.find(line), std::string::npos) << text;
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "once, however often it is met: " << text;
}

TEST(AssertTest, AHandedInReferenceReadsTrueAndLogsNothing) {
  engine::Engine engine;
  LogCapture log;
  engine::GameObject& object = engine::GameObject::Create("hud");
  EXPECT_TRUE(TORNEL_WIRED(&object, "CountDownTimer", "hud"));
  EXPECT_EQ(log.text(), "");
}

TEST(AssertTest, AHeldInvariantDoesNothing) {
  int evaluated = 0;
  TORNEL_ASSERT(++evaluated == 1, "evaluated once");
  EXPECT_EQ(evaluated, 1);
}

}  // namespace
