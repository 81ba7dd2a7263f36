#pragma once
// The building block the in-level screens share: a dimmed popup card (colours: Palette.h).

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ui/FontStyle.h"
#include "platform/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
class Transform;
struct RectDef;
}

class ToastManager;

namespace hud {

struct LabelLook {
  engine::FontStyle style = engine::FontStyle::Bold;
  engine::HorizontalAlign align = engine::HorizontalAlign::Center;
  int shrinkTo = 0;  // above 0: a text too long for its rect shrinks, down to this size
};
// A one-line label; the screens' captions, amounts and glyphs are all made by it.
engine::Text& Label(engine::Transform& parent, std::string name, const engine::RectDef& rect, std::string text,
                    int size, engine::Color color, const LabelLook& look = {});
// A rounded rectangle filled with `color`.
engine::Image& Rounded(engine::Transform& parent, std::string name, const engine::RectDef& rect, engine::Color color,
                       float radius);

struct PopupCard {
  engine::GameObject& root;  // the dimmed full-screen backdrop, which takes every press; starts inactive
  engine::Transform& card;   // the card on it, kCardWidth wide
};

inline constexpr float kCardWidth = 880.0f;
inline constexpr float kCardHeight = 720.0f;
// A card with a title, a line or two of text and one button at its bottom edge.
inline constexpr float kOneButtonCardHeight = 540.0f;

// A dimmed full-screen popup of the canvas's popup stack, with a shadowed card that pops in
// each time it opens, its title in `accent` and, unless empty, a line of text under it.
PopupCard BuildPopupCard(engine::Transform& canvas, std::string name, std::string title, std::string message,
                         engine::Color accent, float cardHeight = kCardHeight);
// The one-line toast over everything ("Not enough coins!" and the like), with its ToastManager.
ToastManager& BuildToast(engine::Transform& canvas);
// Makes `popup` one of the popups of the stack on its canvas (the scene builder puts one
// there), so the back key and the state dump know it. Every popup card is one already.
void AdoptAsPopup(engine::GameObject& popup);
// A column of wide buttons on the card, from `top` canvas units under its top edge. The
// card's height follows the buttons that show, so one switched off (an advertisement the
// remote configuration withholds) closes the card up instead of leaving a gap.
engine::Transform& ButtonStack(PopupCard& popup, float top);

struct SwitchParts {
  engine::Button& button;  // a press anywhere on the switch
  engine::Slider& slider;  // 0 off, 1 on; moved by whoever hears the press
};
inline constexpr glm::vec2 kSwitchSize{150.0f, 70.0f};
// An on/off switch at `rect` of `parent`: a slider drawn green up to its round white handle
// on the track colour, under a button that takes the press.
SwitchParts BuildSwitch(engine::Transform& parent, std::string name, const engine::RectDef& rect);

struct PriceButtonParts {
  engine::Button& button;
  engine::Text& caption;  // what it gives, on the left
};
// A green buy button in `stack`: its caption on the left, a coin chip with `price` on the
// right, drawn in the warning colour while the player's coins fall short of it (the press
// still goes through: the buy then offers the shop).
PriceButtonParts PriceButton(engine::Transform& stack, std::string name, std::string caption, int price);

struct AdButtonParts {
  engine::Button& button;
  engine::Text& caption;
  engine::GameObject& loading;  // shown by the ad request while the ad loads
};
// A blue watch-an-advertisement button in `stack`, with a play mark and `caption`.
AdButtonParts WatchAdButton(engine::Transform& stack, std::string caption);
// A quiet grey button in `stack`, for leaving.
engine::Button& PlainButton(engine::Transform& stack, std::string name, std::string caption);

// A rounded button at `rect` of `parent` in a soft gradient from `top` to `bottom`, with
// a white `caption` and, unless empty, an `icon` glyph on its left. The caller's handler
// gives the press its sound.
engine::Button& ColourButton(engine::Transform& parent, std::string name, const engine::RectDef& rect,
                             engine::Color top, engine::Color bottom, std::string caption, std::string icon = {});

struct TextFieldParts {
  engine::InputField& field;
  engine::Text& text;
};
// A one-line text field at `rect` of `parent`: a light box that gains a blue rim while it
// has the keyboard, the player's text in navy, `placeholder` in grey while it is empty,
// and at most `limit` characters (0: no limit). The automation types into the focused one.
TextFieldParts BuildTextField(engine::Transform& parent, std::string name, const engine::RectDef& rect,
                              std::string placeholder, int limit, int fontSize = 52);

// The round "✕" in the card's corner, with its click sound; by default it closes the popup
// through its stack. The back key presses it.
engine::Button& BuildCloseButton(PopupCard& popup, std::function<void()> onPress = {});

}  // namespace hud
