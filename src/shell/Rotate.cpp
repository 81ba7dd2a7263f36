/*
 * Adds each frame's turn to a stored angle and writes that angle back.
 */
#include "shell/Rotate.h"

#include "platform/Time.h"
#include "platform/Transform.h"

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += engine::Time::deltaTime() * kDegreesPerSecond;
  transform().SetEulerAngles(angle);
}
