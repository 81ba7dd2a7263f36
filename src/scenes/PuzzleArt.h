#pragma once
// Code-drawn art of the puzzle: each colour's tint and mark, and SVG text for boards and
// boxes made from their level data. Pure functions; callable anywhere.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Sprite.h"
#include "puzzle/LevelData.h"
#include "puzzle/ScrewColor.h"

// The screw and box colour of `color`.
engine::Color ScrewTint(ScrewColor color);
// The sprite name of the colour's mark ("mark_circle" ...), drawn on heads and boxes.
std::string_view MarkSprite(ScrewColor color);

// The sprite NAME of assets/sprites, or null without a render module (headless tests).
engine::SpritePtr AssetSprite(std::string_view name);

// Distance between the centres of two neighbouring box sockets, world units.
inline constexpr float kBoxSlotSpacing = 0.78f;

// The plate of `board` in its own frame, with rounded corners, a lighter rim and a dark
// ring at every hole, as a sprite whose pivot is the board's origin.
engine::SpritePtr BoardSprite(const BoardData& board, float holeRadius);
// The soft drop shadow of `board`: its outline filled dark with an edge that fades out,
// in the same frame and pivot as BoardSprite; tinted by the board's shadow colour.
engine::SpritePtr BoardShadowSprite(const BoardData& board);
// The body of a box of `box`'s colour with one socket per slot, a faint star on star
// slots; pivot at the centre, sockets on the centre line at kBoxSlotSpacing.
engine::SpritePtr BoxSprite(const BoxData& box);
// A closed hole of the waiting row: a dark hole with a padlock.
engine::SpritePtr LockedHoleSprite();
// A free hole of challenge mode: a dark socket with a light rim, so it reads on any background.
engine::SpritePtr FreeHoleSprite();
