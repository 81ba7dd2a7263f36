#pragma once
// The game's sound effects, one function each, named after the id they are played by.

#include "Clip.h"

namespace synth::effects {

Clip Btn();         // soft pop of a button press
Clip Up();          // a screw rising out of its board
Clip Box();         // a screw landing in a box or waiting slot: a small metal clink
Clip Boxin();       // the next box sliding in
Clip Lose();        // three falling notes
Clip Bomb();        // a muffled blast
Clip Key();         // a golden key turning: click and a bright arpeggio
Clip Lock();        // a lock's click-clack
Clip Ice();         // ice cracking away
Clip Glass();       // a board shattering under the hammer
Clip Rope();        // a rope letting go: snap and twang
Clip HardLevel();   // two heavy notes announcing a hard level
Clip Undo();        // a falling blip, the reverse of a move
Clip PowerClick();  // a bright two-step pop for boosters
Clip Reward();      // a rising major arpeggio of bells
Clip Coin();        // the two-note coin chime
Clip Win();         // a short fanfare
Clip Timer();       // tick-tock, one tick per second for the last four seconds
Clip Tick();        // one soft tick of the clock, for each second before those
Clip Tap();         // a dull knock: a screw that cannot be taken yet
Clip WheelSpin();   // a ratchet slowing down

}  // namespace synth::effects
