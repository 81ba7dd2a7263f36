#pragma once
// A headless engine over a store file in a temporary folder, which a test can restart
// as a new app run on the same file, and a way to create a component whose scene data
// is set before its Awake runs (as a scene build does).

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"

class StateTest : public ::testing::Test {
 protected:
  StateTest() { Start(); }

  // Ends this app run and starts the next one on the same store file.
  void Restart() {
    app.reset();
    Start();
  }

  template <class T>
  T& Spawn(const std::function<void(T&)>& sceneData = {}) {
    app->HoldActivation();
    T& c = engine::GameObject::Create("spawned").AddComponent<T>();
    if (sceneData) sceneData(c);
    app->ReleaseActivation();
    return c;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame(0.02f);
  }

  TempFolder folder;
  std::optional<engine::Engine> app;

 private:
  void Start() { app.emplace(engine::PreferenceStore::Open(folder / "prefs.sqlite")); }
};
