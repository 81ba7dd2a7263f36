#pragma once
// Decimal numbers as text, the same in every build: the web toolchain's libc++ has no
// floating-point std::from_chars or std::to_chars.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole of `text` read as a decimal ("-1.5", "2e3", ".5"); nothing for anything else,
// including leading or trailing spaces, a '+', hexadecimal, "inf" and "nan". Out-of-range
// values are refused; tiny ones round to zero. Independent of the C locale's separator.
std::optional<double> ParseDecimal(std::string_view text);

// The shortest decimal that reads back as the same float: 0.3f gives "0.3".
std::string ShortestDecimal(float value);

}  // namespace engine
