// The wallet: spends and grants of every currency within the counters' bounds, a purchase
// written as one transaction, the announcement when a spend finds too little, and the
// refusal of a negative amount.

#include "state/Wallet.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "state/Counters.h"
#include "state/GeneralDataManager.h"
#include "state/StateFixture.h"

namespace {

// Sets a balance in the store, calls one Wallet method and reads back what the store then holds,
// through Wallet::Balance or GeneralDataManager. Make() hooks onShort, so that a refused spend
// lands in `shorts` for the test to compare. Because balances are written behind the wallet's
// back, these tests fail if the wallet keeps a copy of a balance. The death test at the end stands
// outside the fixture and makes its own engine.
class WalletTest : public StateTest {
 protected:
  Wallet& Make() {
    Wallet& wallet = engine::GameObject::Create("Wallet").AddComponent<Wallet>();
    wallet.onShort.AddListener([this](Currency c) { shorts.push_back(c); });
    return wallet;
  }
  engine::PreferenceStore& Store() { return app->prefs(); }

  std::vector<Currency> shorts;
};

constexpr Currency kAll[] = {Currency::Coin, Currency::Screw,  Currency::Life, Currency::Hole,
                             Currency::Hammer, Currency::Box, Currency::Undo, Currency::ScrewDriver};

TEST_F(WalletTest, EachCurrencyReadsItsOwnKeyAndDefault) {
  // The defaults stand in the order of kAll, so a change of order there has to be made here too.
  const int defaults[] = {100, 0, 5, 1, 1, 1, 1, 1};
  for (std::size_t i = 0; i < std::size(kAll); ++i) {
    SCOPED_TRACE(StoreKeyOf(kAll[i]));
    EXPECT_EQ(Wallet::Balance(kAll[i]), defaults[i]);
    // A different value for each currency, 40 to 47, shows up a shared key: if Screw read Coin's
    // key, it would find 40 where its default 0 is expected.
    Store().SetInt(StoreKeyOf(kAll[i]), 40 + static_cast<int>(i));
    EXPECT_EQ(Wallet::Balance(kAll[i]), 40 + static_cast<int>(i));
  }
}

TEST_F(WalletTest, SpendsTakeWhatIsHeldAndAnnounceWhatIsShort) {
  struct Case {
    int balance, amount;
    bool spent;
    int after;
  };
  const Case cases[] = {
      {245, 245, true, 0},  // exactly the price
      {300, 245, true, 55},
      {244, 245, false, 244},  // short by one
      {0, 0, true, 0},         // nothing asked, nothing short
      {-5, 0, true, -5},       // a balance below zero (edited by hand) pays nothing
      {-5, 1, false, -5},
  };
  Wallet& wallet = Make();
  for (Currency currency : kAll) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << StoreKeyOf(currency) << " " << c.balance << " - " << c.amount);
      shorts.clear();
      Store().SetInt(StoreKeyOf(currency), c.balance);
      EXPECT_EQ(wallet.Spend(currency, c.amount), c.spent);
      EXPECT_EQ(Wallet::Balance(currency), c.after);
      EXPECT_EQ(shorts, c.spent ? std::vector<Currency>{} : std::vector<Currency>{currency});
    }
  }
}

TEST_F(WalletTest, GrantsStopAtTheCountersBound) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  Wallet& wallet = Make();
  for (Currency currency : kAll) {
    const int bound = *Counters::BoundOf(StoreKeyOf(currency));
    // Adding kIntMax to a balance at the bound would overflow an int, so a plain sum that is cut
    // down afterwards is not enough. From bound - 1, a grant of 5 ends on the bound and the other
    // 4 are lost.
    const struct {
      int balance, amount, after;
    } cases[] = {{7, 3, 10}, {bound - 1, 5, bound}, {bound, kIntMax, bound}, {-bound, kIntMax, bound}, {4, 0, 4}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << StoreKeyOf(currency) << " " << c.balance << " + " << c.amount);
      Store().SetInt(StoreKeyOf(currency), c.balance);
      wallet.Grant(currency, c.amount);
      EXPECT_EQ(Wallet::Balance(currency), c.after);
    }
  }
  EXPECT_TRUE(shorts.empty()) << "a grant is never short";
}

TEST_F(WalletTest, SpendUpToTakesWhatTheBalanceHolds) {
  // The smaller of amount and balance is taken, and a negative balance has nothing to give: 6 held
  // and 10 asked takes 6, while -3 takes 0 and stays -3.
  const struct {
    int balance, amount, taken, after;
  } cases[] = {{200, 10, 10, 190}, {6, 10, 6, 0}, {0, 10, 0, 0}, {-3, 10, 0, -3}, {50, 0, 0, 50}};
  Wallet& wallet = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " up to " << c.amount);
    GeneralDataManager::Screw(c.balance);
    EXPECT_EQ(wallet.SpendUpTo(Currency::Screw, c.amount), c.taken);
    EXPECT_EQ(GeneralDataManager::Screw(), c.after);
  }
  EXPECT_TRUE(shorts.empty());
}

TEST_F(WalletTest, APurchaseIsPaidAndDeliveredInOneTransactionOrNotAtAll) {
  Wallet& wallet = Make();
  GeneralDataManager::Coin(300);
  GeneralDataManager::Hammers(0);
  EXPECT_TRUE(wallet.Buy(Currency::Coin, 245, Currency::Hammer, 3));
  EXPECT_EQ(GeneralDataManager::Coin(), 55);
  EXPECT_EQ(GeneralDataManager::Hammers(), 3);
  EXPECT_FALSE(wallet.Buy(Currency::Coin, 245, Currency::Hammer, 3));
  EXPECT_EQ(GeneralDataManager::Coin(), 55);
  EXPECT_EQ(GeneralDataManager::Hammers(), 3);
  EXPECT_EQ(shorts, std::vector<Currency>{Currency::Coin});

  // Inside a scope that is still open, the file holds neither half of a purchase.
  {
    engine::PreferenceStore::Transaction open(Store());
    EXPECT_TRUE(wallet.Buy(Currency::Coin, 50, Currency::Life, 1));
    // A second store on the same file sees what has been committed: the 55 coins from before the
    // scope, and no life key, since nothing wrote one until this purchase.
    auto file = engine::PreferenceStore::Open(folder / "prefs.sqlite");
    EXPECT_EQ(file->GetInt("Coin"), 55);
    EXPECT_FALSE(file->HasKey("life"));
  }
  // The scope has closed, so the new run must find both halves in the file: 55 - 50 = 5 coins, and
  // the default 5 lives plus 1.
  Restart();
  EXPECT_EQ(GeneralDataManager::Coin(), 5);
  EXPECT_EQ(GeneralDataManager::life(), 6);
}

TEST_F(WalletTest, ScrewsEarnedCountInTheLifetimeTotalToo) {
  Wallet& wallet = Make();
  GeneralDataManager::Screw(40);
  GeneralDataManager::TotalScrew(300);
  wallet.EarnScrews(12);
  EXPECT_EQ(GeneralDataManager::Screw(), 52);
  EXPECT_EQ(GeneralDataManager::TotalScrew(), 312);
  wallet.SpendUpTo(Currency::Screw, 50);
  EXPECT_EQ(GeneralDataManager::TotalScrew(), 312) << "spending leaves the total";
}

TEST(WalletDeathTest, ANegativeAmountIsACallersFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Where asserts only log, the calls below would return and the child would not die, so there is
  // nothing to expect.
  if (!engine::kAssertsAbort) GTEST_SKIP() << "asserts only log in this build";
  engine::Engine app;
  Wallet& wallet = engine::GameObject::Create("Wallet").AddComponent<Wallet>();
  EXPECT_DEATH(wallet.Grant(Currency::Coin, -1), "an amount is never negative");
  EXPECT_DEATH(wallet.Spend(Currency::Hole, -50), "an amount is never negative");
  EXPECT_DEATH(wallet.Buy(Currency::Coin, 10, Currency::Hole, -50), "an amount is never negative");
}

}  // namespace
