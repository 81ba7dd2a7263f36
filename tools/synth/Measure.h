#pragma once
// Figures of a written clip, the ones that decide whether it is clean: peak, DC offset,
// loudness, the values at its ends and, for a loop, the jump across its seam.

#include <string>

#include "Clip.h"

namespace synth {

struct Measurement {
  double seconds = 0;
  double peakDb = -200;      // dBFS of the largest sample
  double dcOffset = 0;       // mean sample, fraction of full scale (largest channel)
  double loudnessDb = -200;  // loudest 50 ms for effects, whole clip for loops
  int firstSample = 0;       // largest |value| over channels, 16-bit units
  int lastSample = 0;
  int seamJump = 0;          // |last - first| of a loop, largest channel, 16-bit units
  int typicalStep = 0;       // 99th percentile of |x[n+1] - x[n]| over the clip
};

Measurement Measure(const Pcm16& pcm, bool loop);

// The limits every clip must meet; empty when it does, else what is wrong.
std::string Violations(const Measurement& m, bool loop);

}  // namespace synth
