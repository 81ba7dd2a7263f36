#pragma once
// The rate-us popup drawn as a popup card of the canvas's popup stack: its question, five
// stars, then (after a star is pressed) either the feedback box with its send button or
// the button to the store, and a close button, wired to its RateUs. The card grows with
// what shows.

namespace engine {
class Transform;
}  // namespace engine
class RateUs;

// Builds the popup (switched off) under `canvas`, which must carry a PopupStack above it.
RateUs& BuildRateUsScreen(engine::Transform& canvas);
