#include "scenes/BoosterViews.h"

#include <functional>
#include <string>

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
  Booster booster;
  const char* name;      // of the live button, for `press NAME`
  const char* glyph;
  const char* caption;
  const char* popup;     // name of its "get more" popup
  const char* purchase;  // popup title
  const char* about;     // popup text
};

constexpr BoosterLook kUndo{Booster::Undo, "Undo", "↶", "Undo", "UndoPurchaseObject", "More undos", "Take back your last move."};
constexpr BoosterLook kHole{Booster::Hole, "Hole", "◎", "Hole", "HolePurchaseObject", "More holes", "Open one more waiting hole."};
constexpr BoosterLook kHammer{Booster::Hammer, "Hammer", "⚒", "Hammer", "HammerPurchaseObject", "More hammers",
                              "Smash one board to pieces."};
constexpr BoosterLook kBox{Booster::Box, "BoxBooster", "▣", "Box", "BoxPurchaseObject", "More boxes", "Fill two boxes at once."};
// Challenge levels only; it has no "get more" popup.
constexpr BoosterLook kScrewDriver{Booster::ScrewDriver, "ScrewDriver", "✎", "Driver", "", "", "Unscrew any one screw out of play."};
// Five buttons across the bar, left to right.
constexpr float kBarX[5] = {-400.0f, -200.0f, 0.0f, 200.0f, 400.0f};

constexpr float kButtonSize = 160.0f;

struct BoosterButton {
  GameObject& placeholder;
  engine::Button& button;
  engine::Text& count;
};

BoosterButton BuildBoosterButton(engine::Transform& bar, const BoosterLook& look, float x) {
  const RectDef place = RectDef::At(Center, {x, 20}, {kButtonSize, kButtonSize});
  engine::Image& locked = engine::CreateImage(std::string(look.name) + "Locked", bar, place, palette::Muted,
                                              engine::ImageShape::Ellipse);
  engine::CreateText("Lock", locked.transform(), RectDef::Fill(),
                     {.text = "Lv " + std::to_string(RowOf(look.booster).unlockLevel + 1), .size = 40, .color = Color::White(),
                      .style = engine::FontStyle::Bold});
  auto parts = engine::CreateButton(look.name, bar, place, palette::Blue, look.glyph, engine::ImageShape::Ellipse);
  if (parts.label) parts.label->SetFontSize(80);
  engine::CreateText("Caption", parts.button.transform(), RectDef::At(Bottom, {0, -40}, {240, 56}),
                     {.text = look.caption, .size = 34, .color = Color::White(), .style = engine::FontStyle::Bold});
  engine::CreateImage("Badge", parts.button.transform(), RectDef::At(TopRight, {-8, -8}, {66, 66}), palette::Red,
                      engine::ImageShape::Ellipse);
  engine::Text& count = engine::CreateText("Count", parts.button.transform(), RectDef::At(TopRight, {-8, -8}, {66, 66}),
                                           {.text = "", .size = 30, .color = Color::White(), .style = engine::FontStyle::Bold});
  parts.button.gameObject().SetActive(false);  // live once given
  return {locked.gameObject(), parts.button, count};
}

struct PurchasePopup {
  GameObject& root;
  engine::Text& coinAmount;  // "+N" uses for the price
  engine::Text& adAmount;    // "+N" uses for an advertisement
  GameObject& adButton;
};

// "Get more": buy with coins, or watch an advertisement (shown as the configuration says).
// Both captions are the "+N" uses they give.
constexpr float kPurchaseButtonsTop = 340.0f;
PurchasePopup BuildPurchasePopup(engine::Transform& canvas, const BoosterLook& look, std::function<void()> buy) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, look.popup, look.purchase, look.about, palette::Blue);
  engine::Transform& buttons = hud::ButtonStack(popup, kPurchaseButtonsTop);
  hud::PriceButtonParts coins = hud::PriceButton(buttons, "Buy", "+0", RowOf(look.booster).price);
  coins.button.onClick.AddListener(std::move(buy));
  hud::AdButtonParts ad = hud::WatchAdButton(buttons, "+0");
  hud::BuildCloseButton(popup);
  return {popup.root, coins.caption, ad.caption, ad.button.gameObject()};
}

// The card of a booster in the unlock-gift popup, with the icon that flies to its button.
GameObject& BuildGiftCard(engine::Transform& popupCard, const BoosterLook& look, Ref<GameObject>& icon) {
  GameObject& card = engine::CreateWidget(std::string(look.name) + "Gift", popupCard,
                                          RectDef::At(Center, {0, 20}, {760, 300})).gameObject();
  engine::Image& badge = engine::CreateImage("Icon", card.transform(), RectDef::At(engine::anchor::Top, {0, 0}, {200, 200}),
                                             palette::Blue, engine::ImageShape::Ellipse);
  engine::CreateText("Glyph", badge.transform(), RectDef::Fill(),
                     {.text = look.glyph, .size = 110, .color = Color::White(), .style = engine::FontStyle::Bold});
  engine::CreateText("About", card.transform(), RectDef::At(Bottom, {0, 0}, {760, 70}),
                     {.text = look.about, .size = 42, .color = palette::Navy});
  card.SetActive(false);
  icon = &badge.gameObject();
  return card;
}

// The fields of the two managers one booster fills.
struct BoosterSlots {
  GameManager::Gift& gift;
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
  engine::Ref<engine::Button> self(&button.button);
  button.button.onClick.AddListener([self, use] {
    if (self) use(*self);
  });
  slots.gift[GiftPart::Card] = &BuildGiftCard(giftCard, look, slots.gift[GiftPart::Icon]);
  slots.gift[GiftPart::Placeholder] = &button.placeholder;
  slots.gift[GiftPart::Button] = &button.button.gameObject();
  slots.count = &button.count;
  PurchasePopup popup = BuildPurchasePopup(canvas, look, std::move(buy));
  slots.purchasePopup = &popup.root;
  slots.adButton = &popup.adButton;
  popup.adButton.GetComponent<engine::Button>()->onClick.AddListener(std::move(watch));
  slots.coinAmount = &popup.coinAmount;
  slots.adAmount = &popup.adAmount;
}

// The popup that introduces a booster; its button flies the booster's icon to the bar.
void BuildUnlockPopup(engine::Transform& canvas, GameManager& game, engine::Transform*& cardOut) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "unlockItem", "New booster!", "", palette::Green);
  auto button = engine::CreateButton("UnlockBtn", popup.card, RectDef::At(Bottom, {0, 70}, {520, 150}), palette::Green,
                                     "Get it!");
  game.unlockItem = &popup.root;
  game.UnlockBtn = &button.button;
  cardOut = &popup.card;
}

// The tutorial overlay: it darkens the screen around the booster put above it, and a hand points.
void BuildTutorial(engine::Transform& canvas, GameManager& game) {
  engine::Image& screen =
      engine::CreateImage("TutorialScreen", canvas, RectDef::Fill(), Color::Black().WithAlpha(0.6f));
  engine::Text& hand = engine::CreateText("Hand", screen.transform(), RectDef::At(Center, {0, 0}, {140, 140}),
                                          {.text = "☝", .size = 120, .color = Color::White()});
  screen.gameObject().SetActive(false);
  game.TutorialScreen = &screen.gameObject();
  game.hand = &hand.gameObject();
}

}  // namespace

void BuildBoosterBar(engine::Transform& canvas, ScrewManager& board, GameManager& game, UIManager& ui) {
  GameObject& bar = engine::CreateImage("BottomBar", canvas, RectDef::At(Bottom, {0, 20}, {1040, 220}), palette::Bar,
                                        engine::ImageShape::RoundedRectangle)
                        .gameObject();
  ui.bottumBar = &bar;
  engine::Transform* giftCard = nullptr;
  BuildUnlockPopup(canvas, game, giftCard);
  Ref<GameManager> g(&game);
  Ref<ScrewManager> b(&board);
  BuildBooster(canvas, bar.transform(), *giftCard, kUndo, kBarX[0],
               {game.UndoGift, ui.UndoTxt, game.UndoPurchaseObject, game.undoadsbtn, ui.undocoin, ui.undoads},
               [g](engine::Button&) { if (g) g->Undo(); }, [g] { if (g) g->PurchaseUndo(); },
               [g] { if (g) g->AdsRewardUndo(nullptr); });
  BuildBooster(canvas, bar.transform(), *giftCard, kHole, kBarX[1],
               {game.HoleGift, ui.HoleTxt, game.HolePurchaseObject, game.holeadsbtn, ui.holecoin, ui.Holeads},
               [b](engine::Button& self) { if (b) b->AddHole(self.transform()); }, [g] { if (g) g->PurchaseHole(); },
               [g] { if (g) g->AdsRewardHoles(nullptr); });
  BuildBooster(canvas, bar.transform(), *giftCard, kHammer, kBarX[2],
               {game.HammerGift, ui.HammerTxt, game.HammerPurchaseObject, game.hammeradsbtn, ui.hammercoin, ui.hammerads},
               [g](engine::Button&) { if (g) g->SelectHammer(!g->IsHammerSeleted); }, [g] { if (g) g->PurchaseHammer(); },
               [g] { if (g) g->AdsRewardHammer(nullptr); });
  BuildBooster(canvas, bar.transform(), *giftCard, kBox, kBarX[3],
               {game.BoxGift, ui.BagTxt, game.BoxPurchaseObject, game.boxadsbtn, ui.bagcoin, ui.bagads},
               [b](engine::Button&) { if (b) b->AddSecondBox(); }, [g] { if (g) g->PurchaseBoxes(); },
               [g] { if (g) g->AdsRewardBoxes(nullptr); });
  BoosterButton driver = BuildBoosterButton(bar.transform(), kScrewDriver, kBarX[4]);
  driver.button.onClick.AddListener([g] { if (g) g->ScrewDriver(); });
  game.ScrewDriverGift[GiftPart::Card] = &BuildGiftCard(*giftCard, kScrewDriver, game.ScrewDriverGift[GiftPart::Icon]);
  game.ScrewDriverGift[GiftPart::Placeholder] = &driver.placeholder;
  game.ScrewDriverGift[GiftPart::Button] = &driver.button.gameObject();
  ui.ScrewDriverTxt = &driver.count;
  game.undoBtn = game.UndoGift[GiftPart::Button] ? game.UndoGift[GiftPart::Button]->GetComponent<engine::Button>() : nullptr;
  game.canvas = &canvas.gameObject();
  BuildTutorial(canvas, game);
}
