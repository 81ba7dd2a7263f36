#pragma once
// A sound being made: interleaved float samples at the game's one sample rate, full scale
// at +-1.

#include <cstddef>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTau = 6.283185307179586;

struct Clip {
  int channels = 1;
  std::vector<float> samples;  // interleaved

  static Clip Silence(int channels, double seconds) {
    Clip c;
    c.channels = channels;
    c.samples.assign(static_cast<std::size_t>(seconds * kSampleRate + 0.5) * channels, 0.0f);
    return c;
  }
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  float& at(std::size_t frame, int channel) { return samples[frame * channels + channel]; }
  float at(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// What a WAV file holds: 16-bit samples, interleaved.
struct Pcm16 {
  int channels = 1;
  int sampleRate = kSampleRate;
  std::vector<short> samples;
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

}  // namespace synth
