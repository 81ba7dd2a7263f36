// The shop: the Shop tab slides it in; an offer the coins do not reach is refused with
// nothing paid; with the coins saved up, a bundle of holes is paid and handed over together;
// the close button slides the Home tab back.

#include <string>

#include "GameProcess.h"
#include "Visits.h"

namespace {

using Json = nlohmann::json;
using visit::Expect;

constexpr double kSlideSeconds = 0.6;
constexpr int kSavedUp = 1000;  // coins of a player who has won levels for a while

const Json* OfferIn(const Json& state, const std::string& id) {
  if (!state["shop"].is_object()) return nullptr;
  for (const Json& offer : state["shop"]["offers"])
    if (offer.value("id", "") == id) return &offer;
  return nullptr;
}

}  // namespace

bool VisitShop(GameProcess& game, std::string& why) {
  if (!visit::Click(game, "ShopTab", why)) return false;
  visit::Wait(game, kSlideSeconds);
  Json state = visit::Dump(game);
  if (!Expect(state["tab"] == "Shop" && state["shop"].value("showing", false), "the Shop tab did not open the shop",
              why))
    return false;

  // Short of coins: refused whole.
  const int coins = state["balances"]["coins"].get<int>();
  const int holes = visit::Pref(state, "Holes", 1);
  const Json* offer = OfferIn(state, "Holes");
  if (!Expect(offer != nullptr, "the shop has no Holes offer", why)) return false;
  const int price = (*offer)["price"].get<int>();
  if (coins < price) {
    if (!Expect((*offer)["affordable"] == false && (*offer)["missing"] == price - coins,
                "the Holes offer does not say it lacks " + std::to_string(price - coins) + " coins", why))
      return false;
    if (!visit::Click(game, "BuyHoles", why)) return false;
    state = visit::Dump(game);
    if (!Expect(state["balances"]["coins"] == coins && visit::Pref(state, "Holes", 1) == holes,
                "a purchase the coins did not reach changed the balances", why))
      return false;
  }

  // Saved up: paid and handed over together.
  game.Send("set-pref Coin int " + std::to_string(kSavedUp));
  visit::Wait(game, 0.1);
  state = visit::Dump(game);
  offer = OfferIn(state, "Holes");
  if (!Expect(offer && (*offer)["affordable"] == true, "the Holes offer is not affordable with " +
                                                          std::to_string(kSavedUp) + " coins", why))
    return false;
  if (!visit::Click(game, "BuyHoles", why)) return false;
  state = visit::Dump(game);
  const int paid = kSavedUp - state["balances"]["coins"].get<int>();
  const int gained = visit::Pref(state, "Holes", 1) - holes;
  if (!Expect(paid == price && gained == 3,
              "buying holes took " + std::to_string(paid) + " coins for " + std::to_string(gained) + " holes", why))
    return false;

  if (!visit::Click(game, "ShopClose", why)) return false;
  visit::Wait(game, kSlideSeconds);
  return Expect(visit::Dump(game)["tab"] == "Home", "the shop's close button did not go back to the Home tab", why);
}
