#pragma once
// What each rewarded-ad reward type code grants: stored boosters, coins or a life, then
// the screen that asked is told. Codes are case-sensitive:
//
//   "Holes" "Hammer" "Boxes" "Undo"  the booster += remote reward_tools; its purchase
//                                    popup closes and the HUD counters come back and refresh
//   "Refill"   life += 1; the lives timer redraws; in a level, the level counts as failed
//              and "Gameplay" loads again
//   "Timer"    the level countdown gets its extra time
//   "Complete" the win screen collects its multiplied coins
//   "50Coin"   Coin += remote videoreward
//   "1_day" ... "7_day"  the daily gift of that day: 50 coins, 1 hole, 35 coins, 2 boxes,
//              90 coins, 2 hammers, 2 boxes and 130 coins

#include <string_view>

// Applies the grant of `code` once; a code outside the table grants nothing and returns
// false (logged).
bool GrantReward(std::string_view code);
