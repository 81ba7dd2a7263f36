// Toasts: opaque for their duration, half opacity at once after it, gone half a second
// later; a second toast replaces the text while both timelines keep writing the alpha.

#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/ToastManager.h"

namespace {

using engine::GameObject;

// The alpha expected after `frame` frames of 0.02 s counted from the first toast.
struct AlphaAt {
  int frame;
  float alpha;
};

class ToastTest : public ShellTest {
 protected:
  ToastTest() {
    GameObject& object = GameObject::Create("Toast");
    toast.toastText = &object.AddComponent<engine::Text>();
    toast.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    Frames(1);
  }

  // Steps to each frame of `timeline` in turn and checks the alpha there; `before(n)` runs
  // just before frame n.
  void Expect(const std::vector<AlphaAt>& timeline, const std::function<void(int)>& before = {}) {
    int frame = 0;
    for (const AlphaAt& point : timeline) {
      while (frame < point.frame) {
        ++frame;
        if (before) before(frame);
        Frames(1);
      }
      EXPECT_NEAR(toast.canvasGroup->alpha, point.alpha, 1e-4f) << "after frame " << point.frame;
    }
  }

  ToastManager& toast = GameObject::Create("Manager").AddComponent<ToastManager>();
};

TEST_F(ToastTest, StartsHidden) { EXPECT_EQ(toast.canvasGroup->alpha, 0.0f); }

TEST_F(ToastTest, OneToastIsOpaqueForItsDurationThenFadesFromHalf) {
  // ShowToast and the routine started directly by a caller behave the same.
  const std::vector<std::function<void()>> starters{
      [this] { toast.ShowToast("Not enough coins!", 1.0f); },
      [this] { toast.StartRoutine(toast.ToastRoutine("Not enough coins!", 1.0f)); }};
  for (const auto& start : starters) {
    toast.canvasGroup->alpha = 0.0f;
    start();
    EXPECT_EQ(toast.toastText->text(), "Not enough coins!");
    EXPECT_EQ(toast.canvasGroup->alpha, 1.0f);
    Expect({{1, 1.0f}, {49, 1.0f}, {50, 0.5f}, {51, 0.48f}, {60, 0.3f}, {74, 0.02f}, {75, 0.0f}, {76, 0.0f}});
    // The routine has ended: nothing writes the alpha any more.
    toast.canvasGroup->alpha = 0.7f;
    Frames(5);
    EXPECT_EQ(toast.canvasGroup->alpha, 0.7f);
  }
}

TEST_F(ToastTest, TheDurationIsGameTime) {
  engine::Time::SetTimeScale(0.5f);
  toast.ShowToast(" New Level Comming soon..", 2.0f);
  Expect({{199, 1.0f}, {200, 0.5f}, {210, 0.4f}, {251, 0.0f}});
}

TEST_F(ToastTest, ASecondToastReplacesTheTextAndBothTimelinesKeepWriting) {
  toast.ShowToast("Not enough coins!", 1.0f);
  Expect({{30, 1.0f},
          // the second toast arrives 0.6 s in, between frames 30 and 31
          {31, 1.0f},
          // the first toast's fade runs over the second one
          {50, 0.5f},
          {60, 0.3f},
          {76, 0.0f},
          {79, 0.0f},
          // then the second toast's own timeline
          {80, 0.5f},
          {90, 0.3f},
          {106, 0.0f}},
         [this](int frame) {
           if (frame == 31) toast.ShowToast("ad is not ready", 1.0f);
         });
  EXPECT_EQ(toast.toastText->text(), "ad is not ready");
}

TEST_F(ToastTest, WithoutItsPartsOrWhileInactiveAToastIsRefusedWithALogLine) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    const char* remedy;
  };
  const std::vector<Case> cases{
      {"no label", [this] { toast.toastText = nullptr; }, "set both in the scene"},
      {"no group", [this] { toast.canvasGroup = nullptr; }, "set both in the scene"},
      {"inactive", [this] { toast.gameObject().SetActive(false); }, "keep the toast's object active"}};
  for (const Case& c : cases) {
    engine::Ref<engine::Text> text = toast.toastText;
    engine::Ref<engine::CanvasGroup> group = toast.canvasGroup;
    c.breakIt();
    LogCapture log;
    toast.ShowToast("Not enough coins!", 1.0f);
    Frames(60);
    EXPECT_NE(log.text().find("ToastManager::ShowToast"), std::string::npos) << c.name;
    EXPECT_NE(log.text().find(c.remedy), std::string::npos) << c.name;
    EXPECT_EQ(group->alpha, 0.0f) << c.name;
    EXPECT_EQ(text->text(), "") << c.name;
    toast.toastText = text;
    toast.canvasGroup = group;
    toast.gameObject().SetActive(true);
  }
}

}  // namespace
