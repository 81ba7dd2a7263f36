#pragma once
// The one owner of every balance the player spends and is given: coins, screws, lives and
// each booster. A spend is checked and taken in one go; a spend or grant touching several
// balances is one store transaction, so a killed process keeps all of it or none. Every
// count stays within its bound of Counters.h (a grant past it stops there).
//
// Short of what a spend asks, nothing changes and onShort announces which currency ran
// short; each scene's builder connects it to what "short" means there (in a level the shop
// panel and a toast, on the home map the toast and the shop). The scene builder creates one
// wallet per scene and hands it to the components that spend.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Signal.h"
#include "state/Booster.h"

enum class Currency { Coin, Screw, Life, Hole, Hammer, Box, Undo, ScrewDriver };

// The currency of a booster's uses, and the booster a currency counts (none for coins,
// screws and lives).
Currency CurrencyOf(Booster booster);
std::optional<Booster> BoosterOf(Currency currency);

// The currency's name in log lines and in the store ("Coin", "life", "Holes", ...).
std::string_view StoreKeyOf(Currency currency);

class Wallet : public engine::Component {
 public:
  // A spend found too little of the currency.
  engine::Signal<Currency> onShort;

  // The stored balance (its default on a fresh store).
  static int Balance(Currency currency);

  // Adds `amount` (0 or more).
  void Grant(Currency currency, int amount);
  // Takes `amount` (0 or more) and says true when the balance holds it; else announces
  // onShort and says false.
  bool Spend(Currency currency, int amount);
  // Pays `price` of `pay` for `amount` of `get`, in one transaction; short of `pay`,
  // announces it and says false.
  bool Buy(Currency pay, int price, Currency get, int amount);
  // Pays `price` of `pay` and, in the same transaction, runs `deliver`, which writes the
  // goods (a purchase the other balances cannot express: infinite lives); short of `pay`,
  // announces it, delivers nothing and says false.
  bool Pay(Currency pay, int price, const std::function<void()>& deliver);
  // Takes as much of `amount` (0 or more) as the balance holds, none of a balance below
  // zero, and returns what it took. Never short.
  int SpendUpTo(Currency currency, int amount);
  // Screws earned in a level: spendable, and counted in the lifetime total "TotalScrew".
  void EarnScrews(int amount);
};
