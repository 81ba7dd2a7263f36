/*
 * Builds one JSON snapshot of the running game for automation and bots. DumpState fills the
 * top-level object section by section, mostly through one helper per section, and each helper
 * looks its objects up afresh in the scene, so nothing is kept between calls. An object the scene
 * lacks shows as null, false, zero or an empty list, which lets the same dump work in different
 * scenes. Keys come out in the order they are written, because the JSON type is the ordered one.
 * The button section lays out canvases through ActiveButtons, so a dump belongs between frames.
 */
#include "app/StateDump.h"

#include <map>
#include <string>

#include "app/ButtonNames.h"
#include "audio/SoundManager.h"
#include "challenge/DailyChallenge.h"
#include "challenge/DailyChallengeScreen.h"
#include "home/MapManagment.h"
#include "level/ShopPopUp.h"
#include "online/LeaderboardManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/StoreSync.h"
#include "platform/SpriteRenderer.h"
#include "platform/Utf8.h"
#include "platform/ads/HouseAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "puzzle/BrokenGlassEffect.h"
#include "puzzle/Hole.h"
#include "puzzle/RopePhysics.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "puzzle/Shape.h"
#include "screens/ProfilePopup.h"
#include "screens/RateUs.h"
#include "screens/Spin_Screen.h"
#include "shell/PopupStack.h"
#include "shell/Screen_Manager.h"
#include "state/CalendarDays.h"
#include "state/ChallengeRecord.h"
#include "state/DailyTrack.h"
#include "state/FeedbackOutbox.h"
#include "state/GeneralDataManager.h"
#include "state/PlayerProfile.h"
#include "state/StoreKeys.h"
#include "state/WheelSpins.h"

namespace {

// The switch has no default, so a compiler can warn when a new format is not handled; the empty
// string after it serves only values outside the enum.
const char* AdFormatName(engine::ads::AdFormat format) {
  switch (format) {
    case engine::ads::AdFormat::Interstitial: return "interstitial";
    case engine::ads::AdFormat::Rewarded: return "rewarded";
    case engine::ads::AdFormat::AppOpen: return "app_open";
  }
  return "";
}

using Json = nlohmann::ordered_json;

// Null keeps "nothing there" apart from an object whose name happens to be empty.
Json NameOrNull(const engine::Ref<engine::GameObject>& object) {
  return object ? Json(object->name) : Json(nullptr);
}

// Takes null and answers with JSON null, so callers can pass a box that may not exist without
// testing it first.
Json DumpBox(const ScrewManager::Tile* box) {
  if (!box) return nullptr;
  Json slots = Json::array();
  // "star" comes from the tag on the slot's own tile, "screw" from the object placed in it. An
  // empty slot still gets an entry, so positions in the list match the indices of Tiles.
  for (const Slot& slot : box->Tiles)
    slots.push_back({{"star", slot.Tile && slot.Tile->CompareTag("Star")}, {"screw", NameOrNull(slot.TileToPlace)}});
  // Nested braces whose parts are all pairs starting with a string become a JSON object, not an
  // array; the dump relies on this throughout.
  return {{"color", ScrewColorName(box->screwColor)}, {"slots", std::move(slots)}};
}

// Lists every extra slot, closed ones included, in their stored order; "open" tells whether the
// slot's tile is active.
Json DumpWaiting(const ScrewManager& manager) {
  Json waiting = Json::array();
  for (const Slot& slot : manager.ExtraSlots) {
    // The slot holds a plain object, so its colour has to come from the Screw component; an empty
    // slot, or an object without that component, gives a null colour.
    const Screw* screw = slot.TileToPlace ? slot.TileToPlace->GetComponent<Screw>() : nullptr;
    waiting.push_back({{"open", slot.Tile && slot.Tile->activeSelf()},
                       {"screw", NameOrNull(slot.TileToPlace)},
                       {"color", screw ? Json(ScrewColorName(screw->screwColor)) : Json(nullptr)}});
  }
  return waiting;
}

// Whether a finger at the screw lands on it: on screen, under no widget, topmost there.
bool FingerReaches(const Screw& screw) {
  // Without a main camera no screen position can be worked out, so the screw counts as out of
  // reach.
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  // The world position becomes screen pixels, the unit of both the bounds test below and
  // PressTargetAt. Points exactly on the screen's edge still count as inside.
  const glm::vec2 at = camera->WorldToScreenPoint(screw.transform().position());
  const glm::vec2 screen(engine::CurrentScreen().pixels);
  if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
  bool onUi = false;
  // The call must stay left of `!onUi`, because it is what sets onUi; the other way round the test
  // would read the initial false. A widget over the screw is returned in its place, so the
  // comparison fails.
  return PressTargetAt(at, onUi) == &screw.gameObject() && !onUi;
}

// Positions here are in world units, unlike the buttons' boxes, which are in screen pixels.
Json DumpScrews() {
  Json screws = Json::array();
  // The `true` brings in inactive screws too, so a screw already taken stays in the list with
  // "active" false instead of vanishing.
  for (Screw* screw : engine::FindObjectsOfType<Screw>(true)) {
    const glm::vec3 p = screw->transform().position();
    // "locked" needs both Islock and DefaultLock, or a golden lock. "bomb" carries the moves left,
    // so a bomb at 0 can be told from a screw that is no bomb, which gives null.
    screws.push_back({{"name", screw->gameObject().name},
                      {"color", ScrewColorName(screw->screwColor)},
                      {"x", p.x},
                      {"y", p.y},
                      {"enabled", screw->enabled()},
                      {"active", screw->gameObject().activeInHierarchy()},  // false once the screwdriver took it
                      {"covered", screw->IsCovered()},
                      {"reachable", FingerReaches(*screw)},
                      {"star", screw->IsStar},
                      {"ice", screw->Isice},
                      {"locked", (screw->Islock && screw->DefaultLock) || screw->IsGoldenLocked()},  // closed
                      {"bomb", screw->isBomb ? Json(screw->remainmove) : Json(nullptr)},
                      {"where", ScrewWhereName(WhereIs(*screw))}});
  }
  return screws;
}

// Inactive boards are listed too, so "active" must be read before a board is counted as present.
Json DumpBoards() {
  Json boards = Json::array();
  for (Shape* shape : engine::FindObjectsOfType<Shape>(true)) {
    const glm::vec3 p = shape->transform().position();
    // A board without a sprite reports order 0, the same as a sprite whose sorting order is 0.
    const auto* sprite = shape->GetComponent<engine::SpriteRenderer>();
    boards.push_back({{"name", shape->gameObject().name},
                      {"active", shape->gameObject().activeInHierarchy()},
                      {"x", p.x},
                      {"y", p.y},
                      {"order", sprite ? sprite->sortingOrder : 0},
                      {"glass", shape->GetComponent<BrokenGlassEffect>() != nullptr}});
  }
  return boards;
}

// Holes that hold a screw are listed as well; an empty hole is one whose "holds" is null.
Json DumpFreeHoles() {
  Json holes = Json::array();
  for (Hole* hole : engine::FindObjectsOfType<Hole>(true)) {
    const glm::vec3 p = hole->transform().position();
    const Screw* held = hole->Held();
    holes.push_back({{"name", hole->gameObject().name}, {"x", p.x}, {"y", p.y}, {"holds", held ? Json(held->gameObject().name) : Json(nullptr)}});
  }
  return holes;
}

// Each rope is given by the names of the two screws it joins. An end whose reference is empty
// shows as null, and released ropes stay in the list.
Json DumpRopes() {
  Json ropes = Json::array();
  for (RopePhysics* rope : engine::FindObjectsOfType<RopePhysics>(true))
    ropes.push_back({{"a", NameOrNull(rope->screw1)}, {"b", NameOrNull(rope->screw2)}, {"released", rope->released()}});
  return ropes;
}

// The scene's open popups and side screens, first opened first.
Json DumpPopups() {
  // Starting from an array makes a scene without a popup stack give [] and not null.
  Json popups = Json::array();
  if (const PopupStack* stack = engine::FindObjectOfType<PopupStack>())
    for (const std::string& name : stack->OpenNames()) popups.push_back(name);
  return popups;
}

Json DumpButtons() {
  Json buttons = Json::array();
  // ActiveButtons lays out the canvases before it returns, so the boxes read below are current.
  // The names hold for this moment only: a popup opening later may change which name picks out a
  // button.
  for (const NamedButton& b : ActiveButtons()) {
    // The box is its top-left corner and size with y pointing down: x 100 and w 40 put the centre
    // at 120, the point that "reachable" is about.
    const engine::Rect r = ScreenRectOf(*b.button);
    buttons.push_back({{"name", b.name},
                       {"label", LabelOf(*b.button)},
                       {"x", r.min.x},
                       {"y", r.min.y},
                       {"w", r.size.x},
                       {"h", r.size.y},
                       {"interactable", b.button->IsInteractable()},
                       {"reachable", Reachable(*b.button)}});
  }
  return buttons;
}

// Goes through a std::map so that keys come out sorted, whatever order the store visits them in;
// two dumps can then be compared line by line.
Json DumpPrefs(const engine::PreferenceStore& store) {
  std::map<std::string, Json> sorted;
  // A stored text need not be UTF-8 (a store written by another program): escaped, so the
  // dump is always valid JSON.
  store.ForEach([&](std::string_view key, const engine::PreferenceStore::Value& value) {
    // Only text can hold bytes that are not valid UTF-8, so only text is escaped; other value
    // types go into JSON as they are. The visitor must still compile for strings, although they
    // never reach it.
    const auto* text = std::get_if<std::string>(&value);
    sorted[engine::EscapeBadUtf8(key)] =
        text ? Json(engine::EscapeBadUtf8(*text)) : std::visit([](const auto& v) { return Json(v); }, value);
  });
  // An explicit object makes an empty store give {}; a default-made Json would be null.
  Json prefs = Json::object();
  // The ordered JSON type keeps insertion order, so filling it from the sorted map is what keeps
  // the keys sorted.
  for (auto& [key, value] : sorted) prefs[key] = std::move(value);
  return prefs;
}

// The navigator's screens with whether each is showing; empty outside the home scene.
Json DumpScreens() {
  Json screens = Json::array();
  const Screen_Manager* navigator = engine::FindObjectOfType<Screen_Manager>(true);
  if (!navigator) return screens;
  // A screen whose panel is missing keeps its entry, with a null name and "active" false. "active"
  // also takes the parents into account.
  for (const auto& [type, panel] : navigator->screenDictionary)
    screens.push_back({{"type", static_cast<int>(type)},
                       {"name", panel ? Json(panel->name) : Json(nullptr)},
                       {"active", panel && panel->activeInHierarchy()}});
  return screens;
}

// The bottom bar's selected tab; null outside the home scene.
Json DumpTab() {
  const Screen_Manager* navigator = engine::FindObjectOfType<Screen_Manager>(true);
  if (!navigator) return nullptr;
  // Any selected tab other than Shop and Leaderboard is reported as "Home".
  switch (navigator->selectedTab()) {
    case ScreenType::Shop: return "Shop";
    case ScreenType::Leaderboard: return "Leaderboard";
    default: return "Home";
  }
}

// The shop: whether it shows, each offer with its price and whether the coins pay it, and
// the rewarded coin offer; null in a scene without one.
Json DumpShop() {
  // The shop is looked up even while hidden; its "showing" field tells whether the player sees it.
  const ShopPopUp* shop = engine::FindObjectOfType<ShopPopUp>(true);
  if (!shop) return nullptr;
  Json offers = Json::array();
  // Price, affordability and shortfall depend on the offer and the player's balance, but
  // "pointless" is asked of this shop object, which is why the section needs one in the scene.
  for (const ShopOffer& offer : kShopOffers)
    offers.push_back({{"id", offer.id},
                      {"price", offer.price},
                      {"affordable", ShopPopUp::Affordable(offer)},
                      {"missing", ShopPopUp::Missing(offer)},
                      {"pointless", shop->Pointless(offer)}});
  // activeSelf ignores the parents, so "shown" can be true while the shop itself is hidden; read
  // it together with "showing".
  const bool adShown = shop->rewardadscontent && shop->rewardadscontent->activeSelf();
  // The label is the last text in rewardCoins. The test for an empty list comes first because
  // back() on an empty vector is undefined.
  const engine::Text* adCoins = shop->rewardCoins.empty() ? nullptr : shop->rewardCoins.back().get();
  return {{"showing", shop->showing()},
          {"offers", std::move(offers)},
          {"ad_offer", {{"shown", adShown}, {"label", adCoins ? Json(adCoins->text()) : Json(nullptr)}}},
          {"lives_timer", shop->OutOfLifeTimer ? Json(shop->OutOfLifeTimer->text()) : Json(nullptr)}};
}

// The homes of the map in build order; empty outside the home scene.
Json DumpHomes() {
  Json homes = Json::array();
  const MapManagment* map = engine::FindObjectOfType<MapManagment>(true);
  if (!map) return homes;
  // AllHomes and HomeAmount are matched by index; a home past the end of HomeAmount reports an
  // amount of 0.
  for (int k = 0; k < static_cast<int>(map->AllHomes.size()); ++k) {
    const engine::GameObject* home = map->AllHomes[k].get();
    const auto* sprite = home ? home->GetComponent<engine::SpriteRenderer>() : nullptr;
    // A sprite with no fill value set counts as full (1), a home without a sprite as empty (0).
    // With currentHomeIndex 2, homes 0 to 2 are unlocked and home 3 onwards is locked.
    homes.push_back({{"index", k},
                     {"amount", k < static_cast<int>(map->HomeAmount.size()) ? map->HomeAmount[k] : 0},
                     {"filled", sprite ? sprite->GetFloat(engine::SpriteRenderer::kFillAmount, 1.0f) : 0.0f},
                     {"locked", k > map->currentHomeIndex}});
  }
  return homes;
}

// The seven-day track as stored, and whether today's gift still waits.
Json DumpDaily(const engine::PreferenceStore& store) {
  // The day and claimed flag are the stored values; "waiting" is worked out against the present
  // time, so it can change with no new write to the store.
  return {{"day", DailyTrack::StoredDay()},
          {"claimed", DailyTrack::StoredClaimed()},
          {"waiting", DailyTrack::GiftWaiting(CalendarDays::Now())},
          {"last_check", engine::EscapeBadUtf8(store.GetString(StoreKeys::LastLoginDate))}};
}

// The daily challenge of today: its day and tier, the stored progress and streak, what a
// win pays, the best result, and the level once made (its winning taps, for the player bot).
Json DumpDailyChallenge() {
  // The day is read once and passed on, so progress, streak, best result and level all speak of
  // the same day even if midnight passes during the dump.
  const int today = ChallengeRecord::Today();
  const int tier = DailyChallenge::PlayerTier();
  const int streak = ChallengeRecord::StreakOn(today);
  const ChallengeRecord::Record record = ChallengeRecord::Stored();
  // The reward shown is for the next win: a streak of 3 gives RewardFor(4).
  const ChallengeRecord::Reward reward = ChallengeRecord::RewardFor(streak + 1);
  Json out = {{"day", today},
              {"tier", tier},
              {"progress", ProgressWord(today)},
              {"streak", streak},
              {"last_won", record.lastWon},
              {"reward", {{"screws", reward.screws}, {"coins", reward.coins}}},
              {"best", nullptr},
              {"ready", false}};
  // "best" was set to null above and is replaced only when today has a result, so the key is
  // present either way.
  if (const auto best = ChallengeRecord::BestOf(today))
    out["best"] = {{"moves", best->moves}, {"seconds", best->seconds}};
  // Ready gives null until a level for this day and tier exists. In that case "ready" stays false
  // and the "solution" key is absent, so a reader must check "ready" first.
  if (const levelgen::DailyLevel* level = DailyChallenge::Shared().Ready(today, tier)) {
    out["ready"] = true;
    out["solution"] = level->solution;
  }
  return out;
}

// The prize wheel's spins of today, as stored, and whether the wheel is turning.
Json DumpSpin() {
  // "left" is taken from the same count, so "used" and "left" add up to kMaxSpins.
  const int used = WheelSpins::UsedToday(CalendarDays::Now());
  const Spin_Screen* wheel = engine::FindObjectOfType<Spin_Screen>(true);
  return {{"used", used},
          {"left", WheelSpins::kMaxSpins - used},
          {"spinning", wheel && wheel->isSpinning}};
}

// Shared by the list's rows and the player's own box, so both have the same three keys; a part the
// row lacks gives null.
Json RowTexts(engine::GameObject& row) {
  const LeaderboardManager::RowParts parts = LeaderboardManager::PartsOf(row);
  const auto text = [](const engine::Text* t) { return t ? Json(t->text()) : Json(nullptr); };
  return {{"rank", text(parts.rank)}, {"name", text(parts.name)}, {"score", text(parts.score)}};
}

// The leaderboard page as the player sees it; null outside the home scene. "shows" is what
// stands in the list's place: "list", "loading", "offline" or "coming soon".
Json DumpLeaderboard() {
  LeaderboardManager* board = engine::FindObjectOfType<LeaderboardManager>(true);
  if (!board) return nullptr;
  Json rows = Json::array();
  if (board->contentTransform) {
    const engine::Transform& content = board->contentTransform->transform();
    for (int i = 0; i < content.childCount(); ++i) {
      engine::GameObject& row = content.GetChild(i)->gameObject();
      // A row marked for destruction is still a child of the list until it is removed; without
      // this test a refreshed list could show old and new rows together.
      if (row.destroyPending()) continue;
      Json entry = RowTexts(row);
      const auto* background = LeaderboardManager::PartsOf(row).background;
      // The player's own row is recognised by its background colour alone, compared exactly with
      // ownRowColor; a change to how rows are coloured also changes this field.
      entry["own"] = background && background->color == board->ownRowColor;
      rows.push_back(std::move(entry));
    }
  }
  const auto shown = [](const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); };
  // The order sets which state wins: a board switched off says "coming soon" even when offline,
  // and offline hides loading.
  const char* shows = !board->switchedOn ? "coming soon" : board->offline ? "offline"
                      : shown(board->Loading) ? "loading" : "list";
  // The own box is read whether or not it is on screen; "my_box" tells if the player can see it.
  Json own = board->boxlevel20 ? RowTexts(*board->boxlevel20) : Json(nullptr);
  return {{"shows", shows},
          {"page", board->currentPage},
          {"loading", board->isLoading},
          {"my_rank", board->Myrank},
          {"my_box", shown(board->MyBox)},
          {"own", std::move(own)},
          {"rows", std::move(rows)}};
}

// The stored profile as shown; "previewed" is the picture the open profile popup shows.
Json DumpProfile() {
  const ProfilePopup* popup = engine::FindObjectOfType<ProfilePopup>(true);
  // Zero when the scene has no profile popup, since the picture list belongs to the popup.
  const int pictures = popup ? static_cast<int>(popup->Profileimgsall.size()) : 0;
  // PictureIndex is given the number of pictures, so it is asked only when there are some;
  // otherwise the stored index is reported directly. "previewed" is null while the popup is
  // closed, when tempimg is not on view.
  return {{"name", PlayerProfile::Name()},
          {"picture", pictures > 0 ? PlayerProfile::PictureIndex(pictures) : GeneralDataManager::ProfileimgIndex()},
          {"pictures", pictures},
          {"previewed", popup && popup->isActiveAndEnabled() ? Json(popup->tempimg) : Json(nullptr)}};
}

// The rate-us popup's stars and panels (null outside the home scene) and the feedback
// texts waiting to be sent.
Json DumpRating() {
  const RateUs* rate = engine::FindObjectOfType<RateUs>(true);
  const auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); };
  // "store_button" needs both the bottom panel and the button in it switched on. These are the
  // objects' own flags, which can be on while the popup is closed. The count of waiting feedback
  // needs no popup and is given in any scene.
  return {{"stars", rate ? Json(rate->stars) : Json(nullptr)},
          {"feedback_box", rate && shown(rate->feedbackpanel)},
          {"store_button", rate && shown(rate->bottumpanel) && shown(rate->ratebtn)},
          {"feedback_waiting", FeedbackOutbox::Pending().size()}};
}

// Every active text field: its object's name, its text and whether it has the keyboard
// (the automation's `type` goes there).
Json DumpTextFields() {
  Json fields = Json::array();
  // Called without `true`, unlike most lookups here, so fields on hidden screens are left out.
  for (const engine::InputField* field : engine::FindObjectsOfType<engine::InputField>())
    fields.push_back({{"name", field->gameObject().name},
                      {"text", engine::EscapeBadUtf8(field->text())},
                      {"focused", field->isFocused()}});
  return fields;
}

}  // namespace

// These words are the values of "where" in the screw list, so a script that compares them depends
// on their spelling.
std::string_view ScrewWhereName(ScrewWhere where) {
  switch (where) {
    case ScrewWhere::Board: return "board";
    case ScrewWhere::Lifted: return "lifted";
    case ScrewWhere::Flying: return "flying";
    case ScrewWhere::Box: return "box";
    case ScrewWhere::Waiting: return "waiting";
  }
  return "";
}

// Spares callers the manager lookup; ScrewManager itself decides the place.
ScrewWhere WhereIs(const Screw& screw) {
  return ScrewManager::WhereIs(ScrewManager::Inst(), screw);
}

nlohmann::ordered_json DumpState() {
  engine::Engine& engine = engine::Engine::Current();
  ScrewManager* manager = ScrewManager::Inst();
  Json state;
  state["scene"] = engine.scenes().activeScene().name();
  state["frame"] = engine.clock().frameCount;
  state["time"] = engine.clock().time;
  // Level is 0 both for the first level and when there is no manager; "tile_index" tells the two
  // apart, being null only without one.
  state["level"] = manager ? manager->CurrentLevel : 0;
  state["tile_index"] = manager ? Json(manager->CurrentTileIndex) : Json(nullptr);
  const int level = manager ? manager->CurrentLevel : 0;
  // Guards the index into Level below. With 3 levels loaded and CurrentLevel at 3, `boxes` stays
  // null, "boxes_total" is 0 and "next_box" is null.
  const bool loaded = manager && level >= 0 && level < static_cast<int>(manager->Level.size());
  const std::vector<ScrewManager::Tile>* boxes = loaded ? &manager->Level[level].tiles : nullptr;
  state["boxes_total"] = boxes ? boxes->size() : 0;
  state["dual_box"] = manager && manager->dualBoxMode();
  state["current_box"] = DumpBox(manager ? manager->CurrentBox() : nullptr);
  state["second_box"] = DumpBox(manager ? manager->SecondBoxTile : nullptr);
  // The box a player sees waiting beside the current one.
  const bool waitingShown = boxes && !manager->dualBoxMode() && manager->CurrentTileIndex + 1 < static_cast<int>(boxes->size());
  // With 5 boxes and CurrentTileIndex 3 this is box 4; at index 4 none follows and the result is
  // null. In dual-box mode it is null too, as the other box is under "second_box".
  state["next_box"] = DumpBox(waitingShown ? &(*boxes)[manager->CurrentTileIndex + 1] : nullptr);
  state["waiting"] = manager ? DumpWaiting(*manager) : Json::array();
  state["screws"] = DumpScrews();
  state["boards"] = DumpBoards();
  state["ropes"] = DumpRopes();
  state["challenge"] = manager && manager->ischellengemode;
  state["free_holes"] = DumpFreeHoles();
  // The screw now lifted out, if any; without a manager or such a screw the field is null.
  const Screw* out = manager ? manager->presentOutScrew.get() : nullptr;
  state["present_out"] = out ? Json(out->gameObject().name) : Json(nullptr);
  state["popups"] = DumpPopups();
  const engine::StoreSyncStatus sync = engine::CurrentStoreSync();
  state["store_sync"] = {{"mode", sync.mode},        {"batches_written", sync.batchesWritten},
                         {"batches_synced", sync.batchesSynced}, {"syncing", sync.syncing},
                         {"error", sync.lastError}};
  // The advertisement on screen, by its format, so that a bot can count the full-screen ones.
  const auto* ad = engine::FindObjectOfType<engine::ads::HouseAdView>();
  state["ad"] = ad ? Json(AdFormatName(ad->format())) : Json(nullptr);
  state["buttons"] = DumpButtons();
  state["level_screw"] = manager ? Json(manager->levelScrew) : Json(nullptr);
  state["screens"] = DumpScreens();
  state["tab"] = DumpTab();
  state["shop"] = DumpShop();
  state["homes"] = DumpHomes();
  state["leaderboard"] = DumpLeaderboard();
  const MapManagment* map = engine::FindObjectOfType<MapManagment>(true);
  // False both when no building is going on and when the scene has no map.
  state["building"] = map && map->building();
  state["balances"] = {{"coins", GeneralDataManager::Coin()},
                       {"screws", GeneralDataManager::Screw()},
                       {"lives", GeneralDataManager::life()}};
  state["settings"] = {{"sound", SoundManager::IsSoundOn()},
                        {"music", SoundManager::IsMusicOn()},
                        {"haptics", SoundManager::IsVibrationOn()}};
  state["daily"] = DumpDaily(engine.prefs());
  state["daily_challenge"] = DumpDailyChallenge();
  state["spin"] = DumpSpin();
  state["profile"] = DumpProfile();
  state["rating"] = DumpRating();
  state["text_fields"] = DumpTextFields();
  // The whole store, after the sections that interpret parts of it, so a reader can compare a
  // shown value with the raw one.
  state["prefs"] = DumpPrefs(engine.prefs());
  return state;
}
