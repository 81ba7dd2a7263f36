// Costs of the 2D physics layer on the reference plank stack: circle overlaps the way a
// screw's covering test makes them, and one physics step and one whole engine frame with
// the stack resting and swinging.
//
// Resting: the stack as the game pins it, every plank held at two or more points and so
// asleep from the start (PhysicsWorld::SleepIfPinned); Box2D is not stepped at all.
// Swinging: every plank on one pin. Such a stack swings for some 1,000 steps and then
// comes to rest, so the swinging cases time only the steps from 60 to 600 after the pins
// were pulled, on a new stack (built untimed) once one is used up; "awake" counts the
// planks still moving at the end of each stretch, the least seen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/PhysicsBenchScene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kOverlapsPerBatch = 10000;
constexpr int kSwingFrom = 60, kSwingTo = 600;

constexpr std::size_t kPlanks = 40;

struct Rig {
  Rig() : world(engine::PhysicsWorld::InstallStandardWorlds(e)) {
    e.clock().fixedDeltaTime = kStep;
    stack = BuildPlankStack();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Frame(kStep);
  }
  // Leaves each plank on its last pin only.
  void Unpin() {
    for (engine::HingeJoint2D* pin : stack.pins)
      if (pin->connectedBody()) {
        bool last = true;
        for (engine::HingeJoint2D* other : stack.pins)
          if (other != pin && other->enabled() && other->connectedBody() == pin->connectedBody()) last = false;
        if (!last) pin->SetEnabled(false);
      }
  }
  int Awake() const {
    int awake = 0;
    for (engine::Rigidbody2D* plank : stack.planks) awake += plank->IsAwake();
    return awake;
  }
  engine::Engine e;
  engine::PhysicsWorld& world;
  PlankStack stack;
};

// Runs `timed` once per benchmark iteration on a swinging stack, replacing the stack
// (untimed) after kSwingTo steps.
template <class Timed>
void WhileSwinging(benchmark::State& state, Timed timed) {
  std::optional<Rig> rig;
  int steps = kSwingTo, leastAwake = static_cast<int>(kPlanks);
  for (auto _ : state) {
    if (steps == kSwingTo) {
      state.PauseTiming();
      if (rig) leastAwake = std::min(leastAwake, rig->Awake());
      rig.reset();
      rig.emplace();
      rig->Unpin();
      rig->Frames(kSwingFrom);
      steps = kSwingFrom;
      state.ResumeTiming();
    }
    timed(*rig);
    ++steps;
  }
  leastAwake = std::min(leastAwake, rig->Awake());
  state.counters["awake"] = leastAwake;
}

void BM_CircleOverlap(benchmark::State& state) {
  Rig rig;
  rig.Frames(60);
  std::vector<glm::vec2> centres;
  // Centres are read once, after the warm-up, so every batch queries the same points.
  for (engine::HingeJoint2D* pin : rig.stack.pins)
    centres.push_back(pin->GetComponent<engine::Collider2D>()->bounds().center());
  const engine::LayerBits notScrews = ~engine::LayerBit(rig.world.layers().NameToLayer("Screw"));
  std::vector<engine::Collider2D*> found;
  size_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kOverlapsPerBatch; ++i)
      hits += static_cast<size_t>(
          rig.world.OverlapCircle(centres[static_cast<size_t>(i) % centres.size()], 0.11f, found, notScrews));
    benchmark::DoNotOptimize(hits);
  }
  // The inverted rate is time per overlap: a 2 ms batch gives 2 ms / 10000 = 200 ns.
  state.counters["per_overlap"] =
      benchmark::Counter(kOverlapsPerBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CircleOverlap)->Unit(benchmark::kMillisecond);

void BM_StepResting(benchmark::State& state) {
  Rig rig;
  rig.Frames(120);
  for (auto _ : state) rig.world.Step(kStep);
  state.counters["awake"] = rig.Awake();
}
BENCHMARK(BM_StepResting)->Unit(benchmark::kMicrosecond);

void BM_StepSwinging(benchmark::State& state) {
  WhileSwinging(state, [](Rig& rig) { rig.world.Step(kStep); });
}
BENCHMARK(BM_StepSwinging)->Unit(benchmark::kMicrosecond);

void BM_FrameResting(benchmark::State& state) {
  Rig rig;
  rig.Frames(120);
  for (auto _ : state) rig.e.Frame(kStep);
  state.counters["awake"] = rig.Awake();
}
BENCHMARK(BM_FrameResting)->Unit(benchmark::kMicrosecond);

void BM_FrameSwinging(benchmark::State& state) {
  WhileSwinging(state, [](Rig& rig) { rig.e.Frame(kStep); });
}
BENCHMARK(BM_FrameSwinging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
