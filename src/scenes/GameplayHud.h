#pragma once
// The in-level screens of "Gameplay" drawn with the UI toolkit: the top bar (coins, level
// label, lives), the booster bar (undo, box, hammer with count badges), and the popups the
// puzzle opens. Fills the scene's GameManager and UIManager with what it builds.

#include <string>

namespace engine {
class Canvas;
}
class CountDownTimer;
class GameManager;
class LifeTimer;
class ScrewManager;
class UIManager;
class Wallet;

// The components the screens are wired to.
struct GameplayParts {
  ScrewManager& board;
  GameManager& game;
  UIManager& hud;
  LifeTimer& lives;
  CountDownTimer* countdown;  // null for a level without a time limit
  Wallet& wallet;
};

void BuildGameplayHud(engine::Canvas& canvas, const GameplayParts& parts);
