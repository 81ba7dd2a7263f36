/*
 * Lays out the seven gift tiles and the two claim buttons on a popup card and wires them to a
 * DailyRewardManager. Positions are computed from the constants below, measured down from the
 * card's top. Tiles are built in day order, and their parts go into three parallel lists of the
 * manager, so index day - 1 means the same day in each. Overlays such as the glow, the tick and
 * the loading covers are built switched off, ready for the manager to show. Rewarded-ad callbacks
 * are registered last, one for each day.
 */
#include "scenes/DailyRewardsScreen.h"

#include <string>

#include "platform/tween/TweenManager.h"
#include "ads/AdsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/BoosterViews.h"
#include "scenes/CompletionScreen.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/RewardWiring.h"
#include "screens/DailyRewardManager.h"

namespace {

using hud::Label;
using hud::Rounded;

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

// The rows start at 190 and 440, the grand day at 690, and the buttons run from 920 to 1070, which
// leaves 50 units at the bottom.
constexpr float kCardHeight = 1120.0f;
constexpr glm::vec2 kTile{240.0f, 230.0f};
constexpr float kGap = 20.0f;
constexpr float kFirstRowTop = 190.0f;
constexpr float kWeekTileHeight = 190.0f;
constexpr float kButtonsTop = 920.0f;
constexpr float kButtonHeight = 150.0f;
constexpr float kPulseSeconds = 0.6f;

// "+25", or "+1" under a booster's picture.
std::string AmountText(const DailyGift& gift) { return "+" + std::to_string(gift.goods > 0 ? gift.goods : gift.coins); }

// The picture of a one-part gift (coins or a booster), centred in `area`.
void GiftPicture(Transform& area, const DailyGift& gift, float size) {
  const RectDef rect = RectDef::At(Center, {0, 0}, {size, size});
  // No goods means a gift of coins. A good for which BoosterOf finds no booster leaves the area
  // empty.
  if (gift.goods == 0) {
    CreateCoinIcon(area, rect).raycastTarget = false;
  } else if (const auto booster = BoosterOf(gift.good)) {
    CreateBoosterIcon(area, rect, *booster);
  }
}

// The parts of a tile that the manager needs later: the tile itself and the two overlays it
// switches.
struct TileParts {
  engine::GameObject& tile;
  engine::GameObject& claimed;
  engine::GameObject& highlight;
};

// One day: the glow behind it (today), the tile with "Day N", the gift and its amount,
// the tick over it once taken.
TileParts BuildTile(Transform& card, int day, const RectDef& rect) {
  // Days count from 1 and the gift table from 0, so `day` must lie between 1 and TotalDays.
  const DailyGift& gift = DailyRewardManager::kGifts[day - 1];
  const bool week = day == DailyRewardManager::TotalDays;
  RectDef glowRect = rect;
  // The rect is placed by its centre, so 24 more in size shows as a rim of 12 on each side. The
  // glow is created before the tile to be drawn behind it.
  glowRect.size += glm::vec2(24.0f);
  Image& glow = Rounded(card, "Today", glowRect, palette::Yellow, 40);
  glow.bottomColor = palette::Gold;
  // Swells to 1.04 and back without end. The loop is started once here, so showing today's glow
  // later takes no more than switching its object on.
  engine::Engine::Current()
      .tweens()
      .Scale(glow.transform(), 1.04f, kPulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  Image& tile = Rounded(card, "Day " + std::to_string(day), rect, week ? Color::FromHex(0xFFF3D6) : palette::Steel, 32);
  tile.bottomColor = week ? Color::FromHex(0xFFE2A8) : palette::Track;
  Transform& at = tile.transform();
  Label(at, "Name", RectDef::TopBand(10, 54, 10), "Day " + std::to_string(day), 42,
        week ? palette::GoldInk : palette::Navy, {.shrinkTo = 24});
  if (week) {
    // The grand day: each picture with its own amount beside it.
    const float half = rect.size.x * 0.25f;
    CreateCoinIcon(at, RectDef::At(Center, {-half - 70, -14}, {110, 110})).raycastTarget = false;
    Label(at, "Amount", RectDef::At(Center, {-half + 50, -14}, {130, 80}), "+" + std::to_string(gift.coins), 56,
          palette::GoldInk, {.shrinkTo = 24});
    if (const auto booster = BoosterOf(gift.good))
      CreateBoosterIcon(at, RectDef::At(Center, {half - 50, -14}, {110, 110}), *booster);
    Label(at, "Goods", RectDef::At(Center, {half + 60, -14}, {110, 80}), "+" + std::to_string(gift.goods), 56,
          palette::GoldInk, {.shrinkTo = 24});
  } else {
    engine::RectTransform& picture = engine::CreateWidget("Gift", at, RectDef::At(Center, {0, -6}, {100, 100}));
    GiftPicture(picture.transform(), gift, 96);
    Label(at, "Amount", RectDef::At(Bottom, {0, 10}, {220, 52}), AmountText(gift), 40, palette::Navy, {.shrinkTo = 24});
  }
  if (gift.byAd) {
    Image& badge = Rounded(at, "Ad", RectDef::At(engine::anchor::BottomRight, {-10, 10}, {60, 44}), palette::Blue, 14);
    Label(badge.transform(), "Play", RectDef::Fill(), "▶", 28, Color::White(), {.shrinkTo = 24});
  }
  // Created last inside the tile, so the white veil fades the gift, its amount and the ad badge
  // together under the tick.
  Image& taken = Rounded(at, "Claimed", RectDef::Fill(), Color::White().WithAlpha(0.72f), 32);
  Image& tick = engine::CreateImage("Tick", taken.transform(), RectDef::At(Center, {0, 0}, {110, 110}), palette::Green,
                                    ImageShape::Ellipse);
  tick.bottomColor = palette::GreenDeep;
  tick.raycastTarget = false;
  Label(tick.transform(), "Mark", RectDef::Fill(), "✓", 76, Color::White(), {.shrinkTo = 24});
  taken.gameObject().SetActive(false);
  glow.gameObject().SetActive(false);
  return {tile.gameObject(), taken.gameObject(), glow.gameObject()};
}

// A claim button with its texts and a loading cover the ad layer shows.
struct ClaimParts {
  engine::Button& button;
  engine::Text& caption;
  engine::GameObject& loading;
};
ClaimParts BuildClaim(Transform& card, std::string name, const RectDef& rect, Color top, Color bottom, std::string caption,
                      bool adMark) {
  auto parts = engine::CreateButton(std::move(name), card, rect, top);
  parts.image.bottomColor = bottom;
  // Half the height rounds the ends into full semicircles: 75 for a button 150 high.
  parts.image.cornerRadius = rect.size.y * 0.5f;
  Transform& at = parts.button.transform();
  float left = 30.0f;
  if (adMark) {
    Image& badge = Rounded(at, "Ad", RectDef::At(Left, {28, 0}, {84, 64}), Color::White(), 18);
    Label(badge.transform(), "Play", RectDef::Fill(6, 0, 0, 2), "▶", 36, bottom, {.shrinkTo = 24});
    // The badge ends at 28 + 84 = 112, and the caption starts 12 further on. Without a badge it
    // starts at 30.
    left = 124.0f;
  }
  engine::Text& text =
      Label(at, "Caption", RectDef::Fill(left, 30, 0, 0), std::move(caption), 58, Color::White(), {.shrinkTo = 24});
  // Built after the badge and the caption so that it hides both. It has the button's corner
  // radius, so it doesn't stick out at the ends.
  Image& loading = Rounded(at, "Loading", RectDef::Fill(), bottom, rect.size.y * 0.5f);
  Label(loading.transform(), "Text", RectDef::Fill(), "Loading…", 48, Color::White(), {.shrinkTo = 24});
  loading.gameObject().SetActive(false);
  return {parts.button, text, loading.gameObject()};
}

}  // namespace

DailyRewardManager& BuildDailyRewardsScreen(Transform& canvas, Wallet& wallet, AdsController* ads) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "DailyRewards", "Daily Rewards", "", palette::Orange, kCardHeight);
  auto& screen = popup.root.AddComponent<DailyRewardManager>();
  // The screen keeps the wallet's address, so the wallet must outlive it.
  screen.wallet = &wallet;
  screen.ads = ads;
  Transform& card = popup.card;
  for (int day = 1; day <= DailyRewardManager::TotalDays; ++day) {
    const int k = day - 1;
    RectDef rect;
    if (day < DailyRewardManager::TotalDays) {
      // Days 1 to 6 fill two rows of three. Day 4 has k = 3: column 0 gives x = -260, row 1 gives
      // a top of -440, and half the tile's height puts the centre at -555.
      const float x = (static_cast<float>(k % 3) - 1.0f) * (kTile.x + kGap);
      const float y = -(kFirstRowTop + static_cast<float>(k / 3) * (kTile.y + kGap));
      rect = {Top, Top, Center, {x, y - kTile.y * 0.5f}, kTile};
    } else {
      // The third row holds one tile as wide as the three columns and their gaps: 3 * 240 + 2 * 20
      // = 760.
      const float y = -(kFirstRowTop + 2.0f * (kTile.y + kGap));
      rect = {Top, Top, Center, {0, y - kWeekTileHeight * 0.5f}, {3.0f * kTile.x + 2.0f * kGap, kWeekTileHeight}};
    }
    const TileParts tile = BuildTile(card, day, rect);
    screen.dayButtons.emplace_back(&tile.tile);
    screen.claimedIndicators.emplace_back(&tile.claimed);
    screen.highlightButtons.emplace_back(&tile.highlight);
  }
  // Centres are at -(920 + 75) = -995. The plain button spans -370 to -20 and the double one -10
  // to 380, so they stay 10 apart.
  const float buttonsY = -(kButtonsTop + kButtonHeight * 0.5f);
  const RectDef plainRect{Top, Top, Center, {-195, buttonsY}, {350, kButtonHeight}};
  const RectDef doubleRect{Top, Top, Center, {185, buttonsY}, {390, kButtonHeight}};
  ClaimParts plain = BuildClaim(card, "Claim", plainRect, palette::Blue, palette::BlueDeep, "Claim", false);
  ClaimParts doubled = BuildClaim(card, "Claim2x", doubleRect, palette::Green, palette::GreenDeep, "Claim ×2", true);
  screen.claimBtn = &plain.button;
  screen.claimCaption = &plain.caption;
  screen.claimBtnLoading = &plain.loading;
  screen.claimBtnx2 = &doubled.button;
  screen.claimBtnx2Loading = &doubled.loading;
  hud::BuildCloseButton(popup);
  // The reward names run from "1_day" to "7_day" and must match the ones used when the ad is
  // requested. `day` is captured by value, so each callback pays its own day.
  for (int day = 1; day <= DailyRewardManager::TotalDays; ++day)
    WhenRewarded(screen, std::to_string(day) + "_day", [&screen, day] { screen.callbackReward(day); });
  return screen;
}
