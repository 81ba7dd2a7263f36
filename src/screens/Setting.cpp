/*
 * Keeps the switches and the profile summary in step with stored state and sends the player out to
 * mail, web and share targets. A switch press flips the value held by SoundManager, then SetToggle
 * redraws the sliders from it, so the screen holds no copy of its own. Opening the screen runs the
 * same refresh along with onrefreshprofile. The link buttons build an address or text and pass it
 * to the shell helpers with the toast for failures.
 */
#include "screens/Setting.h"

#include <fmt/format.h>

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "shell/PopupStack.h"
#include "shell/SceneFlow.h"
#include "shell/SystemLinks.h"
#include "state/CommanDataManager.h"
#include "state/GeneralDataManager.h"
#include "state/PlayerProfile.h"

namespace {

// A slider missing from the scene is skipped; the others still move.
void TweenTo(const engine::Ref<engine::Slider>& slider, const char* field, bool on) {
  if (TORNEL_WIRED(slider, "Setting", field)) engine::TweenSliderValue(*slider, on ? 1.0f : 0.0f, Setting::kToggleSeconds);
}

}  // namespace

void Setting::Awake() {
  SingletonComponent::Awake();
  SetToggle();
}

void Setting::OnEnable() {
  SetToggle();
  onrefreshprofile();
  HostedServices::LogScreenView("Setting");
  // Home is open to a player who has finished the first levels; before that the button
  // stays hidden for the rest of this level.
  if (homebtn_ && !SceneFlow::HomeMapOpen()) homebtn_->SetActive(false);
}

void Setting::SetToggle() {
  TweenTo(soundSlider, "soundSlider", SoundManager::IsSoundOn());
  TweenTo(musicSlider, "musicSlider", SoundManager::IsMusicOn());
  TweenTo(vibrateSlider, "vibrateSlider", SoundManager::IsVibrationOn());
  // Runs on each refresh, so flipping sound or vibration reapplies the music switch as well.
  if (TORNEL_WIRED(sound, "Setting", "sound")) sound->PlayMusic(SoundManager::IsMusicOn());
}

void Setting::onrefreshprofile() {
  if (inputUserName) {
    const std::string name = PlayerProfile::Name();
    inputUserName->SetText(name.empty() ? std::string(kNoName) : name);
  }
  // An empty list is passed over, since no index into it would be valid.
  if (imgUserPhoto && !Profileimgsall.empty())
    imgUserPhoto->sprite = Profileimgsall[PlayerProfile::PictureIndex(static_cast<int>(Profileimgsall.size()))];
}

// With no argument IsSoundOn reads the switch, with one it stores it. The flip must come before
// SetToggle, which draws what is stored.
void Setting::Sound_Btn_Click() {
  SoundManager::IsSoundOn(!SoundManager::IsSoundOn());
  SetToggle();
}

void Setting::Music_Btn_Click() {
  SoundManager::IsMusicOn(!SoundManager::IsMusicOn());
  SetToggle();
  if (sound) sound->PlayMusic(SoundManager::IsMusicOn());
}

void Setting::Vibration_Btn_Click() {
  SoundManager::IsVibrationOn(!SoundManager::IsVibrationOn());
  SetToggle();
}

// No click feedback here, as SendEmail gives it.
void Setting::Contact_Btn_Click() { SendEmail(toast.get()); }

bool Setting::SendEmail(ToastManager* toast) {
  ClickFeedback();
  const std::string subject =
      fmt::format("Tornel {} Support V{}", engine::PlatformName(), engine::AppVersion());
  return OpenLink("mailto:?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(""), toast);
}

// For example "a+b c" becomes "a%2Bb+c" in the first pass and "a%2Bb%20c" in the second.
std::string Setting::MyEscapeURL(std::string_view x) {
  std::string out;
  // A byte can grow to three characters at most.
  out.reserve(x.size() * 3);
  for (const char c : x) {
    // As unsigned char a byte above 127 stays positive and prints as two hex digits, so the two
    // UTF-8 bytes of "é" give "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                      byte == '-' || byte == '_' || byte == '.' || byte == '*';
    if (kept)
      out += c;
    else if (byte == ' ')
      out += '+';
    else
      out += fmt::format("%{:02X}", byte);
  }
  // A plus in the input is already "%2B" here, so each plus left stands for a space and can be
  // replaced.
  std::string spaced;
  spaced.reserve(out.size());
  for (const char c : out) {
    if (c == '+')
      spaced += "%20";
    else
      spaced += c;
  }
  return spaced;
}

void Setting::Privacy_Btn_Click() {
  ClickFeedback();
  OpenLink(CommanDataManager::PrivacyPolicyLink(), toast.get());
}

void Setting::RateUs_Btn_Click() {
  ClickFeedback();
  if (SceneFlow::InLevel())
    Rate_Link_Open(toast.get());
  else if (TORNEL_WIRED(rateus, "Setting", "rateus"))
    OpenPopup(*rateus);
}

bool Setting::Rate_Link_Open(ToastManager* toast) { return OpenLink(GeneralDataManager::StorePage(), toast); }

void Setting::Share_Btn_Click() {
  ClickFeedback();
  ShareText(GeneralDataManager::ShareMessage(), toast.get());
}

// The HUD's give-up gives the press its sound.
void Setting::HomeBtn() { onHome.Invoke(); }

void Setting::openProfilepopUp() {
  ClickFeedback();
  HostedServices::LogScreenView("ProfilePopUp");
  if (TORNEL_WIRED(ProfilePopUp, "Setting", "ProfilePopUp")) OpenPopup(*ProfilePopUp);
}

// The close button carries the click sound itself (every popup's close does).
void Setting::Close_Btn_Click() { ClosePopup(gameObject()); }
