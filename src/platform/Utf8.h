#pragma once
// UTF-8 checks for text that arrives from outside (command lines, stored texts) before it
// goes into JSON, which holds only valid UTF-8. Pure; callable from any thread.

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

}  // namespace engine
