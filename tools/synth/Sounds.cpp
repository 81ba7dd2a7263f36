/*
 * Holds the table that drives both runs of the tool: writing walks it to make, master and store
 * each clip, and measuring walks it again to find and judge the same files. A row's kind picks the
 * mastering and the limits, its format picks the codec and the extension. Rows are taken in table
 * order, which is also the order of clips.txt.
 */
#include "Sounds.h"

#include "Effects.h"
#include "Music.h"

namespace synth {

const std::vector<Recipe>& Recipes() {
  // Built once, on the first call, and shared by reference afterwards. Ids must stay unique, since
  // a second row with the same id would replace the first one's file.
  static const std::vector<Recipe> recipes = {
      {"Btn", ClipKind::Effect, -20, effects::Btn, FileFormat::Wav},
      {"Up", ClipKind::Effect, -20, effects::Up, FileFormat::Wav},
      {"Box", ClipKind::Effect, -20, effects::Box, FileFormat::Wav},
      {"Boxin", ClipKind::Effect, -21, effects::Boxin, FileFormat::Wav},
      {"Lose", ClipKind::Effect, -18, effects::Lose, FileFormat::Vorbis},
      {"Bomb", ClipKind::Effect, -16, effects::Bomb, FileFormat::Vorbis},
      {"Key", ClipKind::Effect, -19, effects::Key, FileFormat::Vorbis},
      {"Lock", ClipKind::Effect, -20, effects::Lock, FileFormat::Wav},
      {"Ice", ClipKind::Effect, -19, effects::Ice, FileFormat::Vorbis},
      {"Glass", ClipKind::Effect, -17, effects::Glass, FileFormat::Vorbis},
      {"Rope", ClipKind::Effect, -19, effects::Rope, FileFormat::Vorbis},
      {"HardLevel", ClipKind::Effect, -17, effects::HardLevel, FileFormat::Vorbis},
      {"Undo", ClipKind::Effect, -20, effects::Undo, FileFormat::Wav},
      {"PowerClick", ClipKind::Effect, -19, effects::PowerClick, FileFormat::Wav},
      {"Reward", ClipKind::Effect, -18, effects::Reward, FileFormat::Vorbis},
      {"Coin", ClipKind::Effect, -20, effects::Coin, FileFormat::Wav},
      {"Win", ClipKind::Effect, -16, effects::Win, FileFormat::Vorbis},
      {"Timer", ClipKind::Effect, -19, effects::Timer, FileFormat::Vorbis},
      {"Tick", ClipKind::Effect, -22, effects::Tick, FileFormat::Wav},
      {"Tap", ClipKind::Effect, -24, effects::Tap, FileFormat::Wav},
      {"WheelSpin", ClipKind::Effect, -21, effects::WheelSpin, FileFormat::Vorbis},
      {"Music", ClipKind::Loop, -25, music::Loop, FileFormat::Vorbis},
  };
  return recipes;
}

// Btn gives "Btn.wav" and Music gives "Music.ogg"; writer and reader both rely on this one
// mapping.
std::string FileName(const Recipe& recipe) {
  return std::string(recipe.id) + (recipe.format == FileFormat::Vorbis ? ".ogg" : ".wav");
}

}  // namespace synth
