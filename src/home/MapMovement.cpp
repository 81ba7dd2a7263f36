/*
 * Keeps the map picture placed under the camera. FitToScreen sets the scale and, from it, the
 * sideways limits that dragging and centring both obey, so it has to run before either can use
 * them. Update refits after a change of view, then turns pointer input into a drag. MapManagment
 * asks for centring on the current home and for camera targets that stay on the picture.
 */
#include "home/MapMovement.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "home/MapManagment.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/input/Input.h"

void MapMovement::Start() {
  FitToScreen();
}

void MapMovement::FitToScreen() {
  const engine::Camera* camera = engine::Camera::main();
  auto* sprite = map ? map->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!sprite || !camera) {
    spdlog::error("SpriteRenderer is missing!");
    return;
  }
  const glm::vec2 own = sprite->size();
  if (own.y <= 0.0f) {
    spdlog::error("MapMovement: the map sprite of '{}' has no height", map->name);
    return;
  }
  // At half height 5 a picture 8 high needs scale 10 / 8 = 1.25. If it is 20 wide and the view
  // 17.8, the width needs only 0.89, so the larger value, 1.25, is taken.
  const float o = camera->orthographicSize();
  // Height first; a window wider than the picture at that scale widens it to the edges.
  const float s = std::max((2.0f * o) / own.y, camera->viewSize().x / own.x);
  fittedView_ = camera->viewSize();
  map->transform().SetLocalScale({s, s, map->transform().localScale().z});
  screenWidthInWorldUnits = camera->viewSize().x;
  const glm::vec2 world = own * glm::vec2(map->transform().lossyScale());
  // Half the view less half the map: 8.9 - 12.5 = -3.6 in that example, so x may run from -3.6 to
  // 3.6.
  _dragLimitX = screenWidthInWorldUnits * 0.5f - world.x * 0.5f;
  _dragLimitY = o - world.y * 0.5f;
  // The map keeps its place where the new limits allow.
  glm::vec3 p = map->transform().localPosition();
  // The min and max keep the lower bound from rising above the upper one, which std::clamp
  // requires; a map narrower than the view is held at 0.
  p.x = std::clamp(p.x, std::min(_dragLimitX, 0.0f), std::max(-_dragLimitX, 0.0f));
  map->transform().SetLocalPosition(p);
}

glm::vec3 MapMovement::GetMouseWorldPosition() const {
  const engine::Input* input = engine::Input::Find();
  const engine::Camera* camera = engine::Camera::main();
  if (!input || !camera) return glm::vec3(0.0f);
  return camera->ScreenToWorldPoint(input->pointerPosition(), map ? map->transform().localPosition().z : 0.0f);
}

void MapMovement::MouseDown() {
  // Remembers how far the map lies from the pointer at the press, so the map follows the finger
  // without jumping to it.
  if (map) dragOffset = map->transform().localPosition() - GetMouseWorldPosition();
}

void MapMovement::MouseDrag() {
  if (!map) return;
  const float x = GetMouseWorldPosition().x + dragOffset.x;
  const float limit = _dragLimitX;
  // With a limit of -3.6, an x of 5 becomes 3.6, -2 stays, and -6 becomes -3.6.
  const float clamped = x > -limit ? -limit : (x >= limit ? x : limit);
  map->transform().SetLocalPosition({clamped, 0.0f, map->transform().localPosition().z});
}

// The build sequence zooms the camera, which changes the view size too, so no refit is made while
// building() holds. A zero fittedView_ means that no fit has succeeded yet.
void MapMovement::Update() {
  // A resized window refits the picture.
  if (const engine::Camera* camera = engine::Camera::main(); camera && fittedView_ != glm::vec2(0.0f) &&
                                                             camera->viewSize() != fittedView_ &&
                                                             !(homes && homes->building())) {
    FitToScreen();
  }
  const engine::Input* input = engine::Input::Find();
  if (!input) return;
  // A press taken by a widget (a button, a popup) does not drag the map behind it, nor
  // does one while a home is being built.
  if (input->pointerDown()) {
    // Decided once, at the press: a drag that began on the map goes on when the pointer later
    // passes over a widget.
    dragging_ = !input->IsPointerOverUI() && !(homes && homes->building());
    if (dragging_) MouseDown();
  }
  if (input->pointerHeld() && dragging_) MouseDrag();
  if (!input->pointerHeld()) dragging_ = false;
}

void MapMovement::MoveMapToDefaultHome() {
  if (!homes || homes->AllHomes.empty()) {
    spdlog::warn("No homes available in the list.");
    return;
  }
  const int current = homes->currentHomeIndex;
  if (current < 0 || current >= static_cast<int>(homes->AllHomes.size()) || !map) return;
  const engine::GameObject* home = homes->AllHomes[current].get();
  if (!home) return;
  const float h = home->transform().localPosition().x;
  glm::vec3 p = map->transform().localPosition();
  // The map moves opposite to the home: a home at x 3 asks for -3, and one at 7 is held at -4.9.
  // The edge limit may then tighten this, to -3.6 for example; it is skipped before the first fit,
  // when the limits are still 0.
  p.x = std::clamp(-h, -homeLimitX, homeLimitX);
  // Never so far that the picture's edge comes into a wide view.
  if (fittedView_ != glm::vec2(0.0f)) p.x = std::clamp(p.x, std::min(_dragLimitX, 0.0f), std::max(-_dragLimitX, 0.0f));
  map->transform().SetLocalPosition(p);
}

glm::vec3 MapMovement::KeepViewOnMap(glm::vec3 centre, float halfHeight) const {
  const engine::Camera* camera = engine::Camera::main();
  const auto* sprite = map ? map->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!camera || !sprite) return centre;
  const glm::vec2 half = sprite->size() * glm::vec2(map->transform().lossyScale()) * 0.5f;
  const glm::vec2 mid(map->transform().position());
  const glm::vec2 view{halfHeight * camera->aspect(), halfHeight};
  for (int axis = 0; axis < 2; ++axis) {
    // Room is how far the view's centre may stray from the map's middle: a half width of 12.5 less
    // a half view of 5.3 leaves 7.2 either way. Without room the clamp bounds would cross, so the
    // middle is used. The loop covers x and y only, and z passes through unchanged.
    const float room = half[axis] - view[axis];
    centre[axis] = room <= 0.0f ? mid[axis] : std::clamp(centre[axis], mid[axis] - room, mid[axis] + room);
  }
  return centre;
}
