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
  engine::GameObject& root;  // the dimmed full-screen backdrop, which takes every press; starts inactive
  engine::Transform& card;   // the card on it, kCardWidth wide
};

inline constexpr float kCardWidth = 880.0f;
inline constexpr float kCardHeight = 720.0f;

// A dimmed full-screen popup with a shadowed card that pops in each time it opens, its title
// in `accent` and, unless empty, a line of text under it.
PopupCard BuildPopupCard(engine::Transform& canvas, std::string name, std::string title, std::string message,
                         engine::Color accent, float cardHeight = kCardHeight);
// The same with one button (with its click sound), whose press gets the popup.
engine::GameObject& BuildPopup(engine::Transform& canvas, std::string name, std::string title, std::string message,
                               engine::Color accent, std::string buttonLabel,
                               std::function<void(engine::GameObject&)> onPress);
// Puts the counters back on the top bar and hides `popup`.
void ClosePopup(engine::GameObject& popup);
// The round "✕" in the card's corner, with its click sound; by default it closes the popup.
engine::Button& BuildCloseButton(PopupCard& popup, std::function<void()> onPress = {});

}  // namespace hud
