#pragma once
// The game's side of the system actions: open an address or share a text, and when the
// system cannot (a headless run, no browser or clipboard) tell the player in a toast. The
// system's module logs the line that says why.

#include <string_view>

class ToastManager;

inline constexpr std::string_view kCannotOpenMessage = "Links cannot be opened here";
inline constexpr std::string_view kSharedMessage = "Copied! Paste it to share Tornel";
inline constexpr std::string_view kCannotShareMessage = "Sharing is not available here";
inline constexpr float kLinkToastSeconds = 2.0f;

// True when the system opened `url`; otherwise the toast (when `toast` is set) says it could not.
bool OpenLink(std::string_view url, ToastManager* toast);
// Puts `text` where the player can share it (the clipboard on the desktop) and says so.
bool ShareText(std::string_view text, ToastManager* toast);
