#pragma once
// A fresh headless engine per test, stepped with a fixed frame time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  // Declared before the engine so hooks that run while it shuts down can still write.
  std::vector<std::string> log;
  engine::Engine engine;
};

// Records its hooks as "name:Hook" in a shared log.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { log_.push_back(name_ + ":" + hook); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};
