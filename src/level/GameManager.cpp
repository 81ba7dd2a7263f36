/*
 * Runs the boosters around a level: their unlock gifts, tutorials, actions and refills. At Start
 * the gift ladder either gives one gift or makes boosters already given live; a gift goes from
 * GiveGift through the confirm button to getItBtn, whose flight ends in ActiveTutorial. Each
 * booster action first calls EndTutorial, which returns a borrowed button to the bottom bar. When
 * undo or the hammer has no use left, OfferMore opens a purchase popup, and a purchase or a
 * rewarded ad closes it and refreshes the HUD. Objects used after a tween or a wait are held as
 * engine::Ref and tested again, since they may be gone by then.
 */
#include "level/GameManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "ads/AdsController.h"
#include "audio/ButtonSound.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/input/PointerEvent.h"
#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Text.h"
#include "puzzle/Feedback.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "shell/PopupStack.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/Wallet.h"

namespace {

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

constexpr float kRingGrowth = 1.5f;
constexpr float kRingSeconds = 0.5f;
constexpr float kHammerSlideSeconds = 0.5f;
constexpr float kUndoSweepSeconds = 1.0f;
constexpr float kGiftFlightSeconds = 0.5f;
constexpr glm::vec3 kHandOffset{42.0f, -24.0f, 0.0f};

// Accepts an empty reference, so optional scene objects need no test at the call.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The placeholder gives way to the live button.
void MakeLive(const GameManager::Gift& G) {
  Show(G[GiftPart::Placeholder], false);
  Show(G[GiftPart::Button], true);
}

}  // namespace

void GameManager::SetInteractable(engine::GameObject* button, bool on) {
  if (!button) return;
  if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(on);
  // Some buttons carry a second button as their first child; both must agree, as Pressable accepts
  // either one.
  if (button->transform().childCount() == 0) return;
  if (auto* inner = button->transform().GetChild(0)->gameObject().GetComponent<engine::Button>())
    inner->SetInteractable(on);
}

void GameManager::KeepChildInScrollViewPort(engine::ScrollView& scrollRect, engine::RectTransform& child,
                                            glm::vec2 margin) {
  // Sizes and positions are measured below, so pending layout has to be applied first.
  if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->LayoutNow();
  engine::RectTransform* viewport =
      scrollRect.viewport ? scrollRect.viewport.get() : scrollRect.GetComponent<engine::RectTransform>();
  engine::RectTransform* content = scrollRect.content.get();
  if (!viewport || !content) return;
  const engine::Rect view = viewport->rect();
  const engine::Rect own = child.rect();
  // The child's corners go through world space into the viewport's space, where they can be
  // compared with its rectangle.
  const auto inView = [&](glm::vec2 local) {
    return glm::vec2(viewport->transform().InverseTransformPoint(child.transform().TransformPoint({local, 0.0f})));
  };
  const glm::vec2 low = inView(own.min), high = inView(own.max());
  glm::vec2 offset{0.0f};
  // With a view ending at 100, a child ending at 120 and a margin of 10, the offset is 30 and the
  // content moves back by 30. If the child overflows on both sides, the right edge wins here and
  // the bottom edge wins below.
  if (high.x + margin.x > view.max().x) offset.x = high.x + margin.x - view.max().x;
  else if (low.x - margin.x < view.min.x) offset.x = low.x - margin.x - view.min.x;
  if (low.y - margin.y < view.min.y) offset.y = low.y - margin.y - view.min.y;
  else if (high.y + margin.y > view.max().y) offset.y = high.y + margin.y - view.max().y;
  // From the viewport's space through the world into the content's parent's space.
  const glm::vec3 world = viewport->transform().TransformPoint({offset, 0.0f}) - viewport->transform().TransformPoint({0, 0, 0});
  engine::Transform* parent = content->transform().parent();
  // Subtracting the transformed origin removes the parent's position and leaves a pure
  // displacement, still turned and scaled into the parent's space.
  const glm::vec3 local = parent ? parent->InverseTransformPoint(world) - parent->InverseTransformPoint({0, 0, 0}) : world;
  content->transform().SetLocalPosition(content->transform().localPosition() - local);
}

Level_Controller* GameManager::level() const { return TORNEL_WIRED(board, "GameManager", "board") ? board->level() : nullptr; }

void GameManager::EndTutorial(engine::GameObject* boosterButton) {
  // Boosters call this on every press, so it does nothing unless a tutorial is showing.
  if (!istutorial) return;
  if (boosterButton && TORNEL_WIRED(hud, "GameManager", "hud") && TORNEL_WIRED(hud->bottumBar, "UIManager", "bottumBar")) {
    // Back in the bar where it stood: the overlay and the bar place their children apart.
    boosterButton->transform().SetParent(&hud->bottumBar->transform(), true);
    boosterButton->transform().SetSiblingIndex(0);
  }
  if (TORNEL_WIRED(TutorialScreen, "GameManager", "TutorialScreen")) TutorialScreen->SetActive(false);
  istutorial = false;
}

void GameManager::RingAnim(engine::Transform& Holder, ScrewColor screwColor) {
  // The colour's value indexes both RingColor and effect. A value beyond either list leaves the
  // ring its own colour or shows no effect.
  const auto index = static_cast<std::size_t>(screwColor);
  if (TORNEL_WIRED(ring, "GameManager", "ring")) {
    engine::GameObject& copy = engine::Instantiate(ring, Holder.position(), glm::quat(1, 0, 0, 0), &Holder);
    copy.transform().SetLocalScale(glm::vec3(1.0f));
    // The ring grows from 1 to 1.5 in the same half second in which it fades out.
    Tweens().Scale(copy.transform(), kRingGrowth, kRingSeconds).SetEase(engine::Ease::Linear);
    if (auto* sprite = copy.GetComponent<engine::SpriteRenderer>()) {
      if (index < RingColor.size()) sprite->color = RingColor[index];
      engine::TweenAlpha(*sprite, 0.0f, kRingSeconds);
    }
  }
  if (index < effect.size() && effect[index]) engine::Instantiate(effect[index], Holder.position(), glm::quat(1, 0, 0, 0), &Holder);
}

void GameManager::ScrewDriver() {
  PlayPuzzleSound("PowerClick");
  EndTutorial(ScrewDriverGift[GiftPart::Button].get());
  // Set before the level is looked up, so the flag is on even when there is no level to highlight.
  isscrewdriver = true;
  if (TORNEL_WIRED(HighLightScreen, "GameManager", "HighLightScreen")) HighLightScreen->SetActive(true);
  Level_Controller* level = this->level();
  if (!level) return;
  // A set levelPanel means the level already sits under the overlay. Without this test a second
  // press would record the overlay itself as the level's home.
  if (HighLightScreen && !levelPanel) {
    engine::Transform* parent = level->transform().parent();
    levelPanel = parent ? &parent->gameObject() : nullptr;
    level->transform().SetParent(&HighLightScreen->transform(), true);
  }
  // Rings from an earlier press go first, or they would pile up on the screws.
  for (auto& g : _allgreenhighlight) engine::Destroy(g.get());
  _allgreenhighlight.clear();
  if (!GreenHighlight) return;
  for (const auto& screw : level->Screw)
    if (screw && screw->activeInHierarchy()) {
      engine::GameObject& copy =
          engine::Instantiate(GreenHighlight, screw->transform().position(), glm::quat(1, 0, 0, 0), &screw->transform());
      // Sized in the screw's own units, like its head: it takes the screw's scale.
      copy.transform().SetLocalScale(glm::vec3(1.0f));
      _allgreenhighlight.emplace_back(&copy);
    }
}

void GameManager::OnbackscrewDrive() {
  for (auto& g : _allgreenhighlight) engine::Destroy(g.get());
  _allgreenhighlight.clear();
  // The level moves back only if it is still under the overlay, so a call while nothing is
  // highlighted leaves its parent alone.
  if (Level_Controller* level = this->level(); level && HighLightScreen &&
                                                          level->transform().parent() == &HighLightScreen->transform())
    level->transform().SetParent(levelPanel ? &levelPanel->transform() : nullptr, true);
  // Emptied so that the next ScrewDriver call records the parent afresh.
  levelPanel = nullptr;
  if (TORNEL_WIRED(HighLightScreen, "GameManager", "HighLightScreen")) HighLightScreen->SetActive(false);
}

void GameManager::Undo() {
  PlayPuzzleSound("PowerClick");
  EndTutorial(undoBtn ? &undoBtn->gameObject() : nullptr);
  Level_Controller* level = this->level();
  // All refusals are settled before the banner, the undo and the spending, so a refused press
  // costs nothing.
  if (!level || level->lastData.empty() || GeneralDataManager::Undo() < 1) {
    OfferMore(Booster::Undo);
    return;
  }
  if (engine::GameObject* banner = undoAnimation.get()) {
    const float width = engine::Canvas::kReferenceResolution.x;
    banner->SetActive(true);
    // The banner starts one reference width to the right of centre and ends one width to the left,
    // crossing the whole canvas in a second.
    banner->transform().SetLocalPosition({width, 0.0f, 0.0f});
    Tweens().LocalMove(banner->transform(), {-width, 0.0f, 0.0f}, kUndoSweepSeconds).OnComplete([b = undoAnimation] {
      if (b) b->SetActive(false);
    });
  }
  // The move is taken back before the use is spent, and the HUD refreshes last so that it shows
  // the new count.
  level->UndoLastAction();
  if (TORNEL_WIRED(wallet, "GameManager", "wallet")) wallet->Spend(Currency::Undo, 1);
  if (TORNEL_WIRED(hud, "GameManager", "hud")) hud->UpdateUi();
}

void GameManager::SelectHammer(bool IsSelected) {
  PlayPuzzleSound("PowerClick");
  EndTutorial(HammerGift[GiftPart::Button].get());
  // Only arming needs a hammer: disarming with none left must still disarm.
  if (IsSelected && GeneralDataManager::Hammers() < 1) {
    OfferMore(Booster::Hammer);
    return;
  }
  Level_Controller* level = this->level();
  if (!level || level->Object.empty()) return;
  engine::GameObject* panel = GlassBreakInstruction.get();
  // Without a panel there is no slide to wait for, so the flag changes at once.
  if (!panel) {
    IsHammerSeleted = IsSelected;
    return;
  }
  panel->SetActive(IsSelected);
  // Starts a full canvas height below its place, so it slides in from off the bottom.
  panel->transform().SetLocalPosition({0.0f, -engine::Canvas::kReferenceResolution.y, 0.0f});
  engine::Transform* card = panel->transform().childCount() > 0 ? panel->transform().GetChild(0) : nullptr;
  // The card stays at zero size during the slide and grows to full size in the half second after
  // the panel lands.
  if (card) card->SetLocalScale(glm::vec3(0.0f));
  engine::Ref<GameManager> self(this);
  engine::Ref<engine::GameObject> cardRef(card ? &card->gameObject() : nullptr);
  // IsHammerSeleted changes only when the move completes, so for the half second of the slide a
  // tap still meets the old value.
  Tweens().LocalMove(panel->transform(), glm::vec3(0.0f), kHammerSlideSeconds).OnComplete([self, cardRef, IsSelected] {
    if (cardRef) Tweens().Scale(cardRef->transform(), 1.0f, kHammerSlideSeconds);
    if (self) self->IsHammerSeleted = IsSelected;
  });
}

void GameManager::OnEnable() { updatebtn(); }

// Without a remote configuration all four buttons are hidden.
void GameManager::updatebtn() {
  Show(undoadsbtn, remote && remote->undoadsbtn);
  Show(boxadsbtn, remote && remote->boxadsbtn);
  Show(hammeradsbtn, remote && remote->hammeradsbtn);
  Show(holeadsbtn, remote && remote->holeadsbtn);
}

// The unlock-gift ladder: at most one gift per level start, in the table's gift order.
void GameManager::Start() {
  // Levels are stored from 0 and shown from 1: stored level 4 reads "Level 5".
  currentlevel = GeneralDataManager::LevelNo();
  // The level played, which a forced start (--level) may set apart from the stored one.
  const int played = board ? board->CurrentLevel : currentlevel;
  if (TORNEL_WIRED(LevelNO, "GameManager", "LevelNO")) 
    LevelNO->SetText(levelTitle.empty() ? "Level " + std::to_string(played + 1) : levelTitle);
  // On level kGuideLevel itself: not on the level of the day played at that stored level.
  if (currentlevel == kGuideLevel && played == currentlevel) Show(GuideScreen, true);
  LabelUnlockLevels();
  const bool challenge = TORNEL_WIRED(board, "GameManager", "board") && board->ischellengemode;
  for (const Booster booster : GiftOrder()) {
    const BoosterRow& row = RowOf(booster);
    // A booster is passed over before its unlock level, and a challenge-only one also outside
    // challenge mode; its placeholder then stays.
    if (currentlevel < row.unlockLevel || (row.challengeOnly && !challenge)) continue;
    // Giving a gift ends the walk, so boosters later in the order are not looked at in this start.
    if (Manager::PrefManager::GetInt(row.giftFlag.name, row.giftFlag.missing) == 0) return GiveGift(booster);
    // In challenge mode only boosters marked liveInChallenge become live; elsewhere each one
    // already given does.
    if (row.liveInChallenge || !challenge) MakeLive(GiftOf(booster));
  }
}

void GameManager::LabelUnlockLevels() {
  for (const BoosterRow& row : kBoosters) {
    engine::Text* label = UnlockLevelLabel(row.booster).get();
    if (!label) continue;
    std::optional<int> level = row.unlockLevel;
    // A non-zero flag means the gift was given: the label is emptied and the chip around it
    // hidden.
    if (Manager::PrefManager::GetInt(row.giftFlag.name, row.giftFlag.missing) != 0) {
      level.reset();
    } else if (row.challengeOnly) {
      // Given at the first challenge level from its own level on, whichever is later.
      const int played = board ? board->CurrentLevel : currentlevel;
      // With an unlock level of 5, stored level 7 and played level 9, the search starts at 9. No
      // result also hides the chip.
      level = challengeLevelFrom ? challengeLevelFrom(std::max({row.unlockLevel, currentlevel, played}))
                                 : std::nullopt;
    }
    label->SetText(level ? "Lv " + std::to_string(*level + 1) : "");
    engine::Transform* chip = label->transform().parent();
    if (chip) chip->gameObject().SetActive(level.has_value());
  }
}

GameManager::Gift& GameManager::GiftOf(Booster booster) {
  switch (booster) {
    case Booster::Hole: return HoleGift;
    case Booster::Hammer: return HammerGift;
    case Booster::Box: return BoxGift;
    case Booster::Undo: return UndoGift;
    case Booster::ScrewDriver: return ScrewDriverGift;
  }
  // Reached only by a value outside the enum, since the switch covers all five boosters.
  return HoleGift;
}

void GameManager::GiveGift(Booster booster) {
  Gift& G = GiftOf(booster);
  // Starts the one-second hiding of the confirm button, which then comes back on its own.
  StartRoutine(ActivateUnlockButtonWithDelay());
  Show(unlockItem, true);
  Show(G[GiftPart::Card], true);
  // Recorded at once: leaving before the button is pressed does not bring the gift back.
  Manager::PrefManager::SetInt(RowOf(booster).giftFlag.name, 1);
  if (UnlockBtn && G[GiftPart::Icon] && G[GiftPart::Button]) {
    // The button is shared by all gifts; an old listener left on it would fly an earlier gift's
    // icon too.
    UnlockBtn->onClick.RemoveAllListeners();
    engine::Ref<GameManager> self(this);
    // Passed as a plain number and turned back by BoosterFromItem in getItBtn, so the two must use
    // the same numbering.
    const int item = static_cast<int>(booster);
    UnlockBtn->onClick.AddListener([self, icon = G[GiftPart::Icon], target = G[GiftPart::Button], item] {
      if (self && icon && target) self->getItBtn(*icon, target->transform(), item);
    });
  }
  PlayPuzzleSound("Reward");
}

engine::Routine GameManager::ActivateUnlockButtonWithDelay() {
  // Held as a reference across the wait; the second Show tests it again in case the button has
  // gone.
  engine::Ref<engine::GameObject> button(UnlockBtn ? &UnlockBtn->gameObject() : nullptr);
  Show(button, false);
  co_await engine::Wait(1.0);
  Show(button, true);
}

// The gift's icon itself flies: each gift is given once per level start.
void GameManager::getItBtn(engine::GameObject& objects, engine::Transform& target, int item) {
  ClickFeedback();
  Show(unlockItem, false);
  // Hides all five cards, whichever one was open, so the popup starts clean for the next gift.
  for (Gift* gift : {&HoleGift, &HammerGift, &BoxGift, &UndoGift, &ScrewDriverGift}) Show((*gift)[GiftPart::Card], false);
  // The popup has just been hidden, and an icon still inside it would vanish with it, so it flies
  // under the canvas instead.
  if (TORNEL_WIRED(canvas, "GameManager", "canvas")) objects.transform().SetParent(&canvas->transform(), true);
  objects.SetActive(true);
  // It lands the size of the button it becomes.
  const auto* from = objects.GetComponent<engine::RectTransform>();
  const auto* to = target.gameObject().GetComponent<engine::RectTransform>();
  // A 120-wide icon flying to a 60-wide button shrinks to 0.5. A missing rectangle or zero width
  // gives 1, which avoids dividing by zero.
  const float landing = from && to && from->rect().width() > 0 ? to->rect().width() / from->rect().width() : 1.0f;
  Tweens().Scale(objects.transform(), landing, kGiftFlightSeconds);
  const std::optional<Booster> booster = BoosterFromItem(item);
  // Points into this GameManager, so the callback must test self before it touches G.
  Gift* G = booster ? &GiftOf(*booster) : nullptr;
  engine::Ref<GameManager> self(this);
  engine::Ref<engine::GameObject> icon(&objects);
  Tweens().Move(objects.transform(), target.position(), kGiftFlightSeconds).OnComplete([self, icon, G, booster] {
    if (icon) engine::Destroy(icon.get());
    if (!self || !G) return;
    MakeLive(*G);
    // Undo needs a move to take back before its button is of use, so its tutorial makes one first;
    // the others point at their button directly.
    if (booster == Booster::Undo)
      self->StartRoutine(self->UndoTutorial());
    else if ((*G)[GiftPart::Button])
      self->ActiveTutorial(*(*G)[GiftPart::Button]);
  });
}

engine::Routine GameManager::UndoTutorial() {
  // Stays set through the tap and the half-second wait until ActiveTutorial clears it.
  isUndo = true;
  if (Level_Controller* level = this->level())
    for (const engine::Ref<engine::GameObject>& object : level->Screw) {
      auto* screw = object ? object->GetComponent<::Screw>() : nullptr;
      if (!screw || !screw->CanBeTaken()) continue;
      // The tap goes through the screw's own handler, as a player's would, and the loop stops
      // after the first screw that can be taken.
      engine::PointerEvent tap;
      tap.worldPosition = screw->transform().position();
      screw->OnPointerDown(tap);
      break;
    }
  co_await engine::Wait(0.5);
  if (UndoGift[GiftPart::Button]) ActiveTutorial(*UndoGift[GiftPart::Button]);
}

namespace {
// Whether the button a tutorial points at can be pressed: it, or its first child, takes clicks.
bool Pressable(const engine::GameObject& object) {
  if (const auto* b = object.GetComponent<engine::Button>(); b && b->interactable()) return true;
  if (object.transform().childCount() == 0) return false;
  const auto* inner = object.transform().GetChild(0)->gameObject().GetComponent<engine::Button>();
  return inner && inner->interactable();
}
}  // namespace

void GameManager::Update() {
  // Checked each frame: if the guided button stops taking clicks, the overlay would leave the
  // player stuck, so the tutorial ends and the button returns to the bar.
  if (istutorial && guided_ && !Pressable(*guided_)) EndTutorial(guided_.get());
}

void GameManager::ActiveTutorial(engine::GameObject& MoveObject) {
  // Cleared before the test below, so it is reset even when no tutorial is shown.
  isUndo = false;
  if (!Pressable(MoveObject)) {
    spdlog::info("GameManager: no tutorial for '{}': it cannot be pressed now", MoveObject.name);
    return;
  }
  // Remembered for Update, which watches this button for as long as istutorial is set.
  guided_ = &MoveObject;
  Show(TutorialScreen, true);
  istutorial = true;
  if (TORNEL_WIRED(TutorialScreen, "GameManager", "TutorialScreen")) {
    MoveObject.transform().SetParent(&TutorialScreen->transform(), true);
    MoveObject.transform().SetSiblingIndex(0);
  }
  if (TORNEL_WIRED(hand, "GameManager", "hand")) {
    // Read after the move to the overlay, so the position is in the overlay's space: a button at
    // (100, 50) puts the hand at (142, 26).
    glm::vec3 at = MoveObject.transform().localPosition() + kHandOffset;
    at.z = 0.0f;
    hand->transform().SetLocalPosition(at);
  }
}

void GameManager::Purchase(Booster booster) {
  ClickFeedback();
  // A configuration that would take uses away sells none.
  const int uses = std::max(0, remote ? remote->Coin_tools : 0);
  if (!TORNEL_WIRED(wallet, "GameManager", "wallet") ||
      !wallet->Buy(Currency::Coin, RowOf(booster).price, CurrencyOf(booster), uses))
    return;
  // Reached only after a successful purchase; a refused one leaves the popup and the HUD
  // untouched.
  if (engine::GameObject* popup = PurchasePopupOf(booster)) popup->SetActive(false);
  if (TORNEL_WIRED(hud, "GameManager", "hud")) {
    hud->setparentBack();
    hud->UpdateUi();
  }
}

void GameManager::PurchaseHole() { Purchase(Booster::Hole); }
void GameManager::PurchaseHammer() { Purchase(Booster::Hammer); }
void GameManager::PurchaseBoxes() { Purchase(Booster::Box); }
void GameManager::PurchaseUndo() { Purchase(Booster::Undo); }

// The reward arrives through the advertising facade's reward dispatch, if at all.
void GameManager::AskForRewardedAd(Booster booster, engine::GameObject* loading) {
  ClickFeedback();
  // Only asks for the ad. The popup stays open until OnBoosterRewarded closes it.
  if (ads) ads->show_RewardAd(std::string(RowOf(booster).rewardCode), 0, loading);
}

void GameManager::AdsRewardHoles(engine::GameObject* loading) { AskForRewardedAd(Booster::Hole, loading); }
void GameManager::AdsRewardHammer(engine::GameObject* loading) { AskForRewardedAd(Booster::Hammer, loading); }
void GameManager::AdsRewardBoxes(engine::GameObject* loading) { AskForRewardedAd(Booster::Box, loading); }
void GameManager::AdsRewardUndo(engine::GameObject* loading) { AskForRewardedAd(Booster::Undo, loading); }

void GameManager::openShopForCoins() {
  ClickFeedback();
  if (TORNEL_WIRED(hud, "GameManager", "hud")) Show(hud->Shop, true);
}

void GameManager::openShopForLives() { openShopForCoins(); }

engine::GameObject* GameManager::PurchasePopupOf(Booster booster) const {
  switch (booster) {
    case Booster::Hole: return HolePurchaseObject.get();
    case Booster::Hammer: return HammerPurchaseObject.get();
    case Booster::Box: return BoxPurchaseObject.get();
    case Booster::Undo: return UndoPurchaseObject.get();
    // The screwdriver has no popup, and callers take null as nothing to open or close.
    case Booster::ScrewDriver: return nullptr;
  }
  return nullptr;
}

void GameManager::OfferMore(Booster booster) {
  if (engine::GameObject* popup = PurchasePopupOf(booster)) OpenPopup(*popup);
}

void GameManager::OnHammerStrike(bool struck) {
  if (!struck) {
    // A miss disarms through SelectHammer, with its click sound and delayed flag; a strike clears
    // the flag at once, so a second tap cannot strike again.
    SelectHammer(false);
    return;
  }
  Show(GlassBreakInstruction, false);
  IsHammerSeleted = false;
}

void GameManager::OnBoosterRewarded(Booster booster) {
  if (engine::GameObject* popup = PurchasePopupOf(booster)) popup->SetActive(false);
  // The popup is already closed here, so a missing HUD costs only the counters' return and
  // refresh.
  if (!TORNEL_WIRED(hud, "GameManager", "hud")) return;
  hud->setparentBack();
  hud->UpdateUi();
}
