#pragma once
// The settings screen, in the home scene and as a popup of the level: the sound, music and
// haptics switches, the player's profile summary (name and picture, a press opens the
// profile popup), and the buttons for contact by mail, the privacy page, rating, sharing
// and, in a level, going home. Each switch is a slider shown at 1 when on and 0 when off;
// a press on one flips the stored switch, which acts at once (an effect or a tap asked for
// later reads it; the music starts or stops here). The screen is a popup of its scene's
// stack and closes through it, so it is the same component in either scene.
//
// Addresses come from the settings and the store; what cannot be opened or shared here is
// said in a toast. The sound manager and the toast are handed in by the builder; the
// switches themselves are the stored ones of SoundManager, read and written here.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Signal.h"
#include "platform/Sprite.h"
#include "state/SingletonComponent.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine
class SoundManager;
class ToastManager;

class Setting : public SingletonComponent<Setting> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  static constexpr float kToggleSeconds = 0.2f;
  // What the summary shows while no name is stored.
  static constexpr std::string_view kNoName = "Player";

  // --- scene data ---
  engine::Ref<engine::Slider> soundSlider, musicSlider, vibrateSlider;
  engine::Ref<engine::Text> inputUserName;   // the summary's name
  engine::Ref<engine::Image> imgUserPhoto;   // the summary's picture
  ObjectRef ProfilePopUp;                    // the profile popup
  ObjectRef rateus;                          // the rate-us popup; the home scene's only
  ObjectRef homebtn_;                        // the home button; a level's only
  std::vector<engine::SpritePtr> Profileimgsall;  // every profile picture, by index
  engine::Ref<SoundManager> sound;
  engine::Ref<ToastManager> toast;

  // HomeBtn's announcement: the level's HUD gives the level up for the home map.
  engine::Signal<> onHome;

  // Moves each slider to its stored switch (1 on, 0 off) over kToggleSeconds, then starts
  // or stops the music by its switch.
  void SetToggle();
  // The summary: the stored name (kNoName while none) and picture.
  void onrefreshprofile();
  void Sound_Btn_Click();
  void Music_Btn_Click();
  void Vibration_Btn_Click();
  void Contact_Btn_Click();
  void Privacy_Btn_Click();
  // Home scene: the rate-us popup; a level: the store page.
  void RateUs_Btn_Click();
  void Share_Btn_Click();
  void HomeBtn();
  void openProfilepopUp();
  void Close_Btn_Click();

  // Opens the mail composer, with no recipient, on the subject "Tornel <platform> Support
  // V<version>"; says so in a toast when it cannot.
  static bool SendEmail(ToastManager* toast);
  // `x` escaped for an address: form encoding (letters, digits and "-_.*" stay, a space
  // is "+", every other byte is %XX in capitals), then every "+" as "%20".
  static std::string MyEscapeURL(std::string_view x);
  // The store's page of this app.
  static bool Rate_Link_Open(ToastManager* toast);

 protected:
  void Awake() override;
  void OnEnable() override;
};
