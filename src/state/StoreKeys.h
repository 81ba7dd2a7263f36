#pragma once
// The preference-store keys that the game's screens share, spelt once. Integer and flag
// keys carry the value a reader gets when the key is missing; flags are integers where
// only 1 means true. The properties of GeneralDataManager and CommanDataManager keep
// their own keys.

#include <string_view>

struct IntKey {
  std::string_view name;
  int missing;
};

namespace StoreKeys {

// Zero-based index of the next level to play (the number of levels completed).
inline constexpr IntKey LevelNo{"LevelNo", 0};

// Flags: the unlock gift of a booster has been presented.
inline constexpr IntKey Ud{"Ud", 0};
inline constexpr IntKey UH{"UH", 0};
inline constexpr IntKey Ham{"Ham", 0};
inline constexpr IntKey Bx{"Bx", 0};
inline constexpr IntKey Sd{"Sd", 0};

// Flag: the card that says how a challenge level is played has been seen.
inline constexpr IntKey ChallengeIntro{"ChallengeIntro", 0};

// Lives. Their missing values are decided by the lives timer.
inline constexpr std::string_view RemainTime = "RemainTime";                        // float seconds
inline constexpr std::string_view LastSavedTime = "LastSavedTime";                  // date-time text
inline constexpr std::string_view InfiniteLivesDuration = "InfiniteLivesDuration";  // float seconds
inline constexpr IntKey IsInfiniteLivesActive{"IsInfiniteLivesActive", 0};

// Home building.
inline constexpr IntKey CurrentHomeIndex{"CurrentHomeIndex", 0};
inline constexpr IntKey CurrentHomeScrew{"CurrentHomeScrew", 0};

// Flag: the first score upload has been started.
inline constexpr IntKey ScrewData{"ScrewData", 0};

// Daily reward and prize wheel. The date-times read as empty text when missing.
inline constexpr std::string_view LastLoginDate = "LastLoginDate";
inline constexpr IntKey CurrentDay{"CurrentDay", 1};
inline constexpr IntKey RewardClaimed{"RewardClaimed", 0};
inline constexpr IntKey DailySpinCount{"DailySpinCount", 0};
inline constexpr std::string_view LastSpinDate = "LastSpinDate";

// Daily challenge: the streak as of "LastChallengeDay" (the UTC day last won), and the
// player's best result of "ChallengeBestDay" (moves, then seconds).
inline constexpr IntKey ChallengeStreak{"ChallengeStreak", 0};
inline constexpr IntKey ChallengeBestDay{"ChallengeBestDay", -1};
inline constexpr IntKey ChallengeBestMoves{"ChallengeBestMoves", 0};
inline constexpr IntKey ChallengeBestSeconds{"ChallengeBestSeconds", 0};

// Flags: music, sound effects and haptics are on.
inline constexpr IntKey IsMusicOn{"IsMusicOn", 1};
inline constexpr IntKey IsSoundOn{"IsSoundOn", 1};
inline constexpr IntKey IsVibrationOn{"IsVibrationOn", 1};

}  // namespace StoreKeys
