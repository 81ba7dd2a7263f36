/*
 * Turns an enumeration value into one tween on the component's transform. Activation looks the
 * value up in a table of names and member-function pointers and calls the entry found. The
 * animations themselves are mostly thin wrappers that hand their name and numbers to a few shared
 * helpers. A helper resolves targetObject through Target, sets a starting pose where the animation
 * has one, starts the tween and gives it easeType. OnEnable has to set targetObject before it
 * calls an animation, because Target returns null without it.
 */
#include "shell/PopUpAnim.h"

#include <spdlog/spdlog.h>

#include <array>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"

namespace {

// One row serves both uses of a value: the name for AnimationTypeName and the method for OnEnable.
struct Animation {
  std::string_view name;
  void (PopUpAnim::*play)();
};

// In the order of the enumeration's values.
constexpr std::array<Animation, kAnimationTypeCount> kAnimations{{
    {"Popup", &PopUpAnim::Popup},
    {"SlideIn", &PopUpAnim::SlideIn},
    {"SlideOut", &PopUpAnim::SlideOut},
    {"ZoomIn", &PopUpAnim::ZoomIn},
    {"ZoomOut", &PopUpAnim::ZoomOut},
    {"BounceIn", &PopUpAnim::BounceIn},
    {"BounceOut", &PopUpAnim::BounceOut},
    {"FlipIn", &PopUpAnim::FlipIn},
    {"FlipOut", &PopUpAnim::FlipOut},
    {"Grow", &PopUpAnim::Grow},
    {"RotateIn", &PopUpAnim::RotateIn},
    {"RotateOut", &PopUpAnim::RotateOut},
    {"SlideUp", &PopUpAnim::SlideUp},
    {"SlideDown", &PopUpAnim::SlideDown},
    {"SlideLeft", &PopUpAnim::SlideLeft},
    {"SlideRight", &PopUpAnim::SlideRight},
    {"SpinIn", &PopUpAnim::SpinIn},
    {"SpinOut", &PopUpAnim::SpinOut},
}};
// SpinOut is 17, so the count must be 18. This checks the count only; the order of the rows above
// has to be kept by hand, since Find indexes by value.
static_assert(static_cast<int>(AnimationType::SpinOut) + 1 == kAnimationTypeCount);

// Checks the range before indexing, because an enum variable can hold a number with no enumerator:
// 17 gives the last row, 18 or -1 gives null, which callers must test.
const Animation* Find(AnimationType type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < kAnimationTypeCount ? &kAnimations[static_cast<std::size_t>(index)] : nullptr;
}

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

glm::ivec2 Screen() { return engine::CurrentScreen().pixels; }

// The depth the slides to the screen centre end at: the main camera's near plane.
float NearClipPlane() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->nearClipPlane : engine::Camera::kDefaultNearClipPlane;
}

constexpr float kJumpHeight = 2.0f;

}  // namespace

std::string_view AnimationTypeName(AnimationType type) {
  const Animation* animation = Find(type);
  return animation ? animation->name : "unknown";
}

void PopUpAnim::OnEnable() {
  targetObject = &gameObject();
  const Animation* animation = Find(selectedAnimation);
  // The object stays active and simply appears without an animation.
  if (!animation) {
    spdlog::warn("PopUpAnim: '{}' has selectedAnimation {}; pick one of the AnimationType values",
                 gameObject().name, static_cast<int>(selectedAnimation));
    return;
  }
  (this->*animation->play)();
}

// Takes the caller's name so that the warning tells which animation was asked for; callers stop on
// null.
engine::Transform* PopUpAnim::Target(const char* function) const {
  if (engine::GameObject* target = targetObject.get()) return &target->transform();
  spdlog::warn("{}: no targetObject; activate the popup's object, which sets it", function);
  return nullptr;
}

void PopUpAnim::ApplyEase(engine::Tween tween) const { tween.SetEase(easeType); }

void PopUpAnim::ScaleTo(const char* function, float end, bool fromZero) {
  engine::Transform* t = Target(function);
  if (!t) return;
  // Set before the tween is created, so that it grows from nothing. ZoomIn and ZoomOut pass false
  // and start from whatever scale the object has.
  if (fromZero) t->SetLocalScale(glm::vec3(0.0f));
  ApplyEase(Tweens().Scale(*t, end, duration));
}

// FastBeyond360 takes the end angles as written; a shortest-path rotation would reduce 360 or 720
// degrees to no turn at all.
void PopUpAnim::Turn(const char* function, const glm::vec3& endDegrees) {
  if (engine::Transform* t = Target(function))
    ApplyEase(Tweens().Rotate(*t, endDegrees, duration, engine::RotateMode::FastBeyond360));
}

void PopUpAnim::JumpTo(const char* function, const glm::vec3& end) {
  if (engine::Transform* t = Target(function)) ApplyEase(Tweens().Jump(*t, end, kJumpHeight, 1, duration));
}

// SlideOut passes false and leaves from where the object stands; the other slides snap to the
// manual start first.
void PopUpAnim::SlideManually(engine::Transform& t, bool jumpToStart) {
  if (jumpToStart) t.SetPosition(manualStartPosition);
  ApplyEase(Tweens().Move(t, manualEndPosition, duration));
}

// `axis` indexes the vector, 0 for x and 1 for y. Only that component is replaced at the start,
// but the tween moves all three: on a 1080 x 1920 screen, SlideUp takes an object at (300, 500, 0)
// to (300, -1920, 0) and then to (540, 960, near plane), so it also drifts sideways.
void PopUpAnim::SlideToCentre(const char* function, int axis, float from) {
  engine::Transform* t = Target(function);
  if (!t) return;
  if (useManualPosition) return SlideManually(*t, true);
  glm::vec3 start = t->position();
  start[axis] = from;
  t->SetPosition(start);
  const glm::ivec2 screen = Screen();
  // Halved in whole pixels: a 1081-pixel screen centres at 540.
  const glm::vec3 centre(static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2), NearClipPlane());
  ApplyEase(Tweens().Move(*t, centre, duration));
}

void PopUpAnim::Popup() { ScaleTo("PopUpAnim::Popup", 1.0f, true); }

void PopUpAnim::SlideIn() {
  engine::Transform* t = Target("PopUpAnim::SlideIn");
  if (!t) return;
  if (useManualPosition) return SlideManually(*t, true);
  const glm::vec3 p = t->position();
  t->SetPosition({static_cast<float>(Screen().x), p.y, p.z});
  // MoveX leaves y and z alone, unlike the slides to the centre: on a 1080-pixel-wide screen x
  // runs from 1080 to 0 at the object's own height.
  ApplyEase(Tweens().MoveX(*t, 0.0f, duration));
}

void PopUpAnim::SlideOut() {
  engine::Transform* t = Target("PopUpAnim::SlideOut");
  if (!t) return;
  if (useManualPosition) return SlideManually(*t, false);
  ApplyEase(Tweens().MoveX(*t, -static_cast<float>(Screen().x), duration));
}

void PopUpAnim::ZoomIn() { ScaleTo("PopUpAnim::ZoomIn", kZoomInScale, false); }
void PopUpAnim::ZoomOut() { ScaleTo("PopUpAnim::ZoomOut", kZoomOutScale, false); }
void PopUpAnim::BounceIn() { JumpTo("PopUpAnim::BounceIn", glm::vec3(0.0f)); }
void PopUpAnim::BounceOut() { JumpTo("PopUpAnim::BounceOut", {static_cast<float>(Screen().x), 0.0f, 0.0f}); }
void PopUpAnim::FlipIn() { Turn("PopUpAnim::FlipIn", {0.0f, 180.0f, 0.0f}); }
void PopUpAnim::FlipOut() { Turn("PopUpAnim::FlipOut", {0.0f, 360.0f, 0.0f}); }
void PopUpAnim::Grow() { ScaleTo("PopUpAnim::Grow", 1.0f, true); }
void PopUpAnim::RotateIn() { Turn("PopUpAnim::RotateIn", {0.0f, 0.0f, 360.0f}); }
void PopUpAnim::RotateOut() { Turn("PopUpAnim::RotateOut", {0.0f, 0.0f, -360.0f}); }
void PopUpAnim::SlideUp() { SlideToCentre("PopUpAnim::SlideUp", 1, -static_cast<float>(Screen().y)); }
void PopUpAnim::SlideDown() { SlideToCentre("PopUpAnim::SlideDown", 1, static_cast<float>(Screen().y)); }
void PopUpAnim::SlideLeft() { SlideToCentre("PopUpAnim::SlideLeft", 0, static_cast<float>(Screen().x)); }
void PopUpAnim::SlideRight() { SlideToCentre("PopUpAnim::SlideRight", 0, -static_cast<float>(Screen().x)); }
void PopUpAnim::SpinIn() { Turn("PopUpAnim::SpinIn", {0.0f, 0.0f, 720.0f}); }
void PopUpAnim::SpinOut() { Turn("PopUpAnim::SpinOut", {0.0f, 0.0f, -720.0f}); }
