#pragma once
// Session checks and the forms in which device identifiers are stored and logged.

#include <optional>
#include <string>
#include <string_view>

namespace tornel_server {

// Whether `given` equals `expected`, in time that depends on neither (both are hashed first,
// so not even the length leaks).
bool SameSecret(std::string_view given, std::string_view expected);

// The value of cookie `name` in a "Cookie" header ("a=1; PHPSESSID=..."); none when absent.
std::optional<std::string> CookieValue(std::string_view header, std::string_view name);

// SHA-256 of `text` in lower-case hex: how a device identifier is stored.
std::string HashHex(std::string_view text);

// The first 12 hex digits of the stored hash: enough to follow one device through the log.
std::string LogTag(std::string_view deviceKey);

}  // namespace tornel_server
