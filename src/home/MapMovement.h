#pragma once
// The map picture under the home screen: scaled so its height fills the camera's view (and
// its width too in a window wider than the picture, so no bare edge shows), refitted when
// the window changes shape, dragged sideways with a finger within its own edges (its y
// kept at 0), and recentred on the home under construction.

#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "state/SingletonComponent.h"

class MapManagment;

class MapMovement : public SingletonComponent<MapMovement> {
 public:
  engine::Ref<engine::GameObject> map;  // scene data: carries the map's SpriteRenderer
  engine::Ref<MapManagment> homes;      // scene data: whose current home the map centres on
  float homeLimitX = 4.9f;              // scene data: how far centring moves the map either way

  void FitToScreen();
  glm::vec3 GetMouseWorldPosition() const;
  void MouseDown();
  void MouseDrag();
  void MoveMapToDefaultHome();
  // The camera position nearest `centre` whose view, `halfHeight` high at the current
  // screen, stays on the map picture (the middle of the map where the view is wider).
  glm::vec3 KeepViewOnMap(glm::vec3 centre, float halfHeight) const;

  // The map's x stays within [dragLimitX, -dragLimitX] (negative when wider than the view).
  float dragLimitX() const { return _dragLimitX; }
  float dragLimitY() const { return _dragLimitY; }

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 dragOffset{0.0f};
  float screenWidthInWorldUnits = 0.0f;
  float _dragLimitX = 0.0f;
  float _dragLimitY = 0.0f;
  bool dragging_ = false;  // the press began on the map, not on a widget
  glm::vec2 fittedView_{0.0f};  // the camera's view size at the last fit
};
