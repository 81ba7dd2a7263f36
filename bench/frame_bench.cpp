// Cost of one engine frame over a scene of many objects, each with a trivial per-frame
// component: the floor every scene of the game pays before doing any work of its own.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += engine::Time::deltaTime(); }
};

void BM_FrameOfObjects(benchmark::State& state) {
  engine::Engine e;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("o").AddComponent<Spinner>();
  e.Frame(1.0f / 60);
  for (auto _ : state) e.Frame(1.0f / 60);
  state.counters["objects"] = n;
}
BENCHMARK(BM_FrameOfObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Objects in a tree of depth 3 whose roots move every frame, so cached world poses go
// stale and are read again.
void BM_FrameOfMovingHierarchy(benchmark::State& state) {
  engine::Engine e;
  std::vector<engine::GameObject*> roots;
  for (int r = 0; r < 100; ++r) {
    auto& root = engine::GameObject::Create("root");
    roots.push_back(&root);
    for (int c = 0; c < 10; ++c) {
      auto& child = engine::GameObject::Create("child", &root.transform());
      for (int g = 0; g < 9; ++g) engine::GameObject::Create("leaf", &child.transform()).AddComponent<Spinner>();
    }
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (auto* r : roots) r->transform().SetPosition({x, 0, 0});
    e.Frame(1.0f / 60);
    for (auto* r : roots) benchmark::DoNotOptimize(r->transform().GetChild(9)->GetChild(8)->position());
  }
}
BENCHMARK(BM_FrameOfMovingHierarchy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
