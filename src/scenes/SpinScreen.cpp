/*
 * Builds the prize wheel's card and the separate overlay that shows a prize, and wires both to one
 * Spin_Screen. BuildSpinScreen takes the coin text and spark effect from the home screen, draws
 * the wheel from still and turning layers, then gives the component its buttons, its overlay and a
 * template for each kind of prize picture. The segments follow the order of Spin_Screen::kPrizes,
 * and the colours are listed in that same order. The home screen's coin counter has to exist
 * before this runs, since its pill is looked up here as the coins' target.
 */
#include "scenes/SpinScreen.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "ads/AdsController.h"
#include "home/Home_Screen.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "scenes/BoosterViews.h"
#include "scenes/CompletionScreen.h"
#include "scenes/HomeArt.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/RewardWiring.h"
#include "scenes/WheelArt.h"
#include "screens/Spin_Screen.h"
#include "shell/PopupFit.h"
#include "shell/PopupStack.h"

namespace {

using hud::Label;

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::RectDef;
using engine::Transform;
using engine::anchor::Center;
using engine::anchor::Top;

constexpr float kWheelSize = 640.0f;
constexpr float kRimSize = 730.0f;
// Distances down the card: the rim reaches from 580 - 365 = 215 to 945, the spin count from 950 to
// 1010, and the buttons start at 1020. Moving or resizing one means checking the next.
constexpr float kWheelCentreFromTop = 580.0f;
constexpr float kCountFromTop = 950.0f;
constexpr float kButtonsTop = 1020.0f;
constexpr int kLights = 16;
// The rim's ring lies between the wheel's radius of 320 and its own of 365; bulbs 30 wide centred
// at 344 cover 329 to 359 and stay inside it.
constexpr float kLightRadius = 344.0f;
constexpr float kBlinkSeconds = 0.45f;
constexpr float kRaysTurnSeconds = 8.0f;
constexpr float kPrizePictureSize = 260.0f;

// Segment colours in the order of the prizes.
constexpr std::array<Color, 6> kSegmentColors{palette::Purple, palette::Red,   palette::Blue,
                                              palette::Orange, palette::Green, palette::Pink};

Image& Picture(Transform& parent, std::string name, const RectDef& rect, engine::SpritePtr sprite) {
  Image& image = engine::CreateImage(std::move(name), parent, rect, Color::White());
  image.sprite = std::move(sprite);
  image.raycastTarget = false;
  return image;
}

// Clockwise from the top, in degrees, to a point of the wheel's own space (y up).
glm::vec2 OnWheel(float radius, float degrees) {
  // Sine gives x and cosine y because the angle starts at the top and not at the right: 0 degrees
  // is (0, radius), 90 degrees is (radius, 0).
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {radius * std::sin(a), radius * std::cos(a)};
}

// Coins show the bare number and boosters a plus sign: 50 coins read "50", one hammer "+1".
std::string AmountText(const WheelPrize& prize) {
  return (prize.currency == Currency::Coin ? "" : "+") + std::to_string(prize.amount);
}

// Each segment's picture and amount on the face, upright towards the rim.
void BuildSegments(Transform& wheel) {
  // The step comes from the prizes while the face is painted from kSegmentColors, so the two lists
  // must keep the same length.
  const float step = 360.0f / static_cast<float>(std::size(Spin_Screen::kPrizes));
  for (std::size_t k = 0; k < std::size(Spin_Screen::kPrizes); ++k) {
    const WheelPrize& prize = Spin_Screen::kPrizes[k];
    // The half step puts a prize in the middle of its segment. With six prizes the step is 60, so
    // prize 0 sits at 30 degrees, at about (100, 173) for the radius of 200.
    const float middle = step * (static_cast<float>(k) + 0.5f);
    engine::RectTransform& segment =
        engine::CreateWidget("Segment " + std::to_string(k), wheel, RectDef::At(Center, OnWheel(200, middle), {120, 240}));
    // Positive z turns counter-clockwise and `middle` is measured clockwise, hence the minus sign.
    // The box, 240 high around radius 200, then runs from 80 out to the wheel's edge at 320, with
    // the picture at the outer end.
    segment.transform().SetLocalEulerAngles({0.0f, 0.0f, -middle});
    const RectDef icon = RectDef::At(Top, {0, 0}, {112, 112});
    if (const auto booster = BoosterOf(prize.currency))
      CreateBoosterIcon(segment.transform(), icon, *booster);
    else
      CreateCoinIcon(segment.transform(), icon).raycastTarget = false;
    Label(segment.transform(), "Amount", RectDef::At(engine::anchor::Bottom, {0, 40}, {150, 70}), AmountText(prize), 54,
          Color::White(), {.shrinkTo = 24});
  }
}

// Bulbs round the rim, every other one lit in turn.
void BuildLights(Transform& wheelArea) {
  for (int k = 0; k < kLights; ++k) {
    const float degrees = 360.0f * static_cast<float>(k) / kLights;
    // Parented to the wheel's area and not to its face, so the bulbs stay still while the face
    // turns. Sixteen of them stand 22.5 degrees apart.
    Image& bulb = engine::CreateImage("Light", wheelArea, RectDef::At(Center, OnWheel(kLightRadius, degrees), {30, 30}),
                                      Color::White().WithAlpha(k % 2 ? 0.35f : 1.0f), ImageShape::Ellipse);
    bulb.raycastTarget = false;
    // Even bulbs start bright and fade, odd ones start dim and brighten; with equal durations and
    // endless yoyo loops the two sets stay opposite. An even kLights keeps the alternation
    // unbroken where the last bulb meets the first.
    engine::TweenAlpha(bulb, k % 2 ? 1.0f : 0.35f, kBlinkSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

engine::Template BoosterPicture(Booster booster, std::string caption) {
  // The template runs long after this function has returned, so it keeps its own copies of the
  // booster and the caption. Every call makes a new picture.
  return [booster, caption]() -> GameObject& {
    GameObject& root = GameObject::Create("Prize");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({kPrizePictureSize, kPrizePictureSize});
    CreateBoosterIcon(root.transform(), RectDef::At(Center, {0, 0}, {kPrizePictureSize, kPrizePictureSize}), booster);
    Label(root.transform(), "Caption", RectDef::At(engine::anchor::Bottom, {0, -110}, {520, 90}), caption, 64,
          Color::White(), {.shrinkTo = 24});
    return root;
  };
}

engine::Template FlyingCoin() {
  return []() -> GameObject& {
    GameObject& coin = GameObject::Create("Prize Coin");
    coin.AddComponent<engine::RectTransform>().SetSizeDelta(glm::vec2(Spin_Screen::kCoinSize));
    // The coin's size comes from Spin_Screen, so the picture always matches the size that class
    // works with.
    CreateCoinIcon(coin.transform(), RectDef::At(Center, {0, 0}, glm::vec2(Spin_Screen::kCoinSize))).raycastTarget = false;
    return coin;
  };
}

// The prize overlay: child 0 the place prizes appear (with the rays and the title behind
// them), child 1 the booster's panel with its claim button.
GameObject& BuildPrizeOverlay(Transform& canvas, Spin_Screen& screen) {
  Image& dim = engine::CreateImage("SpinPrize", canvas, RectDef::Fill(), Color::FromHex(0x0B1220, 0.93f));
  dim.gameObject().AddComponent<PopupFit>();
  // Both children span the overlay's content, so that PopupFit shrinks it to a short window;
  // prizes appear at the anchor's centre.
  engine::RectTransform& anchor =
      engine::CreateWidget("PrizeAnchor", dim.transform(), RectDef::At(Center, {0, -60}, {900, 880}));
  Image& rays = Picture(anchor.transform(), "Rays", RectDef::At(Center, {0, 0}, {660, 660}), homeart::BurstSprite());
  rays.color = palette::Yellow.WithAlpha(0.8f);
  // A full turn needs FastBeyond360, since -360 degrees is the same orientation as the start.
  // Linear easing and a restart at that same orientation hide the seam between turns.
  engine::Engine::Current()
      .tweens()
      .LocalRotate(rays.transform(), {0.0f, 0.0f, -360.0f}, kRaysTurnSeconds, engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
  // Below the top bar's counters, which a coin prize lifts over the overlay.
  Label(anchor.transform(), "Title", RectDef::At(Center, {0, 380}, {800, 120}), "You won!", 96, palette::Yellow,
        {.shrinkTo = 24});
  engine::RectTransform& panel =
      engine::CreateWidget("BoosterPrize", dim.transform(), RectDef::At(Center, {0, 0}, {900, 1000}));
  auto claim = engine::CreateButton("ClaimPrize", panel.transform(), RectDef::At(Center, {0, -415}, {520, 150}),
                                    palette::Green, "Claim");
  claim.image.bottomColor = palette::GreenDeep;
  claim.image.cornerRadius = 75.0f;
  claim.button.onClick.AddListener([owner = engine::Ref<Spin_Screen>(&screen)] {
    if (owner) owner->OnClickClaim();
  });
  // Switched off only when complete, then adopted as a popup in its own right, with the claim
  // button standing in as its close button.
  dim.gameObject().SetActive(false);
  hud::AdoptAsPopup(dim.gameObject());
  if (auto* mark = dim.GetComponent<Popup>()) mark->closeButton = &claim.button;
  return dim.gameObject();
}

}  // namespace

Spin_Screen& BuildSpinScreen(Transform& canvas, Wallet& wallet, AdsController* ads, Home_Screen& home) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "Spin", "Lucky Wheel", "", palette::Purple);
  auto& screen = popup.root.AddComponent<Spin_Screen>();
  // The wallet, and the ads controller if one is given, are kept by address, so they have to
  // outlive the screen.
  screen.wallet = &wallet;
  screen.ads = ads;
  screen.CoinTxt = home.CoinTxt;
  screen.SparkEffect = home.SparkEffect;
  Transform& card = popup.card;

  // The wheel: a shadow, the turning face, the rim and its lights, the pointer.
  engine::RectTransform& area =
      engine::CreateWidget("WheelArea", card, {Top, Top, Center, {0, -kWheelCentreFromTop}, {kRimSize, kRimSize}});
  Image& shadow = engine::CreateImage("Shadow", area.transform(), RectDef::At(Center, {8, -14}, {kRimSize, kRimSize}),
                                      palette::Shadow, ImageShape::Ellipse);
  shadow.raycastTarget = false;
  Image& face = Picture(area.transform(), "Wheel", RectDef::At(Center, {0, 0}, {kWheelSize, kWheelSize}),
                        wheelart::WheelSprite(kSegmentColors));
  BuildSegments(face.transform());
  // Only the face is handed over as the wheel. The segments are its children and turn with it,
  // while rim, lights and pointer belong to the area.
  screen.wheelImage = &face;
  screen.numberOfSegments = static_cast<int>(std::size(Spin_Screen::kPrizes));
  Picture(area.transform(), "Rim", RectDef::At(Center, {0, 0}, {kRimSize, kRimSize}), wheelart::RimSprite());
  BuildLights(area.transform());
  // Pivoted on its pin, 36 units under its top edge, which stands 50 over the rim's.
  Image& pointer =
      Picture(area.transform(), "Pointer", {Top, Top, {0.5f, 0.7f}, {0, 14}, {96, 120}}, wheelart::PointerSprite());
  screen.pointer = &pointer.gameObject();

  screen.spinCountText = &Label(card, "SpinCount", RectDef::At(Top, {0, -kCountFromTop}, {700, 60}), "", 44,
                                palette::Muted, {.shrinkTo = 24});
  Transform& buttons = hud::ButtonStack(popup, kButtonsTop);
  hud::AdButtonParts spin = hud::WatchAdButton(buttons, "Spin");
  spin.button.gameObject().name = "SpinWheel";
  screen.spinButton = &spin.button;
  screen.Loading = &spin.loading;
  hud::BuildCloseButton(popup, [owner = engine::Ref<Spin_Screen>(&screen)] {
    if (owner) owner->OnClose();
  });

  // Built under the canvas and not inside the card, so that it can show without the wheel's popup.
  screen.getItscreen = &BuildPrizeOverlay(canvas, screen);
  screen.Coin = FlyingCoin();
  // The captions are fixed texts, unlike the amounts on the wheel, so a booster prize of more than
  // one needs its caption changed here too.
  screen.Hole = BoosterPicture(Booster::Hole, "+1 Hole");
  screen.Bag = BoosterPicture(Booster::Box, "+1 Box");
  screen.Hammer = BoosterPicture(Booster::Hammer, "+1 Hammer");
  if (home.CoinTxt) {
    // The coin pill, and its icon where the coins land.
    if (Transform* pill = home.CoinTxt->transform().parent()) {
      screen.CoinBox = &pill->gameObject();
      if (pill->childCount() > 0) screen.TargetCoinBox = &pill->GetChild(0)->gameObject();
    }
  }
  WhenRewarded(screen, "Spin", [&screen] { screen.rewardcallback(); });
  return screen;
}
