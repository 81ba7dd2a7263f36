// PopUpAnim: what each of the eighteen animations sets at activation and where its tween
// ends after `duration`, on a 1081 x 1921 screen (centre (540, 960) in whole pixels).

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/Transform.h"
#include "shell/PopUpAnim.h"

#include "platform/Camera.h"

namespace {

using engine::EulerToQuat;
using engine::GameObject;

// Both sides are odd, so half of each ends in .5 and rounding down is visible: 1081 / 2 is 540.5,
// but the centre used is 540.
constexpr glm::ivec2 kScreen{1081, 1921};
constexpr glm::vec3 kCentre{540.0f, 960.0f, engine::Camera::kDefaultNearClipPlane};
// Three different non-zero coordinates, so a slide along one axis that disturbs another is
// noticed.
constexpr glm::vec3 kPlace{100.0f, 200.0f, 7.0f};
constexpr glm::vec3 kManualStart{-50.0f, 60.0f, 1.0f};
constexpr glm::vec3 kManualEnd{300.0f, 400.0f, 2.0f};
constexpr float W = 1081.0f, H = 1921.0f;

enum class Channel { Position, Scale, Rotation };

class PopUpAnimTest : public ShellTest {
 protected:
  PopUpAnimTest() { SetScreen(kScreen); }

  // A popup at kPlace with `scale`, set up while inactive, then activated.
  PopUpAnim& Open(AnimationType type, bool manual = false, float scale = 1.0f) {
    GameObject& object = GameObject::Create(std::string(AnimationTypeName(type)));
    object.SetActive(false);
    object.transform().SetPosition(kPlace);
    object.transform().SetLocalScale(glm::vec3(scale));
    PopUpAnim& anim = object.AddComponent<PopUpAnim>();
    anim.selectedAnimation = type;
    anim.useManualPosition = manual;
    anim.manualStartPosition = kManualStart;
    anim.manualEndPosition = kManualEnd;
    object.SetActive(true);
    return anim;
  }

  // Handles positions and scales only; Rotation would fall through to the scale, so callers treat
  // rotations separately.
  static glm::vec3 Read(const engine::Transform& t, Channel channel) {
    return channel == Channel::Position ? t.position() : t.localScale();
  }
};

TEST_F(PopUpAnimTest, EachAnimationSetsItsStartAndEndsOnItsEndValue) {
  struct Case {
    AnimationType type;
    bool manual;
    float startScale;
    Channel channel;
    glm::vec3 first;  // right after activation
    glm::vec3 end;    // after `duration`; Euler angles for rotations
  };
  using A = AnimationType;
  // Most slides leave the other coordinates alone: SlideIn goes from (1081, 200, 7) to (0, 200,
  // 7). Those ending at the centre replace all three. Manual slides ignore kPlace, except that
  // SlideOut still begins there.
  const std::vector<Case> cases{
      {A::Popup, false, 0.7f, Channel::Scale, glm::vec3(0), glm::vec3(1)},
      {A::SlideIn, false, 1, Channel::Position, {W, 200, 7}, {0, 200, 7}},
      {A::SlideIn, true, 1, Channel::Position, kManualStart, kManualEnd},
      {A::SlideOut, false, 1, Channel::Position, kPlace, {-W, 200, 7}},
      {A::SlideOut, true, 1, Channel::Position, kPlace, kManualEnd},  // no jump to the manual start
      {A::ZoomIn, false, 1, Channel::Scale, glm::vec3(1), glm::vec3(1.5f)},
      {A::ZoomIn, false, 1.5f, Channel::Scale, glm::vec3(1.5f), glm::vec3(1.5f)},
      {A::ZoomOut, false, 1, Channel::Scale, glm::vec3(1), glm::vec3(0.5f)},
      {A::BounceIn, false, 1, Channel::Position, kPlace, {0, 0, 0}},
      {A::BounceOut, false, 1, Channel::Position, kPlace, {W, 0, 0}},
      {A::FlipIn, false, 1, Channel::Rotation, {0, 0, 0}, {0, 180, 0}},
      {A::FlipOut, false, 1, Channel::Rotation, {0, 0, 0}, {0, 360, 0}},
      {A::Grow, false, 1.2f, Channel::Scale, glm::vec3(0), glm::vec3(1)},
      {A::RotateIn, false, 1, Channel::Rotation, {0, 0, 0}, {0, 0, 360}},
      {A::RotateOut, false, 1, Channel::Rotation, {0, 0, 0}, {0, 0, -360}},
      {A::SlideUp, false, 1, Channel::Position, {100, -H, 7}, kCentre},  // z ends at the near plane
      {A::SlideUp, true, 1, Channel::Position, kManualStart, kManualEnd},
      {A::SlideDown, false, 1, Channel::Position, {100, H, 7}, kCentre},
      {A::SlideDown, true, 1, Channel::Position, kManualStart, kManualEnd},
      {A::SlideLeft, false, 1, Channel::Position, {W, 200, 7}, kCentre},
      {A::SlideLeft, true, 1, Channel::Position, kManualStart, kManualEnd},
      {A::SlideRight, false, 1, Channel::Position, {-W, 200, 7}, kCentre},
      {A::SlideRight, true, 1, Channel::Position, kManualStart, kManualEnd},
      {A::SpinIn, false, 1, Channel::Rotation, {0, 0, 0}, {0, 0, 720}},
      {A::SpinOut, false, 1, Channel::Rotation, {0, 0, 0}, {0, 0, -720}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(AnimationTypeName(c.type)) + (c.manual ? " manual" : "");
    PopUpAnim& anim = Open(c.type, c.manual, c.startScale);
    engine::Transform& t = anim.transform();
    // Nothing assigned a target, so activation has to fall back to the component's own object.
    EXPECT_EQ(anim.targetObject.get(), &anim.gameObject()) << name;
    // Orientations are compared by angle, for which 360 and 720 degrees equal no turn at all. This
    // checks only where a rotation rests; the direction and the number of turns are covered by the
    // next test.
    if (c.channel == Channel::Rotation) {
      EXPECT_LT(DegreesBetween(t.rotation(), EulerToQuat(c.first)), 0.01f) << name;
      Frames(50);
      EXPECT_LT(DegreesBetween(t.rotation(), EulerToQuat(c.end)), 0.01f) << name;
    } else {
      EXPECT_TRUE(VecNear(Read(t, c.channel), c.first)) << name;
      // 50 frames of 0.02 s are the one second of the default duration.
      Frames(50);
      EXPECT_TRUE(VecNear(Read(t, c.channel), c.end)) << name;
    }
    engine::Destroy(&anim.gameObject());
    Frames(1);
  }
}

TEST_F(PopUpAnimTest, TurnsGoTheWholeAngleNotTheShortWay) {
  struct Case {
    AnimationType type;
    glm::vec3 axis;
    float degrees;
  };
  using A = AnimationType;
  const Case cases[] = {{A::FlipIn, {0, 1, 0}, 180},    {A::FlipOut, {0, 1, 0}, 360}, {A::RotateIn, {0, 0, 1}, 360},
                        {A::RotateOut, {0, 0, 1}, -360}, {A::SpinIn, {0, 0, 1}, 720},  {A::SpinOut, {0, 0, 1}, -720}};
  for (const Case& c : cases) {
    PopUpAnim& anim = Open(c.type);
    engine::Transform& t = anim.transform();
    // Sum the signed turn of each frame about the axis (each well under half a turn).
    float turned = 0.0f;
    glm::quat previous = t.rotation();
    for (int frame = 1; frame <= 50; ++frame) {
      Frames(1);
      // The rotation from the previous frame to this one. Its vector part along the axis and its w
      // are the sine and cosine of half the angle, so atan2 keeps the sign of the turn. The
      // fastest case, 720 degrees, turns about 28 degrees in its quickest frame.
      const glm::quat step = glm::inverse(previous) * t.rotation();
      turned += glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(step.x, step.y, step.z), c.axis), step.w));
      previous = t.rotation();
      // Eased in and out: half the angle at half the time.
      if (frame == 25) EXPECT_NEAR(turned, c.degrees * 0.5f, 0.05f) << AnimationTypeName(c.type);
    }
    // The running sum tells a full turn from none: RotateOut has to reach -360, although it ends
    // in the orientation it began with.
    EXPECT_NEAR(turned, c.degrees, 0.05f) << AnimationTypeName(c.type);
    engine::Destroy(&anim.gameObject());
    Frames(1);
  }
}

TEST_F(PopUpAnimTest, EasesInAndOutQuadraticallyOverTheDuration) {
  PopUpAnim& anim = Open(AnimationType::Popup);
  Frames(10);
  // In the first half the curve is 2t², so t = 0.2 gives 0.08.
  EXPECT_NEAR(anim.transform().localScale().x, 2.0f * 0.2f * 0.2f, 1e-4f) << "in-out quadratic at 0.2 s of 1 s";
  // Completes the first second, so the old tween has ended before the settings change.
  Frames(40);

  anim.gameObject().SetActive(false);
  // The new duration and ease apply from the next activation: 10 frames are 0.2 s of 0.5 s, which
  // is 0.4 when linear, and 15 more finish it.
  anim.duration = 0.5f;
  anim.easeType = engine::Ease::Linear;
  anim.gameObject().SetActive(true);
  Frames(10);
  EXPECT_NEAR(anim.transform().localScale().x, 0.4f, 1e-4f);
  Frames(15);
  EXPECT_NEAR(anim.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(PopUpAnimTest, EveryActivationPlaysAgainFromWhatTheLastOneLeft) {
  // Popup starts from zero every time, so repeated openings look the same.
  PopUpAnim& popup = Open(AnimationType::Popup);
  Frames(50);
  popup.gameObject().SetActive(false);
  popup.gameObject().SetActive(true);
  // Read before any frame, so the zero has to be set by the activation itself.
  EXPECT_TRUE(VecNear(popup.transform().localScale(), glm::vec3(0)));
  Frames(50);
  EXPECT_TRUE(VecNear(popup.transform().localScale(), glm::vec3(1)));

  // An exit animation is not undone; the next one goes on from where it ended.
  PopUpAnim& zoom = Open(AnimationType::ZoomOut);
  Frames(50);
  zoom.gameObject().SetActive(false);
  Frames(5);
  // Deactivating does not restore the scale, even after five more frames.
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(0.5f)));
  zoom.selectedAnimation = AnimationType::ZoomIn;
  zoom.gameObject().SetActive(true);
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(0.5f)));
  Frames(50);
  // The end scale is the fixed value 1.5, not a factor on the 0.5 it started from.
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(1.5f)));
}

TEST_F(PopUpAnimTest, ZoomInOnAnObjectAlreadyAtItsSizeChangesNothingOnAnyFrame) {
  PopUpAnim& anim = Open(AnimationType::ZoomIn, false, 1.5f);
  // One frame more than the 50 of the tween, so the frame after its end is checked too. A tween
  // restarting from another scale would show at once under the tight tolerance.
  for (int frame = 0; frame < 51; ++frame) {
    Frames(1);
    ASSERT_TRUE(VecNear(anim.transform().localScale(), glm::vec3(1.5f), 1e-6f)) << "frame " << frame;
  }
}

TEST_F(PopUpAnimTest, DeactivatingMidwayDoesNotStopTheTween) {
  PopUpAnim& anim = Open(AnimationType::SlideUp);
  Frames(20);
  anim.gameObject().SetActive(false);
  // 20 frames active and 30 inactive make the full second, so the popup reaches the centre while
  // hidden.
  Frames(30);
  EXPECT_TRUE(VecNear(anim.transform().position(), kCentre));
}

TEST_F(PopUpAnimTest, AnUnknownAnimationOrAMissingTargetIsLoggedAndPlaysNothing) {
  LogCapture log;
  // 42 is outside the enumeration. The scale of 0.7 would expose a start value being applied, such
  // as the zero of Popup.
  PopUpAnim& anim = Open(static_cast<AnimationType>(42), false, 0.7f);
  Frames(50);
  EXPECT_TRUE(VecNear(anim.transform().localScale(), glm::vec3(0.7f)));
  EXPECT_TRUE(VecNear(anim.transform().position(), kPlace));
  EXPECT_NE(log.text().find("selectedAnimation 42"), std::string::npos) << log.text();

  GameObject& bare = GameObject::Create("Bare");
  // Inactive from the beginning, so no activation ever fills in targetObject and the direct call
  // to SpinIn finds it empty.
  bare.SetActive(false);
  PopUpAnim& idle = bare.AddComponent<PopUpAnim>();
  idle.SpinIn();
  EXPECT_NE(log.text().find("PopUpAnim::SpinIn: no targetObject"), std::string::npos) << log.text();
}

}  // namespace
