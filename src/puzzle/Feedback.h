#pragma once
// Sound and haptics for the board: each call is skipped quietly when the scene has no
// sound manager or no vibration manager (tests, tools).

#include <string>

// Plays the sound `id` once, at once.
void PlayPuzzleSound(const std::string& id);
// A medium haptic tap.
void VibrateMedium();
