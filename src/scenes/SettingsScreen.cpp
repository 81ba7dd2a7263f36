/*
 * Builds the settings card and hands its widgets to a Setting component, then builds the profile
 * popup beside it and links the two. Switches and buttons come from small tables that pair a label
 * with member pointers, so a new entry is mostly a new table row. One helper turns a Setting
 * method into a press handler. When a profile is submitted, the summary on the card is refreshed
 * and the player's data is uploaded.
 */
#include "scenes/SettingsScreen.h"

#include <array>
#include <string>

#include "audio/SoundManager.h"
#include "online/SendScrewData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/ProfileArt.h"
#include "scenes/ProfileScreen.h"
#include "scenes/RunWide.h"
#include "screens/ProfilePopup.h"
#include "screens/Setting.h"

namespace {

using engine::RectDef;
using engine::anchor::Left;
using engine::anchor::Right;
using engine::anchor::Top;
using engine::anchor::TopLeft;
using engine::anchor::TopRight;

constexpr float kSide = 90.0f;
constexpr float kRowWidth = 700.0f;
constexpr float kProfileTop = 170.0f;
constexpr glm::vec2 kProfileSize{kRowWidth, 160.0f};
constexpr float kFirstRowTop = 360.0f;
constexpr float kRowSpacing = 110.0f;
// The three switch rows start at 360, 470 and 580, and the next step is this 690. A fourth switch
// would land on the buttons unless this moves down too.
constexpr float kButtonsTop = 690.0f;
constexpr float kButtonHeight = 120.0f;
constexpr float kButtonGap = 30.0f;

// The summary: picture, name and an edit mark, all one button.
engine::Button& BuildProfileSummary(engine::Transform& card, Setting& setting) {
  // The pictures laid on this button take no presses, so a press on them still counts for the
  // whole summary.
  auto parts = engine::CreateButton("Profile", card, RectDef::At(Top, {0, -kProfileTop}, kProfileSize), palette::Steel);
  parts.image.shape = engine::ImageShape::RoundedRectangle;
  parts.image.cornerRadius = 40.0f;
  engine::Transform& at = parts.button.transform();
  engine::Image& ring = engine::CreateImage("PictureRing", at, RectDef::At(Left, {18, 0}, {132, 132}), engine::Color::White(),
                                            engine::ImageShape::Ellipse);
  ring.raycastTarget = false;
  engine::Image& picture = engine::CreateImage("Picture", ring.transform(), RectDef::Fill(6, 6, 6, 6), engine::Color::White());
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  // The insets keep the name clear of its neighbours: the picture ring ends at 18 + 132 = 150 from
  // the left, the edit mark at 24 + 92 = 116 from the right. A long name shrinks to size 36 at the
  // least.
  engine::Text& name = engine::CreateText("Name", at, RectDef::Fill(172, 130, 0, 0),
                                          {.text = std::string(Setting::kNoName), .size = 56, .color = palette::Navy,
                                           .style = engine::FontStyle::Bold, .horizontal = engine::HorizontalAlign::Left,
                                           .autoSize = true, .minSize = 36});
  engine::Image& edit = engine::CreateImage("Edit", at, RectDef::At(Right, {-24, 0}, {92, 92}), palette::Blue,
                                            engine::ImageShape::Ellipse);
  edit.raycastTarget = false;
  engine::CreateText("Mark", edit.transform(), RectDef::Fill(), {.text = "✎", .size = 52, .style = engine::FontStyle::Bold});
  setting.inputUserName = &name;
  setting.imgUserPhoto = &picture;
  return parts.button;
}

}  // namespace

Setting& BuildSettingsScreen(engine::Transform& canvas, SettingsPlace place) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "Settings", "Settings", "", palette::Navy);
  auto& setting = popup.root.AddComponent<Setting>();
  setting.sound = SoundManager::Inst();
  setting.Profileimgsall = profileart::Avatars();
  engine::Ref<Setting> owner(&setting);
  // Turns a Setting method into a handler without arguments. The handler holds its own copies of
  // the reference and the method pointer, so it can outlive this function, and it does nothing
  // once the Setting is gone.
  const auto on = [owner](void (Setting::*action)()) {
    return [owner, action] {
      if (owner) ((*owner).*action)();
    };
  };

  BuildProfileSummary(popup.card, setting).onClick.AddListener(on(&Setting::openProfilepopUp));

  // Member pointers let one loop both store each slider in its own field of Setting and wire its
  // switch to the matching method.
  struct Row {
    const char* label;
    engine::Ref<engine::Slider> Setting::*slider;
    void (Setting::*flip)();
  };
  const std::array<Row, 3> rows{Row{"Sound", &Setting::soundSlider, &Setting::Sound_Btn_Click},
                                Row{"Music", &Setting::musicSlider, &Setting::Music_Btn_Click},
                                Row{"Haptics", &Setting::vibrateSlider, &Setting::Vibration_Btn_Click}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const float top = -(kFirstRowTop + kRowSpacing * static_cast<float>(i));
    engine::CreateText(std::string(row.label) + " Label", popup.card, RectDef::At(TopLeft, {kSide, top}, {400, 80}),
                       {.text = row.label, .size = 56, .color = palette::Navy, .style = engine::FontStyle::Bold,
                        .horizontal = engine::HorizontalAlign::Left});
    hud::SwitchParts parts =
        hud::BuildSwitch(popup.card, row.label, RectDef::At(TopRight, {-kSide, top - 5.0f}, hud::kSwitchSize));
    // Reads as setting.*(row.slider): the row names the field, and the new slider is stored in it.
    setting.*row.slider = &parts.slider;
    parts.button.onClick.AddListener(on(row.flip));
  }

  // Two buttons a row; in a level the home button under them. The card closes up over a
  // home button that is hidden.
  struct Action {
    // Serves as the button's object name and as its caption, so changing the caption renames the
    // object as well.
    const char* name;
    const char* icon;
    engine::Color top, bottom;
    void (Setting::*press)();
  };
  const std::array<std::array<Action, 2>, 2> grid{{
      {{{"Contact", "✉", palette::Blue, palette::BlueDeep, &Setting::Contact_Btn_Click},
        {"Privacy", "ℹ", palette::Purple, palette::Navy, &Setting::Privacy_Btn_Click}}},
      {{{"Rate", "★", palette::Gold, palette::GoldInk, &Setting::RateUs_Btn_Click},
        {"Share", "↗", palette::Green, palette::GreenDeep, &Setting::Share_Btn_Click}}},
  }};
  engine::Transform& stack = hud::ButtonStack(popup, kButtonsTop);
  // (700 - 30) / 2 = 335. One button is held to the left edge of the row and the other to the
  // right, which leaves the gap of 30 between them.
  const float half = (kRowWidth - kButtonGap) / 2.0f;
  for (std::size_t r = 0; r < grid.size(); ++r) {
    // Each row is placed at offset 0 because the stack, not this code, sets the rows one below
    // another.
    engine::Transform& row =
        engine::CreateWidget("Row" + std::to_string(r + 1), stack, RectDef::At(Top, {0, 0}, {kRowWidth, kButtonHeight}))
            .transform();
    for (std::size_t c = 0; c < 2; ++c) {
      const Action& a = grid[r][c];
      hud::ColourButton(row, a.name, RectDef::At(c == 0 ? Left : Right, {0, 0}, {half, kButtonHeight}), a.top, a.bottom,
                        a.name, a.icon)
          .onClick.AddListener(on(a.press));
    }
  }
  // With SettingsPlace::Home no button is made and homebtn_ is left untouched.
  if (place == SettingsPlace::Level) {
    engine::Button& home = hud::ColourButton(stack, "SettingsHome", RectDef::At(Top, {0, 0}, {kRowWidth, kButtonHeight}),
                                             palette::Orange, palette::Red, "Home", "⌂");
    home.onClick.AddListener(on(&Setting::HomeBtn));
    setting.homebtn_ = &home.gameObject();
  }
  hud::BuildCloseButton(popup, on(&Setting::Close_Btn_Click));

  // Built under the canvas and not under this card, because it is a popup card of its own.
  ProfilePopup& profile = BuildProfileScreen(canvas);
  setting.ProfilePopUp = &profile.gameObject();
  profile.onSubmitted.Connect(setting, on(&Setting::onrefreshprofile));
  // The ranking shows the new name from the next upload on: send one now.
  profile.onSubmitted.Connect(setting, [upload = engine::Ref<SendScrewData>(ServiceToHand<SendScrewData>())] {
    if (upload) upload->Senddatatoserver();
  });
  return setting;
}
