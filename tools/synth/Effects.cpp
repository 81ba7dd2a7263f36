/*
 * Builds the game's short sounds from synthesised tones, filtered noise and a plucked string. Each
 * public function makes a silent one-channel clip with Mono, lays voices into it through a Mixer,
 * giving each a start time in seconds and a gain, and returns the clip. The functions share only
 * the constant partial tables and Brass, so they can be called in any order. In every sound, start
 * plus length of each voice stays below the clip's length; whoever lengthens or delays a voice
 * should check the number given to Mono as well.
 */
#include "Effects.h"

#include <cmath>

#include "Voices.h"

namespace synth::effects {
namespace {

// Struck bar: the strong fourth partial of a marimba-like key, fading first.
const std::vector<Partial> kBar{{1, 1, 1}, {3.93, 0.35, 0.35}, {9.2, 0.08, 0.15}};
// Bell: a few inharmonic partials, the high ones short.
const std::vector<Partial> kBell{{1, 1, 1}, {2.0, 0.35, 0.6}, {3.0, 0.18, 0.4}, {4.16, 0.1, 0.25}};
// Soft square-ish tone: odd partials only, the upper ones fading faster.
const std::vector<Partial> kSoftSquare{{1, 1, 1}, {3, 0.28, 0.6}, {5, 0.12, 0.4}, {7, 0.06, 0.3}};
// Warm brass-like tone: every harmonic, softened as the note falls.
std::vector<Partial> Brass() {
  std::vector<Partial> p;
  // Harmonic 1 gives {1, 1, 1}, harmonic 2 {2, 0.5, 0.71} and harmonic 8 {8, 0.125, 0.26}: the
  // higher the harmonic, the weaker it starts and the smaller its third factor.
  for (int h = 1; h <= 8; ++h) p.push_back({double(h), 1.0 / h, 1.0 / (0.6 + 0.4 * h)});
  return p;
}

// Silence rounds to the nearest frame: 0.11 s at 44100 Hz is 4851 frames.
Clip Mono(double seconds) { return Clip::Silence(1, seconds); }

}  // namespace

// A tone that drops from 1500 to 720 Hz within 30 ms gives the click its body, and a 20 ms burst
// of noise gives it an edge.
Clip Btn() {
  Clip c = Mono(0.11);
  Mixer m(c, false);
  m.Add(Render(Tone{.freq = 1500, .endFreq = 720, .glide = 0.03,
                    .partials = {{1, 1, 1}, {2, 0.2, 0.5}},
                    .attack = 0.0015, .decay = 0.028, .length = 0.1, .release = 0.03}), 0, 1.0);
  m.Add(Render(Noise{.centre = 3500, .q = 1.2, .attack = 0.0005, .decay = 0.005, .length = 0.02, .seed = 11}), 0, 0.35);
  return c;
}

// The pitch climbs to three times its start, 330 to 990 Hz, in the first 0.12 s and then has the
// rest of the 0.21 s to fade.
Clip Up() {
  Clip c = Mono(0.22);
  Mixer m(c, false);
  m.Add(Render(Tone{.freq = 330, .endFreq = 990, .glide = 0.12,
                    .partials = {{1, 1, 1}, {2, 0.3, 0.6}, {3, 0.12, 0.4}},
                    .attack = 0.004, .decay = 0.11, .length = 0.21, .release = 0.05}), 0, 1.0);
  m.Add(Render(Noise{.centre = 2500, .q = 1.5, .attack = 0.0005, .decay = 0.006, .length = 0.025, .seed = 3}), 0, 0.25);
  return c;
}

// The upper partials are not whole multiples, which makes the hit ring like metal. The highest
// lies at 1245 * 8.93, about 11118 Hz, well under half the sample rate, 22050 Hz, above which a
// tone would fold back.
Clip Box() {
  Clip c = Mono(0.32);
  Mixer m(c, false);
  m.Add(Render(Tone{.freq = 1245,
                    .partials = {{1, 1, 1}, {2.76, 0.45, 0.5}, {5.4, 0.22, 0.3}, {8.93, 0.08, 0.2}},
                    .attack = 0.0008, .decay = 0.08, .length = 0.31, .release = 0.06}), 0, 0.8);
  m.Add(Render(Tone{.freq = 190, .endFreq = 120, .glide = 0.05, .attack = 0.001, .decay = 0.035,
                    .length = 0.1, .release = 0.03}), 0, 0.7);
  return c;
}

// The noise swells for 0.16 s while its band rises, and the low thump at 0.3 s comes in before the
// noise ends at 0.34 s, so no gap is heard between them.
Clip Boxin() {
  Clip c = Mono(0.48);
  Mixer m(c, false);
  m.Add(Render(Noise{.centre = 350, .endCentre = 1900, .q = 1.3, .attack = 0.16, .decay = 0.25,
                     .length = 0.34, .release = 0.12, .seed = 21}), 0, 1.0);
  m.Add(Render(Tone{.freq = 150, .endFreq = 70, .glide = 0.08, .partials = {{1, 1, 1}, {2, 0.25, 0.5}},
                    .attack = 0.002, .decay = 0.06, .length = 0.16, .release = 0.05}), 0.3, 0.9);
  return c;
}

Clip Lose() {
  Clip c = Mono(1.45);
  Mixer m(c, false);
  const double notes[] = {67, 64, 60};
  // Notes start 0.22 s apart and the first two last 0.3 s, so each runs 0.08 s into the next. Only
  // the last one sags, to 94% of its pitch, and wavers; it starts at 0.44 s and ends at 1.44 s,
  // just inside the 1.45 s clip.
  for (int i = 0; i < 3; ++i) {
    const bool last = i == 2;
    const double f = NoteHz(notes[i]);
    m.Add(Render(Tone{.freq = f, .endFreq = last ? f * 0.94 : 0, .glide = last ? 0.9 : 0,
                      .partials = kSoftSquare, .attack = 0.01, .decay = last ? 0.6 : 0.25,
                      .length = last ? 1.0 : 0.3, .release = last ? 0.3 : 0.08,
                      .vibratoHz = last ? 5.5 : 0, .vibratoDepth = last ? 0.006 : 0}),
          0.22 * i, 1.0);
  }
  return c;
}

// The lower a noise layer lies, the longer it lasts: 0.5, 0.9 and 1.05 s. Each has its own seed,
// so that the layers are not the same noise filtered three ways.
Clip Bomb() {
  Clip c = Mono(1.1);
  Mixer m(c, false);
  // The body of the blast sits in the mids, where a phone speaker can play it; the sub
  // thump only adds weight on headphones.
  m.Add(Render(Noise{.centre = 1600, .endCentre = 450, .q = 0.5, .attack = 0.001, .decay = 0.1,
                     .length = 0.5, .release = 0.15, .seed = 5}), 0, 1.4);
  m.Add(Render(Noise{.centre = 700, .endCentre = 200, .q = 0.7, .attack = 0.003, .decay = 0.22,
                     .length = 0.9, .release = 0.3, .seed = 7}), 0, 1.3);
  m.Add(Render(Noise{.centre = 260, .endCentre = 70, .q = 0.7, .attack = 0.004, .decay = 0.35,
                     .length = 1.05, .release = 0.4, .seed = 6}), 0, 1.2);
  m.Add(Render(Tone{.freq = 95, .endFreq = 34, .glide = 0.3, .partials = {{1, 1, 1}, {2, 0.3, 0.5}},
                    .attack = 0.002, .decay = 0.28, .length = 0.95, .release = 0.3}), 0, 0.6);
  return c;
}

Clip Key() {
  Clip c = Mono(0.75);
  Mixer m(c, false);
  m.Add(Render(Noise{.centre = 2200, .q = 3, .attack = 0.0005, .decay = 0.006, .length = 0.03, .seed = 9}), 0, 0.6);
  const double notes[] = {84, 88, 91, 96};
  // The notes start at 0.04, 0.105, 0.17 and 0.235 s, behind the opening click. Each rings for 0.5
  // s, so they pile up into a chord, the last one ending at 0.735 s.
  for (int i = 0; i < 4; ++i)
    m.Add(Render(Tone{.freq = NoteHz(notes[i]), .partials = kBell, .attack = 0.002, .decay = 0.22,
                      .length = 0.5, .release = 0.15}),
          0.04 + 0.065 * i, 0.55);
  return c;
}

Clip Lock() {
  Clip c = Mono(0.26);
  Mixer m(c, false);
  const double at[] = {0.0, 0.09};
  const double pitch[] = {1900, 1350};
  // Two clicks 90 ms apart, the second lower and louder: 1900 Hz at gain 0.6, then 1350 Hz at 0.9.
  // The noise follows the pitch at 1.4 times, 2660 and 1890 Hz.
  for (int i = 0; i < 2; ++i) {
    m.Add(Render(Noise{.centre = pitch[i] * 1.4, .q = 3, .attack = 0.0005, .decay = 0.008,
                       .length = 0.035, .seed = 31u + i}), at[i], 0.8);
    m.Add(Render(Tone{.freq = pitch[i], .partials = {{1, 1, 1}, {2.6, 0.4, 0.4}}, .attack = 0.0008,
                      .decay = 0.02, .length = 0.08, .release = 0.03}), at[i], 0.6 + 0.3 * i);
  }
  // Starts at 0.09 s together with the second click and gives it weight; move both together.
  m.Add(Render(Tone{.freq = 230, .endFreq = 180, .glide = 0.05, .attack = 0.001, .decay = 0.03,
                    .length = 0.09, .release = 0.03}), 0.09, 0.5);
  return c;
}

Clip Ice() {
  Clip c = Mono(0.6);
  Mixer m(c, false);
  m.Add(Render(Noise{.centre = 4200, .q = 1.4, .attack = 0.0005, .decay = 0.025, .length = 0.08, .seed = 41}), 0, 0.9);
  m.Add(Render(Noise{.centre = 3000, .q = 1.4, .attack = 0.0005, .decay = 0.02, .length = 0.07, .seed = 42}), 0.045, 0.7);
  const double tinkles[] = {2637, 3322, 3951};
  // The tinkles start at 0.03, 0.085 and 0.14 s, so the first one already sounds under the second
  // crack at 0.045 s.
  for (int i = 0; i < 3; ++i)
    m.Add(Render(Tone{.freq = tinkles[i], .partials = {{1, 1, 1}, {2.32, 0.3, 0.5}}, .attack = 0.001,
                      .decay = 0.1, .length = 0.4, .release = 0.12}),
          0.03 + 0.055 * i, 0.35);
  return c;
}

Clip Glass() {
  Clip c = Mono(0.9);
  Mixer m(c, false);
  m.Add(Render(Noise{.centre = 3200, .endCentre = 2000, .q = 0.6, .attack = 0.0008, .decay = 0.07,
                     .length = 0.3, .release = 0.1, .seed = 51}), 0, 1.0);
  Random rng(52);
  for (int i = 0; i < 14; ++i) {
    // The power crowds the shards towards the start: a draw of 0.5 lands at about 0.175 s, where
    // an even spread would give 0.26 s. The latest start is 0.51 s, which leaves room for the 0.3
    // s length.
    const double at = 0.01 + 0.5 * std::pow(rng.Range(0, 1), 1.6);
    m.Add(Render(Tone{.freq = rng.Range(2400, 6400), .partials = {{1, 1, 1}, {2.41, 0.25, 0.5}},
                      .attack = 0.0008, .decay = rng.Range(0.04, 0.12), .length = 0.3, .release = 0.1}),
          at, rng.Range(0.15, 0.35));
  }
  return c;
}

// A short snap of noise covers the start of the string, which is plucked 5 ms later and sounds for
// the rest of the clip.
Clip Rope() {
  Clip c = Mono(0.7);
  Mixer m(c, false);
  m.Add(Render(Noise{.centre = 2100, .q = 0.9, .attack = 0.0005, .decay = 0.012, .length = 0.05, .seed = 61}), 0, 0.9);
  m.Add(Render(Pluck{.freq = 98, .length = 0.66, .brightness = 0.45, .damping = 0.993, .release = 0.2, .seed = 62}), 0.005, 1.3);
  m.Add(Render(Tone{.freq = 620, .endFreq = 210, .glide = 0.1, .attack = 0.002, .decay = 0.07,
                    .length = 0.16, .release = 0.06}), 0, 0.25);
  return c;
}

Clip HardLevel() {
  Clip c = Mono(1.25);
  Mixer m(c, false);
  const auto brass = Brass();
  m.Add(Render(Tone{.freq = NoteHz(50), .partials = brass, .attack = 0.02, .decay = 0.25,
                    .length = 0.32, .release = 0.08}), 0, 0.9);
  // Begins 0.02 s before the first note ends, as long as its own attack, so the two join without a
  // hole. The deep note below starts at the same moment and doubles it 12 note numbers down.
  m.Add(Render(Tone{.freq = NoteHz(45), .partials = brass, .attack = 0.02, .decay = 0.55,
                    .length = 0.9, .release = 0.35, .vibratoHz = 5, .vibratoDepth = 0.004}), 0.3, 1.0);
  m.Add(Render(Tone{.freq = NoteHz(33), .partials = {{1, 1, 1}, {2, 0.3, 0.6}}, .attack = 0.01,
                    .decay = 0.5, .length = 0.9, .release = 0.35}), 0.3, 0.7);
  m.Add(Render(Tone{.freq = 110, .endFreq = 88, .glide = 0.2, .attack = 0.002, .decay = 0.2,
                    .length = 0.5, .release = 0.2}), 0, 0.6);
  return c;
}

// Tone and noise both slide down, the tone from 1100 to 440 Hz, so the sound moves the opposite
// way to Up.
Clip Undo() {
  Clip c = Mono(0.26);
  Mixer m(c, false);
  m.Add(Render(Tone{.freq = 1100, .endFreq = 440, .glide = 0.16, .partials = {{1, 1, 1}, {2, 0.2, 0.6}},
                    .attack = 0.004, .decay = 0.12, .length = 0.24, .release = 0.06}), 0, 1.0);
  m.Add(Render(Noise{.centre = 3000, .endCentre = 800, .q = 1.0, .attack = 0.03, .decay = 0.08,
                     .length = 0.2, .release = 0.06, .seed = 71}), 0, 0.3);
  return c;
}

Clip PowerClick() {
  Clip c = Mono(0.24);
  Mixer m(c, false);
  m.Add(Render(Tone{.freq = NoteHz(81), .partials = {{1, 1, 1}, {2, 0.25, 0.5}}, .attack = 0.0015,
                    .decay = 0.04, .length = 0.1, .release = 0.04}), 0, 0.8);
  // Enters at 45 ms while the first note still sounds, so the two are heard as one rising click.
  m.Add(Render(Tone{.freq = NoteHz(88), .partials = kBell, .attack = 0.0015, .decay = 0.07,
                    .length = 0.18, .release = 0.06}), 0.045, 0.8);
  m.Add(Render(Noise{.centre = 5000, .q = 1.5, .attack = 0.0005, .decay = 0.004, .length = 0.02, .seed = 81}), 0, 0.25);
  return c;
}

Clip Reward() {
  Clip c = Mono(1.2);
  Mixer m(c, false);
  const double notes[] = {72, 76, 79, 84};
  // Notes start 0.08 s apart and the last, from 0.24 s, is held longest, to 1.14 s. The two quiet
  // high notes after the loop come in over its ring.
  for (int i = 0; i < 4; ++i)
    m.Add(Render(Tone{.freq = NoteHz(notes[i]), .partials = kBell, .attack = 0.002,
                      .decay = i == 3 ? 0.45 : 0.3, .length = i == 3 ? 0.9 : 0.6, .release = 0.25}),
          0.08 * i, 0.55);
  m.Add(Render(Tone{.freq = NoteHz(100), .partials = kBell, .attack = 0.002, .decay = 0.12,
                    .length = 0.3, .release = 0.1}), 0.32, 0.18);
  m.Add(Render(Tone{.freq = NoteHz(103), .partials = kBell, .attack = 0.002, .decay = 0.12,
                    .length = 0.3, .release = 0.1}), 0.38, 0.15);
  return c;
}

Clip Coin() {
  Clip c = Mono(0.4);
  Mixer m(c, false);
  // Cut off at 0.075 s, long before its decay of 0.2 s has run out, which makes the step to the
  // second note at 0.07 s crisp.
  m.Add(Render(Tone{.freq = NoteHz(83), .partials = kSoftSquare, .attack = 0.001, .decay = 0.2,
                    .length = 0.075, .release = 0.01}), 0, 0.7);
  m.Add(Render(Tone{.freq = NoteHz(88), .partials = kSoftSquare, .attack = 0.001, .decay = 0.13,
                    .length = 0.32, .release = 0.12}), 0.07, 0.7);
  return c;
}

Clip Win() {
  Clip c = Mono(2.0);
  Mixer m(c, false);
  const auto brass = Brass();
  const double run[] = {67, 72, 76, 79};
  // Each note runs 0.02 s into the next, and the last ends at 0.36 + 0.14 = 0.5 s, exactly where
  // the chord below begins.
  for (int i = 0; i < 4; ++i)
    m.Add(Render(Tone{.freq = NoteHz(run[i]), .partials = brass, .attack = 0.008, .decay = 0.2,
                      .length = 0.14, .release = 0.04}),
          0.12 * i, 0.5);
  // Four notes sound at once here, so each gets a gain of 0.32 against 0.5 for the single notes of
  // the run.
  for (double note : {72.0, 76.0, 79.0, 84.0})
    m.Add(Render(Tone{.freq = NoteHz(note), .partials = brass, .attack = 0.015, .decay = 0.7,
                      .length = 1.4, .release = 0.5, .vibratoHz = 5.5, .vibratoDepth = 0.003}),
          0.5, 0.32);
  // Note numbers go 96, 99, 102, 96, 99, quietly on top of the held chord.
  for (int i = 0; i < 5; ++i)
    m.Add(Render(Tone{.freq = NoteHz(96 + 3 * (i % 3)), .partials = kBell, .attack = 0.002, .decay = 0.12,
                      .length = 0.3, .release = 0.1}),
          0.55 + 0.09 * i, 0.12);
  return c;
}

Clip Timer() {
  Clip c = Mono(3.15);
  Mixer m(c, false);
  // One tick a second, high and low in turn, with `i` itself as the start time. The last begins at
  // 3 s and ends at 3.12 s, which is why the clip is 3.15 s long.
  for (int i = 0; i < 4; ++i) {
    const double f = i % 2 == 0 ? 1250 : 950;
    m.Add(Render(Tone{.freq = f, .partials = {{1, 1, 1}, {2.7, 0.3, 0.4}}, .attack = 0.0008,
                      .decay = 0.025, .length = 0.12, .release = 0.04}), i, 1.0);
    m.Add(Render(Noise{.centre = f * 2, .q = 2, .attack = 0.0005, .decay = 0.004, .length = 0.015,
                       .seed = 91u + i}), i, 0.3);
  }
  return c;
}

Clip Tick() {
  Clip c = Mono(0.12);
  Mixer m(c, false);
  m.Add(Render(Tone{.freq = 1100, .partials = {{1, 1, 1}, {2.7, 0.3, 0.4}}, .attack = 0.0008, .decay = 0.02,
                    .length = 0.1, .release = 0.03}), 0, 0.8);
  m.Add(Render(Noise{.centre = 2200, .q = 2, .attack = 0.0005, .decay = 0.004, .length = 0.015, .seed = 97}), 0, 0.25);
  return c;
}

// A low tone falling from 210 to 150 Hz with a little dull noise, so it is softer than the click
// of Btn.
Clip Tap() {
  Clip c = Mono(0.12);
  Mixer m(c, false);
  m.Add(Render(Tone{.freq = 210, .endFreq = 150, .glide = 0.05, .partials = {{1, 1, 1}, {2.1, 0.25, 0.4}},
                    .attack = 0.001, .decay = 0.035, .length = 0.1, .release = 0.03}), 0, 1.0);
  m.Add(Render(Noise{.centre = 900, .q = 1.0, .attack = 0.0005, .decay = 0.008, .length = 0.03, .seed = 53}), 0, 0.3);
  return c;
}

Clip WheelSpin() {
  Clip c = Mono(2.7);
  Mixer m(c, false);
  m.Add(Render(Noise{.centre = 600, .endCentre = 1500, .q = 0.8, .attack = 0.1, .decay = 0.2,
                     .length = 0.4, .release = 0.15, .seed = 101}), 0, 0.3);
  double at = 0, gap = 0.045;
  // Each gap is 7.5% longer than the one before, so the wheel seems to slow down: clicks at 0,
  // 0.045, 0.093 s and so on. The time decides the number of clicks, here 23, the last at about
  // 2.35 s with gaps grown to some 0.22 s. A changed gap or factor changes that count.
  for (int i = 0; at < 2.5; ++i) {
    m.Add(Render(Noise{.centre = 3200, .q = 2, .attack = 0.0004, .decay = 0.005, .length = 0.02,
                       .seed = 110u + static_cast<unsigned>(i)}), at, 0.7);
    m.Add(Render(Tone{.freq = 2100, .partials = {{1, 1, 1}, {2.3, 0.3, 0.4}}, .attack = 0.0005,
                      .decay = 0.01, .length = 0.04, .release = 0.015}), at, 0.45);
    at += gap;
    gap *= 1.075;
  }
  return c;
}

}  // namespace synth::effects
