/*
 * Holds the table of every sound to produce, pairing an id with its kind, a level and the function
 * that makes it. The entries store the functions themselves, so building the table renders
 * nothing; a clip is made only when a caller invokes its entry.
 */
#include "Sounds.h"

#include "Effects.h"
#include "Music.h"

namespace synth {

const std::vector<Recipe>& Recipes() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and all callers share one table. Music has the lowest level at -25, just under the quietest
  // effect, Tap at -24.
  static const std::vector<Recipe> recipes = {
      {"Btn", ClipKind::Effect, -20, effects::Btn},
      {"Up", ClipKind::Effect, -20, effects::Up},
      {"Box", ClipKind::Effect, -20, effects::Box},
      {"Boxin", ClipKind::Effect, -21, effects::Boxin},
      {"Lose", ClipKind::Effect, -18, effects::Lose},
      {"Bomb", ClipKind::Effect, -16, effects::Bomb},
      {"Key", ClipKind::Effect, -19, effects::Key},
      {"Lock", ClipKind::Effect, -20, effects::Lock},
      {"Ice", ClipKind::Effect, -19, effects::Ice},
      {"Glass", ClipKind::Effect, -17, effects::Glass},
      {"Rope", ClipKind::Effect, -19, effects::Rope},
      {"HardLevel", ClipKind::Effect, -17, effects::HardLevel},
      {"Undo", ClipKind::Effect, -20, effects::Undo},
      {"PowerClick", ClipKind::Effect, -19, effects::PowerClick},
      {"Reward", ClipKind::Effect, -18, effects::Reward},
      {"Coin", ClipKind::Effect, -20, effects::Coin},
      {"Win", ClipKind::Effect, -16, effects::Win},
      {"Timer", ClipKind::Effect, -19, effects::Timer},
      {"Tick", ClipKind::Effect, -22, effects::Tick},
      {"Tap", ClipKind::Effect, -24, effects::Tap},
      {"WheelSpin", ClipKind::Effect, -21, effects::WheelSpin},
      {"Music", ClipKind::Loop, -25, music::Loop},
  };
  return recipes;
}

}  // namespace synth
