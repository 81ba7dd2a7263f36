/*
 * Renders the whole loop from note tables and drum patterns, with no recorded material. Loop
 * creates a silent stereo clip and passes one mixer over it through five layers: pad, bass, tune,
 * sparkle and drums. Each layer turns bar and eighth numbers into seconds, renders a voice and
 * adds it at that time with a gain and a pan. Voices near the end run past the clip's length,
 * which is what lets the last bar ring on into the first.
 */
#include "Music.h"

#include <vector>

#include "Voices.h"

namespace synth::music {
namespace {

// At 120 beats per minute a beat lasts 0.5 s, an eighth 0.25 s and a bar of four beats 2 s.
constexpr double kBeat = 60.0 / kBeatsPerMinute;
constexpr double kEighth = kBeat / 2;
constexpr double kBar = 4 * kBeat;

// The eight chords of two bars each must cover kBars, because the layers look them up with bar /
// 2. Every pad needs four notes: AddSparkle indexes up to the fourth, and AddPad spreads its
// panning over four.
struct Chord {
  int bass;                 // MIDI note of the root, low
  std::vector<int> pad;     // the sustained voicing
};

// Two bars per chord: I vi IV V, then I iii IV V7 leading back to the start.
const Chord kChords[8] = {
    {36, {60, 64, 67, 71}}, {33, {57, 60, 64, 67}}, {29, {53, 57, 60, 64}}, {31, {55, 59, 62, 67}},
    {36, {60, 64, 67, 71}}, {28, {52, 55, 59, 62}}, {29, {53, 57, 60, 64}}, {31, {55, 59, 62, 65}},
};

// Bars and eighths count from zero. {8, 2, 84, 2} starts at 8 * 2 + 2 * 0.25 = 16.5 s and is
// nominally 0.5 s long.
struct Note {
  int bar;
  int eighth;  // start within the bar
  int midi;
  int eighths; // length
};

// The tune, on a marimba. The second half climbs higher and falls back onto the first note.
const std::vector<Note> kTune = {
    {0, 0, 76, 2},  {0, 2, 79, 2},  {0, 4, 81, 1},  {0, 5, 79, 1},  {0, 6, 76, 2},
    {1, 0, 72, 3},  {1, 4, 74, 2},  {1, 6, 76, 2},
    {2, 0, 72, 2},  {2, 2, 76, 2},  {2, 4, 79, 2},  {2, 6, 76, 1},  {2, 7, 74, 1},
    {3, 0, 72, 4},  {3, 6, 69, 2},
    {4, 0, 69, 2},  {4, 2, 72, 2},  {4, 4, 76, 2},  {4, 6, 77, 2},
    {5, 0, 76, 3},  {5, 4, 74, 1},  {5, 5, 72, 1},  {5, 6, 69, 2},
    {6, 0, 71, 2},  {6, 2, 74, 2},  {6, 4, 79, 2},  {6, 6, 77, 1},  {6, 7, 76, 1},
    {7, 0, 74, 4},  {7, 4, 71, 2},  {7, 6, 74, 2},
    {8, 0, 79, 2},  {8, 2, 84, 2},  {8, 4, 83, 1},  {8, 5, 81, 1},  {8, 6, 79, 2},
    {9, 0, 76, 3},  {9, 4, 79, 2},  {9, 6, 81, 2},
    {10, 0, 83, 2}, {10, 2, 79, 2}, {10, 4, 76, 2}, {10, 6, 79, 1}, {10, 7, 81, 1},
    {11, 0, 79, 4}, {11, 6, 76, 2},
    {12, 0, 77, 2}, {12, 2, 81, 2}, {12, 4, 84, 2}, {12, 6, 81, 2},
    {13, 0, 79, 3}, {13, 4, 77, 1}, {13, 5, 76, 1}, {13, 6, 72, 2},
    {14, 0, 74, 2}, {14, 2, 77, 2}, {14, 4, 79, 2}, {14, 6, 83, 2},
    {15, 0, 81, 2}, {15, 2, 79, 2}, {15, 4, 77, 2}, {15, 6, 74, 2},
};

const std::vector<Partial> kMarimba{{1, 1, 1}, {3.93, 0.3, 0.3}, {10.1, 0.05, 0.12}};
const std::vector<Partial> kCelesta{{1, 1, 1}, {3, 0.2, 0.4}, {4.1, 0.08, 0.25}};
const std::vector<Partial> kBass{{1, 1, 1}, {2, 0.35, 0.6}, {3, 0.12, 0.4}};
// A soft saw: harmonics at 1/n, the upper ones fading through the chord like a closing filter.
std::vector<Partial> PadPartials(double detune) {
  std::vector<Partial> p;
  // Detuning scales every harmonic by the same factor, so the whole stack moves together and stays
  // harmonic.
  for (int h = 1; h <= 6; ++h) p.push_back({h * detune, 1.0 / h, 1.0 / h});
  return p;
}

void AddPad(Mixer& mix) {
  for (int c = 0; c < 8; ++c) {
    const double at = 2 * kBar * c;
    for (std::size_t v = 0; v < kChords[c].pad.size(); ++v) {
      const double pan = -0.5 + static_cast<double>(v) / 3.0;
      // Two copies about 3.5 cents either side of the note beat slowly against each other, roughly
      // once a second at middle C. Placing them 0.2 apart from the note's own pan on each side
      // widens the sound.
      for (double detune : {0.998, 1.002}) {
        // The length exceeds the chord's 4 s by 0.6 s, so its release overlaps the next chord's
        // slow attack and no gap opens. Each note has its own vibrato rate, which keeps the voices
        // from swaying in step.
        mix.Add(Render(Tone{.freq = NoteHz(kChords[c].pad[v]), .partials = PadPartials(detune),
                            .attack = 0.5, .decay = 9, .length = 2 * kBar + 0.6, .release = 0.9,
                            .vibratoHz = 0.3 + 0.07 * static_cast<double>(v), .vibratoDepth = 0.0015}),
                at, 0.05, detune < 1 ? pan - 0.2 : pan + 0.2);
      }
    }
  }
}

void AddBass(Mixer& mix) {
  // Root, a push on the "and" of two, the fifth on three, a pick-up on the last eighth.
  struct Hit { int eighth; int interval; int eighths; double gain; };
  // Intervals are semitones above the root. With root 36, bar 0 plays 36, 36, 43 and 48 at 0,
  // 0.75, 1 and 1.75 s, leaving the seventh eighth as a rest.
  const Hit pattern[] = {{0, 0, 3, 1.0}, {3, 0, 1, 0.6}, {4, 7, 2, 0.85}, {7, 12, 1, 0.5}};
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kChords[bar / 2].bass;
    for (const Hit& h : pattern) {
      const double len = h.eighths * kEighth;
      mix.Add(Render(Tone{.freq = NoteHz(root + h.interval), .partials = kBass, .attack = 0.006,
                          .decay = 0.5, .length = len + 0.05, .release = 0.06}),
              bar * kBar + h.eighth * kEighth, 0.3 * h.gain, 0);
    }
  }
}

void AddTune(Mixer& mix) {
  for (const Note& n : kTune) {
    // Rendered once and mixed three times, so the echoes are exact copies. Longer notes also decay
    // more slowly: two eighths give 0.45.
    const auto voice = Render(Tone{.freq = NoteHz(n.midi), .partials = kMarimba, .attack = 0.003,
                                   .decay = 0.35 + 0.05 * n.eighths, .length = n.eighths * kEighth + 0.5,
                                   .release = 0.3});
    const double at = n.bar * kBar + n.eighth * kEighth;
    mix.Add(voice, at, 0.22, 0.1);
    // Dotted-eighth echoes, left and right, give the tune room without a reverb.
    mix.Add(voice, at + 3 * kEighth, 0.07, -0.6);
    // For the last note, at 31.5 s, this echo starts at 33 s, beyond the 32 s clip, so it relies
    // on the mix continuing across the seam.
    mix.Add(voice, at + 6 * kEighth, 0.03, 0.6);
  }
}

void AddSparkle(Mixer& mix) {
  // The second half adds a quiet arpeggio of the chord two octaves up.
  for (int bar = kBars / 2; bar < kBars; ++bar) {
    const auto& pad = kChords[bar / 2].pad;
    for (int e = 0; e < 8; ++e) {
      // Stepping by 3 modulo 4 visits the notes in the order 0, 3, 2, 1, so the figure leaps up
      // and then falls. Over the chord of bar 8 it plays 84, 95, 91, 88.
      const int note = pad[static_cast<std::size_t>((e * 3) % 4)] + 24;
      mix.Add(Render(Tone{.freq = NoteHz(note), .partials = kCelesta, .attack = 0.002, .decay = 0.18,
                          .length = 0.45, .release = 0.2}),
              bar * kBar + e * kEighth, 0.045, e % 2 ? 0.5 : -0.5);
    }
  }
}

void AddDrums(Mixer& mix) {
  for (int bar = 0; bar < kBars; ++bar) {
    const double bt = bar * kBar;
    for (int beat : {0, 2})
      mix.Add(Render(Tone{.freq = 110, .endFreq = 48, .glide = 0.09, .attack = 0.001, .decay = 0.12,
                          .length = 0.3, .release = 0.12}),
              bt + beat * kBeat, 0.45, 0);
    // Every fourth bar gets an extra, softer kick on its last eighth, leading into the next
    // phrase.
    if (bar % 4 == 3)
      mix.Add(Render(Tone{.freq = 110, .endFreq = 48, .glide = 0.09, .attack = 0.001, .decay = 0.1,
                          .length = 0.25, .release = 0.1}),
              bt + 7 * kEighth, 0.25, 0);
    for (int beat : {1, 3}) {
      // The seed comes from the position, so every run gives the same music while each hit has its
      // own seed. These run from 1001 to 1063 and the hats' from 2000 to 2127, so the two sets
      // never overlap.
      mix.Add(Render(Noise{.centre = 1900, .q = 0.8, .attack = 0.001, .decay = 0.06, .length = 0.2,
                           .release = 0.08, .seed = static_cast<std::uint32_t>(1000 + bar * 4 + beat)}),
              bt + beat * kBeat, 0.16, 0.1);
      mix.Add(Render(Tone{.freq = 210, .endFreq = 170, .glide = 0.05, .attack = 0.001, .decay = 0.04,
                          .length = 0.12, .release = 0.05}),
              bt + beat * kBeat, 0.08, 0.1);
    }
    // The off-beat eighths are twice as loud and decay twice as slowly as those on the beat.
    for (int e = 0; e < 8; ++e)
      mix.Add(Render(Noise{.centre = 8500, .q = 1.2, .attack = 0.001, .decay = e % 2 ? 0.03 : 0.015,
                           .length = 0.07, .release = 0.03,
                           .seed = static_cast<std::uint32_t>(2000 + bar * 8 + e)}),
              bt + e * kEighth, e % 2 ? 0.12 : 0.06, 0.35);
  }
}

}  // namespace

Clip Loop() {
  Clip clip = Clip::Silence(2, kBars * kBar);
  Mixer mix(clip, true);
  AddPad(mix);
  AddBass(mix);
  AddTune(mix);
  AddSparkle(mix);
  AddDrums(mix);
  return clip;
}

}  // namespace synth::music
