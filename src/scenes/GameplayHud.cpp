#include "scenes/GameplayHud.h"

#include <functional>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "puzzle/ScrewColor.h"
#include "puzzle/ScrewManager.h"
#include "scenes/GameplayScene.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SortingLayers.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::Top;
using engine::anchor::TopLeft;
using engine::anchor::TopRight;

const Color kInk = Color::FromHex(0x2B2B33);
const Color kCard = Color::FromHex(0xF4F1EA);
const Color kBarTint = Color::FromHex(0x2B2B33, 0.78f);
const Color kBadge = Color::FromHex(0xE63946);
const Color kBooster = Color::FromHex(0x3A7BD5);

void ReloadGameplay() { engine::Engine::Current().scenes().LoadScene(std::string(kGameplaySceneName)); }

// A dimmed full-screen popup: a card with a title, a line of text and one button, whose
// press gets the popup.
GameObject& BuildPopup(engine::Transform& canvas, std::string name, std::string title, std::string message,
                       Color accent, std::string buttonLabel, std::function<void(GameObject&)> onPress) {
  engine::Image& dim = engine::CreateImage(std::move(name), canvas, RectDef::Fill(), Color::Black().WithAlpha(0.55f));
  engine::Transform& root = dim.transform();
  engine::CreateImage("Card", root, RectDef::At(Center, {0, 80}, {860, 640}), kCard,
                      engine::ImageShape::RoundedRectangle);
  engine::CreateText("Title", root, RectDef::At(Center, {0, 270}, {780, 130}),
                     {.text = std::move(title), .size = 80, .color = accent, .style = engine::FontStyle::Bold});
  engine::CreateText("Message", root, RectDef::At(Center, {0, 110}, {740, 170}),
                     {.text = std::move(message), .size = 44, .color = kInk, .wrap = true});
  auto button = engine::CreateButton("Button", root, RectDef::At(Center, {0, -110}, {520, 150}), accent,
                                     std::move(buttonLabel));
  button.button.onClick.AddListener([popup = engine::Ref<GameObject>(&dim.gameObject()), onPress] {
    if (popup) onPress(*popup);
  });
  dim.gameObject().SetActive(false);
  return dim.gameObject();
}

void Reload(GameObject&) { ReloadGameplay(); }

// A popup for a booster that has run out; its button closes it.
GameObject& BuildOutOfBooster(engine::Transform& canvas, std::string name, std::string title) {
  return BuildPopup(canvas, std::move(name), std::move(title), "None left. Finished levels and the shop bring more.",
                    kBooster, "Close", [](GameObject& popup) {
                      if (UIManager* hud = UIManager::Instance()) hud->setparentBack();
                      popup.SetActive(false);
                    });
}

struct Booster {
  engine::Button& button;
  engine::Text& count;
};

// A round booster button with its glyph, a caption under it and a count badge.
Booster BuildBooster(engine::Transform& bar, std::string name, float x, std::string glyph, std::string caption) {
  auto parts = engine::CreateButton(name, bar, RectDef::At(Center, {x, 20}, {170, 170}), kBooster, std::move(glyph),
                                    engine::ImageShape::Ellipse);
  if (parts.label) parts.label->SetFontSize(84);
  engine::CreateText("Caption", parts.button.transform(), RectDef::At(Bottom, {0, -40}, {240, 56}),
                     {.text = std::move(caption), .size = 36, .color = Color::White(), .style = engine::FontStyle::Bold});
  engine::CreateImage("Badge", parts.button.transform(), RectDef::At(TopRight, {-12, -12}, {70, 70}), kBadge,
                      engine::ImageShape::Ellipse);
  engine::Text& count = engine::CreateText("Count", parts.button.transform(), RectDef::At(TopRight, {-12, -12}, {70, 70}),
                                           {.text = "", .size = 30, .color = Color::White(), .style = engine::FontStyle::Bold});
  return {parts.button, count};
}

engine::Text& BuildCounter(engine::Transform& bar, std::string name, glm::vec2 at, glm::vec2 offset, Color iconColor,
                           std::string icon, engine::Ref<GameObject>& panel) {
  engine::Image& back = engine::CreateImage(std::move(name), bar, RectDef::At(at, offset, {260, 96}), kBarTint,
                                            engine::ImageShape::RoundedRectangle);
  panel = &back.gameObject();
  engine::CreateImage("Icon", back.transform(), RectDef::At(engine::anchor::Left, {12, 0}, {76, 76}), iconColor,
                      engine::ImageShape::Ellipse);
  engine::CreateText("Glyph", back.transform(), RectDef::At(engine::anchor::Left, {12, 0}, {76, 76}),
                     {.text = std::move(icon), .size = 44, .color = Color::White(), .style = engine::FontStyle::Bold});
  return engine::CreateText("Value", back.transform(), RectDef::At(engine::anchor::Right, {-24, 0}, {150, 80}),
                            {.text = "0", .size = 52, .color = Color::White(), .style = engine::FontStyle::Bold,
                             .horizontal = engine::HorizontalAlign::Right});
}

// A white ring sprite that the box-completion burst tints and fades.
engine::Template RingTemplate() {
  return []() -> GameObject& {
    GameObject& ring = GameObject::Create("Ring");
    auto& sprite = ring.AddComponent<engine::SpriteRenderer>(AssetSprite("ring"));
    sprite.sortingLayerName = std::string(sortinglayer::Screw);
    sprite.sortingOrder = 5;
    sprite.SetSize(glm::vec2(3.2f));
    return ring;
  };
}

}  // namespace

void BuildGameplayHud(engine::Canvas& canvas, ScrewManager& board, GameManager& game, UIManager& hud) {
  engine::Transform& root = canvas.transform();

  // Top bar: coins on the left, the level label in the middle, lives on the right.
  GameObject& top = engine::CreateWidget("TopBar", root, RectDef::Fill()).gameObject();
  hud.topbar = &top;
  hud.Coins = &BuildCounter(top.transform(), "CoinPanel", TopLeft, {40, -22}, Color::FromHex(0xF2B632), "$",
                            hud.CoinPanel);
  hud.Lives = &BuildCounter(top.transform(), "Livepanel", TopRight, {-40, -22}, Color::FromHex(0xE63946), "♥",
                            hud.Livepanel);
  game.LevelNO = &engine::CreateText("Level", top.transform(), RectDef::At(Top, {0, -20}, {440, 100}),
                                     {.text = "Level", .size = 64, .color = kInk, .style = engine::FontStyle::Bold});

  // Booster bar, 1680-1900 px.
  GameObject& bar = engine::CreateImage("BottomBar", root, RectDef::At(Bottom, {0, 125}, {1040, 230}), kBarTint,
                                        engine::ImageShape::RoundedRectangle)
                        .gameObject();
  hud.bottumBar = &bar;
  Booster undo = BuildBooster(bar.transform(), "Undo", -300, "↶", "Undo");
  Booster box = BuildBooster(bar.transform(), "BoxBooster", 0, "▣", "Box");
  Booster hammer = BuildBooster(bar.transform(), "Hammer", 300, "⚒", "Hammer");
  game.undoBtn = &undo.button;
  hud.UndoTxt = &undo.count;
  game.BoxGift[2] = &box.button.gameObject();
  hud.BagTxt = &box.count;
  game.HammerButton = &hammer.button.gameObject();
  hud.HammerTxt = &hammer.count;
  engine::Ref<GameManager> gameRef(&game);
  engine::Ref<ScrewManager> boardRef(&board);
  undo.button.onClick.AddListener([gameRef] {
    if (gameRef) gameRef->Undo();
  });
  box.button.onClick.AddListener([boardRef] {
    if (boardRef) boardRef->AddSecondBox();
  });
  hammer.button.onClick.AddListener([gameRef] {
    if (gameRef) gameRef->SelectHammer(!gameRef->IsHammerSeleted);
  });

  // The hammer's instruction: a card that slides up over the booster bar while armed.
  GameObject& instruction = engine::CreateWidget("GlassBreakInstruction", root, RectDef::Fill()).gameObject();
  engine::Image& card = engine::CreateImage("Card", instruction.transform(), RectDef::At(Bottom, {0, 330}, {900, 130}),
                                            kCard, engine::ImageShape::RoundedRectangle);
  engine::CreateText("Text", card.transform(), RectDef::Fill(20, 20, 10, 10),
                     {.text = "Tap a board to break it", .size = 50, .color = kInk, .style = engine::FontStyle::Bold});
  instruction.SetActive(false);
  game.GlassBreakInstruction = &instruction;

  // The banner that sweeps across on undo, and the hard-level banner.
  engine::Image& sweep = engine::CreateImage("UndoBanner", root, RectDef::At(Center, {0, 300}, {1080, 160}),
                                             kBooster.WithAlpha(0.9f));
  engine::CreateText("Text", sweep.transform(), RectDef::Fill(),
                     {.text = "Undo", .size = 90, .color = Color::White(), .style = engine::FontStyle::Bold});
  sweep.gameObject().SetActive(false);
  game.undoAnimation = &sweep.gameObject();
  engine::Image& hard = engine::CreateImage("HardLevel", root, RectDef::At(Center, {0, 300}, {1080, 220}),
                                            Color::FromHex(0xE63946, 0.92f));
  engine::CreateText("Text", hard.transform(), RectDef::Fill(),
                     {.text = "Hard level!", .size = 110, .color = Color::White(), .style = engine::FontStyle::Bold});
  hard.gameObject().SetActive(false);
  board.hardlevelscreen = &hard.gameObject();

  game.OutOfSpace = &BuildPopup(root, "OutOfSpace", "Out of space!", "Every hole is taken.", Color::FromHex(0xE63946),
                                "Retry", Reload);
  board.CompletePanel = &BuildPopup(root, "CompletePanel", "Level complete!", "Every screw is sorted.",
                                    Color::FromHex(0x2EB872), "Next", Reload);
  game.UndoPurchaseObject = &BuildOutOfBooster(root, "UndoPurchaseObject", "No undo left");
  game.BoxPurchaseObject = &BuildOutOfBooster(root, "BoxPurchaseObject", "No box left");
  game.HammerPurchaseObject = &BuildOutOfBooster(root, "HammerPurchaseObject", "No hammer left");

  game.ring = RingTemplate();
  for (int c = 0; c < kScrewColorCount; ++c) game.RingColor.push_back(ScrewTint(static_cast<ScrewColor>(c)));
}
