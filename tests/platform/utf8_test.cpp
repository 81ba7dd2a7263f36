/*
 * Checks the UTF-8 helpers against literal byte strings: finding and escaping malformed bytes,
 * stripping text down to what can be shown, and cutting it after a number of characters. Tables
 * pair each input with its expected results, and escaped output is fed back to the finder to show
 * that escaping leaves valid text.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, FindsTheFirstBadByteAndEscapesEveryOne) {
  const struct {
    const char* name;
    std::string text;
    // A byte offset, or nullopt for valid text. In the cut sequence after "ok" it is 2. Every byte
    // of a bad sequence is escaped by itself, so a surrogate gives three escapes.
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
    EXPECT_FALSE(engine::FirstBadUtf8(engine::EscapeBadUtf8(c.text))) << c.name << ": escaped text is UTF-8";
  }
}

TEST(Utf8, PlainTextDropsControlCharactersAndMalformedBytes) {
  const struct {
    std::string text;
    // Allowing breaks keeps newlines and tabs, but a carriage return goes either way.
    std::string oneLine, withBreaks;
  } cases[] = {
      {"Ana Lía 😀", "Ana Lía 😀", "Ana Lía 😀"},
      {"a\x01" "b\x1f\x7f" "c", "abc", "abc"},
      {std::string("nul\0byte", 8), "nulbyte", "nulbyte"},
      {"two\nlines\tand\rreturn", "twolinesandreturn", "two\nlines\tandreturn"},
      {"c1 \xC2\x85\xC2\x9F kept \xC2\xA0", "c1  kept \xC2\xA0", "c1  kept \xC2\xA0"},
      {"bad\xff\xC0\xAF end\xE2\x82", "bad end", "bad end"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::PlainText(c.text), c.oneLine) << engine::EscapeBadUtf8(c.text);
    EXPECT_EQ(engine::PlainText(c.text, true), c.withBreaks) << engine::EscapeBadUtf8(c.text);
  }
}

// The count is in code points, so two of "héllo" are three bytes.
TEST(Utf8, FirstCodePointsNeverCutsACharacter) {
  EXPECT_EQ(engine::FirstCodePoints("héllo", 2), "hé");
  EXPECT_EQ(engine::FirstCodePoints("😀😀😀", 1), "😀");
  EXPECT_EQ(engine::FirstCodePoints("abc", 3), "abc");
  EXPECT_EQ(engine::FirstCodePoints("abc", 0), "");
}

}  // namespace
