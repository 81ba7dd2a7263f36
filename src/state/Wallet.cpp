/*
 * Moves amounts between the player's balances, which live in the store and not in the wallet. Each
 * operation first refuses a negative amount, then reads the current balance and writes the new one
 * through Get and Set, which pick the matching GeneralDataManager property. Operations that touch
 * several balances open a transaction before their first write. Spend is the one place that
 * announces a shortage, so Buy and Pay inherit that from it.
 */
#include "state/Wallet.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "state/Counters.h"
#include "state/GeneralDataManager.h"

namespace {

using Data = GeneralDataManager;

int Get(Currency currency) {
  // Boosters are settled first, so the default below stands for coins alone; a new currency that
  // is not a booster needs its own case here, in Set and in StoreKeyOf.
  if (const auto booster = BoosterOf(currency)) return Data::Uses(*booster);
  switch (currency) {
    case Currency::Screw: return Data::Screw();
    case Currency::Life: return Data::life();
    default: return Data::Coin();
  }
}

void Set(Currency currency, int value) {
  if (const auto booster = BoosterOf(currency)) return Data::Uses(*booster, value);
  switch (currency) {
    case Currency::Screw: return Data::Screw(value);
    case Currency::Life: return Data::life(value);
    default: return Data::Coin(value);
  }
}

// Amounts come from code and from the remote configuration; a negative one is a caller's
// fault, refused here rather than turned into the opposite operation.
bool Valid(int amount, const char* operation, Currency currency) {
  TORNEL_ASSERT(amount >= 0, "Wallet: an amount is never negative");
  if (amount >= 0) return true;
  spdlog::warn("Wallet::{}: refused {} {}; pass an amount of 0 or more", operation, amount, StoreKeyOf(currency));
  return false;
}

void Add(Currency currency, int amount) { Set(currency, Counters::Add(Get(currency), amount)); }

engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }

}  // namespace

Currency CurrencyOf(Booster booster) {
  switch (booster) {
    case Booster::Hole: return Currency::Hole;
    case Booster::Hammer: return Currency::Hammer;
    case Booster::Box: return Currency::Box;
    case Booster::Undo: return Currency::Undo;
    case Booster::ScrewDriver: return Currency::ScrewDriver;
  }
  return Currency::Hole;
}

std::optional<Booster> BoosterOf(Currency currency) {
  switch (currency) {
    case Currency::Hole: return Booster::Hole;
    case Currency::Hammer: return Booster::Hammer;
    case Currency::Box: return Booster::Box;
    case Currency::Undo: return Booster::Undo;
    case Currency::ScrewDriver: return Booster::ScrewDriver;
    default: return std::nullopt;
  }
}

std::string_view StoreKeyOf(Currency currency) {
  if (const auto booster = BoosterOf(currency)) return RowOf(*booster).uses.name;
  switch (currency) {
    case Currency::Screw: return "Screw";
    case Currency::Life: return "life";
    default: return "Coin";
  }
}

int Wallet::Balance(Currency currency) { return Get(currency); }

void Wallet::Grant(Currency currency, int amount) {
  if (Valid(amount, "Grant", currency)) Add(currency, amount);
}

bool Wallet::Spend(Currency currency, int amount) {
  if (!Valid(amount, "Spend", currency)) return false;
  // Settled before the balance is read, so a free purchase succeeds even on a balance below zero
  // and never announces a shortage.
  if (amount == 0) return true;
  const int balance = Balance(currency);
  if (balance < amount) {
    onShort.Invoke(currency);
    return false;
  }
  Set(currency, balance - amount);
  return true;
}

bool Wallet::Buy(Currency pay, int price, Currency get, int amount) {
  // Both numbers are checked before anything is taken, so a bad `amount` cannot cost the player
  // the price.
  if (!Valid(price, "Buy", pay) || !Valid(amount, "Buy", get)) return false;
  engine::PreferenceStore::Transaction together(Store());
  // On a shortage, onShort runs inside this call, while the transaction is still open.
  if (!Spend(pay, price)) return false;
  // Add reads the balance afresh after the spend, so paying and getting the same currency works:
  // 10 less 3 plus 5 gives 12.
  Add(get, amount);
  return true;
}

bool Wallet::Pay(Currency pay, int price, const std::function<void()>& deliver) {
  if (!Valid(price, "Pay", pay)) return false;
  engine::PreferenceStore::Transaction together(Store());
  if (!Spend(pay, price)) return false;
  if (deliver) deliver();
  return true;
}

int Wallet::SpendUpTo(Currency currency, int amount) {
  if (!Valid(amount, "SpendUpTo", currency)) return 0;
  const int balance = Balance(currency);
  // Valid has ensured amount >= 0, which std::clamp needs for its bounds. Asked for 5, a balance
  // of 2 gives 2 and a balance of -3 gives 0.
  const int taken = std::clamp(balance, 0, amount);
  if (taken > 0) Set(currency, balance - taken);
  return taken;
}

void Wallet::EarnScrews(int amount) {
  if (!Valid(amount, "EarnScrews", Currency::Screw)) return;
  engine::PreferenceStore::Transaction together(Store());
  Add(Currency::Screw, amount);
  Data::TotalScrew(Counters::Add(Data::TotalScrew(), amount));
}
