#pragma once
// The win screen of "Gameplay" drawn with the UI toolkit: a dimmed background, the
// "Level complete!" banner, the screws earned, the multiplier bar with its sweeping
// indicator, the plain and the rewarded claim buttons, the flying coin and its sparkle.
// Level_Complete on the screen's root runs it. Also the coin and screw icons the home
// scene shows its balances with.

namespace engine {
class GameObject;
class Image;
class Transform;
struct RectDef;
}  // namespace engine

// Builds the screen under `canvas`, inactive, with its Level_Complete wired; the coins fly
// to `coinTarget` (the HUD's coin counter; null: the screen warns when the coins would
// fly). Returns the root, to show on a win. Its "ad is not ready" message goes to the
// scene's toast, which must come after the screen on the canvas to show above it.
engine::GameObject& BuildCompletionScreen(engine::Transform& canvas, engine::GameObject* coinTarget);

// A gold coin filling `rect`.
engine::Image& CreateCoinIcon(engine::Transform& parent, const engine::RectDef& rect);
// A steel screw head filling `rect`.
engine::Image& CreateScrewIcon(engine::Transform& parent, const engine::RectDef& rect);
