#pragma once
// The obstacle tutorials of the level screen: one overlay per obstacle, each a card at the
// top of the board with a "Got it" button and a pointing hand (ObstacleTutorial).

namespace engine {
class Transform;
}
class ScrewManager;

// Builds the five overlays under `canvas`, hidden, and hands them to the board manager.
void BuildObstacleTutorials(engine::Transform& canvas, ScrewManager& manager);
