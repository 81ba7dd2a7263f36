#pragma once
// The component that lives through every scene load from the first scene on. It carries
// the screws earned in the last completed level until the home screen has flown them in,
// and seeds a fresh store in test mode.

#include "state/SingletonComponent.h"

class CrossSceneState : public SingletonComponent<CrossSceneState> {
 public:
  bool testmode = false;  // scene data: seeds a first run (see Awake)
  // Screws earned in the last completed level, still to fly into the home screen's
  // counter. Memory only: every app start begins at 0.
  int LevelScrew = 0;
  // The home scene's splash overlay has been shown in this run. Memory only.
  bool splashlodel = false;
  // The level on screen was started from the level editor, and its end goes back there
  // (SceneFlow). Memory only.
  bool fromEditor = false;

 protected:
  // Keeps its object across scene loads; in test mode, on a store without "LevelNo",
  // writes "LevelNo" = 13, "Bx", "Ham", "UH", "Ud" = 1 and adds 171 to Screw. Does not
  // register the instance: Inst() finds it by searching.
  void Awake() override;
};
