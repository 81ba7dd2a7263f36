#pragma once
// A child process killed after an exact number of frames, for tests that a store survives a
// kill at any moment. The child runs one frame each time the parent says go and reports it;
// the lockstep makes the kill land after exactly the frames asked for, however busy the
// machine is.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Forks; the child calls `start()` once, which sets up the run and returns a callable that
// plays frame n (from 1). The parent lets `frames` frames run, then kills the child with
// SIGKILL and waits for it. False when the pipes or the fork failed.
template <class Start>
bool KillAfterFrames(int frames, Start start) {
  int report[2], go[2];
  if (::pipe(report) != 0) return false;
  if (::pipe(go) != 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    ::close(go[1]);
    auto frame = start();
    for (int n = 1;; ++n) {
      char step = 0;
      if (::read(go[0], &step, 1) != 1) ::_exit(1);
      frame(n);
      if (::write(report[1], &n, sizeof n) != sizeof n) ::_exit(1);
    }
  }
  ::close(report[1]);
  ::close(go[0]);
  int done = 0;
  while (child > 0 && done < frames) {
    const char step = 1;
    if (::write(go[1], &step, 1) != 1) break;
    if (::read(report[0], &done, sizeof done) != sizeof done) break;
  }
  if (child > 0) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  ::close(report[0]);
  ::close(go[1]);
  return child > 0;
}
