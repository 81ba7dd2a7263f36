// Cost of the tween phase: many position tweens running at once, and making them.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kStep = 1.0f / 60.0f;

std::vector<engine::GameObject*> MakeObjects(int n) {
  std::vector<engine::GameObject*> objects;
  objects.reserve(n);
  for (int i = 0; i < n; ++i) objects.push_back(&engine::GameObject::Create("mover"));
  return objects;
}

// One frame of the tween phase with 10,000 concurrent world-position tweens (endless
// yoyos, so none finishes while measured). Reported per tween update.
void BM_UpdatePositionTweens(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager& tweens = engine.tweens();
  for (engine::GameObject* g : MakeObjects(kTweens))
    tweens.Move(g->transform(), {3, 4, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
  for (auto _ : state) tweens.Update(kStep, kStep);
  state.counters["per_tween"] = benchmark::Counter(
      kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePositionTweens)->Unit(benchmark::kMicrosecond);

// Making 10,000 position tweens and removing them again (kill plus the next update).
void BM_CreateAndKillPositionTweens(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager& tweens = engine.tweens();
  const std::vector<engine::GameObject*> objects = MakeObjects(kTweens);
  for (auto _ : state) {
    for (engine::GameObject* g : objects) tweens.Move(g->transform(), {3, 4, 0}, 1.0f);
    tweens.KillAll();
    tweens.Update(kStep, kStep);
  }
  state.counters["per_tween"] = benchmark::Counter(
      kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateAndKillPositionTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
