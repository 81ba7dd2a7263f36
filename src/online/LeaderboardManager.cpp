/*
 * Shows an online ranking page by page, together with the player's own standing.
 * GetLeaderboardPage fetches a page and, on success, appends its rows, fills the own-rank boxes
 * and decides whether the floating own box is needed; scrolling to the end asks for the next page.
 * isLoading keeps scroll requests from overlapping, currentPage advances only once a page is
 * accepted, and generation_ lets refreshdata turn away answers still on their way. Rows and
 * own-rank boxes share one child layout, read through PartsOf.
 */
#include "online/LeaderboardManager.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "online/HostedServices.h"
#include "online/ServerCall.h"
#include "platform/Assert.h"
#include "platform/DeviceIdentity.h"
#include "platform/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using server_records::DeviceRank;
using server_records::GameEntry;

// Passes a null parent on as null, so nested calls can walk several levels and a missing child
// anywhere gives null at the end. The index must not be negative.
engine::Transform* ChildAt(engine::Transform* parent, int index) {
  return parent && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

template <class T>
T* On(engine::Transform* at) {
  return at ? at->gameObject().GetComponent<T>() : nullptr;
}

void SetText(engine::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// A rank as the server sends it: whole decimal text; nothing otherwise.
std::optional<int> ReadRank(const std::string& text) {
  int value = 0;
  // from_chars stops at the first character that does not fit, so the end is compared too: "12"
  // gives 12, while "12a" stops after two characters and is refused. Leading spaces and numbers
  // too large for an int are refused as well.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string OrAnonymous(const std::string& name) { return name.empty() ? "Anonymous" : name; }
std::string OrNotAvailable(const std::string& text) { return text.empty() ? "N/A" : text; }

// Fills an own-rank box from the device's standing.
void FillOwnBox(engine::GameObject& box, const DeviceRank& own) {
  const LeaderboardManager::RowParts parts = LeaderboardManager::PartsOf(box);
  // A readable rank is shown exactly as the server wrote it; the parsed number serves only as the
  // test.
  SetText(parts.rank, ReadRank(own.rank) ? own.rank : "N/A");
  SetText(parts.name, OrAnonymous(own.username));
  SetText(parts.score, OrNotAvailable(own.score));
}

}  // namespace

// The layout the row prefabs must keep: rank at child 0 / child 0, name at child 1, score at child
// 2 / child 1, and the background image on the row itself. A part that is not there comes back
// null, and the callers allow for that.
LeaderboardManager::RowParts LeaderboardManager::PartsOf(engine::GameObject& row) {
  engine::Transform* root = &row.transform();
  return {On<engine::Text>(ChildAt(ChildAt(root, 0), 0)), On<engine::Text>(ChildAt(root, 1)),
          On<engine::Text>(ChildAt(ChildAt(root, 2), 1)), row.GetComponent<engine::Image>()};
}

void LeaderboardManager::Awake() {
  SingletonComponent::Awake();
  // Both values are read once here, before Start sends the first request with them.
  const engine::Settings& settings = engine::Engine::Current().settings();
  apiUrl = server_call::Endpoint(settings.GetString(engine::setting::GameServerHost), server_records::kLeaderboardPath);
  sessionCookie = settings.GetString(engine::setting::LeaderboardSession);
}

void LeaderboardManager::Start() {
  TORNEL_WIRED(contentTransform, "LeaderboardManager", "contentTransform");
  TORNEL_WIRED(scrollRect, "LeaderboardManager", "scrollRect");
  TORNEL_WIRED(MyBox, "LeaderboardManager", "MyBox");
  // Read before the first page is asked for, because GetLeaderboardPage takes an empty identifier
  // as offline and sends nothing.
  if (const engine::DeviceIdentity* device = engine::DeviceIdentity::Find()) deviceId = device->deviceUniqueIdentifier();
  StartRoutine(GetLeaderboardPage(currentPage, deviceId));
  if (scrollRect) {
    const engine::Ref<LeaderboardManager> self(this);
    scrollRect->onValueChanged.AddListener([self](glm::vec2 at) {
      if (self) self->OnScroll(at);
    });
  }
  if (MyBox)
    if (auto* image = MyBox->GetComponent<engine::Image>()) image->color = ownRowColor;
  // A configuration applied before this scene was built switched the list already.
  if (remote && remote->configurationApplied && !remote->is_leaderboad) Remoteleaderboardaccess(false);
}

void LeaderboardManager::OnEnable() { HostedServices::LogScreenView("LeaderBoard"); }

// forDevice is taken by value so that it lives in the routine's own frame; a reference to deviceId
// could change under it when refreshdata reads the identity again.
engine::Routine LeaderboardManager::GetLeaderboardPage(int page, std::string forDevice) {
  isLoading = true;
  ShowStatus();
  if (forDevice.empty()) {
    spdlog::error("Error fetching leaderboard: this run has no device identity");
    offline = true;
    ShowStatus();
    co_return;
  }
  // Remembered before the wait and compared after it. If refreshdata raises the counter from 3 to
  // 4 meanwhile, this routine still holds 3 and leaves without touching the rows, the page number
  // or the flags, which now belong to the newer request.
  const int generation = generation_;
  const server_records::LeaderboardRequest request{std::to_string(page), forDevice};
  const std::shared_ptr<const server_call::Answer> answer =
      server_call::PostJson(apiUrl, server_records::ToWire(request), sessionCookie);
  const auto finished = [answer] { return answer->done; };
  co_await engine::WaitUntil(finished);
  // A reload while this page was on its way: its rows belong to a list that is gone.
  if (generation != generation_) co_return;
  const engine::HttpResponse& response = answer->response;
  if (!response.ok()) {
    // isLoading stays set: no further page is asked for until a reload succeeds.
    server_call::LogFailure("Error fetching leaderboard: ", response);
    offline = true;
    ShowStatus();
    co_return;
  }
  offline = false;
  spdlog::debug("Raw JSON Response: {}", response.body);
  // Started for every ok status, even if the body is refused below. In that case currentPage has
  // not moved, so once the hold is over, scrolling to the end asks for the same page again.
  StartRoutine(FalseLoadingLater());
  if (!server_records::FromWire(response.body, leaderboardResponse)) {
    spdlog::error("JSON Deserialization error: the answer is not a JSON object");
    ShowStatus();
    co_return;
  }
  if (!leaderboardResponse.success) {
    spdlog::error("Failed to load leaderboard: {}", leaderboardResponse.message);
    ShowStatus();
    co_return;
  }
  currentPage += 1;
  // PopulateLeaderboard picks the medals by this number, since currentPage already points to the
  // next page.
  populatingPage_ = page;
  const server_records::GameList& list = leaderboardResponse.data.game_list;
  PopulateLeaderboard(list.leaderboard, list.device_rank);
  PopulateDeviceRank(list.device_rank);
  ShowStatus();
  // The new rows' places, for the floating box.
  if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->LayoutNow();
  ShowMyBox();
}

engine::Routine LeaderboardManager::FalseLoadingLater() {
  // isLoading outlasts the answer by this hold, so scroll events arriving right after new rows do
  // not ask for yet another page at once.
  co_await engine::Wait(kLoadingHoldSeconds);
  falseLoading();
}

void LeaderboardManager::falseLoading() {
  isLoading = false;
  ShowStatus();
}

void LeaderboardManager::PopulateLeaderboard(const std::vector<GameEntry>& entries, const DeviceRank&) {
  if (!contentTransform) return;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const GameEntry& entry = entries[i];
    // Medals for the first three places: the first three rows of the first page.
    const bool medal = populatingPage_ == 1 && i < 3;
    // On page 1, index 1 takes SecoundBox and index 3 LocalBox; on page 2, index 1 takes LocalBox.
    // The position in the page decides, not entry.rank. An entry whose template is not set gets no
    // row.
    const engine::Template& box = !medal ? LocalBox : i == 0 ? FirstBox : i == 1 ? SecoundBox : ThirdBox;
    if (!box) continue;
    engine::GameObject& row = engine::Instantiate(box, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &contentTransform->transform());
    const RowParts parts = PartsOf(row);
    SetText(parts.rank, std::to_string(entry.rank));
    SetText(parts.name, OrAnonymous(entry.username));
    SetText(parts.score, entry.score);
    // The empty test keeps a run without an identity from claiming entries that carry no device
    // identifier.
    if (!deviceId.empty() && entry.device_id == deviceId && parts.background) parts.background->color = ownRowColor;
  }
}

void LeaderboardManager::PopulateDeviceRank(const DeviceRank& deviceRank) {
  // 0 stands for a rank that is missing or unreadable. It must be set before ShowMyBox, which
  // looks for the row with this number.
  Myrank = ReadRank(deviceRank.rank).value_or(0);
  if (MyBox) FillOwnBox(*MyBox, deviceRank);
  PopulateLevel20Rank(deviceRank);
}

void LeaderboardManager::PopulateLevel20Rank(const DeviceRank& deviceRank) {
  Myrank = ReadRank(deviceRank.rank).value_or(0);
  if (!boxlevel20) return;
  // The server's ranks start at 1: place 0 of the medals is rank 1.
  const int place = Myrank - 1;
  // Rank "2" gives place 1 and the second medal. An unreadable rank gives Myrank 0, so place -1,
  // and falls through to LocalMedal like rank 4 and beyond.
  const engine::SpritePtr& medal = place == 0 ? FirstMedal : place == 1 ? SecoundMedal : place == 2 ? ThirdMedal : LocalMedal;
  if (engine::Image* picture = On<engine::Image>(ChildAt(&boxlevel20->transform(), 0))) picture->sprite = medal;
  FillOwnBox(*boxlevel20, deviceRank);
}

void LeaderboardManager::OnScroll(glm::vec2 scrollPosition) {
  // A y of 0 or less is taken as the end of the list. The flag is raised here, ahead of the
  // routine, so the next scroll event cannot ask for the same page twice.
  if (scrollPosition.y <= 0.0f && !isLoading) {
    isLoading = true;
    StartRoutine(GetLeaderboardPage(currentPage, deviceId));
  }
  ShowMyBox();
}

bool LeaderboardManager::IsUserRankVisibleOnScreen() const {
  if (!contentTransform || !scrollRect) return false;
  // A scroll view without its own viewport is measured by its own rectangle.
  const engine::RectTransform* view =
      scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->GetComponent<engine::RectTransform>();
  if (!view) return false;
  const engine::Transform& rows = contentTransform->transform();
  for (int i = 0; i < rows.childCount(); ++i) {
    engine::GameObject& row = rows.GetChild(i)->gameObject();
    // Rows a reload has marked for destruction can still be among the children and must not count
    // as the player's row.
    if (row.destroyPending()) continue;
    const RowParts parts = PartsOf(row);
    // An unreadable label gives an empty optional, which differs from every Myrank, 0 included, so
    // such a row is passed over.
    if (!parts.rank || ReadRank(parts.rank->text()) != Myrank) continue;
    // The row's position is tested, not its whole area, so a row partly in view can still count as
    // out of view.
    if (view->ContainsWorldPoint(row.transform().position())) return true;
  }
  return false;
}

void LeaderboardManager::ShowMyBox() {
  // The floating box also shows while the player's row lies on a page not loaded yet, since no row
  // matches then.
  if (MyBox) MyBox->SetActive(!IsUserRankVisibleOnScreen());
}

void LeaderboardManager::refreshdata() {
  if (contentTransform) {
    const engine::Transform& rows = contentTransform->transform();
    for (int i = 0; i < rows.childCount(); ++i) engine::Destroy(&rows.GetChild(i)->gameObject());
  }
  leaderboardResponse.data.game_list.leaderboard.clear();
  // Raised before the new request starts, so that request records the new number and those still
  // waiting keep an old one.
  ++generation_;
  if (const engine::DeviceIdentity* device = engine::DeviceIdentity::Find()) deviceId = device->deviceUniqueIdentifier();
  currentPage = 1;
  StartRoutine(GetLeaderboardPage(1, deviceId));
}

void LeaderboardManager::TryAgain() { refreshdata(); }

// Switches only what is shown, the list or its placeholder; requests under way go on and still
// fill the list.
void LeaderboardManager::Remoteleaderboardaccess(bool isleaderboard) {
  switchedOn = isleaderboard;
  if (scrollRect) scrollRect->gameObject().SetActive(isleaderboard);
  if (Commingsoon) Commingsoon->SetActive(!isleaderboard);
}

void LeaderboardManager::ShowStatus() {
  if (Offline) Offline->SetActive(offline);
  const bool empty = !contentTransform || contentTransform->transform().childCount() == 0;
  // Limited to an empty list, so further pages load without the indicator covering rows already
  // there; the offline notice takes precedence.
  if (Loading) Loading->SetActive(!offline && isLoading && empty);
}
