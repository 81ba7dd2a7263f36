#pragma once
// Every clip the game ships, with how it is mastered. The ids are the ones the game plays;
// each clip is written as "<id>.wav".

#include <vector>

#include "Clip.h"

namespace synth {

enum class ClipKind { Effect, Loop };

struct Recipe {
  const char* id;
  ClipKind kind;
  // Target loudness in dBFS: the loudest 50 ms for effects, the whole clip for loops.
  // Frequent, small sounds sit lower than rare, big ones; the music sits under them all.
  double loudnessDb;
  Clip (*make)();
};

const std::vector<Recipe>& Recipes();

}  // namespace synth
