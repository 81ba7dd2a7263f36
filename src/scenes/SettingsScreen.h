#pragma once
// The settings screen drawn as a popup card of the canvas's popup stack: the title, the
// profile summary (a press opens the profile popup, built with it), one labelled switch
// each for sound effects, music and haptics, the buttons for contact, privacy, rating and
// sharing, in a level the home button, and a close button, wired to its Setting. The home
// scene opens it as its settings screen, a level from its top bar.

namespace engine {
class Transform;
}  // namespace engine
class Setting;

enum class SettingsPlace { Home, Level };

// Builds the screen and its profile popup (both switched off) under `canvas`, which must
// carry a PopupStack above it. In a level the screen has its home button, whose press the
// scene connects to Setting::onHome; at home the scene hands in the rate-us popup.
Setting& BuildSettingsScreen(engine::Transform& canvas, SettingsPlace place);
