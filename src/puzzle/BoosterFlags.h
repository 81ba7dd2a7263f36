#pragma once
// The booster controller's state that the board reads on every tap and every frame. The
// booster controller (GameManager) carries it; the scene builder hands the board manager a
// reference to it.

struct BoosterFlags {
  bool istutorial = false;       // a booster tutorial is showing: screw taps are ignored
  bool isUndo = false;           // the scripted tap of the undo tutorial skips its hit test
  bool isscrewdriver = false;    // screwdriver mode
  bool IsHammerSeleted = false;  // armed; read by the hammer strike every frame
};
