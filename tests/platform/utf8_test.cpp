/*
 * Runs a table of valid and malformed byte strings through both UTF-8 functions, checking where
 * the first bad byte lies and that escaping leaves valid text unchanged.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, FindsTheFirstBadByteAndEscapesEveryOne) {
  // `firstBad` is a byte offset, empty when the text is valid. Each byte of a malformed sequence
  // is escaped separately, so "\xC0\xAF" becomes two escapes.
  const struct {
    const char* name;
    std::string text;
    std::optional<std::size_t> firstBad;
    std::string escaped;
  } cases[] = {
      {"ascii", "set-pref k text hi", std::nullopt, "set-pref k text hi"},
      {"two to four byte forms", "é€😀", std::nullopt, "é€😀"},
      {"a lone byte past ascii", "a\xff" "b", 1, "a\\xFFb"},
      {"a stray continuation byte", "\x80", 0, "\\x80"},
      {"an overlong slash", "x\xC0\xAF", 1, "x\\xC0\\xAF"},
      {"an overlong three-byte form", "\xE0\x80\xAF", 0, "\\xE0\\x80\\xAF"},
      {"a surrogate", "\xED\xA0\x80", 0, "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0, "\\xF4\\x90\\x80\\x80"},
      {"a cut sequence at the end", "ok\xE2\x82", 2, "ok\\xE2\\x82"},
      {"a zero byte is text", std::string("a\0b", 3), std::nullopt, std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::FirstBadUtf8(c.text), c.firstBad) << c.name;
    EXPECT_EQ(engine::EscapeBadUtf8(c.text), c.escaped) << c.name;
    // An empty optional converts to false, meaning no bad byte remains.
    EXPECT_FALSE(engine::FirstBadUtf8(engine::EscapeBadUtf8(c.text))) << c.name << ": escaped text is UTF-8";
  }
}

}  // namespace
