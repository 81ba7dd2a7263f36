/*
 * Gives named access to the player's values in the store. Each name is a pair of overloads:
 * without an argument it reads, with one it writes. The integer pairs go through Read and Write,
 * which join a key to the value it has when missing, and on to PrefManager. No value is held in
 * memory here, so a read reflects the latest write, whichever class made it through the same key.
 */
#include "state/GeneralDataManager.h"

#include "platform/Settings.h"
#include "state/Booster.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

using Manager::PrefManager;

namespace {

// The second value is what a read returns while the key is absent. Reading does not store it, so
// changing a number here also changes what players who never wrote that key see.
constexpr IntKey kCoin{"Coin", 100};
constexpr IntKey kScrew{"Screw", 0};
constexpr IntKey kTotalScrew{"TotalScrew", 0};
constexpr IntKey klife{"life", 5};
constexpr IntKey kProfileimgIndex{"ProfileimgIndex", 0};
constexpr IntKey kCurrentLevel{"CurrentLevel", 1};
constexpr IntKey kLoadingLevel{"LoadingLevel", 1};
constexpr IntKey kHintCount{"HintCount", 3};
constexpr IntKey kTemplvl{"Templvl", 0};
// ChallengeRecord keeps the number of the day last started here, so the default 1 stands for a day
// in January 1970 and cannot match a current one.
constexpr IntKey kChallengeLevel{"ChallengeLevel", 1};
constexpr IntKey kLoadingLevelChallenge{"LoadingLevelChallenge", 1};
// Must stay negative: 0 is a real challenge day, and ChallengeRecord takes any value below 0 as no
// win yet.
constexpr IntKey kLastChallengeDay{"LastChallengeDay", -1};
constexpr std::string_view kUserName = "UserName";
constexpr std::string_view kUserGiveRating = "UserGiveRating";
constexpr std::string_view kLastRateShowDate = "LastRateShowDate";

// Ends in a space because ShareMessage appends the store page directly.
constexpr std::string_view kShareText =
    "Ready for a fun and challenging game? Test your observation skills by finding the "
    "differences in our FREE action-packed game! Download now and start playing: ";

// Neither helper clamps, as the bounds in Counters.h are applied in PrefManager. A key used with
// PrefManager elsewhere must have the same spelling and default to agree with these.
int Read(const IntKey& key) { return PrefManager::GetInt(key.name, key.missing); }
void Write(const IntKey& key, int value) { PrefManager::SetInt(key.name, value); }

}  // namespace

std::string GeneralDataManager::StorePage() {
  const engine::Settings& settings = engine::Engine::Current().settings();
  // The two settings are joined with nothing between them, so the prefix has to end with whatever
  // must stand before the package id.
  return settings.GetString(engine::setting::StorePagePrefix) + settings.GetString(engine::setting::PackageId);
}

std::string GeneralDataManager::ShareMessage() { return std::string(kShareText) + StorePage(); }

int GeneralDataManager::Coin() { return Read(kCoin); }
// Replaces the whole amount. To add, a caller reads first and writes the sum, as CrossSceneState
// does with Screw.
void GeneralDataManager::Coin(int value) { Write(kCoin, value); }
int GeneralDataManager::Screw() { return Read(kScrew); }
void GeneralDataManager::Screw(int value) { Write(kScrew, value); }
// A key of its own: writing Screw does not move TotalScrew, so code that adds to both has to write
// both.
int GeneralDataManager::TotalScrew() { return Read(kTotalScrew); }
void GeneralDataManager::TotalScrew(int value) { Write(kTotalScrew, value); }
// The key comes from the booster's row, so the named pairs below and code that goes by Booster
// share one count. A new booster needs a row before it can be used here.
int GeneralDataManager::Uses(Booster booster) { return Read(RowOf(booster).uses); }
void GeneralDataManager::Uses(Booster booster, int value) { Write(RowOf(booster).uses, value); }
int GeneralDataManager::Boxes() { return Uses(Booster::Box); }
void GeneralDataManager::Boxes(int value) { Uses(Booster::Box, value); }
int GeneralDataManager::Holes() { return Uses(Booster::Hole); }
void GeneralDataManager::Holes(int value) { Uses(Booster::Hole, value); }
int GeneralDataManager::Hammers() { return Uses(Booster::Hammer); }
void GeneralDataManager::Hammers(int value) { Uses(Booster::Hammer, value); }
int GeneralDataManager::Undo() { return Uses(Booster::Undo); }
void GeneralDataManager::Undo(int value) { Uses(Booster::Undo, value); }
int GeneralDataManager::ScrewDriver() { return Uses(Booster::ScrewDriver); }
void GeneralDataManager::ScrewDriver(int value) { Uses(Booster::ScrewDriver, value); }
// 5 is only the value for a store without the key; this pair does not hold lives to it.
int GeneralDataManager::life() { return Read(klife); }
void GeneralDataManager::life(int value) { Write(klife, value); }
std::string GeneralDataManager::UserName() { return PrefManager::GetString(kUserName, ""); }
void GeneralDataManager::UserName(std::string_view value) { PrefManager::SetString(kUserName, value); }
int GeneralDataManager::ProfileimgIndex() { return Read(kProfileimgIndex); }
void GeneralDataManager::ProfileimgIndex(int value) { Write(kProfileimgIndex, value); }
// The key lives in StoreKeys because CrossSceneState also tests for its presence by name to
// recognise a fresh store.
int GeneralDataManager::LevelNo() { return Read(StoreKeys::LevelNo); }
void GeneralDataManager::LevelNo(int value) { Write(StoreKeys::LevelNo, value); }
int GeneralDataManager::CurrentLevel() { return Read(kCurrentLevel); }
void GeneralDataManager::CurrentLevel(int value) { Write(kCurrentLevel, value); }
int GeneralDataManager::LoadingLevel() { return Read(kLoadingLevel); }
void GeneralDataManager::LoadingLevel(int value) { Write(kLoadingLevel, value); }
int GeneralDataManager::HintCount() { return Read(kHintCount); }
void GeneralDataManager::HintCount(int value) { Write(kHintCount, value); }
int GeneralDataManager::Templvl() { return Read(kTemplvl); }
void GeneralDataManager::Templvl(int value) { Write(kTemplvl, value); }
int GeneralDataManager::ChallengeLevel() { return Read(kChallengeLevel); }
void GeneralDataManager::ChallengeLevel(int value) { Write(kChallengeLevel, value); }
int GeneralDataManager::LoadingLevelChallenge() { return Read(kLoadingLevelChallenge); }
void GeneralDataManager::LoadingLevelChallenge(int value) { Write(kLoadingLevelChallenge, value); }
int GeneralDataManager::LastChallengeDay() { return Read(kLastChallengeDay); }
// Writes the day alone. The stored streak counts as of this day, so a win should go through
// ChallengeRecord::PayWin, which writes both in one transaction.
void GeneralDataManager::LastChallengeDay(int value) { Write(kLastChallengeDay, value); }
bool GeneralDataManager::UserGiveRating() { return PrefManager::GetBool(kUserGiveRating, false); }
void GeneralDataManager::UserGiveRating(bool value) { PrefManager::SetBool(kUserGiveRating, value); }

// Text that Parse cannot read gives nothing, so callers must handle the empty case as well as a
// date.
std::optional<DateTime> GeneralDataManager::LastRateShowDate() {
  return DateTimeText::Parse(PrefManager::GetString(kLastRateShowDate, ""));
}
void GeneralDataManager::LastRateShowDate(DateTime value) {
  // Format keeps whole seconds and the offset: a moment read back may be up to a second earlier
  // than the one passed in, but a later change of time zone does not shift it.
  PrefManager::SetString(kLastRateShowDate, DateTimeText::Format(value));
}

void GeneralDataManager::Awake() {
  // One touch at a time for the whole app; the input module reads this setting.
  engine::Engine::Current().settings().SetBool(engine::setting::MultiTouch, false);
  // Runs on every Awake in test mode, so hints used up earlier are filled up to 5000 again, and
  // the number stays in the store after test mode is turned off.
  if (testMode) HintCount(5000);
}
