#pragma once
// Fits the level's camera to the window, every frame (a resized window refits): the world
// column of the level (the box row, the waiting row and the board stack under them) fills
// the room the HUD leaves, between the lowest widget of the top bar and the top of the
// booster bar, never under either, at any window shape. The board stack counts with the
// bounds its boards have when the level starts, so falling boards never zoom the view.
//
// Put it on the camera's object; the scene builder gives it the HUD's bars and the world
// column's design (at the reference phone shape the design fills the room exactly).

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"

class ScrewManager;

class LevelCamera : public engine::Component {
 public:
  // The world column of the design: x from -halfWidth to halfWidth, y from bottom to top.
  // The level's boards widen or deepen it where they reach further.
  float halfWidth = 5.4f;
  float top = 9.0f;
  float bottom = -4.6f;
  float boardMargin = 0.2f;  // world units kept clear around the boards
  // Canvas units kept clear under the top bar's widgets and above the booster bar.
  float gap = 30.0f;
  engine::Ref<ScrewManager> board;         // handed in by the scene builder: its level is fitted
  engine::Ref<engine::GameObject> topBar;  // its active children's lowest edge bounds the room
  engine::Ref<engine::GameObject> bottomBar;

  // Fits the camera now.
  void Fit();
  // The world rectangle fitted, once the level's boards are known.
  glm::vec2 worldMin() const { return min_; }
  glm::vec2 worldMax() const { return max_; }

 protected:
  void LateUpdate() override;

 private:
  bool MeasureLevel();
  bool measured_ = false;
  glm::vec2 min_{0.0f}, max_{0.0f};
};
