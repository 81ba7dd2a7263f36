/*
 * Builds the booster bar and the screens around it as widget trees, and writes pointers to what it
 * makes into the GameManager's and UIManager's fields. BuildBoosterBar makes the unlock popup
 * first, because its card is the parent of the gift cards, and then the boosters one by one. For
 * four of them BuildBooster joins button, gift card and "get more" popup; the screwdriver is wired
 * by hand, without such a popup. A booster's pictures and words come from its BoosterLook, its
 * price and unlock level from RowOf. Clicks come after the building is done, so their handlers
 * hold Refs and test them before use.
 */
#include "scenes/BoosterViews.h"

#include <functional>
#include <string>
#include <vector>

#include "audio/ButtonSound.h"

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "puzzle/ScrewManager.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleArt.h"
#include "shell/PopupStack.h"
#include "state/Booster.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Ref;
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::TopRight;

// How each booster of the bar looks; what it costs and when it comes is its row in kBoosters.
struct BoosterLook {
  // The key into RowOf, which gives the price for the popup and the unlock level for the guide.
  Booster booster;
  // Also the stem of other object names: "Locked", "Gift" and "Guide" are appended to it, so
  // changing it renames those objects too.
  const char* name;      // of the live button, for `press NAME`
  const char* icon;      // its drawn icon, a sprite of assets/sprites
  const char* caption;
  const char* popup;     // name of its "get more" popup
  const char* purchase;  // popup title
  const char* about;     // popup text
  // BuildGuide prints this as it is, so a booster with an empty line has to be kept out by that
  // function's row filter.
  const char* guide;     // its line in the boosters guide
};

// The values follow the struct's field order. All but the first are plain strings, so two swapped
// by mistake would still compile.
constexpr BoosterLook kUndo{Booster::Undo, "Undo", "booster_undo", "Undo", "UndoPurchaseObject", "More undos", "Take back your last move.", "Undo a move"};
constexpr BoosterLook kHole{Booster::Hole, "Hole", "booster_hole", "Hole", "HolePurchaseObject", "More holes", "Open one more waiting hole.", "Open one more hole"};
constexpr BoosterLook kHammer{Booster::Hammer, "Hammer", "booster_hammer", "Hammer", "HammerPurchaseObject", "More hammers",
                              "Smash one board to pieces.", "Smash a board"};
// The object name differs from the caption here: the button is found as "BoxBooster" while the
// player reads "Box".
constexpr BoosterLook kBox{Booster::Box, "BoxBooster", "booster_box", "Box", "BoxPurchaseObject", "More boxes", "Fill two boxes at once.", "Fill two boxes at once"};
// Challenge levels only; it has no "get more" popup.
constexpr BoosterLook kScrewDriver{Booster::ScrewDriver, "ScrewDriver", "booster_screwdriver", "Driver", "", "", "Unscrew any one screw out of play.", ""};
// Returns a reference to one of the constants above, which live as long as the program, so callers
// may keep its address.
constexpr const BoosterLook& LookOf(Booster booster) {
  switch (booster) {
    case Booster::Hole: return kHole;
    case Booster::Hammer: return kHammer;
    case Booster::Box: return kBox;
    case Booster::Undo: return kUndo;
    case Booster::ScrewDriver: return kScrewDriver;
  }
  // A value that matches no case gets the Hole look, so the caller still has a valid reference.
  return kHole;
}

// Five buttons across the bar, left to right.
constexpr float kBarX[5] = {-400.0f, -200.0f, 0.0f, 200.0f, 400.0f};

// With centres 200 apart, 160 leaves 40 between neighbours. The outer buttons end at 400 + 80 =
// 480 from the middle, inside the bar's half width of 520.
constexpr float kButtonSize = 160.0f;
constexpr float kIconSize = 104.0f;

// Carries references to widgets that belong to the scene; the struct itself owns nothing and can
// be dropped once they are stored.
struct BoosterButton {
  GameObject& placeholder;
  engine::Text& unlockLevel;
  engine::Button& button;
  engine::Text& count;
};

// The booster's drawn icon over `face`; `tint` dims it on a placeholder.
engine::Image& BuildIcon(engine::Transform& face, const BoosterLook& look, float side, Color tint) {
  engine::Image& icon = engine::CreateImage("Icon", face, RectDef::At(Center, {0, 0}, {side, side}), tint);
  icon.sprite = AssetSprite(look.icon);
  icon.preserveAspect = true;
  // The icon covers much of its button's face; as no raycast target it leaves the press to what
  // lies under it.
  icon.raycastTarget = false;
  return icon;
}

// The placeholder shows the icon dimmed: with the level its gift comes at while locked
// (GameManager writes it), without once the booster is the player's but not live here.
BoosterButton BuildBoosterButton(engine::Transform& bar, const BoosterLook& look, float x) {
  // Placeholder and live button share this rectangle, so one takes the other's exact spot when
  // they are switched. It sits 20 above the bar's middle, as the caption hangs below the button.
  const RectDef place = RectDef::At(Center, {x, 20}, {kButtonSize, kButtonSize});
  engine::Image& locked = engine::CreateImage(std::string(look.name) + "Locked", bar, place, palette::Muted,
                                              engine::ImageShape::Ellipse);
  BuildIcon(locked.transform(), look, kIconSize, Color::White().WithAlpha(0.4f));
  engine::Image& chip = engine::CreateImage("Lock", locked.transform(), RectDef::At(Bottom, {0, -14}, {150, 60}),
                                            palette::Navy, engine::ImageShape::RoundedRectangle);
  chip.cornerRadius = 30.0f;
  chip.raycastTarget = false;
  engine::Text& level = engine::CreateText("Level", chip.transform(), RectDef::Fill(),
                                           {.text = "", .size = 38, .color = Color::White(),
                                            .style = engine::FontStyle::Bold});
  auto parts = engine::CreateButton(look.name, bar, place, palette::Blue, "", engine::ImageShape::Ellipse);
  BuildIcon(parts.button.transform(), look, kIconSize, Color::White());
  engine::CreateText("Caption", parts.button.transform(), RectDef::At(Bottom, {0, -40}, {240, 56}),
                     {.text = look.caption, .size = 34, .color = Color::White(), .style = engine::FontStyle::Bold});
  // Badge and count have the same rectangle and are siblings; the count is made second so that the
  // number lies over the red disc.
  engine::CreateImage("Badge", parts.button.transform(), RectDef::At(TopRight, {-8, -8}, {66, 66}), palette::Red,
                      engine::ImageShape::Ellipse);
  engine::Text& count = engine::CreateText("Count", parts.button.transform(), RectDef::At(TopRight, {-8, -8}, {66, 66}),
                                           {.text = "", .size = 30, .color = Color::White(), .style = engine::FontStyle::Bold});
  parts.button.gameObject().SetActive(false);  // live once given
  return {locked.gameObject(), level, parts.button, count};
}

struct PurchasePopup {
  GameObject& root;
  engine::Text& coinAmount;  // "+N" uses for the price
  engine::Text& adAmount;    // "+N" uses for an advertisement
  // Kept as an object for the manager's field; BuildBooster gets the Button back from it to attach
  // the advertisement action.
  GameObject& adButton;
};

// "Get more": buy with coins, or watch an advertisement (shown as the configuration says).
// Both captions are the "+N" uses they give.
constexpr float kPurchaseButtonsTop = 340.0f;
// Attaches `buy` itself but leaves the advertisement button without an action, which BuildBooster
// adds. Both "+0" captions are placeholders, to be rewritten through the returned references.
PurchasePopup BuildPurchasePopup(engine::Transform& canvas, const BoosterLook& look, std::function<void()> buy) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, look.popup, look.purchase, look.about, palette::Blue);
  engine::Transform& buttons = hud::ButtonStack(popup, kPurchaseButtonsTop);
  // The price is read from the booster's row once, while the popup is built.
  hud::PriceButtonParts coins = hud::PriceButton(buttons, "Buy", "+0", RowOf(look.booster).price);
  coins.button.onClick.AddListener(std::move(buy));
  hud::AdButtonParts ad = hud::WatchAdButton(buttons, "+0");
  hud::BuildCloseButton(popup);
  return {popup.root, coins.caption, ad.caption, ad.button.gameObject()};
}

// The card of a booster in the unlock-gift popup, with the icon that flies to its button.
GameObject& BuildGiftCard(engine::Transform& popupCard, const BoosterLook& look, Ref<GameObject>& icon) {
  // The gift cards are all laid at the same place in the one popup, so each starts switched off
  // and they would overlap if two were shown together.
  GameObject& card = engine::CreateWidget(std::string(look.name) + "Gift", popupCard,
                                          RectDef::At(Center, {0, 20}, {760, 300})).gameObject();
  engine::Image& badge = engine::CreateImage("Icon", card.transform(), RectDef::At(engine::anchor::Top, {0, 0}, {200, 200}),
                                             palette::Blue, engine::ImageShape::Ellipse);
  BuildIcon(badge.transform(), look, 136.0f, Color::White());
  engine::CreateText("About", card.transform(), RectDef::At(Bottom, {0, 0}, {760, 70}),
                     {.text = look.about, .size = 42, .color = palette::Navy});
  card.SetActive(false);
  // Hands out the whole blue disc, with the drawn icon as its child, not the inner picture alone.
  icon = &badge.gameObject();
  return card;
}

// The fields of the two managers one booster fills.
struct BoosterSlots {
  // BuildBooster fills its four parts: Card, Icon, Placeholder and Button. The members of this
  // struct are references, so each assignment lands directly in a manager's field. They are
  // initialised by position, and several share a type, so their order matters at each call.
  GameManager::Gift& gift;
  engine::Ref<engine::Text>& unlockLevel;
  engine::Ref<engine::Text>& count;
  engine::Ref<GameObject>& purchasePopup;
  engine::Ref<GameObject>& adButton;
  engine::Ref<engine::Text>& coinAmount;
  engine::Ref<engine::Text>& adAmount;
};

// `use` is the live button's action; `buy` and `watch` those of its "get more" popup.
void BuildBooster(engine::Transform& canvas, engine::Transform& bar, engine::Transform& giftCard, const BoosterLook& look,
                  float x, const BoosterSlots& slots, std::function<void(engine::Button&)> use, std::function<void()> buy,
                  std::function<void()> watch) {
  BoosterButton button = BuildBoosterButton(bar, look, x);
  // The handler outlives the local `button`, so it captures a Ref by value and passes the live
  // button on to `use`.
  engine::Ref<engine::Button> self(&button.button);
  button.button.onClick.AddListener([self, use] {
    if (self) use(*self);
  });
  // One call fills two parts: the card is its return value, and the icon is written through the
  // last argument.
  slots.gift[GiftPart::Card] = &BuildGiftCard(giftCard, look, slots.gift[GiftPart::Icon]);
  slots.gift[GiftPart::Placeholder] = &button.placeholder;
  slots.unlockLevel = &button.unlockLevel;
  slots.gift[GiftPart::Button] = &button.button.gameObject();
  slots.count = &button.count;
  PurchasePopup popup = BuildPurchasePopup(canvas, look, std::move(buy));
  slots.purchasePopup = &popup.root;
  slots.adButton = &popup.adButton;
  // The object came from a Button's gameObject() in BuildPurchasePopup, so the component is there
  // to be found.
  popup.adButton.GetComponent<engine::Button>()->onClick.AddListener(std::move(watch));
  slots.coinAmount = &popup.coinAmount;
  slots.adAmount = &popup.adAmount;
}

// The guide shown on entering GameManager::kGuideLevel: one line with its icon for each
// booster the player has by then, so it never names one still to come.
constexpr float kGuideRowsTop = 190.0f;
// The discs are 104 high, so a row of 120 leaves 16 between them, 8 above and 8 below each.
constexpr float kGuideRowHeight = 120.0f;
constexpr float kGuideButtonHeight = 150.0f;
constexpr float kGuideButtonBottom = 60.0f;
void BuildGuide(engine::Transform& canvas, GameManager& game) {
  std::vector<const BoosterLook*> rows;
  // The order of this list is the order of the lines. The pointers stay valid because the looks
  // are constants outside the function.
  for (const BoosterLook* look : {&kUndo, &kHole, &kHammer, &kBox, &kScrewDriver}) {
    const BoosterRow& row = RowOf(look->booster);
    // A booster that unlocks exactly at the guide's level is included; one for challenge levels is
    // left out whatever its unlock level.
    if (!row.challengeOnly && row.unlockLevel <= GameManager::kGuideLevel) rows.push_back(look);
  }
  // The card grows with its rows, 30 being the gap above the button. Three rows give 190 + 360 +
  // 30 + 150 + 60 = 790.
  const float height = kGuideRowsTop + kGuideRowHeight * static_cast<float>(rows.size()) + 30.0f + kGuideButtonHeight +
                       kGuideButtonBottom;
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "GuideScreen", "Boosters", "", palette::Blue, height);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Negative because the rows run down from the card's top: the first is at -198, the second at
    // -318.
    const float y = -(kGuideRowsTop + kGuideRowHeight * static_cast<float>(i) + 8.0f);  // a row's top
    engine::Image& face = engine::CreateImage(std::string(rows[i]->name) + "Guide", popup.card,
                                              RectDef::At(engine::anchor::Top, {-250, y}, {104, 104}), palette::Blue,
                                              engine::ImageShape::Ellipse);
    face.raycastTarget = false;
    BuildIcon(face.transform(), *rows[i], 70.0f, Color::White());
    // Two lower and four shorter than the disc, so both share a middle line. The text starts at 90
    // - 280 = -190, just right of the disc's edge at -250 + 52 = -198.
    engine::CreateText("Line", popup.card, RectDef::At(engine::anchor::Top, {90, y - 2.0f}, {560, 100}),
                       {.text = rows[i]->guide, .size = 46, .color = palette::Navy, .style = engine::FontStyle::Bold,
                        .horizontal = engine::HorizontalAlign::Left});
  }
  auto button = engine::CreateButton("Button", popup.card, RectDef::At(Bottom, {0, kGuideButtonBottom}, {520, kGuideButtonHeight}),
                                     palette::Blue, "Got it");
  button.button.gameObject().AddComponent<ButtonSound>();
  button.button.onClick.AddListener([root = Ref<GameObject>(&popup.root)] {
    if (root) ClosePopup(*root);
  });
  game.GuideScreen = &popup.root;
}

// The popup that introduces a booster; its button flies the booster's icon to the bar.
void BuildUnlockPopup(engine::Transform& canvas, GameManager& game, engine::Transform*& cardOut) {
  // Must run before a gift card is built, since `cardOut` is what they are parented to. The button
  // gets no action here; it is handed over in UnlockBtn.
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "unlockItem", "New booster!", "", palette::Green);
  auto button = engine::CreateButton("UnlockBtn", popup.card, RectDef::At(Bottom, {0, 70}, {520, 150}), palette::Green,
                                     "Get it!");
  game.unlockItem = &popup.root;
  game.UnlockBtn = &button.button;
  // Points at the card's transform in the scene, not at the local `popup`, so it stays good after
  // the return.
  cardOut = &popup.card;
}

// The tutorial overlay: it darkens the screen around the booster put above it, and a hand points.
void BuildTutorial(engine::Transform& canvas, GameManager& game) {
  engine::Image& screen =
      engine::CreateImage("TutorialScreen", canvas, RectDef::Fill(), Color::Black().WithAlpha(0.6f));
  // A child of the dark screen, so it is shown and hidden together with it.
  engine::Text& hand = engine::CreateText("Hand", screen.transform(), RectDef::At(Center, {0, 0}, {140, 140}),
                                          {.text = "☝", .size = 120, .color = Color::White()});
  screen.gameObject().SetActive(false);
  game.TutorialScreen = &screen.gameObject();
  game.hand = &hand.gameObject();
}

}  // namespace

engine::Image& CreateBoosterIcon(engine::Transform& parent, const RectDef& rect, Booster booster) {
  engine::Image& disc = engine::CreateImage("Booster", parent, rect, palette::Blue, engine::ImageShape::Ellipse);
  disc.bottomColor = palette::BlueDeep;
  disc.raycastTarget = false;
  // The same share as on the bar, where a 160 button has a 104 icon: 160 * 0.65 = 104.
  BuildIcon(disc.transform(), LookOf(booster), rect.size.y * 0.65f, Color::White());
  return disc;
}

void BuildBoosterBar(engine::Transform& canvas, ScrewManager& board, GameManager& game, UIManager& ui) {
  GameObject& bar = engine::CreateImage("BottomBar", canvas, RectDef::At(Bottom, {0, 20}, {1040, 220}), palette::Bar,
                                        engine::ImageShape::RoundedRectangle)
                        .gameObject();
  ui.bottumBar = &bar;
  // Set by BuildUnlockPopup on the next line and dereferenced by each booster below, so that call
  // has to stay first.
  engine::Transform* giftCard = nullptr;
  BuildUnlockPopup(canvas, game, giftCard);
  Ref<GameManager> g(&game);
  Ref<ScrewManager> b(&board);
  BuildBooster(canvas, bar.transform(), *giftCard, kUndo, kBarX[0],
               {game.UndoGift, game.UnlockLevelLabel(Booster::Undo), ui.UndoTxt, game.UndoPurchaseObject, game.undoadsbtn, ui.undocoin, ui.undoads},
               [g](engine::Button&) { if (g) g->Undo(); }, [g] { if (g) g->PurchaseUndo(); },
               [g] { if (g) g->AdsRewardUndo(nullptr); });
  // AddHole is given the pressed button's transform, which is why `use` takes the button; the
  // other three actions ignore it. Using the booster goes to the ScrewManager, buying it to the
  // GameManager.
  BuildBooster(canvas, bar.transform(), *giftCard, kHole, kBarX[1],
               {game.HoleGift, game.UnlockLevelLabel(Booster::Hole), ui.HoleTxt, game.HolePurchaseObject, game.holeadsbtn, ui.holecoin, ui.Holeads},
               [b](engine::Button& self) { if (b) b->AddHole(self.transform()); }, [g] { if (g) g->PurchaseHole(); },
               [g] { if (g) g->AdsRewardHoles(nullptr); });
  // A toggle: pressing the button again while the hammer is selected puts it away.
  BuildBooster(canvas, bar.transform(), *giftCard, kHammer, kBarX[2],
               {game.HammerGift, game.UnlockLevelLabel(Booster::Hammer), ui.HammerTxt, game.HammerPurchaseObject, game.hammeradsbtn, ui.hammercoin, ui.hammerads},
               [g](engine::Button&) { if (g) g->SelectHammer(!g->IsHammerSeleted); }, [g] { if (g) g->PurchaseHammer(); },
               [g] { if (g) g->AdsRewardHammer(nullptr); });
  // The UIManager's fields for this booster go by "Bag" and "bag", the GameManager's by "Box".
  BuildBooster(canvas, bar.transform(), *giftCard, kBox, kBarX[3],
               {game.BoxGift, game.UnlockLevelLabel(Booster::Box), ui.BagTxt, game.BoxPurchaseObject, game.boxadsbtn, ui.bagcoin, ui.bagads},
               [b](engine::Button&) { if (b) b->AddSecondBox(); }, [g] { if (g) g->PurchaseBoxes(); },
               [g] { if (g) g->AdsRewardBoxes(nullptr); });
  // BuildBooster would also make a "get more" popup, for which this look has no name or title. So
  // the same gift parts, level label and count are filled here one by one; keep them in step with
  // BuildBooster.
  BoosterButton driver = BuildBoosterButton(bar.transform(), kScrewDriver, kBarX[4]);
  driver.button.onClick.AddListener([g] { if (g) g->ScrewDriver(); });
  game.ScrewDriverGift[GiftPart::Card] = &BuildGiftCard(*giftCard, kScrewDriver, game.ScrewDriverGift[GiftPart::Icon]);
  game.ScrewDriverGift[GiftPart::Placeholder] = &driver.placeholder;
  game.UnlockLevelLabel(Booster::ScrewDriver) = &driver.unlockLevel;
  game.ScrewDriverGift[GiftPart::Button] = &driver.button.gameObject();
  ui.ScrewDriverTxt = &driver.count;
  // Relies on the Undo booster having been built above, which fills this gift part; an empty part
  // gives null.
  game.undoBtn = game.UndoGift[GiftPart::Button] ? game.UndoGift[GiftPart::Button]->GetComponent<engine::Button>() : nullptr;
  game.canvas = &canvas.gameObject();
  BuildTutorial(canvas, game);
  BuildGuide(canvas, game);
}
