#pragma once
// The shop drawn once for both scenes: a card with the title, the coins, the lives and
// their countdown, the close button, and a tile for each offer of kShopOffers and for the
// rewarded coin offer, three to a row in portrait and five in a landscape window. On the
// home map the card stands on the Shop tab's page, clear of the bottom bar; in a level it
// is a popup of the canvas's stack that pops in each time it opens.

namespace engine {
class Transform;
}  // namespace engine
class ShopPopUp;

enum class ShopPlace {
  TabPage,  // a page of the bottom bar, filling the canvas; the bar takes its bottom
  Popup,    // a popup over a dimmed screen, switched off
};

// Builds the shop under `canvas`, its ShopPopUp wired to its own widgets and buttons; the
// caller hands in the services (wallet, lives, ads, the countdown or the navigator).
ShopPopUp& BuildShopScreen(engine::Transform& canvas, ShopPlace place);
