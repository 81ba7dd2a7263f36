#pragma once
// What each rewarded-ad reward type code grants in the player state. Codes are
// case-sensitive:
//
//   "Holes" "Hammer" "Boxes" "Undo"  the booster += remote reward_tools (its code is in
//              its row of kBoosters)
//   "Refill"   life += 1
//   "Timer"    nothing stored: the level countdown gets its extra time
//   "Complete" nothing stored: the win screen collects its multiplied coins
//   "Spin"     nothing stored here: the prize wheel spins, and pays its prize itself
//   "50Coin"   Coin += remote videoreward, held to 0..kShopAdCoinsMost (ShopAdCoins.h)
//   "1_day" ... "7_day"  the daily gift of that day: 50 coins, 1 hole, 35 coins, 2 boxes,
//              90 coins, 2 hammers, 2 boxes and 130 coins
//
// The screens learn of a grant through RewardedAdController::onRewardGranted, which their
// scene builder wires: a booster's purchase popup closes and the HUD counters come back and
// refresh; the lives timer redraws and, in a level, a life restarts it ("Gameplay" loads
// again, the level counting as failed); the countdown resumes; the win screen collects;
// the daily rewards record the claim; the wheel spins.

#include <string_view>

// Applies the grant of `code` once; a code outside the table grants nothing and returns
// false (logged).
bool GrantReward(std::string_view code);
