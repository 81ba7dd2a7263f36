#pragma once
// The building block the in-level screens share: a dimmed popup card (colours: Palette.h).

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"

namespace engine {
class Button;
class Transform;
}

namespace hud {

struct PopupCard {
  engine::GameObject& root;  // the dimmed full-screen backdrop; starts inactive
  engine::Transform& card;   // the card on it, 860 x 720, below the title and message
};

// A dimmed full-screen popup with a card, its title and a line of text.
PopupCard BuildPopupCard(engine::Transform& canvas, std::string name, std::string title, std::string message,
                         engine::Color accent);
// The same with one button (with its click sound), whose press gets the popup.
engine::GameObject& BuildPopup(engine::Transform& canvas, std::string name, std::string title, std::string message,
                               engine::Color accent, std::string buttonLabel,
                               std::function<void(engine::GameObject&)> onPress);
// Puts the counters back on the top bar and hides `popup`.
void ClosePopup(engine::GameObject& popup);
// The round "✕" in the card's corner, with its click sound; by default it closes the popup.
engine::Button& BuildCloseButton(PopupCard& popup, std::function<void()> onPress = {});

}  // namespace hud
