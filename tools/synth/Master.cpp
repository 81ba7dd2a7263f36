/*
 * Turns a finished float clip into 16-bit samples at a wanted loudness. MasterEffect and
 * MasterLoop each work on their own copy: they first clean up its offset and ends, then measure
 * it, and only then derive one gain for all channels. That order matters, because the clean-up
 * changes both the peak and the loudness the gain is computed from. The gain is applied in
 * Quantize alone, so the clip stays unscaled until then, and the K-weighted signal serves for
 * measuring and is never written out.
 */
#include "Master.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Amplitude ratio to decibels, so 0.1 gives -20. Zero would give minus infinity, so silence is
// pinned at -200, which stays usable in later arithmetic.
double ToDb(double v) { return v > 0 ? 20 * std::log10(v) : -200.0; }
double FromDb(double db) { return std::pow(10.0, db / 20); }

double Peak(const Clip& clip) {
  double p = 0;
  for (float s : clip.samples) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

// Removes the DC part of every channel by subtracting a Hann-shaped bump of the same
// area: the mean becomes zero while the first and last samples keep their value.
void RemoveMeanKeepingEnds(Clip& clip) {
  const std::size_t n = clip.frames();
  // With one frame the window formula would divide by zero, and with two both window values are
  // zero, so nothing could be subtracted.
  if (n < 3) return;
  // The exact mean of the sampled window, not the ideal 0.5. For n = 5 the weights are 0, 0.5, 1,
  // 0.5, 0, whose mean is 0.4 = 0.5 * 4 / 5. Dividing by it makes the subtracted bump average
  // exactly `mean`.
  const double windowMean = 0.5 * static_cast<double>(n - 1) / static_cast<double>(n);
  for (int ch = 0; ch < clip.channels; ++ch) {
    double mean = 0;
    for (std::size_t i = 0; i < n; ++i) mean += clip.at(i, ch);
    mean /= static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double w = 0.5 * (1 - std::cos(kTau * static_cast<double>(i) / static_cast<double>(n - 1)));
      clip.at(i, ch) -= static_cast<float>(mean * w / windowMean);
    }
  }
}

// A one-pole high-pass with its corner near 20 Hz: a constant input decays away while audible
// content passes almost unchanged. The history starts at zero for each channel, so a non-zero
// first sample passes through at full height and is left for FadeEnds to soften.
void BlockDc(Clip& clip) {
  const double r = std::exp(-kTau * 20.0 / kSampleRate);
  for (int ch = 0; ch < clip.channels; ++ch) {
    double x1 = 0, y1 = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
      const double x = clip.at(i, ch);
      const double y = x - x1 + r * y1;
      x1 = x;
      y1 = y;
      clip.at(i, ch) = static_cast<float>(y);
    }
  }
}

void FadeEnds(Clip& clip, double inSeconds, double outSeconds) {
  const std::size_t n = clip.frames();
  // Each fade is held to half the clip so the two never overlap. At 44100 Hz a 2 ms fade is 88
  // frames, but a clip of 100 frames gets 50. The ramp starts at 0, which makes the outermost
  // samples exactly zero.
  const auto fadeIn = std::min(n / 2, static_cast<std::size_t>(inSeconds * kSampleRate));
  const auto fadeOut = std::min(n / 2, static_cast<std::size_t>(outSeconds * kSampleRate));
  auto ramp = [](std::size_t i, std::size_t len) {
    return 0.5 * (1 - std::cos(M_PI * static_cast<double>(i) / static_cast<double>(len)));
  };
  for (int ch = 0; ch < clip.channels; ++ch) {
    for (std::size_t i = 0; i < fadeIn; ++i) clip.at(i, ch) *= static_cast<float>(ramp(i, fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
      clip.at(n - 1 - i, ch) *= static_cast<float>(ramp(i, fadeOut));
  }
}

// A biquad section (direct form I), coefficients normalised by a0.
struct Biquad {
  double b0, b1, b2, a1, a2;
  // The history defaults to zero, so a filter can be built from its five coefficients alone and
  // starts at rest.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The K-weighting of loudness meters (ITU-R BS.1770): a +4 dB shelf above about 1.7 kHz,
// where the ear is most sensitive, and a high-pass at 38 Hz. Without it a bright clink
// and a low thump of the same RMS would not sound equally loud.
Clip KWeighted(const Clip& clip) {
  const double shelfHz = 1681.974450955533, shelfQ = 0.7071752369554196, shelfDb = 3.999843853973347;
  const double passHz = 38.13547087602444, passQ = 0.5003270373238773;
  // The square root of the shelf's linear gain, about 1.259; its square, about 1.585, is the +4
  // dB.
  const double a = std::pow(10.0, shelfDb / 40);
  double w = kTau * shelfHz / kSampleRate, cw = std::cos(w), alpha = std::sin(w) / (2 * shelfQ);
  double a0 = (a + 1) - (a - 1) * cw + 2 * std::sqrt(a) * alpha;
  const Biquad shelf{a * ((a + 1) + (a - 1) * cw + 2 * std::sqrt(a) * alpha) / a0,
                     -2 * a * ((a - 1) + (a + 1) * cw) / a0,
                     a * ((a + 1) + (a - 1) * cw - 2 * std::sqrt(a) * alpha) / a0,
                     2 * ((a - 1) - (a + 1) * cw) / a0,
                     ((a + 1) - (a - 1) * cw - 2 * std::sqrt(a) * alpha) / a0};
  w = kTau * passHz / kSampleRate;
  cw = std::cos(w);
  alpha = std::sin(w) / (2 * passQ);
  a0 = 1 + alpha;
  const Biquad pass{(1 + cw) / 2 / a0, -(1 + cw) / a0, (1 + cw) / 2 / a0, -2 * cw / a0, (1 - alpha) / a0};

  Clip out = clip;
  for (int ch = 0; ch < clip.channels; ++ch) {
    // Fresh copies for each channel, so that the tail of one channel does not leak into the start
    // of the next.
    Biquad s = shelf, p = pass;
    for (std::size_t i = 0; i < clip.frames(); ++i)
      out.at(i, ch) = static_cast<float>(p.Step(s.Step(clip.at(i, ch))));
  }
  return out;
}

Pcm16 Quantize(const Clip& clip, double gain) {
  Pcm16 pcm;
  pcm.channels = clip.channels;
  pcm.samples.reserve(clip.samples.size());
  for (float s : clip.samples) {
    // Clamping comes before the conversion because a value outside the range of short would not
    // convert meaningfully. Full scale maps to 32767 on both sides, so -32768 never occurs.
    const double v = std::round(std::clamp(s * gain, -1.0, 1.0) * 32767.0);
    pcm.samples.push_back(static_cast<short>(v));
  }
  return pcm;
}

// Takes the smaller of the gain that reaches the target and the gain that puts the peak on the
// ceiling. Measured at -30 dB with a target of -20, a clip needs 3.16; with a peak of 0.5 the
// ceiling allows only 0.871 / 0.5 = 1.74, so it ends up quieter than asked. A silent clip gets 1,
// which avoids dividing by zero.
double GainFor(const Clip& clip, double loudnessDb, double measuredDb) {
  const double peak = Peak(clip);
  if (peak <= 0) return 1;
  return std::min(FromDb(loudnessDb - measuredDb), FromDb(kCeilingDb) / peak);
}

}  // namespace

double ShortTermLoudnessDb(const Clip& input) {
  const Clip clip = KWeighted(input);
  const std::size_t window = kSampleRate / 20, hop = kSampleRate / 100;
  const std::size_t n = clip.frames();
  double best = 0;
  for (std::size_t start = 0; start < n; start += hop) {
    const std::size_t end = std::min(n, start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i)
      for (int ch = 0; ch < clip.channels; ++ch) sum += static_cast<double>(clip.at(i, ch)) * clip.at(i, ch);
    // Divides by the full window even when fewer frames remain, so a 10 ms click is averaged over
    // 50 ms and reads about 7 dB lower than its own RMS.
    best = std::max(best, sum / static_cast<double>(window * clip.channels));
    // Later windows would hold only a part of this one over the same divisor, so they could not be
    // louder.
    if (end == n) break;
  }
  return ToDb(std::sqrt(best));
}

double IntegratedLoudnessDb(const Clip& input) {
  const Clip clip = KWeighted(input);
  double sum = 0;
  for (float s : clip.samples) sum += static_cast<double>(s) * s;
  return clip.samples.empty() ? -200.0 : ToDb(std::sqrt(sum / static_cast<double>(clip.samples.size())));
}

Pcm16 MasterEffect(Clip clip, double loudnessDb) {
  BlockDc(clip);
  FadeEnds(clip, 0.002, 0.010);
  // Must follow the fades, which shift the mean again; the bump is zero at both ends, so the faded
  // ends stay at zero.
  RemoveMeanKeepingEnds(clip);
  return Quantize(clip, GainFor(clip, loudnessDb, ShortTermLoudnessDb(clip)));
}

Pcm16 MasterLoop(Clip clip, double loudnessDb) {
  for (int ch = 0; ch < clip.channels; ++ch) {
    double mean = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) mean += clip.at(i, ch);
    // The lower bound of 1 keeps an empty clip from dividing by zero. A plain mean is used rather
    // than BlockDc, whose history would differ between the end and the start and so disturb the
    // seam.
    mean /= static_cast<double>(std::max<std::size_t>(1, clip.frames()));
    for (std::size_t i = 0; i < clip.frames(); ++i) clip.at(i, ch) -= static_cast<float>(mean);
  }
  return Quantize(clip, GainFor(clip, loudnessDb, IntegratedLoudnessDb(clip)));
}

}  // namespace synth
