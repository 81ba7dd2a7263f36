// The rate-us popup: opened from the settings screen by a press, its stars light up to the
// one pressed; five lead to the store page, fewer to the feedback box, whose text is kept
// in the outbox until it is sent (across a restart), once; and the home screen opens it
// after a win at the review level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "home/Home_Screen.h"
#include "online/HostedServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "scenes/ProfileArt.h"
#include "screens/RateUs.h"
#include "screens/ScreensFixture.h"
#include "state/FeedbackOutbox.h"
#include "state/GeneralDataManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Presses stars and buttons on the popup and follows each choice to where it ends: the recorded
// store address, or the feedback outbox with its toast. A star has to be pressed first, since
// neither action can be clicked before that. Most tests come in through the settings screen; the
// last one has the home screen open the popup itself. What shows is read from the "rating" part of
// the dump and from the star images.
class RateUsTest : public ScreensTest {
 protected:
  void OpenRateUs() {
    ASSERT_EQ(Click("SettingButton")["reached"], true);
    ASSERT_EQ(Click("Rate")["reached"], true);
    Seconds(0.5f);
  }
  RateUs& Popup() { return *engine::FindObjectOfType<RateUs>(true); }
  nlohmann::ordered_json Rating() { return automation->Execute("dump")["rating"]; }
  int LitStars() {
    int lit = 0;
    // A star counts as lit when its image holds the very sprite StarSprite(true) returns, so this
    // relies on that call giving the same sprite each time.
    for (const auto& star : Popup().allstar) lit += star->GetComponent<engine::Image>()->sprite == profileart::StarSprite(true);
    return lit;
  }
  // Leaves the edit open, without Enter, so the press on SendFeedback that follows must also pick
  // up the unfinished text.
  void Write(const std::string& text) {
    ASSERT_EQ(Click("FeedbackField")["reached"], true);
    automation->Execute("type " + text);
  }
  static std::vector<std::string> Waiting() {
    std::vector<std::string> texts;
    for (const FeedbackRecord& r : FeedbackOutbox::Pending()) texts.push_back(r.text);
    return texts;
  }
};

TEST_F(RateUsTest, StarsLightUpToThePressedOneAndChooseTheStoreOrTheFeedbackBox) {
  OpenHome();
  OpenRateUs();
  EXPECT_EQ(Rating(), (nlohmann::ordered_json{
                          {"stars", 0}, {"feedback_box", false}, {"store_button", false}, {"feedback_waiting", 0}}));
  EXPECT_EQ(Click("SendFeedback").contains("error"), true) << "no action before a star";

  haptics.clear();
  EXPECT_EQ(Click("Star3")["reached"], true);
  EXPECT_FALSE(haptics.empty());
  EXPECT_EQ(LitStars(), 3);
  EXPECT_EQ(Rating()["feedback_box"], true);
  // This really presses send with an empty box. The popup stays open after that, which lets the
  // test go on to the fifth star.
  EXPECT_EQ(Click("SendFeedback").contains("error"), false);
  EXPECT_EQ(Click("RateInStore").contains("error"), true);

  Click("Star5");
  EXPECT_EQ(LitStars(), 5);
  EXPECT_EQ(Rating()["feedback_box"], false);
  EXPECT_EQ(Rating()["store_button"], true);
  EXPECT_EQ(Click("RateInStore")["reached"], true);
  // The recorder keeps the address because systemHandles is true by default; exactly one opening
  // is expected.
  EXPECT_THAT(opened, ElementsAre(GeneralDataManager::StorePage()));
  EXPECT_THAT(Popups(), ElementsAre("Settings")) << "the store page closes it";

  Click("Rate");
  EXPECT_EQ(LitStars(), 5) << "it keeps its stars while closed";
}

TEST_F(RateUsTest, AWrittenFeedbackIsKeptUntilSentAndNeverKeptTwice) {
  OpenHome();
  OpenRateUs();
  Click("Star2");
  Write("The timer is too short");
  EXPECT_EQ(Click("SendFeedback")["reached"], true);
  EXPECT_THAT(Waiting(), ElementsAre("The timer is too short"));
  EXPECT_EQ(Toast(), RateUs::kThanksMessage);
  EXPECT_THAT(Popups(), ElementsAre("Settings"));
  EXPECT_EQ(Rating()["feedback_waiting"], 1);

  // Opened again, the box is empty: pressing send keeps nothing new.
  Click("Rate");
  EXPECT_EQ(Popup().feedwrite->text(), "");
  Click("SendFeedback");
  EXPECT_EQ(Toast(), RateUs::kEmptyMessage);
  EXPECT_THAT(Popups(), ElementsAre("Settings", "RateUs")) << "an empty text leaves it open";
  EXPECT_EQ(Waiting().size(), 1u);

  // The engine is torn down and built again on the same store file, and the text and its count
  // must outlast that.
  Restart();
  OpenHome();
  EXPECT_THAT(Waiting(), ElementsAre("The timer is too short")) << "kept across a restart until sent";
  EXPECT_EQ(Rating()["feedback_waiting"], 1);
}

TEST_F(RateUsTest, ATextNeverEditedIsNotKept) {
  OpenHome();
  OpenRateUs();
  Click("Star1");
  // The star makes the button available, but the field was never pressed, so sending must end as
  // for an empty text: a toast and nothing in the outbox.
  Click("SendFeedback");
  EXPECT_THAT(Waiting(), IsEmpty());
  EXPECT_EQ(Toast(), RateUs::kEmptyMessage);
}

TEST_F(RateUsTest, TheHomeScreenOpensItAfterAWinAtTheReviewLevel) {
  OpenHome();
  HostedServices& remote = *HostedServices::Inst();
  // Set by hand after the scene has loaded. The level passed below equals review_level, 12, while
  // the stored level is still the 10 from OpenHome().
  remote.is_review = true;
  remote.review_level = 12;
  Home_Screen::Inst()->checkrateus(12);
  EXPECT_THAT(Popups(), ElementsAre("RateUs"));
  Seconds(0.5f);
  EXPECT_EQ(Click("Close")["reached"], true);
  // The same call under the same settings, so only the memory of having asked already can keep the
  // popup closed.
  Home_Screen::Inst()->checkrateus(12);
  EXPECT_THAT(Popups(), IsEmpty()) << "once a run";
}

}  // namespace
