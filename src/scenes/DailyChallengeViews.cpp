/*
 * Builds the daily challenge's widgets and hands them to the components that drive them. The
 * builders fix layout and colours, start the progress, streak and reward texts empty, and store
 * pointers to them in the component that owns them. Presses travel from a button's listener
 * through a Ref to its owner, which is tested before the call. The challenge screen has to exist
 * before the home button that opens it, and the booster cover has to be added after the boosters
 * it hides.
 */
#include "scenes/DailyChallengeViews.h"

#include <chrono>
#include <string>

#include "challenge/DailyChallengeButton.h"
#include "challenge/DailyChallengeScreen.h"
#include "challenge/DailyChallengeWin.h"
#include "state/Wallet.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/HomeSideButtons.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "shell/PopupStack.h"
#include "state/ChallengeRecord.h"

namespace {

using hud::Label;
using hud::Rounded;

using engine::Color;
using engine::FontStyle;
using engine::Image;
using engine::RectDef;
using engine::Transform;
using engine::anchor::Top;
using engine::anchor::TopLeft;

// At the right edge, above Play: clear of the level's label in a portrait window and of
// the map's top in a landscape one.
constexpr glm::ivec2 kSideCell{-1, 0};
constexpr float kBoardHeight = 520.0f;  // ten places and the own one
// Comes to 1280. The board ends at 290 + 3.3 * 70 + 520 = 1041, which leaves 239 units for the
// Play button, 150 high and set 70 above the card's bottom.
constexpr float kCardHeight = 1060.0f + kBoardHeight - 300.0f;
constexpr float kWinCardHeight = 760.0f;
constexpr float kLineHeight = 70.0f;

// A line of the card's text, `row` lines under `top`.
engine::Text& Line(Transform& card, std::string name, float top, int row, int size, Color color) {
  // Rows are 70 apart but 62 high, so neighbours keep a gap of 8: under a top of 290, row 2 starts
  // at 430 and ends at 492.
  return Label(card, std::move(name),
               RectDef::TopBand(top + static_cast<float>(row) * kLineHeight, kLineHeight - 8, 60), "", size, color,
               {.shrinkTo = 22});
}

// A calendar page: a red band over a white leaf with the day of the month.
void CalendarPage(Transform& tile) {
  // Today() is taken as a count of days since 1 January 1970: 31 gives 1 February 1970, and the
  // leaf shows 1. It is read once, when the page is drawn.
  const auto date = std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{ChallengeRecord::Today()}}};
  Image& leaf = Rounded(tile, "Calendar", RectDef::At(Top, {0, -16}, {84, 84}), Color::White(), 14);
  // The picture lies on a button, so it must not catch the presses meant for that button.
  leaf.raycastTarget = false;
  Image& band = Rounded(leaf.transform(), "Band", RectDef::TopBand(0, 24), palette::Red, 14);
  band.raycastTarget = false;
  band.bottomColor = palette::Red;
  Label(leaf.transform(), "Date", RectDef::Fill(0, 0, 22, 2), std::to_string(static_cast<unsigned>(date.day())), 46,
        palette::Navy, {.shrinkTo = 22});
}

}  // namespace

DailyChallengeScreen& BuildDailyChallengeScreen(Transform& canvas) {
  hud::PopupCard popup =
      hud::BuildPopupCard(canvas, "DailyChallenge", "Daily Challenge", "Today's level is everyone's",
                          palette::Purple, kCardHeight);
  auto& screen = popup.root.AddComponent<DailyChallengeScreen>();
  Transform& card = popup.card;
  constexpr float top = 290.0f;
  screen.progressText = &Line(card, "Progress", top, 0, 50, palette::Navy);
  screen.streakText = &Line(card, "Streak", top, 1, 46, palette::Orange);
  screen.rewardText = &Line(card, "Reward", top, 2, 44, palette::GoldInk);
  Image& board = Rounded(card, "Board", RectDef::TopBand(top + 3.3f * kLineHeight, kBoardHeight, 50), palette::Steel, 28);
  board.raycastTarget = false;
  Label(board.transform(), "Title", RectDef::TopBand(14, 54, 20), "Board of the day", 40, palette::Navy,
        {.shrinkTo = 22});
  // One text block holds the whole list. It has 430 units of height, about 39 for each of eleven
  // lines, and ends at 506, 14 short of the board's edge.
  screen.boardText = &Label(board.transform(), "Places", RectDef::TopBand(76, kBoardHeight - 90, 24), "", 30,
                            palette::Navy, {.style = FontStyle::Regular, .shrinkTo = 22});
  engine::Button& play = hud::ColourButton(card, "Play", RectDef::At(engine::anchor::Bottom, {0, 70}, {520, 150}),
                                           palette::Green, palette::GreenDeep, "Preparing…");
  play.onClick.AddListener([owner = engine::Ref<DailyChallengeScreen>(&screen)] {
    if (owner) owner->Play();
  });
  screen.play = &play;
  // The caption starts as "Preparing…", so the screen gets a pointer to it as well as to the
  // button.
  screen.playCaption = play.gameObject().GetComponentInChildren<engine::Text>(true);
  hud::BuildCloseButton(popup);
  return screen;
}

engine::Button& BuildDailyChallengeButton(Transform& page, DailyChallengeScreen& screen) {
  // The listener keeps a Ref to the popup's object, not the reference passed in, and does nothing
  // if that object is gone when the button is pressed.
  engine::Button& button = SideButton(page, "DailyChallengeButton", kSideCell, nullptr, "Challenge",
                                      [popup = engine::Ref<engine::GameObject>(&screen.gameObject())] {
                                        if (popup) OpenPopup(*popup);
                                      });
  Transform& at = button.transform();
  CalendarPage(at);
  auto& labels = button.gameObject().AddComponent<DailyChallengeButton>();
  Image& pill = Rounded(at, "Progress", RectDef::At(Top, {0, 22}, {170, 42}), palette::Purple, 21);
  pill.raycastTarget = false;
  labels.progressText =
      &Label(pill.transform(), "Text", RectDef::Fill(8, 8, 0, 0), "", 26, Color::White(), {.shrinkTo = 22});
  Image& badge = engine::CreateImage("Streak", at, RectDef::At(TopLeft, {-22, -44}, {60, 60}), palette::Orange,
                                     engine::ImageShape::Ellipse);
  badge.raycastTarget = false;
  labels.streakText =
      &Label(badge.transform(), "Text", RectDef::Fill(4, 4, 0, 0), "", 30, Color::White(), {.shrinkTo = 22});
  return button;
}

void CoverBoosterBar(engine::GameObject& bar) {
  // Last among the bar's children, so it draws over the boosters and takes their presses.
  Image& cover = Rounded(bar.transform(), "NoBoosters", RectDef::Fill(), palette::Bar.WithAlpha(1.0f),
                         24);  // the bar's own corners
  Label(cover.transform(), "Text", RectDef::Fill(40, 40, 0, 0), "No boosters in the daily challenge", 48,
        Color::White(), {.shrinkTo = 22});
}

DailyChallengeWin& BuildDailyChallengeWin(Transform& canvas, Wallet& wallet, int day, int tier) {
  hud::PopupCard popup =
      hud::BuildPopupCard(canvas, "DailyChallengeWinPanel", "Challenge won!", "", palette::Purple, kWinCardHeight);
  // The run sits on an object of its own beside the panel, not on it: taps are counted during
  // play, while the panel is still switched off.
  auto& run = engine::GameObject::Create("DailyChallengeRun", &canvas).AddComponent<DailyChallengeWin>();
  run.wallet = &wallet;
  run.day = day;
  run.tier = tier;
  Transform& card = popup.card;
  constexpr float top = 170.0f;
  run.resultText = &Line(card, "Result", top, 0, 46, palette::Navy);
  run.rewardText = &Line(card, "Reward", top, 1, 50, palette::GoldInk);
  run.streakText = &Line(card, "Streak", top, 2, 46, palette::Orange);
  run.placeText = &Line(card, "Place", top, 3, 40, palette::Muted);
  // The level scene also takes this panel as the board's CompletePanel, in place of the win screen
  // it destroys.
  run.panel = &popup.root;
  // No close button is added here, unlike on the challenge screen: Collect is the button this card
  // offers for going on.
  engine::Button& collect = hud::ColourButton(card, "Collect", RectDef::At(engine::anchor::Bottom, {0, 70}, {520, 150}),
                                              palette::Green, palette::GreenDeep, "Collect");
  collect.onClick.AddListener([owner = engine::Ref<DailyChallengeWin>(&run)] {
    if (owner) owner->Collect();
  });
  return run;
}
