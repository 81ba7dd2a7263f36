#pragma once
// The booster bar of a level and what belongs to it: per booster a locked placeholder and
// a live button with its count badge, the unlock-gift popup, the "get more" popups, the
// tutorial overlay with its pointing hand. Fills the GameManager's and UIManager's fields.

#include "state/Booster.h"

namespace engine {
class Image;
class Transform;
struct RectDef;
}
class GameManager;
class ScrewManager;
class UIManager;

// `canvas` is the HUD canvas's transform; the bar is built along its bottom.
void BuildBoosterBar(engine::Transform& canvas, ScrewManager& board, GameManager& game, UIManager& hud);

// A booster as its button looks, a blue disc with the booster's drawn icon, filling `rect`: the
// prize pictures of the daily gifts and the prize wheel.
engine::Image& CreateBoosterIcon(engine::Transform& parent, const engine::RectDef& rect, Booster booster);
