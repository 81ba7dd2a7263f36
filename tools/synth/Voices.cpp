/*
 * Synthesises mono buffers of floats sample by sample and sums them into a clip. Each Render
 * overload turns its length into a frame count, builds one Envelope for that count and multiplies
 * it into an oscillator bank, filtered noise or a circulating delay line. Noise comes from a
 * seeded generator, so equal parameters give equal buffers. Phases, filter memory and the delay
 * line live inside a single Render call, and their frames must be computed in order. Mixer::Add
 * then scales, pans and places a finished buffer.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Rounds to the nearest frame. Negative times become 0 first, because converting a negative double
// to an unsigned type is undefined.
std::size_t FramesOf(double seconds) {
  return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate + 0.5);
}

// Attack, fall and release as one gain curve over `n` samples; zero at both ends.
class Envelope {
 public:
  // With n = 100 and a release of 10 frames, the release starts at 89 and ends on frame 99. A
  // voice too short for its release starts it at 0. The attack lasts at least one frame, which
  // keeps frame 0 at zero and avoids a division by zero.
  Envelope(std::size_t n, double attack, double decay, double release)
      : n_(n), attack_(std::max<std::size_t>(1, FramesOf(attack))), decay_(decay),
        releaseStart_(n > FramesOf(release) + 1 ? n - 1 - FramesOf(release) : 0) {}

  double At(std::size_t i, double decayScale = 1) const {
    const double t = static_cast<double>(i) / kSampleRate;
    double g = 1;
    if (i < attack_) {
      const double s = std::sin(0.5 * M_PI * static_cast<double>(i) / static_cast<double>(attack_));
      g = s * s;
    } else {
      // The fall is timed from the end of the attack, so it starts at gain 1 and reaches about
      // 0.37 after decay_ * decayScale seconds.
      const double since = t - static_cast<double>(attack_) / kSampleRate;
      g = std::exp(-since / (decay_ * decayScale));
    }
    // The release multiplies the curve instead of replacing it, so it can overlap the attack
    // without a jump. With no release frames, span is 0 and x = 1 still silences the last sample.
    if (i >= releaseStart_ && n_ > 1) {
      const double span = static_cast<double>(n_ - 1 - releaseStart_);
      const double x = span > 0 ? static_cast<double>(i - releaseStart_) / span : 1.0;
      g *= 0.5 * (1 + std::cos(M_PI * x));
    }
    return g;
  }

 private:
  std::size_t n_;
  std::size_t attack_;
  double decay_;
  std::size_t releaseStart_;
};

// Topology-preserving state-variable band-pass, normalised to unit gain at the centre;
// stable up to the Nyquist frequency.
class BandPass {
 public:
  double Step(double in, double centre, double q) {
    // The cap keeps the tangent's argument below pi/2, where it would blow up.
    const double g = std::tan(M_PI * std::min(centre, 0.45 * kSampleRate) / kSampleRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    // v1 peaks at q, so multiplying by k = 1/q brings the centre back to unit gain.
    return k * v1;
  }

 private:
  double ic1_ = 0, ic2_ = 0;
};

}  // namespace

// A xorshift step, which would stay at zero forever from a zero state; the constructor replaces
// seed 0 with 1 for that reason.
float Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<float> Render(const Tone& tone) {
  const std::size_t n = FramesOf(tone.length);
  std::vector<float> out(n, 0.0f);
  const Envelope env(n, tone.attack, tone.decay, tone.release);
  const double endFreq = tone.endFreq > 0 ? tone.endFreq : tone.freq;
  std::vector<double> phase(tone.partials.size(), 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double x = tone.glide > 0 ? std::min(t / tone.glide, 1.0) : 1.0;
    // Interpolates by ratio, so equal times give equal musical intervals: 200 to 800 Hz passes 400
    // Hz halfway. freq must be above zero.
    double f = tone.freq * std::pow(endFreq / tone.freq, x);
    if (tone.vibratoDepth > 0) f *= 1 + tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * t);
    double sample = 0;
    for (std::size_t p = 0; p < tone.partials.size(); ++p) {
      const Partial& part = tone.partials[p];
      const double pf = f * part.ratio;
      // A partial above the Nyquist frequency would fold back as an unrelated pitch.
      if (pf < 0.48 * kSampleRate) sample += part.amp * env.At(i, part.decayScale) * std::sin(phase[p]);
      // Phase is accumulated because the frequency changes; computing it as frequency times time
      // would make the wave jump during glides and vibrato. It advances for muted partials too.
      phase[p] += kTau * pf / kSampleRate;
      if (phase[p] > kTau) phase[p] -= kTau;
    }
    out[i] = static_cast<float>(sample);
  }
  return out;
}

std::vector<float> Render(const Noise& noise) {
  const std::size_t n = FramesOf(noise.length);
  std::vector<float> out(n, 0.0f);
  const Envelope env(n, noise.attack, noise.decay, noise.release);
  const double end = noise.endCentre > 0 ? noise.endCentre : noise.centre;
  Random rng(noise.seed);
  BandPass filter;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    const double centre = noise.centre * std::pow(end / noise.centre, x);
    out[i] = static_cast<float>(env.At(i) * filter.Step(rng.Next(), centre, noise.q));
  }
  return out;
}

std::vector<float> Render(const Pluck& pluck) {
  const std::size_t n = FramesOf(pluck.length);
  // The period is a whole number of frames, so the pitch is rounded, more coarsely for high notes.
  const std::size_t period = std::max<std::size_t>(2, FramesOf(1.0 / pluck.freq));
  std::vector<double> line(period);
  Random rng(pluck.seed);
  double smooth = 0, mean = 0;
  for (double& v : line) {
    // A one-pole low-pass: brightness 1 keeps the raw noise, smaller values dull it.
    smooth += pluck.brightness * (rng.Next() - smooth);
    v = smooth;
    mean += v;
  }
  mean /= static_cast<double>(period);
  // A zero-mean burst keeps the string from carrying a DC offset that rings as long as it.
  for (double& v : line) v -= mean;

  std::vector<float> out(n, 0.0f);
  // The huge time constant makes the envelope's own fall negligible, leaving the decay to the
  // string loop.
  const Envelope env(n, 0.002, 1e9, pluck.release);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = i % period;
    const double next = line[(at + 1) % period];
    out[i] = static_cast<float>(env.At(i) * line[at]);
    // Averaging neighbours dulls the highs while damping shrinks everything: 0.5 and 0.3 at 0.996
    // give 0.3984. The output is taken before this overwrite.
    line[at] = pluck.damping * 0.5 * (line[at] + next);
  }
  return out;
}

void Mixer::Add(const std::vector<float>& voice, double atSeconds, double gain, double pan) {
  const std::size_t frames = clip_.frames();
  if (frames == 0) return;
  const std::size_t start = FramesOf(atSeconds);
  // Maps pan to 0..pi/2. The sqrt(2) factor gives both sides gain 1 at the centre and 1.41 against
  // 0 at the extremes.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
  const double left = clip_.channels == 1 ? 1.0 : std::cos(angle) * M_SQRT2;
  const double right = std::sin(angle) * M_SQRT2;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    std::size_t at = start + i;
    if (at >= frames) {
      if (!wrap_) break;
      // The modulo lets a voice longer than the clip lap it more than once, adding to itself.
      at %= frames;
    }
    const double v = gain * voice[i];
    clip_.at(at, 0) += static_cast<float>(v * left);
    if (clip_.channels > 1) clip_.at(at, 1) += static_cast<float>(v * right);
  }
}

}  // namespace synth
