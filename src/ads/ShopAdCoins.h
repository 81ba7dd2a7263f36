#pragma once
// The coins the shop's rewarded advertisement ("50Coin") pays: the remote configuration's
// `videoreward`, held to 0..kShopAdCoinsMost. The configuration's own bound is far wider;
// an amount past the price of every shop offer would make the shop pointless, and one
// below zero would take coins. The shop's label and the grant both read it, so the amount
// shown is the amount paid.

inline constexpr int kShopAdCoinsMost = 500;

// `configured` held to 0..kShopAdCoinsMost; an amount outside logs one line (once per
// distinct amount, so a label drawn every opening does not repeat it).
int ShopAdCoins(int configured);
// The same for the hosted services' current value (0 while there are none).
int ShopAdCoins();
