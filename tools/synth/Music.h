#pragma once
// The background music: a stereo loop of whole bars whose last bar rings on into its first.

#include "Clip.h"

namespace synth::music {

inline constexpr double kBeatsPerMinute = 120;  // a beat is exactly 22050 samples
inline constexpr int kBars = 16;                // 32 seconds

Clip Loop();

}  // namespace synth::music
