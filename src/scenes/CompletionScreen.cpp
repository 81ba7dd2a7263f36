#include "scenes/CompletionScreen.h"

#include <array>
#include <string>

#include "level/Level_Complete.h"
#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/EffectArt.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleArt.h"
#include "scenes/RewardWiring.h"
#include "shell/PopupFit.h"
#include "shell/PopUpAnim.h"

namespace {

using hud::Label;
using hud::Rounded;

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::HorizontalAlign;
using engine::Image;
using engine::ImageShape;
using engine::RectDef;
using engine::Text;
using engine::Transform;
using engine::anchor::Center;
using engine::anchor::Left;
using engine::anchor::Right;

// The win screen dims the level more than a popup does, and its multiplier segments warm
// up from left to right.
constexpr Color kScreenDim = Color::FromHex(0x141C2E, 0.8f);
// Paired by index with kSegmentLabels. The size of this array sets the number of segments and
// their width, so both arrays have to keep the same length.
constexpr std::array<Color, 4> kSegments{palette::Blue, palette::Green, palette::Orange, palette::Red};

constexpr glm::vec2 kCardAt{0, -180};
// Kept clear around the screen's centred parts when a short window shrinks it: the banner's
// stars (children of the banner, so not measured) reach 70 units further up than the card
// reaches down, and 20 more stay clear.
constexpr float kFitMargin = 90.0f;
constexpr glm::vec2 kCardSize{900, 940};
constexpr glm::vec2 kBarSize{780, 110};
constexpr glm::vec2 kCoinSize{84, 84};
// Where the coins appear: over the claim buttons, in canvas units from the centre.
constexpr glm::vec2 kCoinSpawnAt{0, -340};
// Text for the player only. BuildMultiplierBar passes the bar and the indicator to Level_Complete
// but not these values, so an edit here changes just what is drawn.
constexpr std::array<const char*, 4> kSegmentLabels{"x1.5", "x2", "x2.5", "x3"};

// A rounded card with its shadow falling down and to the right.
Image& Card(Transform& parent, std::string name, const RectDef& rect, float radius) {
  // The shadow is a sibling made before the card, so it lies behind it, and it takes no raycasts.
  // It also has to come first because the second call moves `name` away.
  RectDef shade = rect;
  shade.position += glm::vec2(8, -14);
  Rounded(parent, name + " Shadow", shade, palette::Shadow, radius).raycastTarget = false;
  return Rounded(parent, std::move(name), rect, palette::Card, radius);
}

// The ribbon with "Level complete!" and three stars over it; it scales as one.
engine::RectTransform& BuildBanner(Transform& root) {
  engine::RectTransform& banner = engine::CreateWidget("Banner", root, RectDef::At(Center, {0, 420}, {880, 180}));
  Transform& t = banner.transform();
  t.SetLocalScale(glm::vec3(0.0f));  // grows in when the screen starts
  // Each tail is centred 400 out and is 160 wide, so it reaches 480 while the ribbon ends at 420:
  // 60 units show on either side. The ribbon is made afterwards and covers the rest.
  for (float side : {-1.0f, 1.0f})
    Rounded(t, side < 0 ? "Tail L" : "Tail R", RectDef::At(Center, {side * 400, -40}, {160, 120}), palette::GreenDeep,
            22);
  Image& ribbon = Rounded(t, "Ribbon", RectDef::At(Center, {0, 0}, {840, 170}), palette::Green, 44);
  ribbon.bottomColor = palette::GreenDeep;
  Label(ribbon.transform(), "Title", RectDef::Fill(30, 30, 0, 8), "Level complete!", 82, Color::White());
  struct Star {
    float x, y;
    int size;
  };
  for (const Star s : {Star{-170, 150, 120}, Star{0, 190, 160}, Star{170, 150, 120}}) {
    // The rim is the same glyph 24 larger and 4 lower, drawn first, so that the yellow star over
    // it shows a gold edge that is thicker at the bottom.
    Label(t, "Star Rim", RectDef::At(Center, {s.x, s.y - 4}, {220, 220}), "★", s.size + 24, palette::Gold);
    Label(t, "Star", RectDef::At(Center, {s.x, s.y}, {220, 220}), "★", s.size, palette::Yellow);
  }
  return banner;
}

// The navy pill with the screw icon and the counter; returns the counter.
Text& BuildScrewCounter(Transform& card) {
  Label(card, "Screws Caption", RectDef::At(Center, {0, 395}, {700, 60}), "Screws earned", 40, palette::Muted);
  // The radius 65 is half the height of 130, which makes the ends fully round. Change the two
  // together.
  Image& pill = Rounded(card, "Screws", RectDef::At(Center, {0, 300}, {380, 130}), palette::Navy, 65);
  CreateScrewIcon(pill.transform(), RectDef::At(Left, {18, 0}, {104, 104}));
  // The first inset, 130, keeps the number clear of the 104 wide icon at the left end. "0" is only
  // the text until Level_Complete writes to it.
  return Label(pill.transform(), "Count", RectDef::Fill(130, 34, 0, 0), "0", 76, Color::White());
}

// One coloured segment per multiplier, the outer two rounded on their outer side, and the
// indicator: a pointer above the bar with a needle down across it, and the labels.
void BuildMultiplierBar(Transform& card, Level_Complete& screen) {
  Label(card, "Multiply Caption", RectDef::At(Center, {0, 190}, {800, 64}), "Multiply your coins!", 48, palette::Navy);
  Rounded(card, "Bar Frame", RectDef::At(Center, {0, 40}, kBarSize + glm::vec2(20)), palette::Navy, 40);
  engine::RectTransform& bar = engine::CreateWidget("Bar", card, RectDef::At(Center, {0, 40}, kBarSize));
  const float width = kBarSize.x / static_cast<float>(kSegments.size());
  for (std::size_t i = 0; i < kSegments.size(); ++i) {
    const float x = -kBarSize.x * 0.5f + width * (static_cast<float>(i) + 0.5f);
    const Color color = kSegments[i];
    const std::string name = std::string("Segment ") + kSegmentLabels[i];
    const bool outer = i == 0 || i + 1 == kSegments.size();
    Image& segment =
        outer ? Rounded(bar.transform(), name, RectDef::At(Center, {x, 0}, {width, kBarSize.y}), color, 32)
              : engine::CreateImage(name, bar.transform(), RectDef::At(Center, {x, 0}, {width, kBarSize.y}), color);
    if (outer) {  // square off the inner side
      const float inner = i == 0 ? width * 0.25f : -width * 0.25f;
      engine::CreateImage("Square", segment.transform(), RectDef::At(Center, {inner, 0}, {width * 0.5f, kBarSize.y}),
                          color);
    }
  }
  // Level_Complete holds the pointer 80 above the bar's centre; the needle reaches down,
  // under the segments' labels, so that it never hides one.
  engine::RectTransform& indicator =
      engine::CreateWidget("Indicator", bar.transform(), RectDef::At(Center, {0, 80}, {90, 70}));
  Rounded(indicator.transform(), "Needle", RectDef::At(Center, {0, -80}, {14, kBarSize.y + 24}), palette::Navy, 7);
  Label(indicator.transform(), "Pointer", RectDef::Fill(0, 0, 0, 0), "▼", 64, palette::Navy);
  engine::RectTransform& labels = engine::CreateWidget("Labels", bar.transform(), RectDef::Fill());
  for (std::size_t i = 0; i < kSegments.size(); ++i) {
    const float x = -kBarSize.x * 0.5f + width * (static_cast<float>(i) + 0.5f);
    Label(labels.transform(), std::string("Label ") + kSegmentLabels[i], RectDef::At(Center, {x, 0}, {width, kBarSize.y}),
          kSegmentLabels[i], 46, Color::White());
  }
  screen.multiplierBar = &bar;
  screen.multiplierIndicator = &indicator;
}

// Refers to widgets owned by the scene; it serves only to carry both from BuildClaimButton to the
// wiring and is not kept.
struct ClaimButton {
  engine::Button& button;
  Text& amount;
};

// A claim button with a coin and its amount, the pair centred in the space `leftInset`
// leaves.
ClaimButton BuildClaimButton(Transform& card, std::string name, glm::vec2 at, glm::vec2 size, Color top, Color bottom,
                             float leftInset, int fontSize) {
  auto parts = engine::CreateButton(std::move(name), card, RectDef::At(Center, at, size), top);
  parts.image.bottomColor = bottom;
  parts.image.cornerRadius = size.y * 0.5f;
  const float middle = leftInset * 0.5f;
  const float coin = size.y * 0.5f;
  CreateCoinIcon(parts.button.transform(), RectDef::At(Center, {middle - coin * 0.9f, 0}, {coin, coin}));
  Text& amount =
      Label(parts.button.transform(), "Amount", RectDef::At(Center, {middle + coin * 0.9f, 0}, {coin * 2.4f, size.y}),
            "+0", fontSize, Color::White(), {.align = HorizontalAlign::Left});
  return {parts.button, amount};
}

// The plain claim, and the rewarded one with the ad badge, the multiplied amount and the
// loading ring the ad layer shows. The plain one comes first, so that pressing the screen
// by name (automation's "press CompletePanel") takes the 10 coins.
void BuildClaimButtons(Transform& card, Level_Complete& screen) {
  ClaimButton plain = BuildClaimButton(card, "Claim", {0, -335}, {440, 130}, palette::Blue, palette::BlueDeep, 0, 56);
  ClaimButton rewarded =
      BuildClaimButton(card, "Claim2x", {0, -150}, {660, 170}, palette::Green, palette::GreenDeep, 120, 68);
  Image& badge = Rounded(rewarded.button.transform(), "Ad", RectDef::At(Left, {36, 0}, {104, 76}), Color::White(), 20);
  Label(badge.transform(), "Play", RectDef::Fill(6, 0, 0, 4), "▶", 44, palette::GreenDeep);
  Image& loading = engine::CreateImage("Loading", rewarded.button.transform(), RectDef::At(Right, {-34, 0}, {60, 60}),
                                       Color::White().WithAlpha(0.9f), ImageShape::Ellipse);
  // A radial fill of 0.75 leaves a quarter open. The object starts hidden, and the listener below
  // hands it to ClaimReward, which is how Level_Complete gets hold of it.
  loading.type = engine::ImageType::Filled;
  loading.fillMethod = engine::FillMethod::Radial360;
  loading.fillAmount = 0.75f;
  loading.gameObject().SetActive(false);

  screen.claim2x = &rewarded.button;
  screen.AdsCoinText = &rewarded.amount;
  screen.claim = &plain.button;
  screen.GetItCoinText = &plain.amount;
  // The listeners keep Refs and test the owner when the press comes, so a press that arrives after
  // the Level_Complete is gone does nothing.
  engine::Ref<Level_Complete> owner(&screen);
  engine::Ref<GameObject> spinner(&loading.gameObject());
  rewarded.button.onClick.AddListener([owner, spinner] {
    if (owner) owner->ClaimReward(spinner.get());
  });
  plain.button.onClick.AddListener([owner] {
    if (owner) owner->OnNext();
  });
}

// A factory and not a finished object: each call makes a new coin without a parent, and the caller
// has to place it. The root carries only a RectTransform, and the icon is a child of the same
// size.
engine::Template CoinTemplate() {
  return []() -> GameObject& {
    GameObject& root = GameObject::Create("Coin");
    root.AddComponent<engine::RectTransform>().SetSizeDelta(kCoinSize);
    CreateCoinIcon(root.transform(), RectDef::At(Center, {0, 0}, kCoinSize));
    return root;
  };
}

// Twinkling stars round the place the coins come from.
GameObject& BuildSparkle(Transform& root) {
  engine::RectTransform& sparkle = engine::CreateWidget("Sparkle", root, RectDef::At(Center, kCoinSpawnAt, {10, 10}));
  struct Twinkle {
    glm::vec2 at;
    int size;
    float seconds;
  };
  constexpr std::array<Twinkle, 7> twinkles{{{{-330, 90}, 70, 0.45f},
                                             {{-200, -110}, 46, 0.6f},
                                             {{-90, 150}, 56, 0.5f},
                                             {{60, -130}, 40, 0.7f},
                                             {{170, 120}, 74, 0.55f},
                                             {{300, -60}, 52, 0.4f},
                                             {{360, 150}, 40, 0.65f}}};
  // Each star shrinks to 0.4 and back for ever, at its own pace: 0.45 seconds one way is a cycle
  // of 0.9, and 0.7 is one of 1.4. The different times keep the stars out of step. Those larger
  // than 50 are yellow, four of the seven.
  for (const Twinkle& t : twinkles) {
    Text& star = Label(sparkle.transform(), "Twinkle", RectDef::At(Center, t.at, {120, 120}), "✦", t.size,
                       t.size > 50 ? palette::Yellow : Color::White());
    engine::Engine::Current()
        .tweens()
        .Scale(star.transform(), 0.4f, t.seconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  // Hidden at first; the caller stores it in Level_Complete's starsoncoin.
  sparkle.gameObject().SetActive(false);
  return sparkle.gameObject();
}

}  // namespace

// The inset and the mark are worked out from rect.size, so the rect needs a real size, as
// RectDef::At gives it. At 84 by 84 the rim is 8.4 wide and the mark's font size is 46.2 cut to
// 46. The inset comes from the width alone and is used on all four sides.
Image& CreateCoinIcon(Transform& parent, const RectDef& rect) {
  Image& rim = engine::CreateImage("Coin", parent, rect, palette::Gold, ImageShape::Ellipse);
  const float inset = rect.size.x * 0.1f;
  Image& face = engine::CreateImage("Face", rim.transform(), RectDef::Fill(inset, inset, inset, inset), palette::Yellow,
                                    ImageShape::Ellipse);
  face.bottomColor = Color::FromHex(0xFFB020);
  Label(face.transform(), "Mark", RectDef::Fill(0, 0, 0, 0), "$", static_cast<int>(rect.size.y * 0.55f),
        palette::GoldInk);
  return rim;
}

// The steel colour tints the sprite, and the kept aspect ratio stops the head from stretching in a
// rect that isn't square.
Image& CreateScrewIcon(Transform& parent, const RectDef& rect) {
  Image& icon = engine::CreateImage("Screw Icon", parent, rect, palette::Steel, ImageShape::Ellipse);
  icon.sprite = AssetSprite("screw_head");
  icon.preserveAspect = true;
  return icon;
}

GameObject& BuildCompletionScreen(Transform& canvas, GameObject* coinTarget) {
  Image& dim = engine::CreateImage("CompletePanel", canvas, RectDef::Fill(), kScreenDim);
  GameObject& rootObject = dim.gameObject();
  rootObject.AddComponent<PopupFit>().margin = kFitMargin;
  // Built switched off, so the screen starts (and plays "Win") only when a level is won.
  rootObject.SetActive(false);
  hud::AdoptAsPopup(rootObject);
  Transform& root = rootObject.transform();
  auto& screen = rootObject.AddComponent<Level_Complete>();

  Image& card = Card(root, "Card", RectDef::At(Center, kCardAt, kCardSize), 56);
  // Over the card's top edge, and over the confetti that bursts behind it.
  screen.levelCompleteBanner = &BuildBanner(root);
  auto& pop = card.gameObject().AddComponent<PopUpAnim>();
  pop.selectedAnimation = AnimationType::Popup;
  pop.duration = 0.35f;
  pop.easeType = engine::Ease::OutBack;
  screen.screwScoreText = &BuildScrewCounter(card.transform());
  BuildMultiplierBar(card.transform(), screen);
  BuildClaimButtons(card.transform(), screen);

  screen.CoinTemplate = CoinTemplate();
  screen.celebration = WinBurstTemplate();
  screen.TargetCoinBox = coinTarget;
  screen.starsoncoin = &BuildSparkle(root);
  screen.genrateHolder =
      &engine::CreateWidget("CoinHolder", root, RectDef::At(Center, kCoinSpawnAt, {10, 10})).gameObject();
  WhenRewarded(screen, "Complete", [&screen] { screen.OncallBackReward(); });
  return rootObject;
}
