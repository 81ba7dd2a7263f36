#pragma once
// The booster bar of a level and what belongs to it: per booster a locked placeholder and
// a live button with its count badge, the unlock-gift popup, the "get more" popups, the
// tutorial overlay with its pointing hand. Fills the GameManager's and UIManager's fields.

namespace engine {
class Transform;
}
class GameManager;
class ScrewManager;
class UIManager;

// `canvas` is the HUD canvas's transform; the bar is built along its bottom.
void BuildBoosterBar(engine::Transform& canvas, ScrewManager& board, GameManager& game, UIManager& hud);
