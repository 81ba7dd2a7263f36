#pragma once
// The prize wheel drawn as a popup card of the canvas's popup stack: the wheel of six
// coloured segments with each prize's picture and amount, its golden rim with blinking
// lights and the pointer at the top; the day's spin count and the spin button (a rewarded
// ad). Beside it the prize overlay, a popup of its own: rays turning behind the prize,
// "You won!", and for a booster its picture and the claim button. Wired to its Spin_Screen.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class AdsController;
class Home_Screen;
class Spin_Screen;
class Wallet;

// Builds the screen and its overlay (switched off) under `canvas`, which must carry a
// PopupStack above it; coin prizes fly into `home`'s coin counter.
Spin_Screen& BuildSpinScreen(engine::Transform& canvas, Wallet& wallet, AdsController* ads, Home_Screen& home);
