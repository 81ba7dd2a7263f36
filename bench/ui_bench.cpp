// Cost of the user interface per frame: a canvas of 500 widgets (50 rows of a panel, five
// images and four text labels), laid out headless, and laid out and drawn with a
// software renderer. Labels are rasterised once and reused until their text changes;
// the counters show textures made and reused per frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "SoftwareTarget.h"
#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextTextures.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace {

using engine::Color;
using engine::RectDef;

constexpr int kRows = 50;
constexpr int kImagesPerRow = 5;
constexpr int kLabelsPerRow = 4;

// Builds the 500 widgets; returns one label of each row, to be changed by a benchmark.
std::vector<engine::Text*> BuildWidgets() {
  engine::Canvas& canvas = engine::CreateCanvas("Canvas");
  std::vector<engine::Text*> firstLabels;
  for (int r = 0; r < kRows; ++r) {
    const float y = -20.0f - static_cast<float>(r % 25) * 76.0f;
    const float x = r < 25 ? 20.0f : 550.0f;
    engine::Image& row =
        engine::CreateImage("Row", canvas.transform(), RectDef::At(engine::anchor::TopLeft, {x, y}, {510, 70}),
                            Color::FromHex(0xF3F6FB), engine::ImageShape::RoundedRectangle);
    for (int i = 0; i < kImagesPerRow; ++i)
      engine::CreateImage("Dot", row.transform(), RectDef::At(engine::anchor::Left, {10.0f + 34.0f * i, 0}, {28, 28}),
                          Color::FromHex(0x2F6FDB),
                          i % 2 ? engine::ImageShape::Ellipse : engine::ImageShape::Rectangle);
    for (int l = 0; l < kLabelsPerRow; ++l) {
      engine::TextDef def{"Row " + std::to_string(r) + " · " + std::to_string(l), 22, Color::FromHex(0x1E2B45)};
      engine::Text& label = engine::CreateText(
          "Label", row.transform(), RectDef::At(engine::anchor::Left, {190.0f + 80.0f * l, 0}, {78, 60}), def);
      if (l == 0) firstLabels.push_back(&label);
    }
  }
  return firstLabels;
}

void Counters(benchmark::State& state, engine::UiSystem& ui, std::uint64_t madeBefore, std::uint64_t reusedBefore) {
  const auto& stats = ui.textTextures().stats();
  const double frames = static_cast<double>(state.iterations());
  ui.LayoutNow();
  state.counters["widgets"] = static_cast<double>(ui.items().size());
  state.counters["text_made_per_frame"] = static_cast<double>(stats.rasterized - madeBefore) / frames;
  state.counters["text_reused_per_frame"] = static_cast<double>(stats.reused - reusedBefore) / frames;
}

// The layout pass alone: rects, canvas groups, masks and the draw list of 500 widgets.
void BM_UiLayoutHeadless(benchmark::State& state) {
  engine::Engine e;
  e.AddModule(std::make_unique<engine::RenderSystem>());
  auto& ui = e.AddModule(std::make_unique<engine::UiSystem>());
  BuildWidgets();
  e.Frame(1.0f / 60);
  for (auto _ : state) ui.LayoutNow();
  state.counters["widgets"] = static_cast<double>(ui.items().size());
  state.counters["layout_ms"] = ui.lastLayoutMs();
}
BENCHMARK(BM_UiLayoutHeadless)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the input and UI modules, as `tornel --headless` runs it.
void BM_UiFrameHeadless(benchmark::State& state) {
  engine::Engine e;
  e.AddModule(std::make_unique<engine::RenderSystem>());
  e.AddModule(std::make_unique<engine::Input>());
  e.AddModule(std::make_unique<engine::UiSystem>());
  BuildWidgets();
  e.Frame(1.0f / 60);
  for (auto _ : state) e.Frame(1.0f / 60);
}
BENCHMARK(BM_UiFrameHeadless)->Unit(benchmark::kMicrosecond);

// Layout and drawing of every frame; arg 1 changes one label's text each frame.
void BM_UiDrawSoftware(benchmark::State& state) {
  SoftwareTarget target(1080, 1920);
  engine::Engine e;
  e.AddModule(std::make_unique<engine::RenderSystem>(target.renderer, engine::ScreenMetrics{}));
  auto& ui = e.AddModule(std::make_unique<engine::UiSystem>());
  std::vector<engine::Text*> labels = BuildWidgets();
  e.Frame(1.0f / 60);
  const auto made = ui.textTextures().stats().rasterized, reused = ui.textTextures().stats().reused;
  const bool changing = state.range(0) != 0;
  int frame = 0;
  for (auto _ : state) {
    if (changing) labels[0]->SetText(std::to_string(++frame));
    e.Frame(1.0f / 60);
  }
  Counters(state, ui, made, reused);
}
BENCHMARK(BM_UiDrawSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
