#pragma once
// The in-level screens of "Gameplay" drawn with the UI toolkit: the top bar (coins, level
// label, lives), the booster bar (undo, box, hammer with count badges), and the popups the
// puzzle opens. Fills the scene's GameManager and UIManager with what it builds.

#include <string>

namespace engine {
class Canvas;
}
class GameManager;
class ScrewManager;
class UIManager;

void BuildGameplayHud(engine::Canvas& canvas, ScrewManager& board, GameManager& game, UIManager& hud);
