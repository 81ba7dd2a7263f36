#pragma once
// The leaderboard panel: the global ranking of the game server as a scrolling list of
// rows (rank, name, screws), loaded a page at a time as the player scrolls to the bottom,
// the player's own row tinted, a floating own-rank box while that row is out of view, and
// a second own-rank box with the player's medal. The server decides a page's length; its
// ranks start at 1, so the first three places are ranks 1, 2 and 3.
//
// Paging is guarded by `isLoading`: set while a page is asked for and for two seconds
// after an answer, so one scroll to the bottom asks for one page. When the server cannot
// be reached the list says so (`Offline`, with a button to try again) and asks for nothing
// more until a reload; a successful score upload reloads from the first page.
//
// The remote configuration can switch the leaderboard off: the list is then hidden behind
// the coming-soon panel, while its pages still load behind it.
//
// Every row template and both own-rank boxes share one layout: child 0 -> its child 0 holds
// the rank text, child 1 the name text, child 2 -> its child 1 the score text; the root's
// image is the row's background. `boxlevel20`'s child 0 also carries the medal image.

#include <string>

#include "online/ServerRecords.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "state/SingletonComponent.h"

namespace engine {
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine
class HostedServices;

class LeaderboardManager : public SingletonComponent<LeaderboardManager> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  // The texts and the background of a row or an own-rank box, by the shared layout; null
  // where the object lacks that child.
  struct RowParts {
    engine::Text* rank = nullptr;
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    engine::Image* background = nullptr;
  };
  static RowParts PartsOf(engine::GameObject& row);

  static constexpr float kLoadingHoldSeconds = 2.0f;

  // --- scene data ---
  engine::Template FirstBox, SecoundBox, ThirdBox, LocalBox;  // gold, silver, bronze, every other row
  ObjectRef MyBox;                                 // the floating own-rank box
  engine::Ref<engine::RectTransform> contentTransform;  // the list's rows
  engine::Ref<engine::ScrollView> scrollRect;      // its viewport is the visible part of the list
  int entriesPerPage = 5;                          // not sent: the server decides a page's length
  ObjectRef boxlevel20;                            // the own-rank box with the medal
  ObjectRef Commingsoon;                           // shown instead of the list when switched off
  engine::SpritePtr FirstMedal, SecoundMedal, ThirdMedal, LocalMedal;
  ObjectRef Offline;  // shown while the last page could not be fetched
  ObjectRef Loading;  // shown while the list is empty and a page is on its way
  // The own row's and MyBox's tint.
  engine::Color ownRowColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Ref<HostedServices> remote;  // its applied switch, read at start; none in tests of the list alone

  // --- run-time state ---
  int currentPage = 1;  // the next page to ask for
  bool isLoading = false;
  std::string deviceId;
  int Myrank = 0;  // as last received; 0 when the server holds no rank for the device
  std::string apiUrl;         // the game server's host followed by "/api/Leadarboard.php"
  std::string sessionCookie;  // a secret: never logged
  server_records::LeaderboardResponse leaderboardResponse;  // the last page read
  bool switchedOn = true;
  bool offline = false;  // the last page request found no server

  // One page request: logs and reads the answer, adds its rows, fills the own-rank boxes.
  engine::Routine GetLeaderboardPage(int page, std::string deviceId);
  // Clears the list and reloads from page 1.
  void refreshdata();
  // True shows the list, false the coming-soon panel.
  void Remoteleaderboardaccess(bool isleaderboard);
  // The list moved: the next page at its bottom, and the floating box while the own row is
  // out of view.
  void OnScroll(glm::vec2 scrollPosition);
  bool IsUserRankVisibleOnScreen() const;
  void PopulateLeaderboard(const std::vector<server_records::GameEntry>& entries,
                           const server_records::DeviceRank& deviceRank);
  void PopulateDeviceRank(const server_records::DeviceRank& deviceRank);
  void PopulateLevel20Rank(const server_records::DeviceRank& deviceRank);
  void falseLoading();
  // The offline panel's button: the same reload as after an upload.
  void TryAgain();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  // MyBox shows exactly while the own row is out of view.
  void ShowMyBox();
  void ShowStatus();
  engine::Routine FalseLoadingLater();
  // The page the rows just added came from, counted from 1.
  int populatingPage_ = 1;
  // Counts the reloads: an answer asked for before the last one is dropped.
  int generation_ = 0;
};
