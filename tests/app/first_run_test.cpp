// The first run of the game for a player creates that player's folders; two players on
// one machine each keep their own store.

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>

#include "app/Options.h"
#include "app/Services.h"
#include "platform/ScopedEnv.h"
#include "platform/TempFolder.h"

namespace {
namespace fs = std::filesystem;

// The tests start the services with HOME pointed at a folder per player inside one temporary
// folder, then check what appeared on disk. Each start replaces the default logger, so the fixture
// keeps the earlier one and puts it back. A missing or empty log yields an empty line here, which
// fails the caller's search.
std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

class FirstRunTest : public ::testing::Test {
 protected:
  ~FirstRunTest() override { spdlog::set_default_logger(logger); }

  // A windowed start (the store on disk) by the player whose home is `home`.
  Services StartAs(const fs::path& home) {
    // Lasts only for this call, so the paths have to be worked out before StartServices returns.
    ScopedEnv player{{"HOME", home.c_str()}};
    AppOptions options;
    options.logLevel = "warn";
    return StartServices(options);
  }

  TempFolder folder;
  // Variables set on the machine could send the folders elsewhere; with these cleared, HOME
  // decides.
  ScopedEnv env{{"XDG_DATA_HOME", nullptr},   {"XDG_CONFIG_HOME", nullptr}, {"XDG_STATE_HOME", nullptr},
                {"TORNEL_DATA_DIR", nullptr}, {"TORNEL_STORE", nullptr}};
  std::shared_ptr<spdlog::logger> logger = spdlog::default_logger();
};

TEST_F(FirstRunTest, CreatesThePlayersFoldersAndNamesTheVersionFirstInTheLog) {
  const fs::path home = folder / "ana";
  const Services services = StartAs(home);
  // Lines still buffered in the logger would be absent from the file read below.
  spdlog::default_logger()->flush();
  for (const char* sub : {".local/share/tornel", ".config/tornel", ".local/state/tornel"})
    EXPECT_TRUE(fs::is_directory(home / sub)) << sub;
  EXPECT_EQ(services.store->file(), home / ".local/share/tornel" / kStoreFileName);
  const std::string first = FirstLine(home / ".local/state/tornel/tornel.log");
  EXPECT_NE(first.find("Tornel " TORNEL_VERSION), std::string::npos) << first;
}

TEST_F(FirstRunTest, TwoPlayersKeepTheirOwnStores) {
  const struct {
    const char* name;
    int level;
  } players[] = {{"ana", 7}, {"ben", 2}};
  // Both players save before either is read back. With a shared store, ben's 2 would overwrite
  // ana's 7 and her check would fail.
  for (const auto& p : players) {
    Services services = StartAs(folder / p.name);
    services.store->SetInt("LevelNo", p.level);
    services.store->Save();
  }
  for (const auto& p : players) {
    const Services services = StartAs(folder / p.name);
    // The default of -1 matches neither level, so a value that was never stored shows up.
    EXPECT_EQ(services.store->GetInt("LevelNo", -1), p.level) << p.name;
  }
}

}  // namespace
