/*
 * Keeps a single job for the level of the day. Prepare starts it, Ready polls it and Wait blocks
 * for it. The job owns the level, so a returned pointer or reference holds only until Prepare is
 * called for another day or tier.
 */
#include "challenge/DailyChallenge.h"

#include "state/GeneralDataManager.h"

DailyChallenge& DailyChallenge::Shared() {
  static DailyChallenge shared;
  return shared;
}

int DailyChallenge::PlayerTier() { return levelgen::DailyTier(GeneralDataManager::LevelNo()); }

void DailyChallenge::Prepare(int day, int tier) {
  const std::lock_guard lock(mutex_);
  if (job_ && job_->day == day && job_->tier == tier) return;
  // A build with no threads (the browser's) makes it when it is first asked for instead.
  job_ = Job{day, tier, std::async(std::launch::async | std::launch::deferred, [day, tier] {
                          return std::make_shared<const levelgen::DailyLevel>(levelgen::MakeDailyLevel(day, tier));
                        }).share()};
}

const levelgen::DailyLevel* DailyChallenge::Ready(int day, int tier) {
  const std::lock_guard lock(mutex_);
  if (!job_ || job_->day != day || job_->tier != tier) return nullptr;
  // A deferred job reports deferred, not timeout, so it passes this test and get() makes the level
  // on the calling thread.
  if (job_->made.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return nullptr;
  return job_->made.get().get();
}

const levelgen::DailyLevel& DailyChallenge::Wait(int day, int tier) {
  Prepare(day, tier);
  std::shared_future<std::shared_ptr<const levelgen::DailyLevel>> made;
  {
    // The lock covers only the copy of the future; the long wait happens without it.
    const std::lock_guard lock(mutex_);
    made = job_->made;
  }
  return *made.get();
}
