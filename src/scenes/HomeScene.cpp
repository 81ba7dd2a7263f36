#include "scenes/HomeScene.h"

#include <string>

#include "audio/ButtonSound.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/CompletionScreen.h"
#include "scenes/GameplayScene.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuCamera.h"
#include "scenes/PersistentAds.h"
#include "scenes/PersistentAudio.h"
#include "scenes/PersistentServices.h"
#include "puzzle/LevelLoader.h"
#include "shell/ToastManager.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

namespace {

using engine::Color;
using engine::FontStyle;
using engine::Image;
using engine::ImageShape;
using engine::RectDef;
using engine::Transform;
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::Left;
using engine::anchor::Top;

constexpr Color kNavy = Color::FromHex(0x1E2B45);
constexpr Color kMuted = Color::FromHex(0x6B7890);
constexpr Color kCard = Color::FromHex(0xFFFFFF, 0.95f);
constexpr Color kShadow = Color::FromHex(0x1E2B45, 0.14f);
constexpr Color kGreen = Color::FromHex(0x2EB872);
constexpr Color kGreenDeep = Color::FromHex(0x1F8F57);
constexpr const char* kComingSoon = " New Level Comming soon..";
constexpr float kComingSoonSeconds = 2.0f;

// A white pill with an icon on the left and a bold number.
void Balance(Transform& parent, std::string name, float x, int amount, Image& (*icon)(Transform&, const RectDef&)) {
  Image& pill = engine::CreateImage(std::move(name), parent, RectDef::At(Top, {x, -60}, {400, 120}), kCard,
                                    ImageShape::RoundedRectangle);
  pill.cornerRadius = 60.0f;
  icon(pill.transform(), RectDef::At(Left, {16, 0}, {92, 92}));
  engine::CreateText("Amount", pill.transform(), RectDef::Fill(120, 30, 0, 0),
                     {.text = std::to_string(amount),
                      .size = 60,
                      .color = kNavy,
                      .style = FontStyle::Bold,
                      .autoSize = true,
                      .minSize = 28});
}

}  // namespace

void BuildHomeScene(engine::Scene&) {
  EnsurePersistentAudio();
  EnsurePersistentServices();
  EnsurePersistentAds();
  CreateMenuCamera();

  engine::Canvas& canvas = engine::CreateCanvas("Home");
  Transform& root = canvas.transform();
  Balance(root, "Coins", -230, GeneralDataManager::Coin(), &CreateCoinIcon);
  Balance(root, "Screws", 230, GeneralDataManager::Screw(), &CreateScrewIcon);

  engine::CreateText("Title", root, RectDef::At(Center, {0, 420}, {1000, 200}),
                     {.text = "Tornel", .size = 170, .color = kNavy, .style = FontStyle::Bold});
  engine::CreateText("Tagline", root, RectDef::At(Center, {0, 290}, {1000, 80}),
                     {.text = "Sort every screw into its box", .size = 48, .color = kMuted});

  const int level = Manager::PrefManager::GetInt(StoreKeys::LevelNo.name, StoreKeys::LevelNo.missing);
  Image& shadow = engine::CreateImage("Level Shadow", root, RectDef::At(Center, {8, -14}, {640, 260}), kShadow,
                                      ImageShape::RoundedRectangle);
  shadow.cornerRadius = 56.0f;
  Image& card =
      engine::CreateImage("Level", root, RectDef::At(Center, {0, 0}, {640, 260}), kCard, ImageShape::RoundedRectangle);
  card.cornerRadius = 56.0f;
  engine::CreateText("Caption", card.transform(), RectDef::At(Center, {0, 60}, {560, 70}),
                     {.text = "Next level", .size = 44, .color = kMuted, .style = FontStyle::Bold});
  engine::CreateText(
      "Number", card.transform(), RectDef::At(Center, {0, -40}, {560, 130}),
      {.text = "Level " + std::to_string(level + 1), .size = 96, .color = kNavy, .style = FontStyle::Bold});

  auto play = engine::CreateButton("Play", root, RectDef::At(Bottom, {0, 320}, {640, 190}), kGreen, "Play");
  play.image.bottomColor = kGreenDeep;
  play.image.cornerRadius = 95.0f;
  if (play.label) play.label->SetFontSizeMax(96);
  // Past the last level the game holds, play stays at home and says more are coming.
  play.button.onClick.AddListener([] {
    const int next = Manager::PrefManager::GetInt(StoreKeys::LevelNo.name, StoreKeys::LevelNo.missing);
    if (!HasLevelFile(ShippedLevelFolder(), next)) {
      if (ToastManager* toast = ToastManager::Inst()) toast->ShowToast(kComingSoon, kComingSoonSeconds);
      return;
    }
    engine::Engine::Current().scenes().LoadScene(std::string(kGameplaySceneName));
  });
  play.button.gameObject().AddComponent<ButtonSound>();
  hud::BuildToast(root);
}
