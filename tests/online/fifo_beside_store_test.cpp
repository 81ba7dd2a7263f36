// Pipes where the services keep their files: start-up never waits on one. Each is refused
// with one warning, and the services run on as with no file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "online/LoopbackServer.h"
#include "online/ServicesRun.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"

namespace {

TEST(FifoBesideStore, StartUpRunsItsChainPastAPipeInPlaceOfEachFile) {
  LoopbackServer server;
  server.Serve(R"({"welcome_message": "past the pipes"})");
  server.Start();
  for (const std::string_view name :
       {engine::RemoteConfig::kActivatedFileName, engine::PushMessaging::kRecordFileName,
        engine::Analytics::kEventsFileName, engine::Analytics::kCrashFileName}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    // Nobody ever writes to or reads from the pipe: opening it the blocking way never returns.
    ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0);
    LogCapture capture;
    ServicesRun run(folder.path(), {.address = server.Url()});
    ASSERT_TRUE(run.RunChain(capture)) << capture.text();
    EXPECT_NE(capture.text().find("Welcome message: past the pipes"), std::string::npos) << capture.text();
    engine::Analytics::Find()->LogCrash("a crash line");
  }
}

}  // namespace
