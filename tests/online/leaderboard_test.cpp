// The leaderboard page against the real game server: paging guarded by isLoading, the
// reload to page 1, the medals, the player's row and the floating box, the offline state
// and the remote switch.

#include <gtest/gtest.h>

#include "online/GameServerRun.h"
#include "online/HostedServices.h"
#include "online/LoopbackServer.h"
#include "platform/LogCapture.h"
#include "support/TestCertificate.h"

namespace {

class LeaderboardTest : public GameServerTest {
 protected:
  LeaderboardTest() { Start(); }

  // The page built, with its first page read and paging free again.
  LeaderboardManager& Open() {
    LeaderboardManager& board = BuildPage();
    EXPECT_TRUE(RunUntil([&] { return board.currentPage == 2; }));
    Seconds(LeaderboardManager::kLoadingHoldSeconds + 0.1f);
    EXPECT_FALSE(board.isLoading);
    return board;
  }
  int PagesAsked(const LogCapture& log) const {
    int n = 0;
    const std::string text = log.text();
    for (auto at = text.find("Raw JSON Response"); at != std::string::npos; at = text.find("Raw JSON Response", at + 1)) ++n;
    return n;
  }
};

TEST_F(LeaderboardTest, PagesLoadAsTheListReachesItsBottomOncePerAnswer) {
  SeedPlayers(45, 5000);
  LogCapture log;
  LeaderboardManager& board = Open();
  ASSERT_EQ(Rows(board).size(), 20u);
  EXPECT_EQ(Rows(board).front().rank, "1");
  EXPECT_EQ(Rows(board).back().rank, "20");

  // Twice at the bottom within the two seconds after an answer: one page.
  ScrollTo(board, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return board.currentPage == 3; }));
  ScrollTo(board, 0.5f);
  ScrollTo(board, 0.0f);
  Seconds(1.0f);
  EXPECT_EQ(board.currentPage, 3);
  EXPECT_EQ(PagesAsked(log), 2);
  ASSERT_EQ(Rows(board).size(), 40u);
  EXPECT_EQ(Rows(board)[20].rank, "21") << "page 2 follows page 1";

  // Once the hold is over the bottom asks for the last page.
  Seconds(LeaderboardManager::kLoadingHoldSeconds);
  ScrollTo(board, 0.5f);
  ScrollTo(board, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return board.currentPage == 4; }));
  EXPECT_EQ(Rows(board).size(), 45u);
  EXPECT_EQ(Rows(board).back().name, "P45");

  // A reload leaves page 1 alone; the next bottom asks for page 2.
  board.refreshdata();
  ASSERT_TRUE(RunUntil([&] { return board.currentPage == 2; }));
  Frames(1);
  EXPECT_EQ(Rows(board).size(), 20u);
  Seconds(LeaderboardManager::kLoadingHoldSeconds + 0.1f);
  ScrollTo(board, 0.5f);
  ScrollTo(board, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return board.currentPage == 3; }));
  ASSERT_EQ(Rows(board).size(), 40u);
  EXPECT_EQ(Rows(board)[20].rank, "21");
}

TEST_F(LeaderboardTest, TheFirstThreePlacesWearMedalsAndOnlyOnTheFirstPage) {
  SeedPlayers(25, 3000);
  LeaderboardManager& board = Open();
  ScrollTo(board, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return Rows(board).size() == 25u; }));
  const std::vector<Row> rows = Rows(board);
  EXPECT_EQ(rows[0].badge, board.FirstMedal);
  EXPECT_EQ(rows[1].badge, board.SecoundMedal);
  EXPECT_EQ(rows[2].badge, board.ThirdMedal);
  for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_EQ(rows[i].badge, board.LocalMedal) << "rank " << rows[i].rank;
  EXPECT_EQ(rows[0].name, "P1");
  EXPECT_EQ(rows[0].score, "3000");
}

// The own-rank box's medal for the player's place: the server's ranks start at 1.
TEST_F(LeaderboardTest, TheOwnBoxShowsTheMedalOfThePlace) {
  struct Case {
    int above;  // players ranked above the device
    const char* rank;
    engine::SpritePtr LeaderboardManager::*medal;
  };
  const Case cases[] = {{0, "1", &LeaderboardManager::FirstMedal},
                        {1, "2", &LeaderboardManager::SecoundMedal},
                        {2, "3", &LeaderboardManager::ThirdMedal},
                        {3, "4", &LeaderboardManager::LocalMedal},
                        {30, "31", &LeaderboardManager::LocalMedal}};
  StartServices();
  LeaderboardManager& board = Open();
  int seeded = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    for (; seeded < c.above; ++seeded) Seed("above-" + std::to_string(seeded), 8000 + seeded);
    board.refreshdata();
    ASSERT_TRUE(RunUntil([&] { return board.currentPage == 2 && board.Myrank == std::stoi(c.rank); })) << board.Myrank;
    const auto own = LeaderboardManager::PartsOf(*board.boxlevel20);
    EXPECT_EQ(own.rank->text(), c.rank);
    EXPECT_EQ(own.name->text(), GeneralDataManager::UserName());
    const auto* medal = board.boxlevel20->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(medal->sprite, board.*c.medal);
  }
}

TEST_F(LeaderboardTest, TheOwnRowIsTintedAndTheFloatingBoxShowsWhileItIsOutOfView) {
  SeedPlayers(15, 5000);  // P1 5000 ... P15 4860
  GeneralDataManager::TotalScrew(4925);  // between P8 (4930) and P9 (4920): rank 9
  StartServices();
  LeaderboardManager& board = Open();
  ASSERT_TRUE(RunUntil([&] { return board.Myrank == 9; }));
  Seconds(LeaderboardManager::kLoadingHoldSeconds + 0.1f);
  const std::vector<Row> rows = Rows(board);
  ASSERT_EQ(rows.size(), 16u);
  for (const Row& row : rows) EXPECT_EQ(row.own, row.rank == "9") << row.rank;
  EXPECT_EQ(rows[8].name, GeneralDataManager::UserName());
  ScrollTo(board, 1.0f);
  EXPECT_TRUE(board.IsUserRankVisibleOnScreen());
  EXPECT_FALSE(board.MyBox->activeSelf()) << "the row itself is in view";

  // Rows above rank 9 fill the view once the list is scrolled up past it... and back.
  for (int i = 0; i < 30; ++i) Seed("late-" + std::to_string(i), 8000 + i);
  board.refreshdata();
  ASSERT_TRUE(RunUntil([&] { return board.Myrank == 39 && board.currentPage == 2; }));
  Seconds(LeaderboardManager::kLoadingHoldSeconds + 0.1f);
  ScrollTo(board, 1.0f);
  EXPECT_FALSE(board.IsUserRankVisibleOnScreen()) << "rank 39 is on a page not loaded";
  EXPECT_TRUE(board.MyBox->activeSelf());
  EXPECT_EQ(LeaderboardManager::PartsOf(*board.MyBox).rank->text(), "39");
  EXPECT_EQ(LeaderboardManager::PartsOf(*board.MyBox).score->text(), "4925");

  ScrollTo(board, 0.0f);  // page 2: ranks 21 to 40, the player's among them
  ASSERT_TRUE(RunUntil([&] { return board.currentPage == 3; }));
  ScrollTo(board, 0.0f);
  EXPECT_TRUE(board.IsUserRankVisibleOnScreen());
  EXPECT_FALSE(board.MyBox->activeSelf());
  ScrollTo(board, 1.0f);
  EXPECT_TRUE(board.MyBox->activeSelf());
}

TEST_F(LeaderboardTest, WithoutAServerTheListSaysItIsOfflineAndTryAgainLoadsIt) {
  const std::string nowhere = UnreachableUrl();
  Start({}, nowhere.substr(0, nowhere.rfind('/')));
  LogCapture log;
  LeaderboardManager& board = BuildPage();
  Frames(1);
  EXPECT_TRUE(board.Loading->activeSelf()) << "the first page is on its way";
  ASSERT_TRUE(RunUntil([&] { return board.offline; })) << log.text();
  EXPECT_NE(log.text().find("Error fetching leaderboard: "), std::string::npos);
  EXPECT_TRUE(board.Offline->activeSelf());
  EXPECT_FALSE(board.Loading->activeSelf()) << "offline, not waiting";
  EXPECT_TRUE(board.isLoading) << "no more pages until a reload";
  ScrollTo(board, 0.0f);
  Seconds(3.0f);
  EXPECT_EQ(board.currentPage, 1);

  // The server is there again: Try again reads page 1.
  SeedPlayers(3, 100);
  board.apiUrl = Host() + std::string(server_records::kLeaderboardPath);
  board.TryAgain();
  ASSERT_TRUE(RunUntil([&] { return board.currentPage == 2; }));
  EXPECT_FALSE(board.offline);
  EXPECT_FALSE(board.Offline->activeSelf());
  EXPECT_EQ(Rows(board).size(), 3u);
}

// The game checks a server's certificate against the system's store: one made up for the
// test is not trusted, so that server is as good as none.
TEST_F(LeaderboardTest, AServerWithACertificateTheSystemDoesNotTrustIsOffline) {
  TestCertificate tls(serverFolder.path());
  ASSERT_TRUE(tls.made) << "openssl could not make the test certificate";
  ServerProcess https({"--database", (serverFolder / "tls.db").string(), "--tls-cert", tls.cert, "--tls-key", tls.key,
                       "--log-level", "error"});
  Start({}, "https://127.0.0.1:" + std::to_string(https.port()));
  LogCapture log;
  LeaderboardManager& board = BuildPage();
  ASSERT_TRUE(RunUntil([&] { return board.offline; })) << log.text();
  EXPECT_TRUE(board.Offline->activeSelf());
  EXPECT_TRUE(Rows(board).empty());
}

TEST_F(LeaderboardTest, AServerRefusalLetsPagingResumeAfterTheHold) {
  LogCapture log;
  LeaderboardManager& board = BuildPage();
  board.sessionCookie = "0123456789abcdef0123456789abcdef";  // not the server's
  ASSERT_TRUE(RunUntil([&] { return board.offline; })) << "a refused session is an HTTP error";
  board.sessionCookie = std::string(server_records::kDefaultLeaderboardSession);
  SeedPlayers(2, 100);
  board.TryAgain();
  ASSERT_TRUE(RunUntil([&] { return Rows(board).size() == 2u; }));
  EXPECT_FALSE(board.offline);
}

TEST_F(LeaderboardTest, SwitchedOffTheListHidesBehindComingSoonAndStillLoads) {
  LoopbackServer config;
  config.Serve(R"({"welcome_message": "hi", "data": "{\"data\": {\"is_leaderboad\": false}}"})");
  config.Start();
  Start(config.Url());
  SeedPlayers(4, 100);
  StartServices();
  LeaderboardManager& board = BuildPage();
  ASSERT_TRUE(RunUntil([&] { return HostedServices::Inst()->configurationApplied; }));
  EXPECT_FALSE(board.switchedOn);
  EXPECT_FALSE(board.scrollRect->gameObject().activeSelf());
  EXPECT_TRUE(board.Commingsoon->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Rows(board).size() >= 4u; })) << "the pages load behind the panel";

  // A page built after the configuration was applied starts switched off.
  engine::Destroy(&board.gameObject());
  Frames(1);
  LeaderboardManager& later = BuildPage();
  Frames(2);
  EXPECT_FALSE(later.switchedOn);
  EXPECT_TRUE(later.Commingsoon->activeSelf());
}

TEST_F(LeaderboardTest, SwitchedOnTheConfigurationLeavesTheListAsItIs) {
  StartServices();
  LeaderboardManager& board = BuildPage();
  ASSERT_TRUE(RunUntil([&] { return HostedServices::Inst()->configurationApplied; }));
  EXPECT_TRUE(HostedServices::Inst()->is_leaderboad) << "the bundled configuration";
  EXPECT_TRUE(board.switchedOn);
  EXPECT_TRUE(board.scrollRect->gameObject().activeSelf());
  EXPECT_FALSE(board.Commingsoon->activeSelf());
}

}  // namespace
