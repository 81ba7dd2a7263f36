#include "screens/ProfilePopup.h"

#include "audio/ButtonSound.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "shell/PopupStack.h"
#include "state/GeneralDataManager.h"
#include "state/PlayerProfile.h"

void ProfilePopup::OnEnable() { onrefreshprofile(); }

void ProfilePopup::onrefreshprofile() {
  if (TORNEL_WIRED(inputUserName, "ProfilePopup", "inputUserName")) inputUserName->SetText(PlayerProfile::Name());
  Show(PlayerProfile::PictureIndex(static_cast<int>(Profileimgsall.size())));
}

void ProfilePopup::OnClickEditUsername() {
  ClickFeedback();
  if (!inputUserName) return;
  inputUserName->gameObject().SetActive(true);
  inputUserName->ActivateInputField();
}

void ProfilePopup::InputNameDeselect() {
  if (!inputUserName) return;
  PlayerProfile::StoreName(inputUserName->text());
  // What the field shows is what is kept: the cleaned name, or the stored one.
  inputUserName->SetText(PlayerProfile::Name());
}

void ProfilePopup::OnClickEditPhoto(int index) {
  ClickFeedback();
  if (index < 0 || index >= static_cast<int>(Profileimgsall.size())) return;
  Show(index);
}

void ProfilePopup::Onsubmit() {
  ClickFeedback();
  InputNameDeselect();
  GeneralDataManager::ProfileimgIndex(tempimg);
  ClosePopup(gameObject());
  onSubmitted.Invoke();
}

// The close button carries the click sound itself (every popup's close does).
void ProfilePopup::close() { ClosePopup(gameObject()); }

void ProfilePopup::Show(int index) {
  tempimg = index;
  if (imgUserPhoto && index < static_cast<int>(Profileimgsall.size())) imgUserPhoto->sprite = Profileimgsall[index];
  if (!selectedObject || index >= static_cast<int>(AllImageobj.size()) || !AllImageobj[index]) return;
  engine::Transform& frame = selectedObject->transform();
  frame.SetParent(&AllImageobj[index]->transform(), false);
  // Centred on the picture: a widget by its anchors, anything else by its position.
  if (auto* rect = selectedObject->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({0.0f, 0.0f});
  else
    frame.SetLocalPosition({0.0f, 0.0f, 0.0f});
  frame.SetSiblingIndex(0);  // under the picture's face
}
