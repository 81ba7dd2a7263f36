#include "scenes/SettingsScreen.h"

#include <array>
#include <string>

#include "audio/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widgets.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "screens/Setting.h"

namespace {

using engine::RectDef;
using engine::anchor::TopLeft;
using engine::anchor::TopRight;

constexpr float kCardHeight = 640.0f;
constexpr float kFirstRowTop = 200.0f;
constexpr float kRowSpacing = 130.0f;
constexpr float kSide = 90.0f;

}  // namespace

Setting& BuildSettingsScreen(engine::Transform& canvas) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "Settings", "Settings", "", palette::Navy, kCardHeight);
  auto& setting = popup.root.AddComponent<Setting>();
  setting.sound = SoundManager::Inst();
  engine::Ref<Setting> owner(&setting);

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
    setting.*row.slider = &parts.slider;
    parts.button.onClick.AddListener([owner, flip = row.flip] {
      if (owner) ((*owner).*flip)();
    });
  }
  hud::BuildCloseButton(popup, [owner] {
    if (owner) owner->Close_Btn_Click();
  });
  return setting;
}
