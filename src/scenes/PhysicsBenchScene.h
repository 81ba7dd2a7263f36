#pragma once
// The reference physics workload: a stack of planks hanging on hinge pins, as a level's
// boards hang on their screws. The scene "physics-bench" runs it headless and prints its
// timings; the benchmarks build the same stack.

#include <string_view>
#include <vector>

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
class SceneManager;
class Transform;
}  // namespace engine

inline constexpr std::string_view kPhysicsBenchSceneName = "physics-bench";

struct PlankStack {
  std::vector<engine::Rigidbody2D*> planks;  // plank i of band b at index b * 8 + i
  std::vector<engine::HingeJoint2D*> pins;   // every pin, in the fixed shuffled order they are pulled
};

// Builds 40 dynamic planks of 2.0 x 0.4 (mass 1, gravity scale 1, angular drag 0.05) in 5
// collision bands of 8 (layers "Board_1" to "Board_5", masked as the game masks boards), each
// hanging on 2 to 6 static screws, under `parent` (a root when null). y runs down from the
// top of the play area at world y = 0. Needs the engine's main physics world; the objects
// belong to the scene like any others.
PlankStack BuildPlankStack(engine::Transform* parent = nullptr);

// Registers "physics-bench". Run headless, it plays the stack for a number of steps with a
// pin pulled every 15th step ("play"), then again with no pin pulled ("rest"), and once more
// with no pin pulled and every plank woken at the start ("rest_settle"), prints one line of
// figures for each to standard output:
//   variant=play planks_start=pinned_asleep step_median_ms=... step_p99_ms=... frame_median_ms=...
//     frame_p99_ms=... total_s=... boards_left=...
// and asks the program to quit. In "play" and "rest" a plank pinned at two or more points
// sleeps as soon as it is pinned ("pinned_asleep"), so "rest" steps nothing; Godot and bare
// Box2D let new bodies settle awake first, which "rest_settle" ("awake") matches. Settings "physics_bench_step" (seconds, default 1/60) and
// "physics_bench_steps" (default 2000) change the run.
void RegisterPhysicsBenchScene(engine::SceneManager& scenes);
