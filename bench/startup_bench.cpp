// Launch of the game program, from the spawn to its exit, in alternated runs:
//   loaded:          `tornel --version`: the program and its shared libraries loaded and
//                    bound, nothing of the game run (the floor of every launch);
//   headless, 1:     `--headless --frames 1`: set-up, the splash scene's first frame, exit;
//   headless, 60:    a second of frames, so that work launch leaves to later frames (the
//                    sounds' loading) shows against the line above;
//   windowed, 1:     the same in a window, when $DISPLAY names a display (e.g. under
//                    xvfb-run), with the window's size kept in a temporary folder.
// Each run has a fresh temporary store. Prints the medians and the fastest run.
//
//   startup_bench [RUNS]        (default 11)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Percentile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Variant {
  const char* name;
  std::vector<std::string> arguments;
  bool windowed = false;
  std::vector<double> ms;
};

// Runs the game with `arguments` and its data, config and state folders in `home`; the
// milliseconds from the spawn to its exit, or a negative number when it failed.
double RunMs(const std::vector<std::string>& arguments, const fs::path& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!entry.starts_with("XDG_") && !entry.starts_with("TORNEL_")) env.push_back(entry);
  }
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
    env.push_back(std::string(variable) + "=" + home.string());
  std::vector<std::string> argv{TORNEL_GAME_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args, envp;
  for (std::string& a : argv) args.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  std::vector<Variant> variants = {
      {"loaded (--version)", {"--version"}},
      {"headless, 1 frame", {"--headless", "--frames", "1"}},
      {"headless, 60 frames", {"--headless", "--frames", "60"}},
  };
  const char* display = std::getenv("DISPLAY");
  if (display && *display) variants.push_back({"windowed, 1 frame", {"--frames", "1"}, true});

  const fs::path home = fs::temp_directory_path() / ("tornel-startup-bench-" + std::to_string(getpid()));
  for (int run = 0; run < runs; ++run)
    for (Variant& v : variants) {
      fs::remove_all(home);
      fs::create_directories(home);
      std::vector<std::string> arguments = v.arguments;
      if (v.arguments.front() != "--version") arguments.insert(arguments.end(), {"--store", (home / "store").string()});
      const double ms = RunMs(arguments, home);
      if (ms < 0) {
        std::printf("%s: %s did not run to a clean exit\n", v.name, TORNEL_GAME_PROGRAM);
        fs::remove_all(home);
        return 1;
      }
      v.ms.push_back(ms);
    }
  fs::remove_all(home);
  std::printf("launch of %s, spawn to exit, %d alternated runs\n", TORNEL_GAME_PROGRAM, runs);
  for (const Variant& v : variants)
    std::printf("  %-22s median %7.2f ms, fastest %7.2f ms\n", v.name, engine::Percentile(v.ms, 0.5),
                engine::Percentile(v.ms, 0.0));
  if (!display || !*display) std::printf("  (no $DISPLAY: no windowed run; try xvfb-run -a startup_bench)\n");
  return 0;
}
