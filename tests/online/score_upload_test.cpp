// The score upload against the real game server: the first-install upload and the name the
// server gives, later runs that leave the name alone, a first start offline, a refusal,
// and the leaderboard's reload after an answer.

#include <gtest/gtest.h>

#include "online/GameServerRun.h"
#include "online/LoopbackServer.h"
#include "platform/LogCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "scenes/SettingsScreen.h"
#include "screens/ProfilePopup.h"
#include "screens/Setting.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

using Manager::PrefManager;

namespace {

int ScrewDataFlag() { return PrefManager::GetInt(StoreKeys::ScrewData.name, StoreKeys::ScrewData.missing); }

class ScoreUploadTest : public GameServerTest {
 protected:
  ScoreUploadTest() { Start(); }
  bool Logged(const LogCapture& log, const std::string& line) { return log.text().find(line) != std::string::npos; }
};

TEST_F(ScoreUploadTest, TheFirstStartUploadsOnceAndStoresTheServersName) {
  LogCapture log;
  GeneralDataManager::TotalScrew(120);
  StartServices();
  Frames(1);
  EXPECT_EQ(ScrewDataFlag(), 1) << "the first upload is marked as started at once";
  EXPECT_FALSE(Upload().hasUsernameBeenSaved);
  ASSERT_TRUE(RunUntil([&] { return Logged(log, "Username saved: "); })) << log.text();
  const std::string name = GeneralDataManager::UserName();
  EXPECT_FALSE(name.empty());
  EXPECT_TRUE(Upload().hasUsernameBeenSaved);
  EXPECT_TRUE(Logged(log, "Username saved: " + name));

  // The server ranks the device with the uploaded total under that name.
  const server_records::ResponseData again = Seed(DeviceId(), 120);
  EXPECT_TRUE(again.success);
  EXPECT_EQ(again.data.username, name);

  // The next start of the installation uploads nothing by itself.
  Start();
  LogCapture later;
  StartServices();
  Seconds(1.0f);
  EXPECT_FALSE(Logged(later, "POST")) << later.text();
  EXPECT_TRUE(Upload().hasUsernameBeenSaved);
}

TEST_F(ScoreUploadTest, ALaterRunLeavesTheNameAloneAndOnlyReloads) {
  PrefManager::SetInt(StoreKeys::ScrewData.name, 1);
  GeneralDataManager::UserName("Typed Name");
  GeneralDataManager::TotalScrew(300);
  StartServices();
  LeaderboardManager& board = BuildPage();
  ASSERT_TRUE(RunUntil([&] { return board.currentPage == 2 && !board.isLoading; }));
  EXPECT_EQ(board.Myrank, 0) << "nothing uploaded yet";

  LogCapture log;
  Upload().Senddatatoserver();
  ASSERT_TRUE(RunUntil([&] { return Logged(log, "Username has already been saved."); })) << log.text();
  EXPECT_EQ(GeneralDataManager::UserName(), "Typed Name");
  // The reload from page 1 now finds the player.
  ASSERT_TRUE(RunUntil([&] { return board.Myrank == 1; })) << log.text();
  ASSERT_EQ(Rows(board).size(), 1u);
  EXPECT_EQ(Rows(board)[0].name, "Typed Name") << "the uploaded name is the one ranked";
  EXPECT_TRUE(Rows(board)[0].own);
}

TEST_F(ScoreUploadTest, AFirstStartOfflineTakesTheNameFromTheNextAnswerOfThatRun) {
  LogCapture log;
  const std::string nowhere = UnreachableUrl();
  Start({}, nowhere.substr(0, nowhere.rfind('/')));
  GeneralDataManager::TotalScrew(40);
  StartServices();
  ASSERT_TRUE(RunUntil([&] { return Logged(log, "POST failed: "); })) << log.text();
  EXPECT_EQ(ScrewDataFlag(), 1);
  EXPECT_EQ(GeneralDataManager::UserName(), "");
  EXPECT_FALSE(Upload().hasUsernameBeenSaved);

  // The network is back for a won level's upload: it carries the total of then, and its
  // answer is read since the name is still unsaved.
  Upload().apiUrl = Host() + std::string(server_records::kScorePath);
  GeneralDataManager::TotalScrew(65);
  Upload().Senddatatoserver();
  ASSERT_TRUE(RunUntil([&] { return Upload().hasUsernameBeenSaved; })) << log.text();
  EXPECT_FALSE(GeneralDataManager::UserName().empty());
  const server_records::ResponseData stored = Seed(DeviceId(), 65);
  EXPECT_TRUE(stored.success) << "the server holds 65, not more";
  EXPECT_FALSE(Seed(DeviceId(), 64).success) << "and not less";
}

TEST_F(ScoreUploadTest, ARefusalKeepsTheNameUnsavedAndReloadsNothing) {
  StartServices();
  LeaderboardManager& board = BuildPage();
  ASSERT_TRUE(RunUntil([&] { return Upload().hasUsernameBeenSaved && board.Myrank == 1 && !board.isLoading; }));
  // A score below the stored one is refused: this run's next answer would be read again.
  Upload().hasUsernameBeenSaved = false;
  GeneralDataManager::TotalScrew(0);
  ASSERT_TRUE(Seed(DeviceId(), 50).success);
  const std::string name = GeneralDataManager::UserName();
  LogCapture log;
  Upload().Senddatatoserver();
  ASSERT_TRUE(RunUntil([&] { return Logged(log, "Failed to save username. Message: "); })) << log.text();
  Seconds(0.5f);
  EXPECT_FALSE(Upload().hasUsernameBeenSaved);
  EXPECT_EQ(GeneralDataManager::UserName(), name);
  EXPECT_EQ(board.currentPage, 2) << "no reload after a refusal";
  EXPECT_FALSE(Logged(log, "Raw JSON Response")) << log.text();
}

}  // namespace

namespace {

TEST_F(ScoreUploadTest, AProfileSubmitUploadsTheNewName) {
  PrefManager::SetInt(StoreKeys::ScrewData.name, 1);
  GeneralDataManager::UserName("Old Name");
  GeneralDataManager::TotalScrew(200);
  StartServices();
  engine::Canvas& canvas = engine::CreateCanvas("Home", 5);
  Setting& settings = BuildSettingsScreen(canvas.transform(), SettingsPlace::Home);
  ProfilePopup& profile = *settings.ProfilePopUp->GetComponent<ProfilePopup>();
  settings.ProfilePopUp->SetActive(true);
  Frames(1);
  LogCapture log;
  profile.inputUserName->SetText("New Name");
  profile.InputNameDeselect();
  profile.Onsubmit();
  ASSERT_TRUE(RunUntil([&] { return Logged(log, "POST successful"); })) << log.text();
  EXPECT_EQ(Seed(DeviceId(), 200).data.username, "New Name") << "the server ranks the device under the new name";
}

}  // namespace
