// An input field takes typing while focused and ends its edit on Enter, on a press
// elsewhere and when switched off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

using engine::Key;
using engine::RectDef;

// Each finished edit adds its text to the list, so the tests can check both what was reported and
// how often.
class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    name.field.onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  // The engine outlives this fixture's members and ends the edit as it shuts down.
  ~InputFieldTest() override { name.field.onEndEdit.RemoveAllListeners(); }

  void Focus() { Tap(Screen({0, 300})); }

  engine::InputFieldParts name =
      engine::CreateInputField("Name", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 300}, {700, 120}),
                               engine::Color::White(), engine::Color::Black(), "Your name");
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, PressFocusesAndTypingFillsTheText) {
  EXPECT_TRUE(name.placeholder.enabled());
  input.TypeText("ignored");
  Frames(1);
  EXPECT_EQ(name.field.text(), "") << "typing without focus goes nowhere";
  Focus();
  // Stops here if the tap missed, since none of the typing below could arrive.
  ASSERT_TRUE(name.field.isFocused());
  input.TypeText("Zoë");
  input.TypeText(" 7");
  Frames(1);
  EXPECT_EQ(name.field.text(), "Zoë 7");
  EXPECT_EQ(name.text.text(), "Zoë 7");
  EXPECT_FALSE(name.placeholder.enabled());
  // Three presses take "Zoë 7" to "Zoë ", "Zoë" and then "Zo". The last removes both bytes of the
  // ë, as half of it would leave broken UTF-8.
  input.PressKey(Key::Backspace);
  input.PressKey(Key::Backspace);
  input.PressKey(Key::Backspace);
  Frames(1);
  EXPECT_EQ(name.field.text(), "Zo") << "backspace removes whole characters";
  EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
  name.field.characterLimit = 4;
  Focus();
  // Each é is two bytes in UTF-8. The limit of 4 therefore keeps eight bytes; counted in bytes it
  // would leave only two letters.
  input.TypeText("ééééé");
  Frames(1);
  EXPECT_EQ(name.field.text(), "éééé");
}

TEST_F(InputFieldTest, TypedControlCharactersAndMalformedBytesDoNotGetIn) {
  name.field.ActivateInputField();
  // Only the escape byte and the newline are dropped. The "[31m" between them is ordinary
  // printable text and stays.
  name.field.Type("Ana\x1b[31m\n");
  name.field.Type("\xff\xfe");
  name.field.Type(" Lía");
  EXPECT_EQ(name.field.text(), "Ana[31m Lía");
  // Text set from code is filtered in the same way as typed text; here the tab and the delete
  // character go.
  name.field.SetText("line\tone\x7f");
  EXPECT_EQ(name.field.text(), "lineone");
}

TEST_F(InputFieldTest, EnterEndsTheEditOnce) {
  Focus();
  input.TypeText("Ann");
  // Queued in the same frame as the typing, so the letters must be taken in before Enter ends the
  // edit, or the reported text would lack them.
  input.PressKey(Key::Enter);
  Frames(1);
  EXPECT_FALSE(name.field.isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ann"});
  // The field has lost the focus, so neither the letter nor the second Enter may have any effect.
  input.TypeText("x");
  input.PressKey(Key::Enter);
  Frames(1);
  EXPECT_EQ(name.field.text(), "Ann");
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
  Focus();
  input.TypeText("Bo");
  Frames(1);
  Tap(Screen({0, -700}));  // empty space: the world's
  EXPECT_FALSE(name.field.isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Bo"});
}

TEST_F(InputFieldTest, PressOnTheFieldItselfKeepsTheFocus) {
  Focus();
  // The second tap lands on a field that is already focused and must not count as a press
  // elsewhere, which would report an edit.
  Focus();
  EXPECT_TRUE(name.field.isFocused());
  EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, SwitchingTheFieldOffEndsTheEdit) {
  Focus();
  input.TypeText("Cy");
  Frames(1);
  // No frame runs after this, so switching the object off must itself report the text and clear
  // the focus.
  name.field.gameObject().SetActive(false);
  EXPECT_EQ(ended, std::vector<std::string>{"Cy"});
  EXPECT_EQ(ui.focused(), nullptr);
}

TEST_F(InputFieldTest, CaretBlinksAtTheEndOfTheText) {
  Focus();
  input.TypeText("Dee");
  Frames(1);
  EXPECT_TRUE(name.caret.enabled());
  const float x = name.caret.transform().position().x;
  // The width of the letters depends on the font, so only the direction of the caret's move is
  // checked.
  input.TypeText("dee");
  Frames(1);
  EXPECT_GT(name.caret.transform().position().x, x) << "the caret follows the text";
  Frames(30);  // past half a blink
  // Blinking switches the caret on and off, so enabled shows which half of the blink it is in.
  EXPECT_FALSE(name.caret.enabled());
}

}  // namespace
