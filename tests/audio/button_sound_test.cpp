// ButtonSound: a press gives the click sound and a tap, each gated by its own switch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/ButtonSound.h"
#include "audio/SoundFixture.h"
#include "audio/vibrationManager.h"
#include "platform/Haptics.h"
#include "platform/LogCapture.h"
#include "platform/ui/Button.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A press is observed through two counters: sound children under the SoundManager, and medium
// impacts reaching a haptics backend that only counts. The fixture installs that backend, spawns
// the managers and runs the loading frames before a test presses anything. Tests invoke the
// button's click event directly, so no pointer input is involved.
class CountingBackend : public engine::HapticsBackend {
 public:
  explicit CountingBackend(int& taps) : taps_(taps) {}
  // The comparison adds 1 for a medium impact and 0 for other kinds, so a wrong kind shows as a
  // missing tap.
  void Play(engine::HapticKind kind, double) override { taps_ += kind == engine::HapticKind::MediumImpact; }

 private:
  int& taps_;
};

class ButtonSoundTest : public SoundTest {
 protected:
  ButtonSoundTest() {
    engine.AddModule(std::make_unique<engine::Haptics>(engine.clock(), std::make_unique<CountingBackend>(taps)));
    engine::GameObject::Create("Vibration").AddComponent<vibrationManager>();
    sounds = &SpawnManager();
    FinishLoading();
  }

  // A button with a ButtonSound, its own listeners added first.
  engine::Button& MakeButton(const std::function<void()>& ownHandler = {}) {
    // Held until the button, its listener and ButtonSound are all in place.
    engine::Engine::Current().HoldActivation();
    engine::GameObject& object = engine::GameObject::Create("button");
    auto& button = object.AddComponent<engine::Button>();
    // An empty std::function throws when called, so it is not added.
    if (ownHandler) button.onClick.AddListener(ownHandler);
    object.AddComponent<ButtonSound>();
    engine::Engine::Current().ReleaseActivation();
    return button;
  }

  int Clicks() const { return ChildrenNamed(*sounds, "sound_Btn"); }

  int taps = 0;
  SoundManager* sounds = nullptr;
};

TEST_F(ButtonSoundTest, EachSwitchGatesItsOwnFeedback) {
  struct Case {
    bool soundOn, vibrationOn;
    int clicks, taps;
  };
  const Case cases[] = {{true, true, 1, 1}, {true, false, 1, 0}, {false, true, 0, 1}, {false, false, 0, 0}};
  engine::Button& button = MakeButton();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sound " << c.soundOn << " vibration " << c.vibrationOn);
    SoundManager::IsSoundOn(c.soundOn);
    SoundManager::IsVibrationOn(c.vibrationOn);
    // One button serves all cases, so the last click must be gone first. Otherwise the second case
    // would find two children instead of one.
    sounds->Stop("Btn");
    Frames(1);
    // Left uncleared, the tap from the first case would make the third read 2.
    taps = 0;
    button.onClick.Invoke();
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(taps, c.taps);
  }
}

TEST_F(ButtonSoundTest, RunsAfterTheButtonsOwnHandlerAndAddsToIt) {
  std::vector<std::string> order;
  engine::Button& button = MakeButton([&] {
    // No click child yet means ButtonSound has not run; had it gone first, the count would be 1
    // and the entry "handler late".
    order.push_back(Clicks() == 0 ? "handler first" : "handler late");
    sounds->Play("Btn", false, 0);
    vibrationManager::instance->vibrateMediam();
  });
  button.onClick.Invoke();
  EXPECT_THAT(order, ElementsAre("handler first"));
  // One from the handler and one from ButtonSound: the second neither replaces nor suppresses the
  // first.
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(taps, 2);
}

TEST_F(ButtonSoundTest, WithoutAButtonItSaysWhatIsMissing) {
  LogCapture captured;
  engine::GameObject::Create("plain").AddComponent<ButtonSound>();
  EXPECT_THAT(captured.text(), HasSubstr("ButtonSound: 'plain' has no Button"));
}

}  // namespace
