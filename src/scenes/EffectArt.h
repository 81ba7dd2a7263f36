#pragma once
// The short bursts the puzzle and the win screen show, drawn in code in the game's palette. Each is a handful
// of pieces flying out from where it is made, turning and fading; it removes itself when
// done and costs nothing afterwards.

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "puzzle/ScrewColor.h"

class GameManager;
class UIManager;

// A puff of soft grey smoke where a hole appears (the HUD's SmockEffect).
engine::Template SmokePuffTemplate();
// Sparks in the colour of a box that has just closed, with white among them.
engine::Template BoxBurstTemplate(ScrewColor color);
// Confetti in the palette's colours, made as a widget of the win screen behind its banner.
engine::Template WinBurstTemplate();
// Glass shards flying apart where a glass board or a struck board broke.
engine::Template GlassParticlesTemplate();
// How long each burst lasts.
inline constexpr float kBurstSeconds = 0.6f;

// The screwdriver's look: a green ring around a screw, and the dark screen drawn behind the
// level (over the background and the boxes) while it is armed; the screen starts hidden.
engine::Template GreenHighlightTemplate();
engine::GameObject& BuildHighLightScreen();

// Gives the HUD its smoke puff and the booster controller one box burst per colour, the
// screwdriver's ring and its screen.
void AssignEffectArt(UIManager& hud, GameManager& game);
