// Preference store costs: reads are memory lookups (goal: under 100 ns each) and every
// write goes through to SQLite (goal: at least 10,000 writes per second).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "tornel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    store = engine::PreferenceStore::Open(folder_ / "prefs.sqlite");
    // A realistic population: the game keeps a few dozen keys.
    for (int i = 0; i < 60; ++i) store->SetInt("key" + std::to_string(i), i);
    store->SetInt("Coin", 100);
    store->SetString("LastSavedTime", "2024-03-05T14:07:09+01:00");
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::unique_ptr<engine::PreferenceStore> store;

 private:
  fs::path folder_;
};

void BM_GetIntExisting(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("Coin", 0));
}
BENCHMARK(BM_GetIntExisting);

void BM_GetIntMissing(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("IsInfiniteLivesActive", 0));
}
BENCHMARK(BM_GetIntMissing);

void BM_GetStringExisting(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetString("LastSavedTime"));
}
BENCHMARK(BM_GetStringExisting);

void BM_SetIntWriteThrough(benchmark::State& state) {
  BenchStore b;
  int32_t n = 0;
  for (auto _ : state) b.store->SetInt("Coin", ++n);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntWriteThrough)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
