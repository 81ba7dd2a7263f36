#pragma once
// The tutorials of the level screen: one overlay per obstacle and one for the challenge
// levels, each a card with a "Got it" button and a pointing hand (ObstacleTutorial).

namespace engine {
class Transform;
}
class LevelCamera;
class ScrewManager;
class UIManager;

// Builds the overlays under `canvas`, hidden, over `hud`'s bars and under its popups, and
// hands them to the board manager; `fit` tells them the room the HUD leaves.
void BuildObstacleTutorials(engine::Transform& canvas, const UIManager& hud, ScrewManager& manager, LevelCamera& fit);
