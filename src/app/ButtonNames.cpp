/*
 * Names the buttons enabled at the moment and works out what a press at a screen point would
 * touch. FindNamedButton rebuilds the whole list for each lookup, so a name is matched against the
 * buttons as they are now. ActiveButtons runs the layout; ScreenRectOf and Reachable read boxes
 * without laying out again, so they belong after it.
 */
#include "app/ButtonNames.h"

#include <map>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/WorldPick.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

std::vector<NamedButton> ActiveButtons() {
  if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->LayoutNow();
  std::vector<NamedButton> buttons;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
    if (button->isActiveAndEnabled()) buttons.push_back({button, button->gameObject().name});
  // Names are widened in two rounds, each counting before it renames. Two Close buttons under
  // Hud/Shop and one under Hud/Life all become paths first; then the repeated path gives
  // Hud/Shop/Close#1 and Hud/Shop/Close#2, while Hud/Life/Close stays bare.
  std::map<std::string, int> byName;
  for (const NamedButton& b : buttons) ++byName[b.name];
  for (NamedButton& b : buttons)
    if (byName[b.name] > 1) b.name = PathOf(b.button->gameObject());
  std::map<std::string, int> byPath, seen;
  for (const NamedButton& b : buttons) ++byPath[b.name];
  for (NamedButton& b : buttons)
    if (byPath[b.name] > 1) b.name += "#" + std::to_string(++seen[b.name]);
  return buttons;
}

engine::Button* FindNamedButton(std::string_view name) {
  for (const NamedButton& b : ActiveButtons())
    if (b.name == name) return b.button;
  return nullptr;
}

engine::Rect ScreenRectOf(const engine::Button& button) {
  const auto* rect = button.GetComponent<engine::RectTransform>();
  // Without a rectangle the box has zero size at the button's screen position, so its center is
  // still a usable press point.
  if (!rect) {
    const glm::vec2 p = engine::CanvasWorldToScreen(button.transform().position());
    return {p, glm::vec2(0.0f)};
  }
  return engine::ScreenBox(*rect);
}

engine::GameObject* PressTargetAt(glm::vec2 screen, bool& onUi) {
  onUi = false;
  if (engine::UiSystem* ui = engine::UiSystem::Find())
    if (engine::Graphic* hit = ui->Raycast(screen)) {
      onUi = true;
      return &hit->gameObject();
    }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  engine::Collider2D* collider = engine::TopmostColliderAt(glm::vec2(camera->ScreenToWorldPoint(screen)));
  return collider ? &collider->gameObject() : nullptr;
}

bool Reachable(const engine::Button& button) {
  bool onUi = false;
  const engine::GameObject* target = PressTargetAt(ScreenRectOf(button).center(), onUi);
  // onUi is required, so a world collider at that point does not count, even one on the button's
  // own object.
  return onUi && target && target->transform().IsChildOf(button.transform());
}

std::string LabelOf(const engine::Button& button) {
  std::vector<engine::Text*> texts;
  button.gameObject().GetComponentsInChildren<engine::Text>(texts);
  std::string label;
  for (const engine::Text* text : texts) {
    if (!text->isActiveAndEnabled() || text->text().empty()) continue;
    if (!label.empty()) label += ' ';
    label += text->text();
  }
  return label;
}
