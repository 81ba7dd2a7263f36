// vibrationManager: the first instance registers, and the stored haptics switch gates
// both patterns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "audio/vibrationManager.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace {

using engine::HapticKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes each pattern into a vector owned by the fixture. Only a reference is held, so the vector
// must exist for as long as patterns are played.
class Recorder : public engine::HapticsBackend {
 public:
  explicit Recorder(std::vector<HapticKind>& played) : played_(played) {}
  void Play(HapticKind kind, double) override { played_.push_back(kind); }

 private:
  std::vector<HapticKind>& played_;
};

class VibrationTest : public EngineTest {
 protected:
  VibrationTest() {
    // Done in the constructor's body, when the member played has already been constructed and can
    // be referred to.
    engine.AddModule(std::make_unique<engine::Haptics>(engine.clock(), std::make_unique<Recorder>(played)));
  }
  vibrationManager& Spawn() { return engine::GameObject::Create("vibration").AddComponent<vibrationManager>(); }

  std::vector<HapticKind> played;
};

TEST_F(VibrationTest, TheFirstInstanceRegistersAndALaterCopyDoesNotReplaceIt) {
  vibrationManager& first = Spawn();
  Spawn();
  EXPECT_EQ(vibrationManager::instance.get(), &first);

  engine::Destroy(&first.gameObject());
  // Destruction takes effect with the frame. Only then is the registration empty, and the next
  // instance spawned can take it.
  Frames(1);
  EXPECT_FALSE(vibrationManager::instance);
  vibrationManager& next = Spawn();
  EXPECT_EQ(vibrationManager::instance.get(), &next);
}

TEST_F(VibrationTest, TheStoredSwitchGatesBothPatterns) {
  struct Case {
    std::optional<int> stored;  // none: never written
    bool on;
  };
  // Only a missing key or exactly 1 counts as on; 2 is off, so the test is not for non-zero.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}};
  // One instance serves all the cases, so the switch has to be read at each call: a value cached
  // at start-up would fail from the third case on.
  vibrationManager& v = Spawn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-1));
    played.clear();
    if (c.stored)
      engine.prefs().SetInt("IsVibrationOn", *c.stored);
    else
      engine.prefs().DeleteKey("IsVibrationOn");
    v.vibrateMediam();
    v.vibrateWarning();
    if (c.on)
      EXPECT_THAT(played, ElementsAre(HapticKind::MediumImpact, HapticKind::Warning));
    else
      EXPECT_THAT(played, IsEmpty());
  }
}

}  // namespace
