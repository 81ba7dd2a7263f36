#include "level/GameManager.h"

#include "level/UIManager.h"
#include "platform/Engine.h"
#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "puzzle/Feedback.h"
#include "puzzle/Level_Controller.h"
#include "state/GeneralDataManager.h"

namespace {

engine::TweenManager& Tweens() { return engine::Engine::Current().tweens(); }

constexpr float kRingGrowth = 1.5f;
constexpr float kRingSeconds = 0.5f;
constexpr float kHammerSlideSeconds = 0.5f;
constexpr float kUndoSweepSeconds = 1.0f;

}  // namespace

void GameManager::SetInteractable(engine::GameObject* button, bool on) {
  if (!button) return;
  if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(on);
  if (button->transform().childCount() == 0) return;
  if (auto* inner = button->transform().GetChild(0)->gameObject().GetComponent<engine::Button>())
    inner->SetInteractable(on);
}

void GameManager::EndTutorial(engine::GameObject* boosterButton) {
  if (!istutorial) return;
  UIManager* hud = UIManager::Instance();
  if (boosterButton && hud && hud->bottumBar) {
    boosterButton->transform().SetParent(&hud->bottumBar->transform(), false);
    boosterButton->transform().SetSiblingIndex(0);
  }
  if (TutorialScreen) TutorialScreen->SetActive(false);
  istutorial = false;
}

void GameManager::RingAnim(engine::Transform& Holder, ScrewColor screwColor) {
  const auto index = static_cast<std::size_t>(screwColor);
  if (ring) {
    engine::GameObject& copy = engine::Instantiate(ring, Holder.position(), glm::quat(1, 0, 0, 0), &Holder);
    copy.transform().SetLocalScale(glm::vec3(1.0f));
    Tweens().Scale(copy.transform(), kRingGrowth, kRingSeconds).SetEase(engine::Ease::Linear);
    if (auto* sprite = copy.GetComponent<engine::SpriteRenderer>()) {
      if (index < RingColor.size()) sprite->color = RingColor[index];
      engine::TweenAlpha(*sprite, 0.0f, kRingSeconds);
    }
  }
  if (index < effect.size() && effect[index]) engine::Instantiate(effect[index], Holder.position(), glm::quat(1, 0, 0, 0), &Holder);
}

void GameManager::Undo() {
  PlayPuzzleSound("PowerClick");
  EndTutorial(undoBtn ? &undoBtn->gameObject() : nullptr);
  Level_Controller* level = Level_Controller::Inst();
  if (!level || level->lastData.empty() || GeneralDataManager::Undo() < 1) {
    UIManager::OpenPopup(UndoPurchaseObject.get());
    return;
  }
  if (engine::GameObject* banner = undoAnimation.get()) {
    const float width = engine::Canvas::kReferenceResolution.x;
    banner->SetActive(true);
    banner->transform().SetLocalPosition({width, 0.0f, 0.0f});
    Tweens().LocalMove(banner->transform(), {-width, 0.0f, 0.0f}, kUndoSweepSeconds).OnComplete([b = undoAnimation] {
      if (b) b->SetActive(false);
    });
  }
  level->UndoLastAction();
  GeneralDataManager::Undo(GeneralDataManager::Undo() - 1);
  if (UIManager* hud = UIManager::Instance()) hud->UpdateUi();
}

void GameManager::SelectHammer(bool IsSelected) {
  PlayPuzzleSound("PowerClick");
  EndTutorial(HammerButton.get());
  // Only arming needs a hammer: disarming with none left must still disarm.
  if (IsSelected && GeneralDataManager::Hammers() < 1) {
    UIManager::OpenPopup(HammerPurchaseObject.get());
    return;
  }
  Level_Controller* level = Level_Controller::Inst();
  if (!level || level->Object.empty()) return;
  engine::GameObject* panel = GlassBreakInstruction.get();
  if (!panel) {
    IsHammerSeleted = IsSelected;
    return;
  }
  panel->SetActive(IsSelected);
  // Starts a full canvas height below its place, so it slides in from off the bottom.
  panel->transform().SetLocalPosition({0.0f, -engine::Canvas::kReferenceResolution.y, 0.0f});
  engine::Transform* card = panel->transform().childCount() > 0 ? panel->transform().GetChild(0) : nullptr;
  if (card) card->SetLocalScale(glm::vec3(0.0f));
  engine::Ref<GameManager> self(this);
  engine::Ref<engine::GameObject> cardRef(card ? &card->gameObject() : nullptr);
  Tweens().LocalMove(panel->transform(), glm::vec3(0.0f), kHammerSlideSeconds).OnComplete([self, cardRef, IsSelected] {
    if (cardRef) Tweens().Scale(cardRef->transform(), 1.0f, kHammerSlideSeconds);
    if (self) self->IsHammerSeleted = IsSelected;
  });
}
