#pragma once
// The camera of the screens that show no board: the soft blue gradient behind menus.

namespace engine {
class Camera;
}

// A "Main Camera" at the origin with the menus' background gradient.
engine::Camera& CreateMenuCamera();
