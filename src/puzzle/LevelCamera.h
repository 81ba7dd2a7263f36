#pragma once
// Fits the level's camera to the window, every frame (a resized window refits): the
// level's content (the box row, the waiting row and the board stack, as the scene builder
// arranged them) fills the room the HUD leaves, between the lowest widget of the top bar
// and the top of the booster bar, never under either, at any window shape. The board
// stack counts with the bounds its boards have when the level starts, so falling boards
// never zoom the view.
//
// Put it on the camera's object; the scene builder gives it the HUD's bars and the
// content's rectangle (LevelArrangement).

#include <glm/glm.hpp>
#include <optional>

#include "platform/Component.h"
#include "platform/GameObject.h"

class ScrewManager;

class LevelCamera : public engine::Component {
 public:
  // The content in world units; the level's boards widen it where they reach further.
  glm::vec2 contentMin{-5.4f, -4.6f};
  glm::vec2 contentMax{5.4f, 9.0f};
  float boardMargin = 0.2f;  // world units kept clear around the boards
  // Canvas units kept clear under the top bar's widgets and above the booster bar.
  float gap = 30.0f;
  engine::Ref<ScrewManager> board;         // handed in by the scene builder: its level is fitted
  engine::Ref<engine::GameObject> topBar;  // its active children's lowest edge bounds the room
  engine::Ref<engine::GameObject> bottomBar;

  struct Room {
    float bottom, top;  // screen pixels from the bottom edge, y up
    float width;        // pixels
    glm::vec2 size() const { return {width, top - bottom}; }
  };
  // The room the bars leave on screen now; none without both bars on a canvas.
  std::optional<Room> MeasureRoom() const;
  // The same from the bars' rectangles as defined, for a scene still being built (before
  // its first layout pass): the bars' widgets pinned to the top or the bottom edge count.
  std::optional<Room> DesignRoom() const;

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
