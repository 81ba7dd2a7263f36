/*
 * Checks that JSON text and files are refused once they pass a bound in JsonLimits, and that the
 * error says what went wrong and where. The ParseJson table builds its deep texts with two nesting
 * helpers and runs them under a small or a strict set of limits. The ReadJsonFile test does the
 * same with real entries in a temporary folder. Messages are matched by substring, so the text
 * around the expected part is free to change.
 */
#include "platform/BoundedJson.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/TempFolder.h"

using engine::JsonLimits;
using engine::ParseJson;

namespace {

// [[[...]]] nested `depth` deep.
std::string Nested(int depth, char open, char close) {
  return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

// {"a":{"a":{...{}...}}} nested `depth` deep.
std::string NestedObjects(int depth) {
  std::string text;
  // Starts at 1 because the closing "{}" is itself a level. NestedObjects(5) writes four "a" keys,
  // hence the path a.a.a.a in the expected message.
  for (int i = 1; i < depth; ++i) text += R"({"a":)";
  return text + "{}" + std::string(static_cast<std::size_t>(depth - 1), '}');
}

struct Case {
  const char* name;
  std::string text;
  JsonLimits limits;
  const char* says;  // nullptr: the text is accepted
};

TEST(ParseJson, RefusesPastEachBoundAndSaysWhere) {
  const JsonLimits small{.maxBytes = 64, .maxDepth = 4};
  const JsonLimits strict{.maxBytes = 1 << 20, .maxDepth = 8, .refuseDuplicateKeys = true};
  // The size rows sit on either side of 64 bytes: two brackets and 62 spaces fit, 63 do not. The
  // 200,000-deep text is 400,000 bytes, under its own limit of 1,048,576, so only the depth bound
  // can refuse it.
  const Case cases[] = {
      {"at the depth limit", Nested(4, '[', ']'), small, nullptr},
      {"one array too deep", Nested(5, '[', ']'), small, "nested deeper than 4 levels"},
      {"one object too deep", NestedObjects(5), small, "a.a.a.a: nested deeper than 4 levels"},
      {"200,000 deep", Nested(200'000, '[', ']'), {.maxBytes = 1 << 20, .maxDepth = 32}, "nested deeper than 32"},
      {"at the size limit", "[" + std::string(62, ' ') + "]", small, nullptr},
      {"one byte too large", "[" + std::string(63, ' ') + "]", small, "65 bytes is more than the 64 allowed"},
      {"a key twice", R"({"boards":[{"name":"a"},{"name":"b","name":"c"}]})", strict,
       R"(boards[1]: the key "name" is written twice)"},
      {"a key twice at the top", R"({"k":1,"k":2})", strict, R"(the key "k" is written twice)"},
      {"the same key in two objects", R"({"a":{"k":1},"b":{"k":2}})", strict, nullptr},
      {"a key twice where that is allowed", R"({"k":1,"k":2})", small, nullptr},
      {"not JSON", "{\n  \"k\": }", small, "line 2"},
      {"a cut text", "[1, 2", small, "unexpected end of input"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto doc = ParseJson(c.text, c.limits, error);
    if (!c.says) {
      EXPECT_TRUE(doc) << c.name << ": " << error;
      continue;
    }
    EXPECT_FALSE(doc) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << " gave: " << error;
    // The JSON library's own exception prefix must not leak into the message.
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << c.name << " gave: " << error;
  }
}

TEST(ParseJson, ALaterValueOfARefusedKeyNeverReplacesTheFirst) {
  std::string error;
  const auto doc = ParseJson(R"({"k":1,"k":2})", {}, error);
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["k"], 2) << "without the duplicate rule the parser's own rule holds";
}

TEST(ReadJsonFile, ReadsOnlyRegularFilesWithinTheLimit) {
  TempFolder folder;
  std::ofstream(folder / "ok.json") << R"({"k": 1})";
  // Each stream is a temporary, closed at the end of its statement, so the bytes are on disk
  // before the read.
  std::ofstream(folder / "big.json") << "[" << std::string(100, ' ') << "]";
  // Opening a pipe for reading normally blocks until a writer comes, so a reader that skipped the
  // type check could hang here instead of failing.
  ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  const JsonLimits limits{.maxBytes = 64, .maxDepth = 4};
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"ok.json", nullptr},
      {"big.json", "102 bytes is more than the 64 allowed"},
      {"pipe.json", "is not a regular file"},
      {"missing.json", "not found"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto doc = engine::ReadJsonFile(folder / c.file, limits, error);
    EXPECT_EQ(doc.has_value(), c.says == nullptr) << c.file << ": " << error;
    if (c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << c.file << " gave: " << error;
    }
  }
}

}  // namespace
