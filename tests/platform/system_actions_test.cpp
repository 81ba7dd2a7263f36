// The system actions: only escaped web and mail addresses are handed to the system; with
// no backend (headless) every request is refused with one log line; a backend's answer is
// what the caller gets.

#include "platform/SystemActions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/LogCapture.h"

namespace {

using engine::SystemActions;

TEST(SystemActions, OnlyEscapedWebAndMailAddressesAreOpenable) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://tornel.example/privacy", true},
      {"HTTP://tornel.example", true},
      {"mailto:?subject=Tornel%20Support&body=", true},
      {"https://play.example/store/apps/details?id=com.tornel.screwsort", true},
      {"", false},
      {"tornel.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://x", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"https://zoë.example", false},
      {"https://x\x7f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemActions::IsOpenable(c.url), c.openable) << c.url;
}

TEST(SystemActions, WithoutABackendEveryRequestIsRefusedWithOneLogLine) {
  engine::Engine app;
  SystemActions& actions = app.AddModule(std::make_unique<SystemActions>(nullptr));
  EXPECT_EQ(SystemActions::Find(), &actions);
  // The unary plus turns each captureless lambda into a plain function pointer. Both then have the
  // same type, which the braced list needs.
  for (const auto& request : {+[](SystemActions& a) { return a.OpenUrl("https://tornel.example"); },
                              +[](SystemActions& a) { return a.Share("Play Tornel"); }}) {
    // Created inside the loop, so each request is held to its own single line.
    LogCapture log;
    EXPECT_FALSE(request(actions));
    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("headless"));
  }
}

TEST(SystemActions, TheBackendGetsCheckedRequestsAndItsAnswerIsReturned) {
  // Notes every request that reaches the backend and replies with whatever answer is set to at
  // that moment.
  class Recorder : public engine::SystemActionsBackend {
   public:
    std::vector<std::string> urls, texts;
    bool answer = true;
    bool OpenUrl(const std::string& url) override {
      urls.push_back(url);
      return answer;
    }
    bool Share(const std::string& text) override {
      texts.push_back(text);
      return answer;
    }
  };
  engine::Engine app;
  auto recorder = std::make_unique<Recorder>();
  // Taken before the pointer is moved into the module. The move hands over ownership but leaves
  // the object where it is, so the reference holds as long as the module keeps its backend.
  Recorder& seen = *recorder;
  SystemActions& actions = app.AddModule(std::make_unique<SystemActions>(std::move(recorder)));
  EXPECT_TRUE(actions.OpenUrl("https://tornel.example"));
  // Refused before the backend is asked, which is why this address is missing from the recorded
  // list below.
  EXPECT_FALSE(actions.OpenUrl("file:///tmp/x"));
  EXPECT_TRUE(actions.Share("Play Tornel: https://tornel.example"));
  // The byte 0xff cannot occur in UTF-8, so this text is not passed on either.
  EXPECT_FALSE(actions.Share("bad \xff"));
  // From here the backend itself says no: the next address is valid and is recorded, but the
  // caller gets false.
  seen.answer = false;
  EXPECT_FALSE(actions.OpenUrl("https://tornel.example/again"));
  EXPECT_THAT(seen.urls, ::testing::ElementsAre("https://tornel.example", "https://tornel.example/again"));
  EXPECT_THAT(seen.texts, ::testing::ElementsAre("Play Tornel: https://tornel.example"));
}

}  // namespace
