/*
 * Builds the shop's widget tree in one pass and hands its live parts to a ShopPopUp on the root,
 * which the buttons then call. BuildShopScreen picks a root for the page or the popup, sizes the
 * card from the tile count and adds the component before BuildHeader and BuildOffers run, since
 * both store widgets in it. The card's size and the tiles' places come from the same constants, so
 * the grid and its frame grow together. Tiles, card and shadow each carry a portrait and a
 * landscape rectangle, held by a ShapePlacement.
 */
#include "scenes/ShopScreen.h"

#include <string>

#include "audio/ButtonSound.h"
#include "level/ShopPopUp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/CompletionScreen.h"
#include "scenes/HomeViews.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "shell/PopUpAnim.h"
#include "shell/PopupFit.h"
#include "shell/PopupStack.h"
#include "shell/ShapePlacement.h"

namespace {

using hud::Label;
using hud::Rounded;

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::RectDef;
using engine::Text;
using engine::Transform;
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::Left;
using engine::anchor::Right;
using engine::anchor::Top;
using engine::anchor::TopLeft;
using engine::anchor::TopRight;

constexpr glm::vec2 kTile{300.0f, 320.0f};
constexpr float kGap = 20.0f;
constexpr float kPadding = 30.0f;
constexpr float kHeader = 130.0f;
constexpr int kPortraitColumns = 3;
constexpr int kLandscapeColumns = 5;
constexpr int kTiles = static_cast<int>(kShopOffers.size()) + 1;  // the offers and the rewarded one
constexpr float kPopInSeconds = 0.35f;
constexpr float kPopupDrop = -40.0f;  // the level's counters stand over the card's top corners

// Division rounded up, so a partly filled last row still gets its full height: seven tiles in
// three columns give (7 + 2) / 3 = 3 rows.
constexpr int Rows(int columns) { return (kTiles + columns - 1) / columns; }
// Gaps stand only between tiles, hence one fewer than the columns or rows. Three columns are 3 ×
// 300 + 2 × 20 + 2 × 30 = 1000 wide, five are 1640; three rows are 30 + 130 + 960 + 40 + 30 = 1190
// high.
constexpr glm::vec2 CardSize(int columns) {
  return {columns * kTile.x + (columns - 1) * kGap + 2 * kPadding,
          kPadding + kHeader + Rows(columns) * kTile.y + (Rows(columns) - 1) * kGap + kPadding};
}

// The tile's place in a grid of `columns` under the header.
RectDef TileAt(int index, int columns) {
  // Positions are tile centres measured from the middle of the card's top edge. Index 4 in three
  // columns is column 1, row 1: x is 0 and y is -160 - 340 - 160 = -660. A short last row keeps to
  // the left columns.
  const int column = index % columns, row = index / columns;
  const float x = (column - (columns - 1) * 0.5f) * (kTile.x + kGap);
  const float y = -(kPadding + kHeader) - row * (kTile.y + kGap) - kTile.y * 0.5f;
  return RectDef{Top, Top, Center, {x, y}, kTile};
}

// Both rectangles have to be set before Place, which is called at once so that the choice between
// them is made while building.
void PlaceByShape(GameObject& widget, const RectDef& portrait, const RectDef& landscape) {
  auto& place = widget.AddComponent<ShapePlacement>();
  place.portrait = portrait;
  place.landscape = landscape;
  place.Place();
}

// What BuildOffers still needs of a finished tile: the parent for its button and the text to fill
// in.
struct Tile {
  Transform& root;
  Text& amount;  // on the icon's badge
};

// A tile: its title, a round icon with the amount on a badge, and room at the bottom for
// its button; placed by the window's shape.
Tile BuildTile(Transform& card, int index, const std::string& name, const std::string& title, const char* glyph,
               Color tint) {
  Image& tile = Rounded(card, name, TileAt(index, kPortraitColumns), palette::Steel, 36);
  // The tile's decoration is kept out of pointer hits, which leaves them to the button added
  // later.
  tile.raycastTarget = false;
  PlaceByShape(tile.gameObject(), TileAt(index, kPortraitColumns), TileAt(index, kLandscapeColumns));
  Transform& at = tile.transform();
  Label(at, "Title", RectDef::TopBand(14, 50, 14), title, 40, palette::Navy, {.shrinkTo = 36});
  Image& icon = engine::CreateImage("Icon", at, RectDef::At(Top, {-44, -66}, {96, 96}), tint, ImageShape::Ellipse);
  icon.bottomColor = engine::Lerp(tint, palette::Navy, 0.2f);
  icon.raycastTarget = false;
  Label(icon.transform(), "Glyph", RectDef::Fill(), glyph, 60, Color::White(), {.shrinkTo = 36});
  // The amount beside the icon, overlapping its edge a little.
  Image& badge = Rounded(icon.transform(), "Badge", RectDef::At(Right, {140, -16}, {156, 52}), palette::Navy, 26);
  badge.raycastTarget = false;
  // Starts empty: BuildOffers writes it for the offers, and only registers it with the shop for
  // the rewarded tile.
  Text& amount =
      Label(badge.transform(), "Amount", RectDef::Fill(8, 8, 0, 0), "", 36, Color::White(), {.shrinkTo = 36});
  return {at, amount};
}

// The green buy button of a tile: a coin and the price.
engine::Button& BuyButton(Transform& tile, const ShopOffer& offer, Text*& price) {
  auto parts = engine::CreateButton("Buy" + std::string(offer.id), tile, RectDef::At(Bottom, {0, 14}, {264, 92}),
                                    palette::Green);
  parts.image.bottomColor = palette::GreenDeep;
  // Half of the button's 92 units of height, which makes both ends half circles.
  parts.image.cornerRadius = 46.0f;
  CreateCoinIcon(parts.button.transform(), RectDef::At(Left, {14, 0}, {64, 64})).raycastTarget = false;
  // Handed back through the reference parameter, because the return value is already taken by the
  // button.
  price = &Label(parts.button.transform(), "Price", RectDef::Fill(84, 16, 0, 0), std::to_string(offer.price), 48,
                 Color::White(), {.shrinkTo = 36});
  return parts.button;
}

// The booster decides first; an offer without one falls through to the last line, where a refill
// gets the heart and anything else the infinity sign.
const char* GlyphOf(const ShopOffer& offer) {
  if (offer.booster) {
    switch (*offer.booster) {
      case Booster::Hole: return "◎";
      case Booster::Hammer: return "⚒";
      case Booster::Box: return "▣";
      case Booster::Undo: return "↶";
      case Booster::ScrewDriver: return "✎";
    }
  }
  return offer.good == ShopGood::LivesRefill ? "♥" : "∞";
}

Color TintOf(const ShopOffer& offer) {
  switch (offer.good) {
    case ShopGood::Boosters: return palette::Blue;
    case ShopGood::LivesRefill: return palette::Red;
    case ShopGood::InfiniteLives: return palette::Purple;
  }
  return palette::Blue;
}

// Infinite lives are counted in seconds and shown in whole minutes: 1800 reads "30 min", and a
// remainder is dropped, so 90 would read "1 min".
std::string AmountOf(const ShopOffer& offer) {
  switch (offer.good) {
    case ShopGood::Boosters: return "×" + std::to_string(offer.amount);
    case ShopGood::LivesRefill: return "Full";
    case ShopGood::InfiniteLives: return std::to_string(offer.amount / 60) + " min";
  }
  return "";
}

// The title, the coins and the lives with their countdown along the card's top.
void BuildHeader(Transform& card, ShopPopUp& shop) {
  // The header is laid out for the narrower portrait card: title from 30 to 250, coins from 270 to
  // 520, lives from 540 to 870. The close button starts at 1000 - 20 - 90 = 890, so widening any
  // of them uses up that last gap of 20.
  Label(card, "Title", RectDef::At(TopLeft, {kPadding, -kPadding}, {220, 100}), "Shop", 76, palette::Gold,
        {.align = engine::HorizontalAlign::Left, .shrinkTo = 36});
  Image& coins = Rounded(card, "Coins", RectDef::At(TopLeft, {270, -35}, {250, 90}), palette::Bar, 45);
  coins.raycastTarget = false;
  CreateCoinIcon(coins.transform(), RectDef::At(Left, {8, 0}, {74, 74})).raycastTarget = false;
  shop.Coinstext =
      &Label(coins.transform(), "Value", RectDef::Fill(90, 16, 4, 4), "0", 50, Color::White(), {.shrinkTo = 36});
  Image& lives = Rounded(card, "Lives", RectDef::At(TopLeft, {540, -35}, {330, 90}), palette::Bar, 45);
  lives.raycastTarget = false;
  Image& heart = engine::CreateImage("Heart", lives.transform(), RectDef::At(Left, {8, 0}, {74, 74}), palette::Red,
                                     ImageShape::Ellipse);
  heart.raycastTarget = false;
  shop.RemainingLives = &Label(heart.transform(), "Count", RectDef::Fill(), "5", 40, Color::White(), {.shrinkTo = 36});
  shop.OutOfLifeTimer =
      &Label(lives.transform(), "Timer", RectDef::Fill(90, 16, 4, 4), "Full", 44, Color::White(), {.shrinkTo = 36});
}

void BuildOffers(Transform& card, ShopPopUp& shop) {
  // The click handlers outlive this function, so they hold a Ref and test it on each click before
  // calling the shop.
  engine::Ref<ShopPopUp> owner(&shop);
  for (std::size_t k = 0; k < kShopOffers.size(); ++k) {
    const ShopOffer& offer = kShopOffers[k];
    Tile tile = BuildTile(card, static_cast<int>(k), std::string(offer.id), std::string(offer.title), GlyphOf(offer),
                          TintOf(offer));
    tile.amount.SetText(AmountOf(offer));
    // Amount texts are added in offer order and the rewarded tile's comes after the loop, so the
    // list runs parallel to the tiles.
    shop.rewardCoins.emplace_back(&tile.amount);
    Text* price = nullptr;
    engine::Button& buy = BuyButton(tile.root, offer, price);
    // `offer` is bound to the element inside kShopOffers and not to a copy made by the loop, so
    // the captured reference stays good after this pass ends.
    buy.onClick.AddListener([owner, &offer] {
      if (owner) owner->Buy(offer);
    });
    // The button covers 14 to 106 from the tile's bottom, so this line of text starts 2 units
    // above it.
    Text& missing = Label(tile.root, "Missing", RectDef::At(Bottom, {0, 108}, {290, 52}), "", 36, palette::Warning,
                          {.shrinkTo = 36});
    // Stored under the offer's own index, so entry k of shop.offers describes kShopOffers[k].
    shop.offers[k] = {price, &missing, &buy};
  }
  // The rewarded coin offer, last.
  Tile tile = BuildTile(card, static_cast<int>(kShopOffers.size()), "FreeCoins", "Free coins", "$", palette::Gold);
  shop.rewardCoins.emplace_back(&tile.amount);
  shop.rewardadscontent = &tile.root.gameObject();
  auto watch = engine::CreateButton("WatchCoinAd", tile.root, RectDef::At(Bottom, {0, 14}, {264, 92}), palette::Blue);
  watch.image.bottomColor = palette::BlueDeep;
  watch.image.cornerRadius = 46.0f;
  Label(watch.button.transform(), "Play", RectDef::At(Left, {20, 0}, {60, 60}), "▶", 44, Color::White(),
        {.shrinkTo = 36});
  Label(watch.button.transform(), "Caption", RectDef::Fill(80, 16, 0, 0), "Watch", 44, Color::White(),
        {.shrinkTo = 36});
  // Spans the whole button, over its symbol and caption, and starts switched off. The shop gets it
  // twice: as its loader, and as the argument of each ShopeReward call.
  Image& loading = Rounded(watch.button.transform(), "Loading", RectDef::Fill(), palette::BlueDeep, 46);
  Label(loading.transform(), "Text", RectDef::Fill(10, 10, 0, 0), "Loading…", 36, Color::White(), {.shrinkTo = 36});
  loading.gameObject().SetActive(false);
  shop.loader = &loading.gameObject();
  engine::Ref<GameObject> indicator(&loading.gameObject());
  watch.button.onClick.AddListener([owner, indicator] {
    if (owner) owner->ShopeReward(indicator.get());
  });
}

}  // namespace

ShopPopUp& BuildShopScreen(Transform& canvas, ShopPlace place) {
  const bool page = place == ShopPlace::TabPage;
  GameObject* root = nullptr;
  // The card's middle: over the bar's half on a tab page; a little low in a level.
  const float middle = page ? kBottomBarHeight * 0.5f : kPopupDrop;
  if (page) {
    Image& back = engine::CreateImage("Shop", canvas, RectDef::Fill(), palette::Backdrop);
    back.bottomColor = palette::BackdropDeep;
    root = &back.gameObject();
  } else {
    // The popup's root is the dimming layer itself, so switching the root off hides the card and
    // the dimming together.
    Image& dim = engine::CreateImage("Shop", canvas, RectDef::Fill(), palette::Dim);
    dim.gameObject().AddComponent<PopupFit>();
    root = &dim.gameObject();
  }
  const RectDef portrait = RectDef::At(Center, {0, middle}, CardSize(kPortraitColumns));
  const RectDef landscape = RectDef::At(Center, {0, middle}, CardSize(kLandscapeColumns));
  // The shadow is the card's rectangle moved right and down in both shapes, and needs a placement
  // of its own to stay under the card when the shape changes.
  RectDef shade = portrait, shadeWide = landscape;
  shade.position += glm::vec2(8, -12);
  shadeWide.position += glm::vec2(8, -12);
  Image& shadow = Rounded(root->transform(), "Shadow", shade, palette::Shadow, 48);
  shadow.raycastTarget = false;
  PlaceByShape(shadow.gameObject(), shade, shadeWide);
  Image& card = Rounded(root->transform(), "Card", portrait, palette::Card, 48);
  PlaceByShape(card.gameObject(), portrait, landscape);
  // The pop-in belongs to the popup alone and is attached to the card, not to the root with its
  // dimming.
  if (!page) {
    PopUpAnim& anim = card.gameObject().AddComponent<PopUpAnim>();
    anim.selectedAnimation = AnimationType::Popup;
    anim.duration = kPopInSeconds;
    anim.easeType = engine::Ease::OutBack;
  }

  // Added before the header and the offers are built, because both write their widgets into it.
  auto& shop = root->AddComponent<ShopPopUp>();
  shop.priceColor = Color::White();
  shop.warningColor = palette::Warning;
  shop.quietColor = palette::Muted;
  BuildHeader(card.transform(), shop);
  BuildOffers(card.transform(), shop);

  auto close = engine::CreateButton("ShopClose", card.transform(), RectDef::At(TopRight, {-20, -20}, {90, 90}),
                                    palette::Red, "✕", ImageShape::Ellipse);
  engine::Ref<ShopPopUp> owner(&shop);
  close.button.onClick.AddListener([owner] {
    if (owner) owner->Close_Btn_Click();
  });
  // A tab page stays switched on and outside the popup stack. The popup is switched off once it is
  // complete, then adopted; its Popup mark, if there is one, learns which button closes it.
  if (!page) {
    root->SetActive(false);
    hud::AdoptAsPopup(*root);
    if (auto* mark = root->GetComponent<Popup>()) mark->closeButton = &close.button;
  }
  return shop;
}
