// The level's popups over its two bars: every popup covers the booster bar and the top bar,
// a card closes up when its advertisement button is switched off, a price the player
// cannot pay shows in the warning colour, and a booster's button keeps its place in the
// bar after its tutorial.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "level/CountDownTimer.h"
#include "level/GameManager.h"
#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "scenes/Palette.h"
#include "shell/PopupStack.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"

namespace {

using engine::GameObject;

// These tests play a small timed level with chosen booster flags, open popups over it and measure
// what is on screen. The free functions turn a UI object into numbers, a centre or a height, from
// its world corners, where corner 0 is the lower left and corner 2 the upper right. The fixture
// prepares the store and the level file, loads the scene and finds what a press would reach.
// Layout and animation take frames, so measurements follow a LayoutNow call or some frames of
// waiting.
engine::RectTransform& RectOf(const GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

// Averages two opposite corners and converts the result to the screen coordinates that Raycast
// takes.
glm::vec2 ScreenCentre(const GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  return engine::CanvasWorldToScreen((corners[0] + corners[2]) * 0.5f);
}

float Height(const GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  return corners[2].y - corners[0].y;
}

// Looks up a child that the test relies on. A missing one is recorded as a failure and `under`
// itself is returned, so the caller can go on without a null reference; the const_cast is there
// only for that fallback.
GameObject& Named(const GameObject& under, std::string_view name) {
  engine::Transform* found = under.transform().Find(name);
  EXPECT_NE(found, nullptr) << name << " under " << under.name;
  return found ? found->gameObject() : const_cast<GameObject&>(under);
}

class BoosterBarTest : public PuzzleTest {
 protected:
  // A timed level with two boxes, so every popup and every booster has something to do.
  void PlayWithGifts(int storedLevel, std::initializer_list<const char*> given) {
    auto json = nlohmann::json::parse(PlankLevel({{"Red"}, {"Blue"}}, {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}}));
    json["TimerInterval"] = 60;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the scene loads.
    std::ofstream(levels / "level_000.json") << json.dump();
    // Clearing comes before the flags and LevelNo are stored, as it would wipe them. It also keeps
    // one case's flags out of the next when a test calls this in a loop.
    Manager::PrefManager::Clear();
    for (const char* flag : given) Manager::PrefManager::SetInt(flag, 1);
    engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(levels.path(), 0));
    Manager::PrefManager::SetInt("LevelNo", storedLevel);
    engine.scenes().LoadScene(std::string(kGameplaySceneName));
    Frames(2);
  }

  UIManager& Hud() { return *UIManager::Instance(); }

  // What a press at the centre of `target` reaches first.
  GameObject* TopmostAt(const GameObject& target) {
    // Layout is brought up to date first, so that the centre and the hit test both use current
    // positions.
    engine::UiSystem::Find()->LayoutNow();
    engine::Graphic* hit = engine::UiSystem::Find()->Raycast(ScreenCentre(target));
    return hit ? &hit->gameObject() : nullptr;
  }
};

TEST_F(BoosterBarTest, EveryPopupCoversBothBars) {
  PlayWithGifts(20, {"Ud", "UH", "Ham", "Bx"});
  std::vector<GameObject*> bars;
  // Hidden children are skipped, since a popup has nothing to cover there.
  for (int i = 0; i < Hud().bottumBar->transform().childCount(); ++i)
    if (GameObject& b = Hud().bottumBar->transform().GetChild(i)->gameObject(); b.activeSelf()) bars.push_back(&b);
  for (const char* name : {"HomeButton", "RestartButton"}) bars.push_back(&Named(*Hud().topbar, name));
  ASSERT_EQ(bars.size(), 7u) << "five booster slots (the screwdriver's still locked) and two buttons";

  GameManager& game = Game();
  const std::pair<const char*, GameObject*> popups[] = {
      {"out of lives", game.OutOfLife.get()},
      {"time's up", CountDownTimer::Inst()->timeOverPopUp.get()},
      {"out of space", game.OutOfSpace.get()},
      {"give up", Hud().giveUpScreen.get()},
      {"shop", Hud().Shop.get()},
      {"more holes", game.HolePurchaseObject.get()},
      {"more hammers", game.HammerPurchaseObject.get()},
      {"more boxes", game.BoxPurchaseObject.get()},
      {"more undos", game.UndoPurchaseObject.get()},
      {"unlock gift", game.unlockItem.get()},
      {"guide", game.GuideScreen.get()},
  };
  for (const auto& [what, popup] : popups) {
    SCOPED_TRACE(what);
    ASSERT_NE(popup, nullptr);
    OpenPopup(*popup);
    Frames(1);
    for (GameObject* covered : bars) {
      GameObject* hit = TopmostAt(*covered);
      ASSERT_NE(hit, nullptr) << covered->name;
      // The press may land on the popup's own graphic or on anything inside it. A hit elsewhere
      // means the bar's button can still be pressed.
      EXPECT_TRUE(hit->transform().IsChildOf(popup->transform()) || hit == popup)
          << covered->name << " is reached through it: " << hit->name;
    }
    popup->SetActive(false);
    // The popup is hidden directly, not through its close button, so the HUD's parts are put back
    // by hand before the next popup opens.
    Hud().setparentBack();
  }
}

TEST_F(BoosterBarTest, ACardWithoutItsAdButtonClosesUp) {
  PlayWithGifts(0, {});
  const std::pair<GameObject*, GameObject*> cards[] = {
      {Game().HolePurchaseObject.get(), Game().holeadsbtn.get()},
      {Game().UndoPurchaseObject.get(), Game().undoadsbtn.get()},
      {Game().OutOfLife.get(), LifeTimer::Inst()->watchadsBtn.get()},
      {CountDownTimer::Inst()->timeOverPopUp.get(), CountDownTimer::Inst()->watchadsBtn.get()},
  };
  // Between the card's bottom edge and the lowest button that shows.
  const auto bottomGap = [](GameObject& card) {
    engine::UiSystem::Find()->LayoutNow();
    engine::Transform* stack = card.transform().Find("Buttons");
    const GameObject* last = nullptr;
    // The buttons are children in order from top to bottom, so the last active one is the lowest.
    for (int i = 0; stack && i < stack->childCount(); ++i)
      if (stack->GetChild(i)->gameObject().activeSelf()) last = &stack->GetChild(i)->gameObject();
    return last ? RectOf(*last).WorldCorners()[0].y - RectOf(card).WorldCorners()[0].y : -1.0f;
  };
  for (const auto& [popup, ad] : cards) {
    SCOPED_TRACE(popup->name);
    GameObject& card = Named(*popup, "Card");
    OpenPopup(*popup);
    // The button is switched on explicitly so that the first measurement includes it, whatever
    // state the popup opened in.
    ad->SetActive(true);
    Frames(30);  // the card has popped in
    const float gap = bottomGap(card);
    const float withAd = Height(card);
    ad->SetActive(false);
    // The card needs a frame to close up before it is measured again.
    Frames(1);
    EXPECT_NEAR(bottomGap(card), gap, 1.0f) << "no blank space under the buttons";
    // Switching the button off must take away its height and the 30 units of spacing next to it.
    // Its own rectangle keeps its height while it is inactive.
    EXPECT_NEAR(withAd - Height(card), Height(*ad) + 30.0f, 1.0f) << "shorter by the button and its spacing";
    // The shadow is an object of its own beside the card, so it has to be resized along with it.
    EXPECT_NEAR(Height(Named(*popup, "Shadow")), Height(card), 1.0f) << "the shadow follows";
    popup->SetActive(false);
  }
}

TEST_F(BoosterBarTest, APriceShortOfTheCoinsShowsInTheWarningColourAndStillOpensTheShop) {
  PlayWithGifts(0, {});
  GameObject& popup = *Game().HolePurchaseObject;
  GameObject& buy = Named(Named(popup, "Card"), "Buttons").transform().Find("Buy")->gameObject();
  engine::Text& price = *buy.transform().Find("Price")->Find("Amount")->gameObject().GetComponent<engine::Text>();
  OpenPopup(popup);
  struct Case {
    int coins;
    bool affordable;
  };
  // 224 and 225 lie on either side of the price. The cases alternate so that the colour has to
  // change in both directions, not just once.
  for (const Case c : {Case{224, false}, Case{225, true}, Case{0, false}, Case{1000, true}}) {
    GeneralDataManager::Coin(c.coins);
    Frames(1);
    // Compares two truths: the warning colour must show when the price is out of reach and must be
    // absent otherwise.
    EXPECT_EQ(price.color == palette::Warning, !c.affordable) << c.coins << " coins";
  }
  // 100 coins are short of the 225, so pressing Buy must open the shop and leave the balance as it
  // is.
  GeneralDataManager::Coin(100);
  Frames(1);
  buy.GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(Hud().Shop->activeSelf()) << "the shop is offered";
  EXPECT_EQ(GeneralDataManager::Coin(), 100);
}

TEST_F(BoosterBarTest, ABoosterKeepsItsPlaceInTheBarAfterItsTutorial) {
  struct Case {
    const char* booster;
    int storedLevel;
    std::initializer_list<const char*> given;
    // A pointer to member, so that one loop can pick a different gift from the GameManager in each
    // case.
    GameManager::Gift GameManager::*gift;
    // The move that uses the booster. A plain function pointer is enough because the lambdas
    // capture nothing.
    void (*use)(GameManager&, ScrewManager&);
  };
  // Each row passes one flag more than the row above, so the boosters of the earlier rows count as
  // already given when this one's turn comes.
  const Case cases[] = {
      {"undo", 2, {}, &GameManager::UndoGift, [](GameManager& g, ScrewManager&) { g.Undo(); }},
      {"hole", 4, {"Ud"}, &GameManager::HoleGift,
       [](GameManager& g, ScrewManager& b) { b.AddHole(g.HoleGift[GiftPart::Button]->transform()); }},
      {"hammer", 9, {"Ud", "UH"}, &GameManager::HammerGift, [](GameManager& g, ScrewManager&) { g.SelectHammer(true); }},
      {"box", 14, {"Ud", "UH", "Ham"}, &GameManager::BoxGift, [](GameManager&, ScrewManager& b) { b.AddSecondBox(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.booster);
    PlayWithGifts(c.storedLevel, c.given);
    // Taken after PlayWithGifts, which loads the scene anew; a reference from the previous case
    // would belong to the old GameManager.
    GameManager::Gift& gift = Game().*c.gift;
    // The placeholder's position is noted before the tutorial starts, as the place the button must
    // return to.
    const glm::vec2 place = ScreenCentre(*gift[GiftPart::Placeholder]);
    // Leaves time for the unlock popup to appear before its button is invoked.
    Frames(65);
    Game().UnlockBtn->onClick.Invoke();
    Frames(70);
    // Without a running tutorial the checks below would prove nothing about the button's return.
    ASSERT_TRUE(Game().istutorial);
    c.use(Game(), Board());
    // Using the booster ends the tutorial, and the button gets these frames to go back.
    Frames(40);
    // Being a child of the bar again is not enough: the button must also be visible and within one
    // unit of its old place, since a wrong order in the bar would move it.
    EXPECT_EQ(gift[GiftPart::Button]->transform().parent(), &Hud().bottumBar->transform());
    EXPECT_TRUE(gift[GiftPart::Button]->activeInHierarchy());
    EXPECT_NEAR(glm::distance(ScreenCentre(*gift[GiftPart::Button]), place), 0.0f, 1.0f) << "where its placeholder stood";
  }
}

}  // namespace
