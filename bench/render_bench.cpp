// Sorting live sprite renderers into draw order, the part of the render phase that
// headless runs pay too.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace {

// Builds renderers whose layer, order and depth differ, then times repeated requests for the draw
// order; the scene stays unchanged between iterations.
void DrawOrder(benchmark::State& state) {
  engine::Engine engine;
  auto& render = engine.AddModule(std::make_unique<engine::RenderSystem>());
  for (const char* layer : {"Background", "Board", "Screw", "UI"}) render.AddSortingLayer(layer);
  const char* layers[] = {"Background", "Board", "Screw", "UI"};
  const auto sprite = engine::Sprite::FromSvg("<svg width='10' height='10'></svg>", "bench");
  for (int i = 0; i < state.range(0); ++i) {
    auto& g = engine::GameObject::Create("r" + std::to_string(i));
    g.transform().SetPosition({0.0f, 0.0f, static_cast<float>(i % 7)});
    auto& r = g.AddComponent<engine::SpriteRenderer>(sprite);
    r.sortingLayerName = layers[i % 4];
    // Layer, order and z repeat every 4, 11 and 7 objects, so a full set of keys recurs only after
    // 308: objects 0 and 308 tie. The 100-object run has no ties, the larger ones do.
    r.sortingOrder = (i * 37) % 11;
  }
  for (auto _ : state) benchmark::DoNotOptimize(render.DrawOrder().data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrawOrder)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
