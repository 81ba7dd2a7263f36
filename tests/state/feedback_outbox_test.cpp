// The feedback outbox: a text is kept across restarts until its sender confirms it, is
// handed out oldest first, leaves only on its own confirmation, and bad texts and bad
// stored lists come to a defined end.

#include "state/FeedbackOutbox.h"

#include <gmock/gmock.h>

#include <set>

#include "state/PrefManager.h"
#include "state/StateFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

class FeedbackOutboxTest : public StateTest {
 protected:
  // Keeps the order of the pending list, so tests can check which text is oldest and which was
  // added last.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const FeedbackRecord& r : FeedbackOutbox::Pending()) texts.push_back(r.text);
    return texts;
  }
};

TEST_F(FeedbackOutboxTest, ATextIsKeptAcrossRestartsUntilItsSenderConfirmsIt) {
  EXPECT_FALSE(FeedbackOutbox::Next()) << "a fresh store has nothing to send";
  ASSERT_EQ(FeedbackOutbox::Add("The hammer level is too hard"), FeedbackOutbox::Added::Kept);
  ASSERT_EQ(FeedbackOutbox::Add("Love the homes"), FeedbackOutbox::Added::Kept);
  Restart();
  const std::optional<FeedbackRecord> first = FeedbackOutbox::Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "The hammer level is too hard") << "oldest first";
  EXPECT_THAT(first->id, MatchesRegex("[0-9a-f]{32}"));

  // The sender died before the server answered: the same record, under the same id.
  Restart();
  // Next only looks: the record stays in the list until Confirm is called with its id, so a send
  // that was cut off is repeated under the same id.
  EXPECT_EQ(FeedbackOutbox::Next()->id, first->id);

  EXPECT_TRUE(FeedbackOutbox::Confirm(first->id));
  EXPECT_FALSE(FeedbackOutbox::Confirm(first->id)) << "a second confirmation changes nothing";
  Restart();
  EXPECT_THAT(Texts(), ElementsAre("Love the homes"));
  EXPECT_TRUE(FeedbackOutbox::Confirm(FeedbackOutbox::Next()->id));
  EXPECT_FALSE(FeedbackOutbox::Next());
}

TEST_F(FeedbackOutboxTest, EachRecordHasItsOwnId) {
  std::set<std::string> ids;
  for (int i = 0; i < 10; ++i) FeedbackOutbox::Add("the same words");
  for (const FeedbackRecord& r : FeedbackOutbox::Pending()) ids.insert(r.id);
  EXPECT_EQ(ids.size(), 10u) << "the server tells two equal texts apart";
  // An id that matches no record must return false and leave the whole list as it was.
  EXPECT_FALSE(FeedbackOutbox::Confirm("not an id"));
  EXPECT_EQ(FeedbackOutbox::Pending().size(), 10u);
}

TEST_F(FeedbackOutboxTest, TextsAreCleanedCutOrRefused) {
  struct Case {
    std::string typed;
    FeedbackOutbox::Added added;
    std::string kept;
  };
  // Control bytes are dropped except newline and tab, and only the escape byte itself goes, so its
  // "[2J" stays as plain text. Bytes that are not valid UTF-8 are dropped too, which leaves two
  // spaces in "bad  bytes". Trimming has to come after that: the space before the broken last byte
  // is gone as well.
  const Case cases[] = {
      {"", FeedbackOutbox::Added::Empty, ""},
      {"  \n\t ", FeedbackOutbox::Added::Empty, ""},
      {"\x01\x1b\x7f", FeedbackOutbox::Added::Empty, ""},
      {"  two\nlines\tand a tab  ", FeedbackOutbox::Added::Kept, "two\nlines\tand a tab"},
      {"bad \xff\xfe bytes \xc3", FeedbackOutbox::Added::Kept, "bad  bytes"},
      {"bell\a and escape\x1b[2J", FeedbackOutbox::Added::Kept, "bell and escape[2J"},
      {"Très bien 👍", FeedbackOutbox::Added::Kept, "Très bien 👍"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from an empty outbox, since Texts would otherwise still show what earlier
    // cases kept.
    Manager::PrefManager::DeleteKey(FeedbackOutbox::kKey);
    EXPECT_EQ(FeedbackOutbox::Add(c.typed), c.added);
    if (c.added == FeedbackOutbox::Added::Kept)
      EXPECT_THAT(Texts(), ElementsAre(c.kept));
    else
      EXPECT_THAT(Texts(), IsEmpty());
  }
  Manager::PrefManager::DeleteKey(FeedbackOutbox::kKey);
  // Each é takes two bytes in UTF-8, so a size of twice the limit proves that the cut counts code
  // points rather than bytes and splits no character. The loop count must stay above the limit for
  // a cut to happen.
  std::string huge;
  for (int i = 0; i < 10000; ++i) huge += "é";
  FeedbackOutbox::Add(huge);
  EXPECT_EQ(Texts().at(0).size(), 2 * FeedbackOutbox::kTextLimit) << "cut after the limit's code points";
}

TEST_F(FeedbackOutboxTest, AFullOutboxRefusesMoreUntilTheSenderCatchesUp) {
  for (std::size_t i = 0; i < FeedbackOutbox::kMostWaiting; ++i)
    ASSERT_EQ(FeedbackOutbox::Add("text " + std::to_string(i)), FeedbackOutbox::Added::Kept);
  EXPECT_EQ(FeedbackOutbox::Add("one more"), FeedbackOutbox::Added::Full);
  EXPECT_EQ(FeedbackOutbox::Pending().size(), FeedbackOutbox::kMostWaiting);
  // One confirmation frees one place. The refused text was not kept anywhere, so it has to be
  // added again and then goes to the end.
  FeedbackOutbox::Confirm(FeedbackOutbox::Next()->id);
  EXPECT_EQ(FeedbackOutbox::Add("one more"), FeedbackOutbox::Added::Kept);
  EXPECT_EQ(Texts().back(), "one more");
}

TEST_F(FeedbackOutboxTest, ABrokenStoredListReadsAsEmptyAndIsReplaced) {
  // The three values fail at different depths: text that is not JSON, an object where a list is
  // expected, and a list whose entries are a bare number and a record with a number as its id. The
  // next Add must write a new list holding its own text alone.
  for (const char* stored : {"not json", "{\"id\": 1}", "[1, {\"id\": 2, \"text\": \"x\"}]"}) {
    SCOPED_TRACE(stored);
    Manager::PrefManager::SetString(FeedbackOutbox::kKey, stored);
    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_EQ(FeedbackOutbox::Add("after"), FeedbackOutbox::Added::Kept);
    EXPECT_THAT(Texts(), ElementsAre("after"));
  }
}

}  // namespace
