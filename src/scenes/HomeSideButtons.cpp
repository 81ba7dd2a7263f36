/*
 * Builds the square tiles that stand at the sides of the home panel. SideButton turns a grid cell
 * into a place measured from a bottom corner, then adds the picture, the caption and the press
 * handler. The two builders below it supply the cell, the art and a Home_Screen method wrapped by
 * OnHome, so a press first squashes the tile and then calls the home screen, if that still exists.
 */
#include "scenes/HomeSideButtons.h"

#include <functional>
#include <string>

#include "home/Home_Screen.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/HomeArt.h"
#include "scenes/Palette.h"
#include "scenes/WheelArt.h"
#include "shell/Screen_Manager.h"

namespace {

using engine::RectDef;
using engine::anchor::BottomLeft;
using engine::anchor::BottomRight;
using engine::anchor::Center;
using engine::anchor::Top;
using engine::anchor::TopRight;

constexpr glm::vec2 kSize{150.0f, 150.0f};
// The margin to the screen's edge, used with its sign turned for columns at the right.
constexpr float kLeft = 50.0f;
constexpr float kDailyBottom = 450.0f;  // clear of Build below it
constexpr float kSpacing = 24.0f;
constexpr float kBadgePulseSeconds = 0.5f;

}  // namespace

engine::Button& SideButton(engine::Transform& page, std::string name, glm::ivec2 cell, engine::SpritePtr picture,
                           std::string caption, std::function<void()> open) {
  // A negative column counts from the right edge: -1 is the column above Play.
  const bool right = cell.x < 0;
  // One step is 150 + 24 = 174 both ways. Cell {0, 1} lands at (50, 624) from the bottom left
  // corner; column -1 lands at x = -50 from the bottom right and column -2 at -224.
  const glm::vec2 step = kSize + kSpacing;
  const glm::vec2 corner{right ? -kLeft - static_cast<float>(-cell.x - 1) * step.x : kLeft + static_cast<float>(cell.x) * step.x,
                         kDailyBottom + static_cast<float>(cell.y) * step.y};
  auto parts = engine::CreateButton(std::move(name), page, RectDef::At(right ? BottomRight : BottomLeft, corner, kSize),
                                    palette::Bar);
  parts.image.cornerRadius = 40.0f;
  engine::Transform& at = parts.button.transform();
  if (picture) {
    engine::Image& icon = engine::CreateImage("Icon", at, RectDef::At(Top, {0, -10}, {96, 96}), engine::Color::White());
    icon.sprite = std::move(picture);
    icon.preserveAspect = true;
    // The icon lets touches through, so a press on the picture still reaches the button beneath.
    icon.raycastTarget = false;
  }
  engine::CreateText("Caption", at, RectDef::At(engine::anchor::Bottom, {0, 6}, {144, 44}),
                     {.text = std::move(caption), .size = 34, .color = engine::Color::White(),
                      .style = engine::FontStyle::Bold, .autoSize = true, .minSize = 24})
      .raycastTarget = false;
  // The handler owns `open` and holds the tile through a Ref; `open` must not be empty, as it is
  // called untested.
  parts.button.onClick.AddListener([open = std::move(open),
                                    squash = engine::Ref<engine::GameObject>(&parts.button.gameObject())] {
    if (squash) Screen_Manager::BtnAnim(squash->transform());
    open();
  });
  return parts.button;
}

namespace {

// A press calls `open` on the home screen while it lives.
std::function<void()> OnHome(Home_Screen& home, void (Home_Screen::*open)()) {
  // The Ref is tested at each press, so the callback may outlive the home screen.
  return [owner = engine::Ref<Home_Screen>(&home), open] {
    if (owner) ((*owner).*open)();
  };
}

}  // namespace

engine::Button& BuildDailyRewardButton(engine::Transform& page, Home_Screen& home) {
  engine::Button& button =
      SideButton(page, "DailyRewardButton", {0, 0}, homeart::GiftSprite(), "Daily", OnHome(home, &Home_Screen::OnDailyReward));
  // The offset of 8 pushes the badge slightly past the tile's top right corner.
  engine::Image& badge = engine::CreateImage("Badge", button.transform(), RectDef::At(TopRight, {8, 8}, {52, 52}),
                                             palette::Red, engine::ImageShape::Ellipse);
  badge.raycastTarget = false;
  engine::CreateText("Mark", badge.transform(), RectDef::Fill(),
                     {.text = "!", .size = 38, .color = engine::Color::White(), .style = engine::FontStyle::Bold})
      .raycastTarget = false;
  // The badge swells to 1.15 and shrinks back, half a second each way, with -1 making the loop
  // endless.
  engine::Engine::Current()
      .tweens()
      .Scale(badge.transform(), 1.15f, kBadgePulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  home.dailyBadge = &badge.gameObject();
  return button;
}

// Row 1 of the same column puts the wheel's tile directly above the daily rewards' one in row 0.
engine::Button& BuildSpinButton(engine::Transform& page, Home_Screen& home) {
  return SideButton(page, "SpinButton", {0, 1}, wheelart::IconSprite(), "Spin", OnHome(home, &Home_Screen::OnSpin));
}
