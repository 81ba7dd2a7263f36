#pragma once
// UTF-8 checks for text that arrives from outside (command lines, stored texts, typed or
// pasted text) before it goes into JSON, which holds only valid UTF-8, or onto the screen.
// Pure; callable from any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence
// (stray continuation bytes, overlong forms, surrogates, code points past U+10FFFF, a cut
// sequence), or nothing when all of `text` is UTF-8.
std::optional<std::size_t> FirstBadUtf8(std::string_view text);

// `text` with each byte of a malformed sequence written as the four characters \xNN, so
// a dump shows exactly what is stored; valid text comes back unchanged.
std::string EscapeBadUtf8(std::string_view text);

// `text` without the bytes of malformed sequences and without control characters (C0,
// DEL and C1); with `keepLineBreaks`, line feeds and tabs stay. What a text field takes.
std::string PlainText(std::string_view text, bool keepLineBreaks = false);

// Valid UTF-8 `text` cut after `limit` code points (never inside one).
std::string FirstCodePoints(std::string_view text, std::size_t limit);

}  // namespace engine
