#include "level/UIManager.h"

#include <string>

#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "state/GeneralDataManager.h"

namespace {

constexpr int kCountFontSize = 30;
constexpr int kPlusFontSize = 45;

void ShowCount(engine::Text* label, int count) {
  if (!label) return;
  if (count <= 0) {
    label->SetText("+");
    label->SetFontSizeMax(kPlusFontSize);
  } else {
    label->SetText(std::to_string(count));
    label->SetFontSize(kCountFontSize);
  }
}

void Reparent(engine::GameObject* object, engine::GameObject& parent) {
  if (object) object->transform().SetParent(&parent.transform(), false);
}

}  // namespace

void UIManager::Start() { UpdateUi(); }

void UIManager::setparenttopbar(engine::GameObject& panel) {
  Reparent(CoinPanel.get(), panel);
  Reparent(Livepanel.get(), panel);
}

void UIManager::OpenPopup(engine::GameObject* popup) {
  if (!popup) return;
  if (UIManager* hud = Instance()) hud->setparenttopbar(*popup);
  popup->SetActive(true);
}

void UIManager::setparentBack() {
  if (!topbar) return;
  Reparent(CoinPanel.get(), *topbar);
  Reparent(Livepanel.get(), *topbar);
}

void UIManager::UpdateUi() {
  Coinvalues = GeneralDataManager::Coin();
  if (Coins) Coins->SetText(std::to_string(Coinvalues));
  if (Lives) Lives->SetText(std::to_string(GeneralDataManager::life()));
  ShowCount(BagTxt.get(), GeneralDataManager::Boxes());
  ShowCount(HoleTxt.get(), GeneralDataManager::Holes());
  ShowCount(HammerTxt.get(), GeneralDataManager::Hammers());
  ShowCount(UndoTxt.get(), GeneralDataManager::Undo());
  ShowCount(ScrewDriverTxt.get(), GeneralDataManager::ScrewDriver());
}
