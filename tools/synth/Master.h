#pragma once
// The last steps from a mixed clip to the samples written: DC removal, loudness, a peak
// ceiling below -1 dBFS, click-free ends and 16-bit rounding.

#include "Clip.h"

namespace synth {

// Highest peak allowed in a written clip, in dBFS; a little under -1 dBFS leaves room for
// the rounding to 16 bits.
inline constexpr double kCeilingDb = -1.2;

// Loudness as the game hears a short sound: the K-weighted RMS of its loudest 50 ms, in
// dBFS.
double ShortTermLoudnessDb(const Clip& clip);
// K-weighted RMS over the whole clip, in dBFS.
double IntegratedLoudnessDb(const Clip& clip);

// An effect: its DC blocked, raised-cosine fades of 2 ms in and 10 ms out, scaled so its
// short-term loudness is `loudnessDb` unless the peak ceiling asks for less.
Pcm16 MasterEffect(Clip clip, double loudnessDb);

// A loop: its mean removed (a constant shift leaves the seam whole) and scaled so its
// integrated loudness is `loudnessDb`, within the ceiling; no fades, they would be a gap.
Pcm16 MasterLoop(Clip clip, double loudnessDb);

}  // namespace synth
