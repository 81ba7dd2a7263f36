#pragma once
// The view every scene's camera shows, and the camera of the screens that show no board.

namespace engine {
class Camera;
}

// Half the view's height in world units: at 100 pixels per unit, one sprite pixel is one
// pixel of the 1080 x 1920 reference screen.
inline constexpr float kViewHalfHeight = 9.6f;

// A "Main Camera" at the origin with the menus' background gradient.
engine::Camera& CreateMenuCamera();
