// The game's sound synthesiser. Run by the build:
//
//   tornel_synth write DIR            writes every clip as DIR/<id>.wav and DIR/clips.txt
//   tornel_synth measure DIR [--check] prints each clip's figures; with --check, exits 1
//                                      when a clip is missing or breaks a limit
//
// Everything is computed, nothing is sampled, so the same source gives the same bytes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Master.h"
#include "Measure.h"
#include "Sounds.h"
#include "Wav.h"

namespace {

int Write(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string list;
  for (const synth::Recipe& r : synth::Recipes()) {
    const synth::Clip clip = r.make();
    const synth::Pcm16 pcm = r.kind == synth::ClipKind::Loop ? synth::MasterLoop(clip, r.loudnessDb)
                                                             : synth::MasterEffect(clip, r.loudnessDb);
    std::string error;
    const std::string name = std::string(r.id) + ".wav";
    if (!synth::WriteWav(dir / name, pcm, error)) {
      std::fprintf(stderr, "tornel_synth: %s\n", error.c_str());
      return 1;
    }
    list += name + "\n";
  }
  // Written last: the build treats this file as the sign that every clip is there.
  std::ofstream(dir / "clips.txt", std::ios::trunc) << list;
  return 0;
}

int MeasureAll(const std::filesystem::path& dir, bool check) {
  int failures = 0;
  std::printf("%-11s %4s %7s %9s %10s %9s %6s %6s %6s %6s\n", "clip", "ch", "seconds", "peak dBFS",
              "DC (FS)", "loud dBFS", "first", "last", "seam", "step99");
  for (const synth::Recipe& r : synth::Recipes()) {
    const bool loop = r.kind == synth::ClipKind::Loop;
    synth::Pcm16 pcm;
    std::string error;
    if (!synth::ReadWav(dir / (std::string(r.id) + ".wav"), pcm, error)) {
      std::printf("%-11s %s\n", r.id, error.c_str());
      ++failures;
      continue;
    }
    const synth::Measurement m = synth::Measure(pcm, loop);
    const std::string seam = loop ? std::to_string(m.seamJump) : "-";
    std::printf("%-11s %4d %7.3f %9.2f %10.2e %9.2f %6d %6d %6s %6d\n", r.id, pcm.channels, m.seconds,
                m.peakDb, m.dcOffset, m.loudnessDb, m.firstSample, m.lastSample, seam.c_str(), m.typicalStep);
    if (const std::string bad = synth::Violations(m, loop); !bad.empty()) {
      std::printf("%-11s FAILS: %s\n", r.id, bad.c_str());
      ++failures;
    }
  }
  return check && failures > 0 ? 1 : 0;
}

int Usage() {
  std::fprintf(stderr, "usage: tornel_synth write DIR | tornel_synth measure DIR [--check]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  if (mode == "write" && argc == 3) return Write(argv[2]);
  if (mode == "measure" && (argc == 3 || (argc == 4 && std::string(argv[3]) == "--check")))
    return MeasureAll(argv[2], argc == 4);
  return Usage();
}
