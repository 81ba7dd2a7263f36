#pragma once
// The level of the day for this run, made on a worker thread: the home screen asks for it
// as it shows, and by the time the player opens the challenge it is usually proven and
// waiting (a build without threads makes it on the main thread when first asked). One
// level is kept, that of the last day and tier asked for; asking again for
// them costs nothing.

#include <future>
#include <memory>
#include <mutex>
#include <optional>

#include "DailyLevel.h"

class DailyChallenge {
 public:
  // The run's one maker.
  static DailyChallenge& Shared();

  // The obstacle tier of the player's stored progress.
  static int PlayerTier();

  // Starts making the level of `day` at `tier` unless it is made or on its way.
  void Prepare(int day, int tier);
  // The level once made; null while it is on its way or when another was asked for.
  const levelgen::DailyLevel* Ready(int day, int tier);
  // The level, made now if it is not on its way (waits for the worker if it is).
  const levelgen::DailyLevel& Wait(int day, int tier);

 private:
  struct Job {
    int day = 0, tier = 0;
    std::shared_future<std::shared_ptr<const levelgen::DailyLevel>> made;
  };
  std::mutex mutex_;
  std::optional<Job> job_;
};
