/*
 * Measures the finished 16-bit samples and checks them against fixed limits. Measure fills in the
 * figures and Violations turns them into a message, so both must be given the same `loop` flag: it
 * selects the loudness method in the first and the set of checks in the second. Loudness goes back
 * through the meters used in mastering, after a conversion to float.
 */
#include "Measure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Master.h"

namespace synth {
namespace {

constexpr double kPeakLimitDb = -1.0;
constexpr double kDcLimit = 1e-4;  // -80 dBFS
constexpr int kEdgeLimit = 2;      // an effect must start and end at (near) zero

Clip ToFloat(const Pcm16& pcm) {
  Clip c;
  c.channels = pcm.channels;
  c.samples.reserve(pcm.samples.size());
  for (short s : pcm.samples) c.samples.push_back(static_cast<float>(s / 32768.0));
  return c;
}

}  // namespace

Measurement Measure(const Pcm16& pcm, bool loop) {
  Measurement m;
  const std::size_t n = pcm.frames();
  // An empty clip keeps the default figures, since the end samples read below need at least one
  // frame.
  if (n == 0) return m;
  m.seconds = static_cast<double>(n) / pcm.sampleRate;
  int peak = 0;
  for (short s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  m.peakDb = peak > 0 ? 20 * std::log10(peak / 32768.0) : -200;

  std::vector<int> steps;
  steps.reserve(pcm.samples.size());
  for (int ch = 0; ch < pcm.channels; ++ch) {
    auto at = [&](std::size_t i) { return static_cast<int>(pcm.samples[i * pcm.channels + ch]); };
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += at(i);
    // The worst channel counts, so opposite offsets in left and right cannot cancel out.
    m.dcOffset = std::max(m.dcOffset, std::fabs(sum / static_cast<double>(n) / 32768.0));
    m.firstSample = std::max(m.firstSample, std::abs(at(0)));
    m.lastSample = std::max(m.lastSample, std::abs(at(n - 1)));
    m.seamJump = std::max(m.seamJump, std::abs(at(n - 1) - at(0)));
    for (std::size_t i = 0; i + 1 < n; ++i) steps.push_back(std::abs(at(i + 1) - at(i)));
  }
  if (!steps.empty()) {
    // The index stays below the size for any non-empty list; 1000 steps give index 990. A high
    // percentile ignores the few sharpest jumps, and nth_element finds it without a full sort,
    // though it reorders `steps`.
    auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    m.typicalStep = *p99;
  }
  const Clip c = ToFloat(pcm);
  m.loudnessDb = loop ? IntegratedLoudnessDb(c) : ShortTermLoudnessDb(c);
  return m;
}

std::string Violations(const Measurement& m, bool loop) {
  std::string out;
  auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
  if (m.peakDb >= kPeakLimitDb) add("peak at or above -1 dBFS");
  if (m.dcOffset > kDcLimit) add("DC offset above -80 dBFS");
  if (loop) {
    if (m.seconds < 30) add("loop shorter than 30 s");
    // A loop need not end at zero. Its seam only has to be no rougher than the steps already heard
    // inside it.
    if (m.seamJump > m.typicalStep) add("seam jump larger than the loop's own steps");
  } else if (m.firstSample > kEdgeLimit || m.lastSample > kEdgeLimit) {
    add("does not start and end at zero");
  }
  return out;
}

}  // namespace synth
