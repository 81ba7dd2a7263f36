/*
 * Checks how the data, config, state and store paths are worked out from the home folder, the XDG
 * variables, the two TORNEL variables and the store option. Each row sets a whole environment,
 * builds Paths from it and compares all four paths, plus the settings and log files derived from
 * them.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include "platform/ScopedEnv.h"

using engine::Paths;

namespace {

// One environment and the paths it should give. The expected paths are listed as data, config,
// state and store, the order in which Paths is filled.
struct PathsCase {
  const char* name;
  const char* xdgData;
  const char* xdgConfig;
  const char* xdgState;
  const char* dataOverride;
  const char* storeEnv;
  const char* storeOption;
  Paths expected;
};

class PathsFromEnvironment : public ::testing::TestWithParam<PathsCase> {};

TEST_P(PathsFromEnvironment, FollowTheXdgRulesAndTheOverrides) {
  const PathsCase& c = GetParam();
  // HOME is fixed and each variable is named, so the settings of the machine running the tests
  // cannot leak in. The object must live until FromEnvironment has read them.
  ScopedEnv env{{"HOME", "/home/player"},        {"XDG_DATA_HOME", c.xdgData},
                {"XDG_CONFIG_HOME", c.xdgConfig}, {"XDG_STATE_HOME", c.xdgState},
                {"TORNEL_DATA_DIR", c.dataOverride}, {"TORNEL_STORE", c.storeEnv}};
  const Paths p = Paths::FromEnvironment(c.storeOption ? c.storeOption : "");
  EXPECT_EQ(p.data, c.expected.data);
  EXPECT_EQ(p.config, c.expected.config);
  EXPECT_EQ(p.state, c.expected.state);
  EXPECT_EQ(p.store, c.expected.store);
  EXPECT_EQ(p.SettingsFile(), c.expected.config / "settings.json");
  EXPECT_EQ(p.LogFile(), c.expected.state / "tornel.log");
}

// The result when no variable names a usable folder. The second row shares it, because empty and
// relative XDG values count as not set.
const Paths kHomeDefaults{"/home/player/.local/share/tornel", "/home/player/.config/tornel",
                          "/home/player/.local/state/tornel",
                          "/home/player/.local/share/tornel/prefs.sqlite"};

// XDG folders get "tornel" appended, while TORNEL_DATA_DIR is used as it stands and beats
// XDG_DATA_HOME. The store lies in the data folder unless TORNEL_STORE names a file, and the
// option beats that: /s/opt.sqlite wins over /s/env.sqlite.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathsFromEnvironment,
    ::testing::Values(
        PathsCase{"HomeDefaults", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kHomeDefaults},
        PathsCase{"EmptyAndRelativeXdgIgnored", "", "relative/config", "", nullptr, nullptr, nullptr,
                  kHomeDefaults},
        PathsCase{"XdgFolders", "/x/data", "/x/config", "/x/state", nullptr, nullptr, nullptr,
                  {"/x/data/tornel", "/x/config/tornel", "/x/state/tornel", "/x/data/tornel/prefs.sqlite"}},
        PathsCase{"DataOverride", "/x/data", nullptr, nullptr, "/tmp/t", nullptr, nullptr,
                  {"/tmp/t", "/home/player/.config/tornel", "/home/player/.local/state/tornel",
                   "/tmp/t/prefs.sqlite"}},
        PathsCase{"StoreFromEnvironment", nullptr, nullptr, nullptr, "/tmp/t", "/s/env.sqlite", nullptr,
                  {"/tmp/t", "/home/player/.config/tornel", "/home/player/.local/state/tornel",
                   "/s/env.sqlite"}},
        PathsCase{"StoreOptionWins", nullptr, nullptr, nullptr, nullptr, "/s/env.sqlite", "/s/opt.sqlite",
                  {"/home/player/.local/share/tornel", "/home/player/.config/tornel",
                   "/home/player/.local/state/tornel", "/s/opt.sqlite"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
