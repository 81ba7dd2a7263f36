#include "scenes/LeaderboardScreen.h"

#include <fmt/format.h>

#include <string>

#include "audio/ButtonSound.h"
#include "online/HostedServices.h"
#include "online/LeaderboardManager.h"
#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/CompletionScreen.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "shell/PopUpAnim.h"
#include "shell/ShapePlacement.h"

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
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::Left;
using engine::anchor::Right;
using engine::anchor::Top;

constexpr Color kRow = Color::FromHex(0xF3F6FB);

constexpr float kWidth = 980.0f;  // the card and the list, at either shape
constexpr float kRowHeight = 124.0f;
constexpr float kTitleBand = 150.0f;
// Height of the player's own card. It doesn't clash with the popup constant of the same name in
// hud, since just Label and Rounded are brought in from there.
constexpr float kCardHeight = 200.0f;
constexpr float kGap = 24.0f;
constexpr float kPopSeconds = 0.3f;

struct Medal {
  Color face, rim;
  // Becomes part of the name the sprite is created under.
  const char* name;
};
constexpr Medal kGold{palette::Gold, palette::GoldInk, "gold"};
constexpr Medal kSilver{palette::Silver, Color::FromHex(0x8793A6), "silver"};
constexpr Medal kBronze{palette::Bronze, Color::FromHex(0xA5622E), "bronze"};

// Formats a colour for SVG and drops its alpha. Adding 0.5 rounds before the cast truncates, so a
// channel stored as 134.99 prints as 87 (135) and not 86. Channels must lie within 0 to 1, as a
// larger one could print three digits.
std::string Hex(Color c) {
  return fmt::format("#{:02X}{:02X}{:02X}", static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                     static_cast<int>(c.b * 255.0f + 0.5f));
}

// A medal: two ribbon tails under a round face with a lighter inner ring.
engine::SpritePtr MedalSprite(const Medal& medal) {
  // The ribbons come first so that the face covers their lower ends. Face and rim colours are the
  // two values that vary; the ribbons and highlights are the same for each medal.
  const std::string body = fmt::format(
      R"(<path d="M50 8 L80 8 L96 70 L70 62 Z" fill="#2F6FDB"/>)"
      R"(<path d="M150 8 L120 8 L104 70 L130 62 Z" fill="#E63946"/>)"
      R"(<circle cx="100" cy="118" r="74" fill="{0}" stroke="{1}" stroke-width="10"/>)"
      R"(<circle cx="100" cy="118" r="54" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="6"/>)"
      R"(<circle cx="74" cy="92" r="14" fill="#FFFFFF" fill-opacity="0.5"/>)",
      Hex(medal.face), Hex(medal.rim));
  // The finished body goes in as an argument, so it isn't parsed for format fields a second time.
  return engine::Sprite::FromSvg(
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">{}</svg>)", body),
      std::string("medal ") + medal.name);
}

// The badge of every place past the third: a plain round plate.
engine::SpritePtr PlateSprite() {
  return engine::Sprite::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">)"
      R"(<circle cx="100" cy="100" r="86" fill="#DDE4EF" stroke="#B9C3D1" stroke-width="8"/></svg>)",
      "rank plate");
}

// The shared layout of a row and of both own-rank boxes: 0 the badge with the rank text,
// 1 the name, 2 the screw chip with the score text (child 1).
struct RowLook {
  engine::SpritePtr badge;  // the medal or the plate
  Color background;
  Color rankInk;
  float height = kRowHeight;
  bool medal = false;  // the number sits on the medal's face, under its ribbon
};

// Gives `row` (an object with a RectTransform) the row's look and children.
Image& DressRow(GameObject& row, const RowLook& look) {
  // The order in which children are created below is their index, as listed above RowLook. A new
  // widget has to go after the existing ones, or code that reaches them by index will hit the
  // wrong one.
  Image& back = row.AddComponent<Image>();
  back.color = look.background;
  back.shape = ImageShape::RoundedRectangle;
  back.cornerRadius = 30.0f;
  // Leaves 14 units above and below the badge: 96 in a row of 124, 172 in the card of 200.
  const float badge = look.height - 28.0f;
  Image& medal = engine::CreateImage("Badge", row.transform(), RectDef::At(Left, {22, 0}, {badge, badge}), Color::White());
  medal.sprite = look.badge;
  medal.raycastTarget = false;
  // The medal's face is centred at 118 of 200, about 9% under the sprite's middle, or 8.6 units on
  // a badge of 96. A top inset of 0.16 × 96 = 15.4 lowers the text's centre by half of that, 7.7,
  // which puts the number on the face.
  const float drop = look.medal ? badge * 0.16f : 0.0f;
  Label(medal.transform(), "Rank", RectDef::Fill(8, 8, drop, 0), "", 40, look.rankInk, {.shrinkTo = 28});
  // For a row of 124 the name starts at 96 + 48 = 144, past the badge's end at 118, and stops 300
  // from the right, clear of the chip, which takes 280.
  Label(row.transform(), "Name", RectDef::Fill(badge + 48, 300, 10, 10), "", 44, palette::Navy,
        {.align = HorizontalAlign::Left, .shrinkTo = 28});
  Image& chip = Rounded(row.transform(), "Screws", RectDef::At(Right, {-20, 0}, {260, 76}), palette::Bar, 38);
  chip.raycastTarget = false;
  CreateScrewIcon(chip.transform(), RectDef::At(Left, {8, 0}, {60, 60})).raycastTarget = false;
  Label(chip.transform(), "Score", RectDef::Fill(76, 18, 4, 4), "", 40, Color::White(),
        {.align = HorizontalAlign::Right, .shrinkTo = 28});
  return back;
}

Image& BuildRow(Transform& parent, std::string name, const RectDef& rect, const RowLook& look) {
  return DressRow(engine::CreateWidget(std::move(name), parent, rect).gameObject(), look);
}

// A list row's template; each row pops in as it is made.
engine::Template RowTemplate(RowLook look) {
  // Takes `look` by value, because the template is called long after the builder has returned; the
  // copy also keeps the badge sprite alive.
  return [look]() -> GameObject& {
    GameObject& object = GameObject::Create("Row");
    // Uses kRowHeight and not look.height, so a look given to a template should keep the default
    // height, or its badge won't fit the row.
    engine::Apply(object.AddComponent<engine::RectTransform>(), RectDef::At(Top, {0, 0}, {0, kRowHeight}));
    Image& row = DressRow(object, look);
    // Set before the tween starts, so the row grows from 85% to full size, with OutBack carrying
    // it slightly past before it settles.
    row.transform().SetLocalScale(glm::vec3(0.85f));
    engine::Engine::Current().tweens().Scale(row.transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
    return row.gameObject();
  };
}

// Placed one way in portrait and another in landscape.
void PlaceByShape(engine::Component& widget, const RectDef& portrait, const RectDef& landscape) {
  widget.gameObject().AddComponent<ShapePlacement>().Set(portrait, landscape);
}

// A stretch from `top` under the parent's top to `bottom` over its foot, kWidth wide,
// pinned to the column at `x` (0.5 the middle, 1 the right edge with `inset`).
RectDef Column(float x, float inset, float top, float bottom) {
  const glm::vec2 pivot{x, 0.5f};
  // Anchored to the parent's full height, so the size is negative and the offset makes up for
  // unequal margins. With top 374 and bottom 214 the height is the parent's less 588 and the
  // centre moves down 80, which gives exactly those margins. At x 0.5 the inset is ignored.
  return {{x, 0.0f}, {x, 1.0f}, pivot, {x == 0.5f ? 0.0f : -inset, (bottom - top) * 0.5f}, {kWidth, -(top + bottom)}};
}

// A card standing in for the list: a round emblem, a title and a line under it.
GameObject& NoticeCard(Transform& parent, std::string name, const RectDef& rect, std::string glyph, Color emblem,
                       std::string title, Color titleInk, std::string line) {
  Image& card = Rounded(parent, std::move(name), rect, palette::Card, 48.0f);
  // Emblem, title and line are placed from the card's centre, so the group stays together whatever
  // height the card stretches to.
  Image& mark = engine::CreateImage("Emblem", card.transform(), RectDef::At(Center, {0, 150}, {180, 180}), emblem,
                                    ImageShape::Ellipse);
  mark.raycastTarget = false;
  Label(mark.transform(), "Glyph", RectDef::Fill(), std::move(glyph), 110, Color::White(), {.shrinkTo = 28});
  Label(card.transform(), "Title", RectDef::At(Center, {0, 0}, {860, 90}), std::move(title), 64, titleInk,
        {.shrinkTo = 28});
  Text& about = engine::CreateText("About", card.transform(), RectDef::At(Center, {0, -110}, {820, 120}),
                                   {.text = std::move(line), .size = 42, .color = palette::Muted, .wrap = true,
                                    .autoSize = true, .minSize = 30});
  about.raycastTarget = false;
  return card.gameObject();
}

}  // namespace

LeaderboardManager& BuildLeaderboardScreen(Transform& canvas, float barHeight) {
  Image& page = engine::CreateImage("Leaderboard", canvas, RectDef::Fill(), palette::Backdrop);
  page.bottomColor = palette::BackdropDeep;
  auto& board = page.gameObject().AddComponent<LeaderboardManager>();
  board.remote = HostedServices::Inst();
  board.ownRowColor = palette::OwnRow;
  // These have to be set before the rows and templates below, which copy the sprite pointers as
  // they are made.
  board.FirstMedal = MedalSprite(kGold);
  board.SecoundMedal = MedalSprite(kSilver);
  board.ThirdMedal = MedalSprite(kBronze);
  board.LocalMedal = PlateSprite();
  Transform& root = page.transform();

  Label(root, "Title", RectDef::TopBand(30, 110, 60), "Leaderboard", 84, palette::Navy, {.shrinkTo = 28});

  // The player's own card: the medal of the place, or the plate past the third.
  const RowLook own{board.LocalMedal, palette::Card, palette::Navy, kCardHeight};
  Image& card = BuildRow(root, "YourRank", RectDef::At(Top, {0, -kTitleBand}, {kWidth, kCardHeight}), own);
  // Added after DressRow, so it comes last and leaves the indexes of the shared children alone.
  Label(card.transform(), "Caption", RectDef::At(Top, {0, -16}, {300, 44}), "Your rank", 34, palette::Muted,
        {.style = FontStyle::Regular, .shrinkTo = 28});
  card.gameObject().AddComponent<PopUpAnim>().easeType = engine::Ease::OutBack;
  card.GetComponent<PopUpAnim>()->duration = kPopSeconds;
  // In landscape the card moves to the left edge. With margins of 60, its 720 and the list's 980
  // take 1820 units across, so a canvas narrower than that would make them overlap.
  PlaceByShape(card, RectDef::At(Top, {0, -kTitleBand}, {kWidth, kCardHeight}),
               RectDef::At(Left, {60, 0}, {720, kCardHeight}));
  board.boxlevel20 = &card.gameObject();

  // The list, under the card in portrait and beside it in landscape.
  const float listTop = kTitleBand + kCardHeight + kGap;
  // Keeps the list clear of the bottom bar, whose height the caller passes in.
  const float listBottom = barHeight + kGap;
  auto list = engine::CreateScrollView("List", root, Column(0.5f, 0, listTop, listBottom), palette::Card, 14.0f, 18.0f);
  list.background.cornerRadius = 40.0f;
  // In landscape the list starts right under the title, since the player's card is beside it and
  // takes no height.
  PlaceByShape(list.background, Column(0.5f, 0, listTop, listBottom), Column(1.0f, 60, kTitleBand, listBottom));
  board.scrollRect = &list.scrollView;
  board.contentTransform = &list.content;
  // The medal's colour is mixed in weakly, so the row is tinted while its navy name stays
  // readable. The final true lowers the rank number onto the medal's face.
  board.FirstBox = RowTemplate({board.FirstMedal, Lerp(palette::Card, palette::Gold, 0.18f), Color::White(), kRowHeight, true});
  board.SecoundBox =
      RowTemplate({board.SecoundMedal, Lerp(palette::Card, palette::Silver, 0.25f), Color::White(), kRowHeight, true});
  board.ThirdBox = RowTemplate({board.ThirdMedal, Lerp(palette::Card, palette::Bronze, 0.2f), Color::White(), kRowHeight, true});
  // Height and medal keep their defaults: a normal row with the number centred on the plate.
  board.LocalBox = RowTemplate({board.LocalMedal, kRow, palette::Navy});

  // The floating own-rank box at the list's foot, over the rows, lifted by its shadow.
  Image& mine = BuildRow(list.background.transform(), "MyBox", RectDef::At(Bottom, {0, 18}, {kWidth - 36, kRowHeight}),
                         {board.LocalMedal, palette::OwnRow, palette::Navy});
  // Lets a drag that starts on the box reach the list behind it.
  mine.raycastTarget = false;
  auto& pop = mine.gameObject().AddComponent<PopUpAnim>();
  pop.duration = kPopSeconds;
  pop.easeType = engine::Ease::OutBack;
  board.MyBox = &mine.gameObject();

  // Left switched on, unlike the two notice cards, so it is what the list shows to begin with.
  Text& loading = Label(list.background.transform(), "Loading", RectDef::At(Center, {0, 0}, {600, 90}), "Loading…", 52,
                        palette::Muted, {.shrinkTo = 28});
  board.Loading = &loading.gameObject();

  // Fills the list's background and is made after the box and the loading text, so it covers both
  // while it is shown.
  GameObject& offline = NoticeCard(list.background.transform(), "Offline", RectDef::Fill(), "!", palette::Orange,
                                   "You're offline", palette::Navy,
                                   "The leaderboard shows when the game server can be reached.");
  // Reaches from 200 to 340 under the centre, 30 units below the notice's line, which ends at 170.
  auto retry = engine::CreateButton("TryAgain", offline.transform(), RectDef::At(Center, {0, -270}, {460, 140}),
                                    palette::Blue, "Try again");
  retry.image.bottomColor = palette::BlueDeep;
  retry.image.cornerRadius = 70.0f;
  retry.button.gameObject().AddComponent<ButtonSound>();
  // Holds a Ref and checks it, so a press that arrives after the board is gone does nothing.
  retry.button.onClick.AddListener([owner = engine::Ref<LeaderboardManager>(&board)] {
    if (owner) owner->TryAgain();
  });
  offline.SetActive(false);
  board.Offline = &offline;

  // Belongs to the page rather than the list, so it can be shown while the list is switched off.
  // It takes the same two placements and so lands exactly where the list would be.
  GameObject& soon = NoticeCard(root, "Commingsoon", Column(0.5f, 0, listTop, listBottom), "★", palette::Gold,
                                "Coming soon", palette::Orange,
                                "Race players everywhere for the top of the town builders' board.");
  PlaceByShape(*soon.GetComponent<engine::RectTransform>(), Column(0.5f, 0, listTop, listBottom),
               Column(1.0f, 60, kTitleBand, listBottom));
  soon.SetActive(false);
  board.Commingsoon = &soon;
  return board;
}
