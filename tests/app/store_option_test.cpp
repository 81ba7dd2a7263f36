// The --store option takes the store file or the folder to keep it in.

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>

#include "app/Options.h"
#include "app/Services.h"
#include "platform/ScopedEnv.h"
#include "platform/TempFolder.h"

namespace {

class StoreOptionTest : public ::testing::Test {
 protected:
  // StartServices sets up logging; the log file goes to the temporary folder and the
  // test program's logger comes back afterwards.
  ~StoreOptionTest() override { spdlog::set_default_logger(logger); }

  Services Start(std::string store) {
    AppOptions options;
    options.headless = true;
    options.store = std::move(store);
    options.logLevel = "warn";
    return StartServices(options);
  }

  TempFolder folder;
  ScopedEnv env{{"XDG_STATE_HOME", (folder / "state").c_str()},
                {"XDG_CONFIG_HOME", (folder / "config").c_str()},
                {"TORNEL_STORE", nullptr}};
  std::shared_ptr<spdlog::logger> logger = spdlog::default_logger();
};

TEST_F(StoreOptionTest, AFolderHoldsTheStoreFile) {
  const Services services = Start(folder.path().string());
  EXPECT_TRUE(services.store->persistent());
  EXPECT_EQ(services.store->file(), folder / kStoreFileName);
}

TEST_F(StoreOptionTest, AFileIsTheStoreItself) {
  const Services services = Start((folder / "mine.sqlite").string());
  EXPECT_TRUE(services.store->persistent());
  EXPECT_EQ(services.store->file(), folder / "mine.sqlite");
}

// A path without the store file's ending is a folder, made on the first run, so that the
// analytics and configuration files beside the store belong to that run alone.
TEST_F(StoreOptionTest, APathWithoutTheFileEndingIsAFolderMadeWhenMissing) {
  std::ofstream(folder / "old.db") << "";  // an existing file stays the store, whatever its name
  struct Case {
    const char* option;
    const char* store;  // relative to the temporary folder
  };
  const Case cases[] = {
      {"run1", "run1/prefs.sqlite"},
      {"runs/two/deep", "runs/two/deep/prefs.sqlite"},
      {"fresh.sqlite", "fresh.sqlite"},
      {"old.db", "old.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const Services services = Start((folder / c.option).string());
    EXPECT_TRUE(services.store->persistent());
    EXPECT_EQ(services.store->file(), folder / c.store);
    EXPECT_EQ(services.analyticsFolder, (folder / c.store).parent_path());
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "runs/two/deep"));
}

TEST_F(StoreOptionTest, HeadlessWithoutStoreKeepsItInMemory) {
  const Services services = Start("");
  EXPECT_FALSE(services.store->persistent());
}

}  // namespace
