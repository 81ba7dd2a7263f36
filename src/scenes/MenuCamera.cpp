/*
 * Builds the tagged main camera, which shows kViewHalfHeight world units above and below its
 * centre over a light blue gradient that darkens towards the bottom.
 */
#include "scenes/MenuCamera.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"

engine::Camera& CreateMenuCamera() {
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(kViewHalfHeight);
  camera.backgroundColor = engine::Color::FromHex(0xDCE8F8);
  camera.backgroundBottomColor = engine::Color::FromHex(0xB4C6E4);
  return camera;
}
