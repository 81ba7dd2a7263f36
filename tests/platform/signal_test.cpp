#include "platform/Signal.h"

#include "support/EngineFixture.h"

namespace {

using SignalTest = EngineTest;

// A listener connected to an owner stops with it; a plain listener goes on.
TEST_F(SignalTest, AConnectedListenerEndsWithItsOwner) {
  engine::Signal<int> announced;
  auto& listener = engine::GameObject::Create("listener").AddComponent<Recorder>(log, "hud");
  int owned = 0, plain = 0;
  announced.Connect(listener, [&owned](int n) { owned += n; });
  announced.AddListener([&plain](int n) { plain += n; });
  announced.Invoke(2);
  engine::Destroy(&listener.gameObject());
  Frames(1);
  announced.Invoke(3);
  EXPECT_EQ(owned, 2);
  EXPECT_EQ(plain, 5);
  EXPECT_EQ(announced.listenerCount(), 1u) << "the dead owner's listener is dropped";
}

// An owner destroyed by an earlier listener of the same call is not called.
TEST_F(SignalTest, AnOwnerDestroyedDuringTheCallIsSkipped) {
  engine::Signal<> announced;
  auto& first = engine::GameObject::Create("first").AddComponent<Recorder>(log, "first");
  auto& second = engine::GameObject::Create("second").AddComponent<Recorder>(log, "second");
  int calls = 0;
  announced.Connect(first, [&] {
    ++calls;
    engine::Engine::Current().DestroyNow(second.gameObject());
  });
  announced.Connect(second, [&calls] { ++calls; });
  announced.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
