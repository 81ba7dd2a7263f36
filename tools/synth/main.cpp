// The game's sound synthesiser. Run by the build:
//
//   tornel_synth write DIR            writes every clip as DIR/<id>.wav or DIR/<id>.ogg,
//                                      and DIR/clips.txt
//   tornel_synth measure DIR [--check] prints each clip's figures, as decoded from its file;
//                                      with --check, exits 1 when a clip is missing or
//                                      breaks a limit
//
// Everything is computed, nothing is sampled, so the same source gives the same bytes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Master.h"
#include "Measure.h"
#include "Sounds.h"
#include "Vorbis.h"
#include "Wav.h"

namespace {

// Vorbis quality of the compressed clips: about 90 kbit/s for the stereo music. At lower
// ones the codec's error at the lowest frequencies pushes some clips' DC past the limit.
constexpr float kVorbisQuality = 0.4f;

// Silence before a compressed effect: the codec smears a sharp attack a few milliseconds
// back in time, which at the very first sample would be a click.
constexpr double kVorbisLeadInSeconds = 0.008;

bool WriteClip(const std::filesystem::path& file, const synth::Recipe& r, synth::Pcm16 pcm, std::string& error) {
  if (r.format == synth::FileFormat::Wav) return synth::WriteWav(file, pcm, error);
  if (r.kind == synth::ClipKind::Effect) {
    const auto leadIn = static_cast<std::size_t>(kVorbisLeadInSeconds * pcm.sampleRate) * pcm.channels;
    pcm.samples.insert(pcm.samples.begin(), leadIn, 0);
  }
  return synth::WriteVorbis(file, pcm, kVorbisQuality, error);
}

bool ReadClip(const std::filesystem::path& file, const synth::Recipe& r, synth::Pcm16& pcm, std::string& error) {
  return r.format == synth::FileFormat::Vorbis ? synth::ReadVorbis(file, pcm, error) : synth::ReadWav(file, pcm, error);
}

int Write(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string list;
  for (const synth::Recipe& r : synth::Recipes()) {
    const synth::Clip clip = r.make();
    const synth::Pcm16 pcm = r.kind == synth::ClipKind::Loop ? synth::MasterLoop(clip, r.loudnessDb)
                                                             : synth::MasterEffect(clip, r.loudnessDb);
    std::string error;
    const std::string name = synth::FileName(r);
    // A clip stored the other way by an earlier build would be shipped too.
    for (const char* extension : {".wav", ".ogg"}) std::filesystem::remove(dir / (std::string(r.id) + extension), ec);
    if (!WriteClip(dir / name, r, pcm, error)) {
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
    if (!ReadClip(dir / synth::FileName(r), r, pcm, error)) {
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
