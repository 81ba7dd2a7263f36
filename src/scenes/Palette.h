#pragma once
// The colours of every screen, so that the HUD, the popups, the win screen and the gallery
// read as one game. The screw colours themselves live with the puzzle art.

#include "platform/Color.h"

namespace palette {

using engine::Color;

inline constexpr Color Navy = Color::FromHex(0x1E2B45);  // text and dark surfaces
inline constexpr Color Muted = Color::FromHex(0x6B7890);
inline constexpr Color Bar = Color::FromHex(0x1E2B45, 0.82f);  // the HUD's bars and pills
inline constexpr Color Card = Color::FromHex(0xFFFFFF);
inline constexpr Color Track = Color::FromHex(0xDDE4EF);
inline constexpr Color Steel = Color::FromHex(0xE3E9F2);
inline constexpr Color Shadow = Color::FromHex(0x1E2B45, 0.18f);
// The soft vertical gradient behind full-screen pages (the splash, the loading screen, the shop).
inline constexpr Color Backdrop = Color::FromHex(0xDCE8F8);
inline constexpr Color BackdropDeep = Color::FromHex(0xB4C6E4);
inline constexpr Color Dim = Color::FromHex(0x000000, 0.55f);  // behind a popup
inline constexpr Color Red = Color::FromHex(0xE63946);
// What the player should notice: a price they cannot pay, the last seconds of a countdown.
inline constexpr Color Warning = Red;
inline constexpr Color Orange = Color::FromHex(0xFF8C2B);
inline constexpr Color Yellow = Color::FromHex(0xFFC93C);
inline constexpr Color Gold = Color::FromHex(0xF2A900);
inline constexpr Color GoldInk = Color::FromHex(0xB07A00);
inline constexpr Color Green = Color::FromHex(0x2EB872);
inline constexpr Color GreenDeep = Color::FromHex(0x21965A);
inline constexpr Color Blue = Color::FromHex(0x2F6FDB);
inline constexpr Color BlueDeep = Color::FromHex(0x2250B0);
inline constexpr Color Sky = Color::FromHex(0x5BC8F5);
inline constexpr Color Pink = Color::FromHex(0xFF7EB6);
inline constexpr Color Purple = Color::FromHex(0x8E5CC8);
inline constexpr Color Silver = Color::FromHex(0xB9C3D1);
inline constexpr Color Bronze = Color::FromHex(0xD98E4F);
inline constexpr Color OwnRow = Color::FromHex(0xDDF5E8);

}  // namespace palette
