#pragma once
// The nearest-rank percentile of a set of measurements, as the benchmarks report them.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

// The nearest-rank percentile `q` (0 to 1) of `values`; 0 for none.
inline double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace engine
