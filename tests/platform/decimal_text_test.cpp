// Decimal text read and written the same way in every build, also under a locale whose
// decimal separator is a comma.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/DecimalText.h"

namespace {

using engine::ParseDecimal;
using engine::ShortestDecimal;

// The assertion on has_value must come first, since the values are compared only when both exist.
// A failed ASSERT leaves this helper alone, so the caller goes on with its next text.
void ExpectReads(const char* text, std::optional<double> expected) {
  const std::optional<double> read = ParseDecimal(text);
  ASSERT_EQ(read.has_value(), expected.has_value()) << '"' << text << '"';
  if (read) EXPECT_DOUBLE_EQ(*read, *expected) << text;
}

TEST(DecimalText, ReadsPlainDecimalsOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The two ends of the range differ: 1e-400 is too small for a double and reads as zero, while
  // 1e400 is too large and is refused rather than read as infinity. Spaces, a leading plus and an
  // unfinished exponent are refused, so the whole text must be a number.
  const Case cases[] = {{"0", 0.0},          {"-1.5", -1.5},      {"2e3", 2000.0},      {"1E-2", 0.01},
                        {".5", 0.5},         {"5.", 5.0},         {"1e-400", 0.0},      {"0.1", 0.1},
                        {"", std::nullopt},  {"-", std::nullopt}, {".", std::nullopt},  {"+1", std::nullopt},
                        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt},
                        {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
                        {"1e400", std::nullopt}, {"1,5", std::nullopt}, {"1.2.3", std::nullopt}};
  for (const Case& c : cases) ExpectReads(c.text, c.value);
}

TEST(DecimalText, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.3f, "0.3"}, {-2.5f, "-2.5"}, {100.0f, "100"}, {0.0f, "0"}, {1.1f, "1.1"}};
  for (const Case& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.value;
  // These have no short exact form or lie near the ends of float's range, down to its smallest
  // denormal. The text is read as a double and narrowed, and must give exactly the same float.
  for (float v : {0.1f, 1.0f / 3.0f, 123456.79f, 1e-7f, 3.4e38f, std::numeric_limits<float>::denorm_min()}) {
    const std::optional<double> back = ParseDecimal(ShortestDecimal(v));
    ASSERT_TRUE(back) << ShortestDecimal(v);
    EXPECT_EQ(static_cast<float>(*back), v) << ShortestDecimal(v);
  }
}

TEST(DecimalText, ReadsAPointUnderACommaLocale) {
  // Only where the machine has such a locale; the C locale's point is covered above.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // The old name was copied into a string first, because a later setlocale call may overwrite the
  // text its pointer refers to.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
  ExpectReads("1.5", 1.5);
  ExpectReads("1,5", std::nullopt);
  // Reached even when a read above fails, as ExpectReads returns here; otherwise the comma locale
  // would leak into later tests.
  std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
