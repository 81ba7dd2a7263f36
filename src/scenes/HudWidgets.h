#pragma once
// The building blocks the in-level screens share: the palette and a dimmed popup card.

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"

namespace engine {
class Button;
class Transform;
}

namespace hud {

inline constexpr engine::Color kInk = engine::Color::FromHex(0x2B2B33);
inline constexpr engine::Color kCard = engine::Color::FromHex(0xF4F1EA);
inline constexpr engine::Color kBarTint = engine::Color::FromHex(0x2B2B33, 0.78f);
inline constexpr engine::Color kBadge = engine::Color::FromHex(0xE63946);
inline constexpr engine::Color kBooster = engine::Color::FromHex(0x3A7BD5);
inline constexpr engine::Color kCoin = engine::Color::FromHex(0xF2B632);
inline constexpr engine::Color kGo = engine::Color::FromHex(0x2EB872);
inline constexpr engine::Color kLocked = engine::Color::FromHex(0x8A8F99);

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
