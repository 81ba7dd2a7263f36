#pragma once
// A house advertisement on screen: a full-screen canvas above every other, with the ad's
// card (icon, title, text, call to action), a countdown in real time and a close button.
// A press anywhere on the ad but the close button is a click. Interstitial and app-open
// ads can be closed once their countdown has run out; a rewarded ad can be closed at any
// time, and earns its reward only if the countdown ran out first. The countdown holds
// while the app is in the background when the SDK pauses the app there.
//
// The view is kept across scene loads and destroys itself when closed. The SDK's ads open
// it; game code never needs to.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdInventory.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace engine::ads {

struct HouseAdViewDef {
  HouseAd content;
  AdFormat format = AdFormat::Interstitial;
  float countdownSeconds = 5.0f;
  std::function<void()> onClick;         // each press on the ad body or its call to action
  std::function<void()> onCountdownEnd;  // once, when the countdown runs out
  std::function<void()> onClose;         // once, when the close button is pressed
};

class HouseAdView final : public Component {
 public:
  // Above popups, toasts and the frame counter.
  static constexpr int kSortingOrder = 30000;

  // Builds the view as a new root object kept across scene loads. Needs a UiSystem module.
  static HouseAdView& Open(HouseAdViewDef def);

  // Whether an advertisement covers the screen now.
  static bool AnyOnScreen();

  // Seconds of the countdown left; 0 once it has run out.
  float remaining() const;
  bool countdownOver() const { return ended_; }
  AdFormat format() const { return def_.format; }
  // What the close button does: reports the close and removes the view.
  void Close();

 protected:
  void Update() override;

 private:
  void Build();
  void ShowCountdown();

  HouseAdViewDef def_;
  std::uint64_t openedFrame_ = 0;  // the countdown starts with the next frame
  double elapsed_ = 0.0;
  bool ended_ = false;
  bool closed_ = false;
  Ref<Button> close_;
  Ref<Text> countdown_;
  Ref<Image> progress_;
};

}  // namespace engine::ads
