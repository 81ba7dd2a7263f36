#pragma once
// The few voices every sound is built from, each rendered into its own mono buffer that
// starts and ends at exactly zero, and a mixer that places voices into a clip.

#include <cstdint>
#include <vector>

#include "Clip.h"

namespace synth {

struct Partial {
  double ratio = 1;       // of the fundamental
  double amp = 1;
  double decayScale = 1;  // below 1: this partial fades sooner, as in struck bars and bells
};

// A pitched voice: partials over a gliding fundamental, a smooth attack, an exponential
// fall and a raised-cosine release that reaches zero on the last sample.
struct Tone {
  double freq = 440;
  double endFreq = 0;  // 0: no glide
  double glide = 0;    // seconds to reach endFreq (exponential in pitch)
  std::vector<Partial> partials{{1, 1, 1}};
  double attack = 0.005;
  double decay = 0.3;  // time constant of the fall, seconds
  double length = 0.5; // including the release
  double release = 0.01;
  double vibratoHz = 0;
  double vibratoDepth = 0;  // as a fraction of the frequency
};

// Band-passed noise whose centre glides over the voice, with the same envelope shape.
struct Noise {
  double centre = 1000;
  double endCentre = 0;  // 0: fixed centre
  double q = 1;
  double attack = 0.001;
  double decay = 0.05;
  double length = 0.1;
  double release = 0.01;
  std::uint32_t seed = 1;
};

// A plucked string (Karplus-Strong): a burst of soft noise circulating through a delay
// line one period long, losing its highs as it rings.
struct Pluck {
  double freq = 110;
  double length = 0.6;
  double brightness = 0.5;  // 0..1, colour of the initial burst
  double damping = 0.996;   // loss per period
  double release = 0.05;
  std::uint32_t seed = 7;
};

std::vector<float> Render(const Tone& tone);
std::vector<float> Render(const Noise& noise);
std::vector<float> Render(const Pluck& pluck);

// Deterministic noise source, uniform in [-1, 1).
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

 private:
  std::uint32_t state_;
};

// Adds voices into `clip`. With `wrap`, a voice running past the end continues at the
// start, so a loop's last bar rings on into its first and the seam is inaudible.
class Mixer {
 public:
  Mixer(Clip& clip, bool wrap) : clip_(clip), wrap_(wrap) {}
  // `pan` -1 (left) .. 1 (right), equal power; ignored for mono clips.
  void Add(const std::vector<float>& voice, double atSeconds, double gain, double pan = 0);

 private:
  Clip& clip_;
  bool wrap_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

}  // namespace synth
