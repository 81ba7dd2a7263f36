#include "scenes/GameplayHud.h"

#include <functional>

#include "audio/ButtonSound.h"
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
#include "level/CountDownTimer.h"
#include "level/LifeTimer.h"
#include "level/LivesWording.h"
#include "level/ShopPopUp.h"
#include "scenes/BoosterViews.h"
#include "scenes/CompletionScreen.h"
#include "scenes/GameplayScene.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/TimerViews.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SettingsScreen.h"
#include "scenes/ShopScreen.h"
#include "scenes/SortingLayers.h"
#include "screens/Setting.h"
#include "shell/PopupStack.h"
#include "shell/ShapePlacement.h"
#include "shell/ToastManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::Top;
using engine::anchor::TopLeft;
using engine::anchor::TopRight;

constexpr float kOutOfSpaceButtonsTop = 340.0f;
constexpr float kRoundButtonSize = 110.0f;
constexpr float kCounterTop = -22.0f;
constexpr glm::vec2 kCoinPanelSize{260, 96};
constexpr glm::vec2 kLivesPanelSize{300, 96};

// Under its counter in portrait; beside it in landscape, where height is short and width is not.
void PlaceBesideInLandscape(engine::Button& button, glm::vec2 corner, float besideX) {
  auto& place = button.gameObject().AddComponent<ShapePlacement>();
  const auto* rect = button.GetComponent<engine::RectTransform>();
  place.portrait = RectDef::At(corner, rect->anchoredPosition(), rect->sizeDelta());
  place.landscape = RectDef::At(corner, {besideX, kCounterTop + (kCoinPanelSize.y - kRoundButtonSize) * 0.5f},
                                rect->sizeDelta());
  place.Place();
}
constexpr float kHardLevelBannerY = -220.0f;  // from the screen's centre: the middle of the board area

engine::Text& BuildCounter(engine::Transform& bar, std::string name, glm::vec2 at, glm::vec2 offset, Color iconColor,
                           std::string icon, engine::Ref<GameObject>& panel) {
  engine::Image& back = engine::CreateImage(std::move(name), bar, RectDef::At(at, offset, kCoinPanelSize), palette::Bar,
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
  // The template is a function, so nothing is created until it is called and each call makes a new
  // ring. Order 5 draws it over sprites of the Screw layer that have a lower order.
  return []() -> GameObject& {
    GameObject& ring = GameObject::Create("Ring");
    auto& sprite = ring.AddComponent<engine::SpriteRenderer>(AssetSprite("ring"));
    sprite.sortingLayerName = std::string(sortinglayer::Screw);
    sprite.sortingOrder = 5;
    sprite.SetSize(glm::vec2(3.2f));
    return ring;
  };
}

// The popup's text and its leaving button's label, each time it opens, as the lives stand.
void WordForLives(hud::PopupCard& popup, LifeTimer& lives, engine::Button& leave, LivesWording::Words withLife,
                  LivesWording::Words withoutLife) {
  auto& wording = popup.root.AddComponent<LivesWording>();
  wording.lives = &lives;
  engine::Transform* message = popup.card.Find("Message");
  wording.message = message ? message->gameObject().GetComponent<engine::Text>() : nullptr;
  wording.action = leave.gameObject().GetComponentInChildren<engine::Text>(true);
  wording.withLife = std::move(withLife);
  wording.withoutLife = std::move(withoutLife);
  wording.Refresh();
}

// Over the lives pill's countdown while the level is the last try.
void BuildLastTryNote(engine::Transform& livesPanel, LifeTimer& lives) {
  engine::Image& note = engine::CreateImage("LastTry", livesPanel, RectDef::Fill(100, 6, 8, 8), palette::Red,
                                            engine::ImageShape::RoundedRectangle);
  note.cornerRadius = 40.0f;
  note.raycastTarget = false;
  engine::CreateText("Text", note.transform(), RectDef::Fill(8, 8, 4, 4),
                     {.text = "Last try", .size = 40, .color = Color::White(), .style = engine::FontStyle::Bold,
                      .autoSize = true, .minSize = 24})
      .raycastTarget = false;
  lives.LastTry = &note.gameObject();
  lives.UpdateTimerUI();
}

}  // namespace

// A round icon button on the top bar.
engine::Button& BuildRoundButton(engine::Transform& parent, std::string name, glm::vec2 at, glm::vec2 offset,
                                 std::string glyph, std::function<void()> onPress) {
  auto parts = engine::CreateButton(std::move(name), parent, RectDef::At(at, offset, {kRoundButtonSize, kRoundButtonSize}),
                                    palette::Bar, std::move(glyph), engine::ImageShape::Ellipse);
  if (parts.label) parts.label->SetFontSize(60);
  parts.button.onClick.AddListener(std::move(onPress));
  return parts.button;
}

void BuildGameplayHud(engine::Canvas& canvas, const GameplayParts& parts) {
  ScrewManager& board = parts.board;
  GameManager& game = parts.game;
  UIManager& hud = parts.hud;
  engine::Transform& root = canvas.transform();
  // Every popup below is one of this stack's; each lifts the counters while it is open,
  // and the back key with none open asks to leave, as the restart button does.
  auto& popups = canvas.gameObject().AddComponent<PopupStack>();
  engine::Ref<UIManager> ui(&hud);
  popups.onOpening.Connect(hud, [&hud](GameObject& popup) { hud.setparenttopbar(popup); });
  popups.onClosed.Connect(hud, [&hud](GameObject&) { hud.setparentBack(); });
  popups.onBackWithNothingOpen.Connect(hud, [&hud] { hud.GiveUp(false); });

  // Top bar: coins on the left, the level label in the middle, lives on the right.
  GameObject& top = engine::CreateWidget("TopBar", root, RectDef::Fill()).gameObject();
  hud.topbar = &top;
  hud.Coins = &BuildCounter(top.transform(), "CoinPanel", TopLeft, {40, kCounterTop}, palette::Gold, "$",
                            hud.CoinPanel);
  GameObject& lives =
      engine::CreateWidget("Livepanel", top.transform(), RectDef::At(TopRight, {-40, kCounterTop}, kLivesPanelSize))
          .gameObject();
  hud.Livepanel = &lives;
  BuildLivesPanel(lives.transform(), parts.lives);
  BuildLastTryNote(lives.transform(), parts.lives);
  if (parts.countdown) BuildCountdownClock(top.transform(), *parts.countdown);
  game.LevelNO = &engine::CreateText("Level", top.transform(), RectDef::At(Top, {0, -20}, {440, 100}),
                                     {.text = "Level", .size = 64, .color = palette::Navy, .style = engine::FontStyle::Bold});

  engine::Button& homeButton = BuildRoundButton(top.transform(), "HomeButton", TopLeft, {40, -140}, "⌂", [ui] {
    if (ui) ui->GiveUp(true);
  });
  engine::Button& restartButton = BuildRoundButton(top.transform(), "RestartButton", TopRight, {-40, -140}, "⟳", [ui] {
    if (ui) ui->GiveUp(false);
  });
  PlaceBesideInLandscape(homeButton, TopLeft, 40 + kCoinPanelSize.x + 24);
  PlaceBesideInLandscape(restartButton, TopRight, -(40 + kLivesPanelSize.x + 24));

  // Every popup is built after both bars, so it draws over them.
  BuildBoosterBar(root, board, game, hud);
  // Settings, beside restart; the level goes on under it.
  Setting& setting = BuildSettingsScreen(root, SettingsPlace::Level);
  setting.onHome.Connect(hud, [ui] {
    if (ui) ui->GiveUp(true);
  });
  engine::Ref<GameObject> settings(&setting.gameObject());
  engine::Button& settingButton =
      BuildRoundButton(top.transform(), "SettingButton", TopRight, {-(40 + kRoundButtonSize + 20), -140}, "⚙", [settings] {
        ClickFeedback();
        if (settings) OpenPopup(*settings);
      });
  PlaceBesideInLandscape(settingButton, TopRight, -(40 + kLivesPanelSize.x + 24 + kRoundButtonSize + 20));
  game.OutOfLife = &BuildOutOfLifePopup(root, parts.lives).root;
  if (parts.countdown)
    BuildTimeOverPopup(root, *parts.countdown).giveUp.onClick.AddListener([ui] {
      if (ui) ui->GiveUpAnswered(false);
    });

  // The hammer's instruction: a card that slides up over the booster bar while armed.
  GameObject& instruction = engine::CreateWidget("GlassBreakInstruction", root, RectDef::Fill()).gameObject();
  // Over the booster bar's middle, never over the boards it asks the player to tap; a
  // message, so presses go through it.
  engine::Image& card = engine::CreateImage("Card", instruction.transform(), RectDef::At(Bottom, {0, 65}, {900, 130}),
                                            palette::Card, engine::ImageShape::RoundedRectangle);
  card.raycastTarget = false;
  engine::CreateText("Text", card.transform(), RectDef::Fill(20, 20, 10, 10),
                     {.text = "Tap a board to break it", .size = 50, .color = palette::Navy, .style = engine::FontStyle::Bold})
      .raycastTarget = false;
  instruction.SetActive(false);
  game.GlassBreakInstruction = &instruction;

  // The banner that sweeps across on undo, and the hard-level banner.
  engine::Image& sweep = engine::CreateImage("UndoBanner", root, RectDef::At(Center, {0, 300}, {1080, 160}),
                                             palette::Blue.WithAlpha(0.9f));
  engine::CreateText("Text", sweep.transform(), RectDef::Fill(),
                     {.text = "Undo", .size = 90, .color = Color::White(), .style = engine::FontStyle::Bold});
  sweep.gameObject().SetActive(false);
  game.undoAnimation = &sweep.gameObject();
  // Over the board area, clear of the clock in the top bar and of the waiting row.
  engine::Image& hard = engine::CreateImage("HardLevel", root, RectDef::At(Center, {0, kHardLevelBannerY}, {1080, 220}),
                                            palette::Red.WithAlpha(0.92f));
  engine::CreateText("Text", hard.transform(), RectDef::Fill(),
                     {.text = "Hard level!", .size = 110, .color = Color::White(), .style = engine::FontStyle::Bold});
  hard.gameObject().SetActive(false);
  board.hardlevelscreen = &hard.gameObject();
  // Messages, not controls: presses go through them, and every popup draws over them.
  for (engine::Image* banner : {&sweep, &hard}) {
    banner->raycastTarget = false;
    if (auto* text = banner->gameObject().GetComponentInChildren<engine::Text>(true)) text->raycastTarget = false;
    banner->transform().SetSiblingIndex(hud.bottumBar->transform().GetSiblingIndex() + 1);
  }

  // Lost: a paid retry keeps the life; giving up restarts for a life, or with none left
  // to give opens the out-of-lives choices.
  hud::PopupCard outOfSpace = hud::BuildPopupCard(root, "OutOfSpace", "Out of space!", " ", palette::Red);
  engine::Transform& choices = hud::ButtonStack(outOfSpace, kOutOfSpaceButtonsTop);
  engine::Button& retry = hud::PriceButton(choices, "Retry", "Retry", UIManager::kPaidRetryCoins).button;
  engine::Button& giveUp = hud::PlainButton(choices, "GiveUp", "Give up");
  retry.onClick.AddListener([ui] {
    if (ui) ui->KeepPlaying();
  });
  giveUp.onClick.AddListener([ui] {
    if (ui) ui->GiveUpAnswered(false);
  });
  game.OutOfSpace = &outOfSpace.root;
  WordForLives(outOfSpace, parts.lives, giveUp,
               {"Every hole is taken. Try again for 150 coins, or give up a life.", "Give up"},
               {"Every hole is taken and no life is left to give. Try again for 150 coins, or get a life.",
                "Get lives"});

  hud::PopupCard confirm = hud::BuildPopupCard(root, "giveUpScreen", "Give up?", " ", palette::Red,
                                               hud::kOneButtonCardHeight);
  auto confirmButton = engine::CreateButton("GiveUp", confirm.card, RectDef::At(Bottom, {0, 60}, {520, 150}),
                                            palette::Red, "Give up");
  hud::BuildCloseButton(confirm);
  WordForLives(confirm, parts.lives, confirmButton.button, {"Leaving the level costs a life.", "Give up"},
               {"No life is left to give: get one to leave the level.", "Get lives"});
  hud.giveUpScreen = &confirm.root;
  hud.giveupBtn = &confirmButton.button;
  hud.Shop = &BuildShopScreen(root, ShopPlace::Popup).gameObject();
  // The coin counter opens the shop, its "+" says so.
  if (GameObject* coins = hud.CoinPanel.get()) {
    engine::Image& plus = engine::CreateImage("Plus", coins->transform(), RectDef::At(engine::anchor::Left, {62, -26}, {44, 44}),
                                              palette::Green, engine::ImageShape::Ellipse);
    plus.raycastTarget = false;
    engine::CreateText("Mark", plus.transform(), RectDef::Fill(),
                       {.text = "+", .size = 40, .color = Color::White(), .style = engine::FontStyle::Bold})
        .raycastTarget = false;
    coins->AddComponent<engine::Button>().onClick.AddListener([shop = engine::Ref<GameObject>(hud.Shop)] {
      ClickFeedback();
      if (shop) OpenPopup(*shop);
    });
  }
  board.CompletePanel = &BuildCompletionScreen(root, hud.CoinPanel.get());
  hud.toast = &hud::BuildToast(root);
  setting.toast = hud.toast;

  game.ring = RingTemplate();
  for (int c = 0; c < kScrewColorCount; ++c) game.RingColor.push_back(ScrewTint(static_cast<ScrewColor>(c)));
}
