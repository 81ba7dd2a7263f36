// Building homes with screws: what a build pays, what the home holds and shows after it,
// what the map shows when it opens again, and the scaffold round the home under construction.

#include <gtest/gtest.h>

#include "home/HomeFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/WorldLabel.h"
#include "state/GeneralDataManager.h"

namespace {

// Each test seeds the preference store, loads the home scene through Open and compares the store,
// the map's homes and the screen's widgets with what the screws should have bought. Home numbers
// run from 0 to 11; CurrentHomeIndex names the one under construction and CurrentHomeScrew what it
// already holds. A build runs over many frames, so tests that start one wait until building()
// turns false before reading results. Open overwrites only the keys it is given, so a test that
// opens several times must pass each key its cases depend on.
std::string TooltipText(int home) {
  MapManagment& map = *MapManagment::Inst();
  engine::Transform& spot = map.AllHomes[home]->transform();
  // The tooltip is found by name among the home's children, and its label sits on its own first
  // child.
  for (int c = 0; c < spot.childCount(); ++c)
    if (spot.GetChild(c)->gameObject().name == "Tooltip")
      return spot.GetChild(c)->GetChild(0)->gameObject().GetComponent<WorldLabel>()->text();
  // A home without a tooltip gives an empty text, so the comparison in the test fails instead of
  // dereferencing null.
  return "";
}

TEST_F(HomeTest, FirstHomeCostsWhatTheFirstTenLevelsPay) {
  Open({});
  ASSERT_EQ(Map().HomeAmount.size(), 12u);
  EXPECT_EQ(Map().HomeAmount[0], 100);
  // Each home must cost strictly more than the one before.
  for (std::size_t k = 1; k < Map().HomeAmount.size(); ++k) EXPECT_GT(Map().HomeAmount[k], Map().HomeAmount[k - 1]);
}

TEST_F(HomeTest, BuildPayments) {
  struct Case {
    const char* name;
    int held, screws;
    // When a home is completed the index moves on and the held count starts again at 0.
    int screwsAfter, indexAfter, heldAfter;
    float fill;  // of home 0 after the build
    const char* tooltip;  // over the home under construction afterwards, less its amount
    // Whether another build can start afterwards, which in these cases is so exactly when screws
    // are left.
    bool buildable;
  };
  // A build pays the smaller of the balance and what the home lacks. With 60 of 100 held, 150
  // screws pay 40 and leave 110, while 30 screws are all spent and leave the home at 90.
  const Case cases[] = {
      {"part of the amount", 0, 40, 0, 0, 40, 0.4f, "40/", false},
      {"more than the amount", 0, 150, 50, 1, 0, 1.0f, "0/", true},
      {"exactly the amount", 0, 100, 0, 1, 0, 1.0f, "0/", false},
      // A partly built home takes only what it still lacks.
      {"the last tenth of a home", 90, 200, 190, 1, 0, 1.0f, "0/", true},
      {"more than what is missing", 60, 150, 110, 1, 0, 1.0f, "0/", true},
      {"exactly what is missing", 60, 40, 0, 1, 0, 1.0f, "0/", false},
      {"less than what is missing", 60, 30, 0, 0, 90, 0.9f, "90/", false},
      {"one screw from complete, one held", 99, 1, 0, 1, 0, 1.0f, "0/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{"LevelNo", 12}, {"CurrentHomeIndex", 0}, {"CurrentHomeScrew", c.held}, {"Screw", c.screws}});
    EXPECT_TRUE(Map().BuildBtn->interactable());
    ASSERT_EQ(Click("BuildBtn")["reached"], true);
    EXPECT_TRUE(Map().building());
    EXPECT_FALSE(Screen().PlayBtn->activeSelf()) << "the bars hide while building";
    // The wait must succeed before the checks go on, since they would otherwise read a build still
    // in progress.
    ASSERT_TRUE(RunUntil([&] { return !Map().building(); }));
    EXPECT_EQ(GeneralDataManager::Screw(), c.screwsAfter);
    EXPECT_EQ(Pref("CurrentHomeIndex"), c.indexAfter);
    EXPECT_EQ(Pref("CurrentHomeScrew"), c.heldAfter);
    EXPECT_NEAR(Fill(0), c.fill, 1e-4);
    // After a completed build the tooltip is looked for on the next home, with that home's amount.
    EXPECT_EQ(TooltipText(c.indexAfter), c.tooltip + std::to_string(Map().HomeAmount[c.indexAfter]));
    EXPECT_EQ(Locked(1), c.indexAfter < 1);
    EXPECT_EQ(Map().BuildBtn->interactable(), c.buildable);
    EXPECT_TRUE(Screen().PlayBtn->activeSelf());
    EXPECT_EQ(Screen().ScrewTxt->text(), std::to_string(c.screwsAfter));
  }
}

TEST_F(HomeTest, LocksAndFillsAfterAReopen) {
  struct Case {
    const char* name;
    int index, held;
  };
  const Case cases[] = {{"a fresh store", 0, 0}, {"half way along", 3, 125}, {"the last home", 11, 909}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second pass loads the scene again over the first, so the result must not depend on what
    // the earlier scene left.
    for (int open = 0; open < 2; ++open) {
      Open({{"CurrentHomeIndex", c.index}, {"CurrentHomeScrew", c.held}});
      for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(Locked(k), k > c.index) << k;
        // Homes before the current one are full and those after it empty; the current one shows
        // its share, for instance 125 of 500 for home 3, a fill of 0.25.
        const float fill = k < c.index ? 1.0f : k > c.index ? 0.0f : c.held / float(Map().HomeAmount[k]);
        EXPECT_NEAR(Fill(k), fill, 1e-4) << k;
      }
      EXPECT_EQ(TooltipText(c.index), std::to_string(c.held) + "/" + std::to_string(Map().HomeAmount[c.index]));
    }
  }
}

TEST_F(HomeTest, EveryHomeBuilt) {
  // Index 12 is one past the last home, so none is under construction.
  Open({{"CurrentHomeIndex", 12}, {"Screw", 30}});
  for (int k = 0; k < 12; ++k) {
    EXPECT_FALSE(Locked(k));
    EXPECT_EQ(Fill(k), 1.0f);
  }
  // The handler is called directly, so it must refuse by itself whatever state the button is in.
  Map().OnBuildClicked();
  Frames(5);
  EXPECT_FALSE(Map().building());
  EXPECT_EQ(GeneralDataManager::Screw(), 30) << "nothing is spent";
}

TEST_F(HomeTest, TheHomeUnderConstructionStandsInItsScaffoldAndNoOtherDoes) {
  // Untouched, a few screws in, one screw short; then built, when it moves on to the next.
  struct Case {
    int index, held;
  };
  // The order matters: the build after the loop continues from the last case, where home 3 holds
  // 499 and the single screw completes it.
  for (const Case c : {Case{1, 0}, Case{1, 32}, Case{3, 499}}) {
    SCOPED_TRACE(testing::Message() << "home " << c.index << " holding " << c.held);
    Open({{"LevelNo", 30}, {"CurrentHomeIndex", c.index}, {"CurrentHomeScrew", c.held}, {"Screw", 1}});
    ASSERT_EQ(Map().Scaffolds.size(), Map().AllHomes.size());
    for (std::size_t k = 0; k < Map().AllHomes.size(); ++k)
      EXPECT_EQ(Map().Scaffolds[k]->activeInHierarchy(), static_cast<int>(k) == c.index) << "home " << k;
    // Drawn over the home, on its very spot.
    const auto* home = Map().AllHomes[c.index]->GetComponent<engine::SpriteRenderer>();
    const auto* scaffold = Map().Scaffolds[c.index]->GetComponent<engine::SpriteRenderer>();
    EXPECT_GT(scaffold->sortingOrder, home->sortingOrder);
    EXPECT_EQ(scaffold->WorldCorners(), home->WorldCorners());
  }
  ASSERT_EQ(Click("BuildBtn")["reached"], true);
  ASSERT_TRUE(RunUntil([&] { return !Map().building(); }));
  EXPECT_FALSE(Map().Scaffolds[3]->activeInHierarchy()) << "built";
  EXPECT_TRUE(Map().Scaffolds[4]->activeInHierarchy()) << "the next one is begun";
}

TEST_F(HomeTest, AHomeLeftFullByAnInterruptedBuildIsCompletedOnOpening) {
  // 460 screws fill home 2, yet the index still names it. Opening must move on to home 3 without
  // touching the balance of 7.
  Open({{"CurrentHomeIndex", 2}, {"CurrentHomeScrew", 460}, {"Screw", 7}});
  EXPECT_EQ(Pref("CurrentHomeIndex"), 3);
  EXPECT_EQ(Pref("CurrentHomeScrew"), 0);
  EXPECT_EQ(GeneralDataManager::Screw(), 7);
  // Completing home 2 unlocks only the next home.
  EXPECT_TRUE(Locked(4));
  EXPECT_FALSE(Locked(3));
}

TEST_F(HomeTest, TheDumpListsTheHomesAndTheBalances) {
  Open({{"CurrentHomeIndex", 1}, {"CurrentHomeScrew", 105}, {"Screw", 9}, {"Coin", 40}, {"life", 3}});
  const auto state = automation.Execute("dump");
  ASSERT_EQ(state["homes"].size(), 12u);
  EXPECT_EQ(state["homes"][0]["filled"], 1.0f);
  EXPECT_EQ(state["homes"][1]["amount"], 420);
  // 105 of 420 is 0.25, which a float holds exactly, so plain equality works.
  EXPECT_EQ(state["homes"][1]["filled"], 0.25f);
  EXPECT_EQ(state["homes"][1]["locked"], false);
  EXPECT_EQ(state["homes"][2]["locked"], true);
  EXPECT_EQ(state["balances"]["screws"], 9);
  EXPECT_EQ(state["balances"]["coins"], 40);
  EXPECT_EQ(state["balances"]["lives"], 3);
  // Starts false so that a dump without a HomeScreen entry fails as well as one that lists it
  // inactive.
  bool homeShown = false;
  for (const auto& screen : state["screens"])
    if (screen["name"] == "HomeScreen") homeShown = screen["active"];
  EXPECT_TRUE(homeShown);
}

}  // namespace
