#pragma once
// Every clip the game ships, with how it is mastered and stored. The ids are the ones the
// game plays; each clip is written as "<id>.wav" or "<id>.ogg" (see FileName).

#include <string>
#include <vector>

#include "Clip.h"

namespace synth {

enum class ClipKind { Effect, Loop };
// How a clip is stored: the music and the clips of half a second or more, nearly all the
// samples, as Ogg Vorbis; the shorter ones stay WAV, exact and cheap to load.
enum class FileFormat { Wav, Vorbis };

struct Recipe {
  const char* id;
  ClipKind kind;
  // Target loudness in dBFS: the loudest 50 ms for effects, the whole clip for loops.
  // Frequent, small sounds sit lower than rare, big ones; the music sits under them all.
  double loudnessDb;
  Clip (*make)();
  FileFormat format;
};

const std::vector<Recipe>& Recipes();

// The clip's file name, as its audio definition (assets/audio/<id>.json) names it.
std::string FileName(const Recipe& recipe);

}  // namespace synth
