/*
 * Keeps the list of open popups in step with activation: SetActive triggers the Popup mark's
 * hooks, which add or remove the object in open_, so Open and Close need only switch it. Top,
 * OpenNames and Back all read the list through open(). The free functions reach the stack through
 * the mark.
 */
#include "shell/PopupStack.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"

void Popup::OnEnable() {
  if (stack) stack->Opened(gameObject());
}

void Popup::OnDisable() {
  if (stack) stack->Closed(gameObject());
}

Popup& PopupStack::Adopt(engine::GameObject& popup) {
  Popup* mark = popup.GetComponent<Popup>();
  if (!mark) mark = &popup.AddComponent<Popup>();
  mark->stack = this;
  // A popup already showing was enabled before its mark knew this stack, so it is entered here
  // directly.
  if (popup.activeInHierarchy()) Opened(popup);
  return *mark;
}

bool PopupStack::Holds(const engine::GameObject& popup) const {
  const Popup* mark = popup.GetComponent<Popup>();
  return mark && mark->stack.get() == this;
}

void PopupStack::Open(engine::GameObject& popup) {
  if (!Holds(popup)) Adopt(popup);
  if (engine::Transform* parent = popup.transform().parent())
    popup.transform().SetSiblingIndex(parent->childCount() - 1);
  // Listeners run while a closed popup is still inactive, so Top() does not return it yet.
  onOpening.Invoke(popup);
  popup.SetActive(true);
}

void PopupStack::Close(engine::GameObject& popup) {
  popup.SetActive(false);
  onClosed.Invoke(popup);
}

void PopupStack::Opened(engine::GameObject& popup) {
  // Removing first keeps one entry per popup and moves a reopened one to the top: A, B, then A
  // again gives B, A.
  Closed(popup);
  open_.emplace_back(&popup);
}

void PopupStack::Closed(engine::GameObject& popup) {
  // Entries whose object has gone are dropped on the same pass.
  std::erase_if(open_, [&popup](const engine::Ref<engine::GameObject>& p) { return !p || p.get() == &popup; });
}

// Filters again by activity in the hierarchy, so callers get neither null pointers nor hidden
// popups.
std::vector<engine::GameObject*> PopupStack::open() const {
  std::vector<engine::GameObject*> shown;
  for (const engine::Ref<engine::GameObject>& popup : open_)
    if (popup && popup->activeInHierarchy()) shown.push_back(popup.get());
  return shown;
}

engine::GameObject* PopupStack::Top() const {
  const std::vector<engine::GameObject*> shown = open();
  return shown.empty() ? nullptr : shown.back();
}

std::vector<std::string> PopupStack::OpenNames() const {
  std::vector<std::string> names;
  for (const engine::GameObject* popup : open()) names.push_back(popup->name);
  return names;
}

void PopupStack::Back() {
  engine::GameObject* top = Top();
  if (!top) {
    onBackWithNothingOpen.Invoke();
    return;
  }
  const Popup* mark = top->GetComponent<Popup>();
  if (mark && mark->closeButton) mark->closeButton->onClick.Invoke();
}

void PopupStack::Update() {
  const engine::Input* input = engine::Input::Find();
  if (input && input->keyDown(engine::Key::Back)) Back();
}

namespace {

PopupStack* StackOf(engine::GameObject& popup, const char* what) {
  const Popup* mark = popup.GetComponent<Popup>();
  if (mark && mark->stack) return mark->stack.get();
  spdlog::warn("{}: '{}' belongs to no popup stack; build it as a popup of its scene", what, popup.name);
  return nullptr;
}

}  // namespace

void OpenPopup(engine::GameObject& popup) {
  if (PopupStack* stack = StackOf(popup, "OpenPopup"))
    stack->Open(popup);
  else
    popup.SetActive(true);
}

void ClosePopup(engine::GameObject& popup) {
  if (PopupStack* stack = StackOf(popup, "ClosePopup"))
    stack->Close(popup);
  else
    popup.SetActive(false);
}
