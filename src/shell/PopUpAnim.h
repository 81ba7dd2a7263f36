#pragma once
// Plays an entry or exit animation on a popup or panel each time its object becomes
// active: one tween on the object's own transform, chosen in the scene. Nothing is put
// back afterwards; an exit animation leaves the object where its tween ended.
//
// Positions are world positions; under a canvas these are screen pixels from the
// bottom-left corner. W and H are the screen's size in pixels when the animation starts,
// and the screen centre is (W / 2, H / 2) in whole pixels at the camera's near plane depth.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

enum class AnimationType {
  Popup = 0,
  SlideIn = 1,
  SlideOut = 2,
  ZoomIn = 3,
  ZoomOut = 4,
  BounceIn = 5,
  BounceOut = 6,
  FlipIn = 7,
  FlipOut = 8,
  Grow = 9,
  RotateIn = 10,
  RotateOut = 11,
  SlideUp = 12,
  SlideDown = 13,
  SlideLeft = 14,
  SlideRight = 15,
  SpinIn = 16,
  SpinOut = 17,
};
inline constexpr int kAnimationTypeCount = 18;

// The enumerator's name ("SlideUp"), or "unknown" for a value outside the enumeration.
std::string_view AnimationTypeName(AnimationType type);

class PopUpAnim : public engine::Component {
 public:
  static constexpr float kZoomInScale = 1.5f;  // what ZoomIn scales to
  static constexpr float kZoomOutScale = 0.5f;
  AnimationType selectedAnimation = AnimationType::Popup;
  // The animated object; set to this component's own object at every activation.
  engine::Ref<engine::GameObject> targetObject;
  float duration = 1.0f;  // seconds
  engine::Ease easeType = engine::Ease::InOutQuad;
  // The slides go between these two world positions instead of screen-derived ones.
  bool useManualPosition = false;
  glm::vec3 manualStartPosition{0.0f};
  glm::vec3 manualEndPosition{0.0f};

  // One animation each, on targetObject. Called from the activation hook; callable at any
  // time once targetObject is set (without it they log and do nothing). The tween keeps
  // running if the object is deactivated and dies with it.
  void Popup();       // scale from 0 to 1
  void SlideIn();     // from x = W to x = 0
  void SlideOut();    // to x = -W
  void ZoomIn();      // scale to 1.5
  void ZoomOut();     // scale to 0.5
  void BounceIn();    // one jump of height 2 to the origin
  void BounceOut();   // one jump of height 2 to (W, 0, 0)
  void FlipIn();      // turn to (0, 180, 0)
  void FlipOut();     // turn to (0, 360, 0)
  void Grow();        // scale from 0 to 1
  void RotateIn();    // turn to (0, 0, 360)
  void RotateOut();   // turn to (0, 0, -360)
  void SlideUp();     // from y = -H to the screen centre
  void SlideDown();   // from y = H to the screen centre
  void SlideLeft();   // from x = W to the screen centre
  void SlideRight();  // from x = -W to the screen centre
  void SpinIn();      // turn to (0, 0, 720)
  void SpinOut();     // turn to (0, 0, -720)

 protected:
  void OnEnable() override;

 private:
  engine::Transform* Target(const char* function) const;
  // Gives `tween` this component's easing.
  void ApplyEase(engine::Tween tween) const;
  void ScaleTo(const char* function, float end, bool fromZero);
  // The full turn from the current rotation to `endDegrees`, past 360 where it says so.
  void Turn(const char* function, const glm::vec3& endDegrees);
  void JumpTo(const char* function, const glm::vec3& end);
  // The manual slide: from the manual start (when `jumpToStart`) to the manual end.
  void SlideManually(engine::Transform& t, bool jumpToStart);
  // From the current position with `axis` set to `from` to the screen centre.
  void SlideToCentre(const char* function, int axis, float from);
};
