#pragma once
// The player's persistent state as static properties over fixed store keys: coins,
// screws, boosters, lives and profile. Each getter reads the store and each setter writes
// it at once, storing the value given (callers check balances before spending); the
// counters among them stay within the bounds of Counters.h instead of overflowing. Callable whenever an engine exists. The component itself acts only when
// created: it turns multi-touch off and, in test mode, grants hints.

#include <optional>
#include <string>
#include <string_view>

#include "state/Booster.h"
#include "state/DateTimeText.h"
#include "state/SingletonComponent.h"

class GeneralDataManager : public SingletonComponent<GeneralDataManager> {
 public:
  bool testMode = false;  // scene data: when set, creation writes HintCount = 5000

  // This app's page in the store: the store-page prefix setting, then the package
  // identifier setting.
  static std::string StorePage();
  // The invitation sent by the share action, ending with StorePage().
  static std::string ShareMessage();

  static int Coin();
  static void Coin(int value);
  static int Screw();
  static void Screw(int value);
  static int TotalScrew();
  static void TotalScrew(int value);
  // A booster's stored uses, under the key of its row in kBoosters.
  static int Uses(Booster booster);
  static void Uses(Booster booster, int value);
  static int Boxes();
  static void Boxes(int value);
  static int Holes();
  static void Holes(int value);
  static int Hammers();
  static void Hammers(int value);
  static int Undo();
  static void Undo(int value);
  static int ScrewDriver();
  static void ScrewDriver(int value);
  static int life();
  static void life(int value);
  static std::string UserName();
  static void UserName(std::string_view value);
  static int ProfileimgIndex();
  static void ProfileimgIndex(int value);
  // "LevelNo": the zero-based index of the next level to play, which is the number of
  // levels completed; shown to the player one higher.
  static int LevelNo();
  static void LevelNo(int value);
  static int CurrentLevel();
  static void CurrentLevel(int value);
  static int LoadingLevel();
  static void LoadingLevel(int value);
  static int HintCount();
  static void HintCount(int value);
  static int Templvl();
  static void Templvl(int value);
  static int ChallengeLevel();
  static void ChallengeLevel(int value);
  static int LoadingLevelChallenge();
  static void LoadingLevelChallenge(int value);
  static int LastChallengeDay();
  static void LastChallengeDay(int value);
  static bool UserGiveRating();
  static void UserGiveRating(bool value);
  // Nothing until a value has been written (or when the stored text no longer parses).
  static std::optional<DateTime> LastRateShowDate();
  static void LastRateShowDate(DateTime value);

 protected:
  // Deliberately does not register the instance: Inst() finds it by searching.
  void Awake() override;
};
