// The popup stack of a scene: every popup card built on its canvas is one of its popups,
// however it is switched on; the back key closes the top one through its close button,
// leaves one that needs an answer, and with none open says so.

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "scenes/HudWidgets.h"
#include "shell/PopupStack.h"

namespace {

using engine::GameObject;
using Names = std::vector<std::string>;

class PopupStackTest : public ShellTest {
 protected:
  PopupStackTest() {
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::Canvas& canvas = engine::CreateCanvas("Canvas");
    stack = &canvas.gameObject().AddComponent<PopupStack>();
    stack->onOpening.AddListener([this](GameObject& popup) { heard.push_back("opening " + popup.name); });
    stack->onClosed.AddListener([this](GameObject& popup) { heard.push_back("closed " + popup.name); });
    stack->onBackWithNothingOpen.AddListener([this] { heard.push_back("nothing open"); });
    hud::PopupCard closable = hud::BuildPopupCard(canvas.transform(), "Closable", "Closable", "", {});
    hud::BuildCloseButton(closable);
    answer = &hud::BuildPopupCard(canvas.transform(), "NeedsAnAnswer", "Answer", "", {}).root;
    withClose = &closable.root;
    Frames(1);
  }
  void Back() {
    engine::Input::Find()->PressKey(engine::Key::Back);
    Frames(1);
  }

  PopupStack* stack = nullptr;
  GameObject* withClose = nullptr;
  GameObject* answer = nullptr;
  Names heard;
};

TEST_F(PopupStackTest, EveryCardIsListedAndTheBackKeyClosesTheTopOne) {
  EXPECT_TRUE(stack->Holds(*withClose) && stack->Holds(*answer)) << "built as popups of the canvas's stack";
  EXPECT_EQ(stack->Top(), nullptr);

  answer->SetActive(true);  // switched on by hand: listed all the same
  stack->Open(*withClose);
  EXPECT_EQ(stack->OpenNames(), (Names{"NeedsAnAnswer", "Closable"}));
  EXPECT_EQ(stack->Top(), withClose);
  EXPECT_EQ(withClose->transform().GetSiblingIndex(), withClose->transform().parent()->childCount() - 1)
      << "in front of the rest";

  Back();
  EXPECT_FALSE(withClose->activeSelf()) << "its close button was pressed";
  EXPECT_EQ(stack->OpenNames(), (Names{"NeedsAnAnswer"}));
  Back();
  EXPECT_TRUE(answer->activeSelf()) << "a popup without a close button waits for its answer";

  stack->Close(*answer);
  EXPECT_EQ(stack->OpenNames(), Names{});
  Back();
  EXPECT_EQ(heard, (Names{"opening Closable", "closed Closable", "closed NeedsAnAnswer", "nothing open"}));
}

TEST_F(PopupStackTest, AnObjectOfNoStackIsStillSwitchedOnAndOff) {
  GameObject& loose = GameObject::Create("Loose");
  loose.SetActive(false);
  OpenPopup(loose);
  EXPECT_TRUE(loose.activeSelf());
  ClosePopup(loose);
  EXPECT_FALSE(loose.activeSelf());
  stack->Open(loose);  // opened through a stack, it becomes one of its popups
  EXPECT_TRUE(stack->Holds(loose));
  EXPECT_EQ(stack->OpenNames(), Names{"Loose"});
}

}  // namespace
