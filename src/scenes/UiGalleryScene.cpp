/*
 * Builds a two-page showcase of the interface widgets: one canvas with cards, bars and buttons,
 * and a second with the popup animations. Each Make function creates one block from fixed sample
 * data, and some leave pointers to their widgets in the GalleryDirector on the first canvas, which
 * then runs the countdown, the list's opening scroll and the toast. Buttons on the two pages
 * switch one canvas off and the other on. BuildUiGallery sets the order: pages first, then audio,
 * then click sounds on the finished buttons, and last the choice of the visible page. Two scene
 * names lead to that same builder and differ only in the page they open.
 */
#include "scenes/UiGalleryScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuCamera.h"
#include "scenes/Palette.h"
#include "scenes/PersistentAudio.h"
#include "scenes/PopupShowcase.h"

namespace {

using hud::Label;

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::HorizontalAlign;
using engine::Image;
using engine::ImageShape;
using engine::RectDef;
using engine::RectTransform;
using engine::Text;
using engine::TextDef;
using engine::Transform;
using engine::VerticalAlign;
namespace anchor = engine::anchor;


constexpr float kCardInset = 40.0f;
constexpr float kCardRadius = 36.0f;

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

// A rounded panel with its shadow falling down and to the right.
Image& Panel(Transform& parent, const std::string& name, const RectDef& rect, Color color, float radius) {
  // The shadow is made before the panel from a copy of its rect, moved 6 right and 10 down, so the
  // panel is the later sibling and is drawn over it. Both take the same radius so that their
  // corners match.
  RectDef shade = rect;
  shade.position += glm::vec2(6.0f, -10.0f);
  Image& shadow = engine::CreateImage(name + " Shadow", parent, shade, palette::Shadow, ImageShape::RoundedRectangle);
  shadow.cornerRadius = radius;
  // The shadow sticks out beyond the panel, and without this its edge would catch presses meant
  // for what lies behind.
  shadow.raycastTarget = false;
  Image& panel = engine::CreateImage(name, parent, rect, color, ImageShape::RoundedRectangle);
  panel.cornerRadius = radius;
  return panel;
}

// A card across the screen with a bold title.
Transform& Card(Transform& canvas, const std::string& title, float fromTop, float height) {
  // Returns the transform of the panel, not of its shadow, so what callers add is placed relative
  // to the card's own corners. The shadow remains a separate child of the canvas: moving or hiding
  // a card later means handling both.
  Image& card =
      Panel(canvas, title + " Card", RectDef::TopBand(fromTop, height, kCardInset), palette::Card, kCardRadius);
  Label(card.transform(), "Title", RectDef::TopBand(28.0f, 60.0f, 40.0f), title, 46, palette::Navy,
        {.align = HorizontalAlign::Left});
  return card.transform();
}

// Everything that moves or answers presses on the gallery screen.
class GalleryDirector final : public engine::Component {
 public:
  // These pointers are filled by the Make functions while the page is built, and the director
  // doesn't own what they point to. Each is tested before use, so a page without a timer, toast or
  // list still runs.
  Image* timerRing = nullptr;
  Text* timerText = nullptr;
  engine::CanvasGroup* toast = nullptr;
  engine::ScrollView* leaderboard = nullptr;
  // 135 seconds is 02:15, the text the clock label is created with, so the first update doesn't
  // make it jump. Change the two together.
  float timerSeconds = 135.0f;

 protected:
  void Awake() override {
    // Every press answers at once with a small squash of what was pressed.
    if (engine::UiSystem* ui = engine::UiSystem::Find())
      ui->SetPressFeedback([](engine::Selectable& pressed) {
        Transform& t = pressed.transform();
        // A squash still running is finished first, which brings the scale back to rest. Otherwise
        // a quick second press would start from a half-squashed size and the button could stay at
        // the wrong scale.
        Tweens().Complete(t);
        Tweens().PunchScale(t, glm::vec3(-0.08f, -0.08f, 0.0f), 0.25f, 6, 0.5f);
      });
  }
  // The list opens scrolled down a little, so the player's own row is in view.
  void Start() override {
    // The scroll position is a fraction of the room the content has to move in, so the rows need
    // their sizes before it is set. Layout is therefore forced now and not left for the next
    // frame.
    if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->LayoutNow();
    // The value 1 is the top of the list and 0 the bottom, so 0.85 leaves 15 percent of the scroll
    // range above the view.
    if (leaderboard) leaderboard->SetVerticalNormalizedPosition(0.85f);
  }
  void OnDestroy() override {
    // The feedback is held by the UI system and not by this component, so it has to be taken back
    // here, or it could go on squashing buttons after the gallery is gone.
    if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->SetPressFeedback(nullptr);
  }
  void Update() override {
    // The clamp stops the countdown at zero, which keeps the ring's fill and the clock's digits
    // from going negative.
    timerSeconds = std::max(0.0f, timerSeconds - engine::Time::deltaTime());
    // A full ring stands for 180 seconds, so the countdown starts with 135 / 180 = 0.75 of it
    // filled.
    if (timerRing) timerRing->fillAmount = timerSeconds / 180.0f;
    if (timerText) {
      // Rounding up makes 00:00 appear only when the time has really run out: 0.4 seconds left
      // still shows 00:01, and 134.2 shows 135, which is 02:15.
      const int whole = static_cast<int>(std::ceil(timerSeconds));
      char clock[16];
      std::snprintf(clock, sizeof clock, "%02d:%02d", whole / 60, whole % 60);
      timerText->SetText(clock);
    }
  }

 public:
  // Shows the toast at full strength for one second and then fades it over half a second. The
  // earlier fade is killed first, since it would otherwise keep pulling the alpha down against the
  // new one; repeated presses thus restart the full second.
  void ShowToast() {
    if (!toast) return;
    Tweens().Kill(*toast);
    toast->alpha = 1.0f;
    engine::TweenAlpha(*toast, 0.0f, 0.5f).SetDelay(1.0f);
  }
};

// The listeners keep a reference to the director and pointers to both pages, so these must live as
// long as the buttons do. The director and this bar are on the same canvas. The popup page has to
// exist before this call, because the settings button needs it.
void MakeTopBar(Transform& canvas, GalleryDirector& director, GameObject& popupPage) {
  Image& bar = engine::CreateImage("Top Bar", canvas, RectDef::TopBand(0.0f, 150.0f), palette::Blue);
  bar.bottomColor = palette::BlueDeep;
  Transform& t = bar.transform();

  Image& coins = engine::CreateImage("Coins", t, RectDef::At(anchor::Left, {36, 0}, {320, 88}),
                                     palette::Navy.WithAlpha(0.35f), ImageShape::RoundedRectangle);
  coins.cornerRadius = 44.0f;
  engine::CreateImage("Coin Rim", coins.transform(), RectDef::At(anchor::Left, {10, 0}, {70, 70}), palette::Gold,
                      ImageShape::Ellipse);
  engine::CreateImage("Coin", coins.transform(), RectDef::At(anchor::Left, {18, 0}, {54, 54}), palette::Yellow,
                      ImageShape::Ellipse);
  Text& amount = Label(coins.transform(), "Amount", RectDef::Fill(92, 84, 0, 0), "1,250", 44, Color::White());
  // The amount may shrink from 44 down to 24 to fit between the coin on the left and the plus
  // button on the right, for which the rect leaves 92 and 84 units free.
  amount.SetAutoSize(true);
  amount.SetAutoSizeRange(24, 44);
  auto more = engine::CreateButton("Add Coins", coins.transform(), RectDef::At(anchor::Right, {-10, 0}, {64, 64}),
                                   palette::Green, "+", ImageShape::Ellipse);
  more.label->SetAutoSizeRange(20, 56);
  more.button.onClick.AddListener([&director] { director.ShowToast(); });

  Label(t, "Level", RectDef::At(anchor::Center, {0, 0}, {300, 90}), "Level 12", 58, Color::White());

  Image& lives = engine::CreateImage("Lives", t, RectDef::At(anchor::Right, {-150, 0}, {190, 88}),
                                     palette::Navy.WithAlpha(0.35f), ImageShape::RoundedRectangle);
  lives.cornerRadius = 44.0f;
  Label(lives.transform(), "Heart", RectDef::At(anchor::Left, {14, 2}, {70, 80}), "♥", 60, palette::Pink);
  Label(lives.transform(), "Count", RectDef::Fill(90, 16, 0, 0), "5", 46, Color::White());

  auto settings = engine::CreateButton("Settings", t, RectDef::At(anchor::Right, {-30, 0}, {100, 100}),
                                       Color::White().WithAlpha(0.22f), "⚙", ImageShape::Ellipse);
  settings.label->SetAutoSizeRange(30, 64);
  GameObject* widgets = &canvas.gameObject();
  GameObject* popups = &popupPage;
  // Pages are switched by activity alone: nothing is rebuilt, so the widget page comes back with
  // the state it was left in.
  settings.button.onClick.AddListener([widgets, popups] {
    widgets->SetActive(false);
    popups->SetActive(true);
  });
}

constexpr float kBounceStrip = 280.0f;

// The second page: every popup animation, replayed; "Back" returns to the widgets.
GameObject& MakePopupPage(GameObject& widgetPage) {
  // This page is made first and handed to MakeTopBar, while the widget page's canvas comes in as
  // the argument. That order lets each page's button hold a pointer to the other.
  engine::Canvas& canvas = engine::CreateCanvas("Popup Animations");
  Transform& root = canvas.transform();
  Image& bar = engine::CreateImage("Top Bar", root, RectDef::TopBand(0.0f, 150.0f), palette::Blue);
  bar.bottomColor = palette::BlueDeep;
  Label(bar.transform(), "Title", RectDef::At(anchor::Center, {0, 0}, {700, 90}), "Popup animations", 54,
        Color::White());
  auto back = engine::CreateButton("Back", bar.transform(), RectDef::At(anchor::Left, {30, 0}, {170, 90}),
                                   Color::White().WithAlpha(0.22f), "Back", ImageShape::RoundedRectangle);
  back.label->SetAutoSizeRange(24, 44);
  GameObject* page = &canvas.gameObject();
  GameObject* widgets = &widgetPage;
  back.button.onClick.AddListener([page, widgets] {
    page->SetActive(false);
    widgets->SetActive(true);
  });
  // The strip under the grid is where the bounces land.
  CreatePopupShowcase("Popups", root, RectDef::Fill(30, 30, 180, kBounceStrip));
  return canvas.gameObject();
}

// A switch that a press flips; `flipped` hears the new state.
void MakeSwitch(Transform& parent, const std::string& name, glm::vec2 at, bool on,
                std::function<void(bool)> flipped) {
  hud::SwitchParts parts = hud::BuildSwitch(parent, name, RectDef::At(anchor::TopLeft, at, hud::kSwitchSize));
  // The opening position is set silently, because it only mirrors a state that is already stored
  // and is no change by the player.
  parts.slider.SetValueWithoutNotify(on ? 1.0f : 0.0f);
  engine::Slider* slider = &parts.slider;
  parts.button.onClick.AddListener([slider, flipped] {
    // The slider's own value is the only record of the state, so no separate flag can drift from
    // it. A value up to and including 0.5 counts as off, and the press then turns it on: from 0
    // the handle slides to 1 and `flipped` gets true at once, before the slide ends.
    const bool nowOn = slider->value() <= 0.5f;
    engine::TweenSliderValue(*slider, nowOn ? 1.0f : 0.0f, 0.2f);
    flipped(nowOn);
  });
}

void MakeProfileCard(Transform& canvas) {
  Transform& card = Card(canvas, "Profile", 180.0f, 400.0f);
  // Ring and avatar are two discs with one centre: 160 wide at 36 and 140 wide at 46, which leaves
  // a rim of 10 all round. Resizing one means moving the other by half the difference.
  engine::CreateImage("Avatar Ring", card, RectDef::At(anchor::TopLeft, {36, -104}, {160, 160}), palette::Sky,
                      ImageShape::Ellipse);
  Image& avatar = engine::CreateImage("Avatar", card, RectDef::At(anchor::TopLeft, {46, -114}, {140, 140}),
                                      palette::Purple, ImageShape::Ellipse);
  avatar.bottomColor = Color::FromHex(0x6A3FA8);
  Label(avatar.transform(), "Star", RectDef::Fill(0, 0, 0, 8), "★", 84, Color::White());

  auto name = engine::CreateInputField("Name", card, RectDef::At(anchor::TopLeft, {230, -118}, {730, 110}),
                                       palette::Track, palette::Navy, "Player name", 44);
  // The limit is in place before the sample text goes in, so that text is subject to it as well.
  name.field.characterLimit = 16;
  name.field.SetText("Zoë");

  // The switches are the game's stored sound, music and haptics switches.
  struct Switch {
    const char* label;
    // Read once while the card is built. A change made elsewhere later doesn't move the switch.
    bool on;
    std::function<void(bool)> flipped;
  };
  // Makes a handler for one sound type. The inner lambda copies `type`, since the outer call has
  // returned long before a press. The manager is looked up at the press and not here, because the
  // audio is only ensured after all the cards are built; with no manager the press just moves the
  // switch.
  auto soundType = [](SoundType type) {
    return [type](bool on) {
      if (SoundManager* sound = SoundManager::Inst()) sound->SetSoundTypeOnOff(type, on);
    };
  };
  // Called without an argument, IsVibrationOn reads the setting; called with one, as in the
  // haptics handler, it stores it.
  const std::array<Switch, 3> switches{Switch{"Sound", SoundManager::IsSoundOn(), soundType(SoundType::SoundEffect)},
                                       Switch{"Music", SoundManager::IsMusicOn(), soundType(SoundType::Music)},
                                       Switch{"Haptics", SoundManager::IsVibrationOn(),
                                              [](bool on) { SoundManager::IsVibrationOn(on); }}};
  for (int i = 0; i < 3; ++i) {
    // The columns start at 230, 480 and 730. With labels 220 wide, 30 units stay free between
    // neighbours.
    const float x = 230.0f + static_cast<float>(i) * 250.0f;
    const Switch& s = switches[static_cast<size_t>(i)];
    Label(card, std::string(s.label) + " Label", RectDef::At(anchor::TopLeft, {x, -252}, {220, 50}), s.label, 36,
          palette::Muted, {.style = FontStyle::Regular, .align = HorizontalAlign::Left});
    // The handler is passed by value and copied again into the button's listener, so it outlives
    // this local array.
    MakeSwitch(card, s.label, {x, -304}, s.on, s.flipped);
  }
}

// The bars here show fixed samples; only the countdown ring and its clock are handed to the
// director and change over time.
void MakeProgressCard(Transform& canvas, GalleryDirector& director) {
  Transform& card = Card(canvas, "Daily Goals", 610.0f, 320.0f);

  Label(card, "Progress Label", RectDef::At(anchor::TopLeft, {40, -112}, {400, 50}), "Level progress", 36,
        palette::Muted, {.style = FontStyle::Regular, .align = HorizontalAlign::Left});
  Label(card, "Progress Value", RectDef::At(anchor::TopLeft, {440, -112}, {120, 50}), "65%", 38, palette::Navy,
        {.align = HorizontalAlign::Right});
  Image& track = engine::CreateImage("Progress", card, RectDef::At(anchor::TopLeft, {40, -170}, {520, 40}),
                                     palette::Track, ImageShape::RoundedRectangle);
  track.cornerRadius = 20.0f;
  // The fill spans the whole track and is cut by fillAmount, not by its width: 0.65 of 520 shows
  // 338 units. The "65%" label is separate text, so both have to be changed together.
  Image& fill =
      engine::CreateImage("Fill", track.transform(), RectDef::Fill(), palette::Green, ImageShape::RoundedRectangle);
  fill.cornerRadius = 20.0f;
  fill.bottomColor = palette::GreenDeep;
  fill.type = engine::ImageType::Filled;
  fill.fillAmount = 0.65f;

  Label(card, "Volume Label", RectDef::At(anchor::TopLeft, {40, -222}, {400, 50}), "Music volume", 36, palette::Muted,
        {.style = FontStyle::Regular, .align = HorizontalAlign::Left});
  auto volume = engine::CreateSlider("Volume", card, RectDef::At(anchor::TopLeft, {60, -282}, {480, 28}),
                                     palette::Track, palette::Blue, palette::Blue);
  volume.slider.SetValueWithoutNotify(0.4f);
  // The white knob is inset by 7 on each side, so the blue handle shows as a rim. It ignores
  // raycasts so that a press on it reaches the handle beneath.
  engine::CreateImage("Knob", volume.handle.transform(), RectDef::Fill(7, 7, 7, 7), Color::White(), ImageShape::Ellipse)
      .raycastTarget = false;

  // A box filling with screws from the bottom.
  Image& tank = engine::CreateImage("Box", card, RectDef::At(anchor::TopLeft, {620, -110}, {110, 170}), palette::Track,
                                    ImageShape::RoundedRectangle);
  tank.cornerRadius = 22.0f;
  // The inset of 10 leaves 90 by 150 units inside the box, and a fill of 0.45 from the bottom is
  // then 67.5 high. The caption below is not computed from it.
  Image& level = engine::CreateImage("Level", tank.transform(), RectDef::Fill(10, 10, 10, 10), palette::Sky,
                                     ImageShape::RoundedRectangle);
  level.cornerRadius = 14.0f;
  level.type = engine::ImageType::Filled;
  level.fillMethod = engine::FillMethod::Vertical;
  level.fillOrigin = engine::FillOrigin::Bottom;
  level.fillAmount = 0.45f;
  Label(card, "Box Label", RectDef::At(anchor::TopLeft, {600, -288}, {150, 44}), "2 / 5", 34, palette::Navy);

  // A countdown ring.
  Image& ring = engine::CreateImage("Timer", card, RectDef::At(anchor::TopRight, {-40, -96}, {196, 196}),
                                    palette::Track, ImageShape::Ellipse);
  Image& sweep = engine::CreateImage("Sweep", ring.transform(), RectDef::Fill(), palette::Orange, ImageShape::Ellipse);
  sweep.type = engine::ImageType::Filled;
  sweep.fillMethod = engine::FillMethod::Radial360;
  sweep.fillOrigin = engine::FillOrigin::Top;
  // The white face covers the middle of the sweep, so the filled disc looks like a ring 22 units
  // thick. It has to be made after the sweep to lie on top.
  Image& face =
      engine::CreateImage("Face", ring.transform(), RectDef::Fill(22, 22, 22, 22), Color::White(), ImageShape::Ellipse);
  Text& clock = Label(face.transform(), "Clock", RectDef::Fill(8, 8, 0, 0), "02:15", 40, palette::Navy);
  // From here on GalleryDirector::Update drives both: it writes the sweep's fill and the clock's
  // text each frame.
  director.timerRing = &sweep;
  director.timerText = &clock;
}

void MakeRow(Transform& content, int rank, const std::string& name, int score, bool own) {
  // The rect gives a height of 96 but no width and the same position for each row, so spreading
  // the rows out is left to the scroll list's content.
  Image& row = engine::CreateImage("Row " + std::to_string(rank), content, RectDef::At(anchor::Top, {0, 0}, {0, 96}),
                                   own ? palette::OwnRow : Color::FromHex(0xF3F6FB), ImageShape::RoundedRectangle);
  row.cornerRadius = 26.0f;
  engine::Button& button = row.gameObject().AddComponent<engine::Button>();
  // The row is a plain image turned into a button by hand, so the graphic that shows the pressed
  // state has to be named here.
  button.targetGraphic = &row;
  // Ranks 1 to 3 get a medal colour and all others the pale track colour, which is why the number
  // below is white on medals and navy from rank 4 on.
  const Color medal = rank == 1   ? palette::Gold
                      : rank == 2 ? palette::Silver
                      : rank == 3 ? palette::Bronze
                                  : palette::Track;
  Image& badge = engine::CreateImage("Rank", row.transform(), RectDef::At(anchor::Left, {20, 0}, {68, 68}), medal,
                                     ImageShape::Ellipse);
  Label(badge.transform(), "Number", RectDef::Fill(), std::to_string(rank), 34,
        rank <= 3 ? Color::White() : palette::Navy);
  Label(row.transform(), "Name", RectDef::Fill(112, 260, 0, 0), name, 40, palette::Navy,
        {.style = own ? FontStyle::Bold : FontStyle::Regular, .align = HorizontalAlign::Left});
  Label(row.transform(), "Score", RectDef::At(anchor::Right, {-28, 0}, {240, 60}), std::to_string(score) + " screws",
        36, palette::Muted, {.style = FontStyle::Regular, .align = HorizontalAlign::Right});
}

void MakeLeaderboard(Transform& canvas, GalleryDirector& director) {
  Transform& card = Card(canvas, "Leaderboard", 960.0f, 540.0f);
  TextDef blurb{"Sort screws faster than your friends, climb the ranks and win a medal every week.", 32,
                palette::Muted};
  blurb.horizontal = HorizontalAlign::Left;
  blurb.vertical = VerticalAlign::Top;
  blurb.wrap = true;
  engine::CreateText("Blurb", card, RectDef::TopBand(92.0f, 80.0f, 40.0f), blurb);

  // The list starts 176 below the card's top because the blurb ends at 92 + 80 = 172. A taller
  // blurb needs a larger inset here.
  auto list = engine::CreateScrollView("List", card, RectDef::Fill(24, 24, 176, 24), Color::Clear(), 12.0f, 4.0f);
  // The player's row is marked by its index, `i == 3` in the loop, and not by its name, so "You"
  // has to stay fourth. Scores fall by 3170 a rank: 48210 for the first, 38700 for the fourth and
  // 13340 for the twelfth, which keeps the order right without sorting.
  const std::array<const char*, 12> names{"Mira", "Kenji", "Ana Lucía", "You",  "Tobias", "Priya",
                                          "Olu",  "Sven",  "Hana",      "Rémy", "Carla",  "Idris"};
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    MakeRow(list.content.transform(), i + 1, names[i], 48210 - i * 3170, i == 3);
  // Kept for the director's Start, which scrolls the list once the rows have been laid out.
  director.leaderboard = &list.scrollView;
}

void MakeActions(Transform& canvas, GalleryDirector& director) {
  auto spin = engine::CreateButton("Spin", canvas, RectDef::At(anchor::TopLeft, {40, -1530}, {330, 124}),
                                   palette::Purple, "Spin 2/2");
  // Shows how a button looks when it can't be pressed; it gets no click action of its own here.
  spin.button.SetInteractable(false);
  auto play = engine::CreateButton("Play", canvas, RectDef::At(anchor::TopRight, {-40, -1530}, {630, 124}),
                                   palette::Green, "Play");
  play.image.bottomColor = palette::GreenDeep;
  play.button.onClick.AddListener([&director] { director.ShowToast(); });

  // A toast, faded through its canvas group.
  Image& toast = engine::CreateImage("Toast", canvas, RectDef::At(anchor::Top, {0, -1428}, {640, 92}),
                                     palette::Navy.WithAlpha(0.88f), ImageShape::RoundedRectangle);
  toast.cornerRadius = 46.0f;
  // The toast lies over the lower end of the leaderboard and is only faded, not switched off.
  // Ignoring raycasts here and in the group below lets the rows under it be pressed even when it
  // can't be seen.
  toast.raycastTarget = false;
  Label(toast.transform(), "Message", RectDef::Fill(24, 24, 0, 0), "Not enough coins!", 40, Color::White());
  director.toast = &toast.gameObject().AddComponent<engine::CanvasGroup>();
  // The toast is visible when the page opens and stays so until the first ShowToast, which ends by
  // fading it to zero.
  director.toast->alpha = 0.92f;
  director.toast->blocksRaycasts = false;
}

// In the table below each booster has either a glyph or a sprite, with null for the other. A count
// of zero turns the badge into a plus sign, and `locked` only decides whether the button can be
// pressed.
struct Booster {
  const char* name;
  const char* glyph;   // drawn when there is no sprite
  const char* sprite;  // from the sprite folder, or null
  Color color;
  int count;
  bool locked;
};

void MakeBoosterBar(Transform& canvas) {
  Image& bar = Panel(canvas, "Booster Bar", RectDef::TopBand(1690.0f, 200.0f, 24.0f), palette::Card, 48.0f);
  const std::array<Booster, 5> boosters{{{"Hole", nullptr, "hole", palette::Navy, 2, false},
                                         {"Hammer", "⚒", nullptr, palette::Orange, 1, false},
                                         {"Box", nullptr, "box", palette::Green, 0, false},
                                         {"Undo", "↶", nullptr, palette::Blue, 3, false},
                                         {"Screwdriver", nullptr, "screw_head", palette::Red, 0, true}}};
  // Fetched once for the whole bar. Without a render system the sprite icons are left out, but the
  // buttons and badges are still built.
  engine::RenderSystem* render = engine::RenderSystem::Find();
  for (int i = 0; i < static_cast<int>(boosters.size()); ++i) {
    const Booster& b = boosters[i];
    // Offsets are from the bar's centre, with the third booster at zero: -400, -200, 0, 200 and
    // 400. The 2.0 is half of (5 - 1), so it changes with the number of boosters.
    const float x = (static_cast<float>(i) - 2.0f) * 200.0f;
    // A null glyph becomes an empty caption, and the label is then tested before it is styled.
    auto button = engine::CreateButton(b.name, bar.transform(), RectDef::At(anchor::Center, {x, 0}, {150, 150}),
                                       Color::FromHex(0xEEF3FA), b.glyph ? b.glyph : "", ImageShape::Ellipse);
    if (button.label) {
      button.label->color = b.color;
      button.label->SetAutoSizeRange(40, 84);
    }
    if (b.sprite && render) {
      Image& icon =
          engine::CreateImage("Icon", button.image.transform(), RectDef::Fill(30, 30, 30, 30), Color::White());
      icon.sprite = render->sprites().Get(b.sprite);
      icon.preserveAspect = true;
      // The icon lies on top of the button's image, so it must let presses through to it; the same
      // holds for the badge.
      icon.raycastTarget = false;
    }
    button.button.SetInteractable(!b.locked);
    // The Box, with 0 left, gets a green plus, while Undo gets a red 3.
    const bool empty = b.count == 0;
    Image& badge =
        engine::CreateImage("Badge", button.image.transform(), RectDef::At(anchor::TopRight, {8, 8}, {58, 58}),
                            empty ? palette::Green : palette::Red, ImageShape::Ellipse);
    badge.raycastTarget = false;
    Label(badge.transform(), "Count", RectDef::Fill(0, 0, 0, 2), empty ? "+" : std::to_string(b.count), 36,
          Color::White());
  }
}

// Both pages are built whichever one is asked for, since each has a button that leads to the
// other.
void BuildUiGallery(bool showPopups) {
  CreateMenuCamera();

  engine::Canvas& canvas = engine::CreateCanvas("Canvas");
  Transform& root = canvas.transform();
  auto& director = canvas.gameObject().AddComponent<GalleryDirector>();
  GameObject& popupPage = MakePopupPage(canvas.gameObject());
  MakeTopBar(root, director, popupPage);
  MakeProfileCard(root);
  MakeProgressCard(root, director);
  MakeLeaderboard(root, director);
  MakeActions(root, director);
  MakeBoosterBar(root);

  // The game's sound manager and haptics, so every press clicks and taps as in the game.
  EnsurePersistentAudio();
  // This finds only buttons that already exist, so it has to follow all the Make calls. The
  // argument true takes in inactive objects as well, so buttons that are hidden at this point also
  // get their sound.
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true))
    button->gameObject().AddComponent<ButtonSound>();

  // The two flags are opposites, so exactly one page is showing when the scene opens.
  canvas.gameObject().SetActive(!showPopups);
  popupPage.SetActive(showPopups);
}

}  // namespace

// Registering builds nothing yet: the lambdas run when a scene is opened by its name, and each
// opening makes a fresh gallery.
void RegisterUiGalleryScene(engine::SceneManager& scenes) {
  scenes.Register(std::string(kUiGallerySceneName), [](engine::Scene&) { BuildUiGallery(false); });
  scenes.Register(std::string(kPopupGallerySceneName), [](engine::Scene&) { BuildUiGallery(true); });
}
