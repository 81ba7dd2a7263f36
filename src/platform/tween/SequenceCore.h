#pragma once
// A timeline of tweens, intervals and callbacks played as one tween (internal to the
// tween engine). The sequence alone moves its items: each sits at a start time, and the
// sequence takes every item to its own point of the timeline, in start order going
// forward and in reverse order going back.

#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  // Places `item` at `at` seconds; the sequence grows to cover it. The caller has checked
  // that the item may be nested (see Sequence in Tween.h).
  void Place(TweenCore& item, double at);
  // Places a callback, owned by the sequence, that fires when the timeline crosses `at`.
  void PlaceCallback(Callback callback, double at);
  void Grow(double seconds) { duration += seconds; }
  // Moves every item `seconds` later and grows by as much.
  void ShiftItems(double seconds);
  // Where the last placed item starts (Join puts the next item there).
  double lastPlacedAt() const { return lastPlacedAt_; }

  bool TargetsAlive() const override;
  bool Targets(const Object* target) const override;

 protected:
  void Startup() override {}
  void Render(int loop, double local, bool callbacks) override;
  void OnDie(bool callbacks) override;

 private:
  struct Item {
    TweenCore* core;
    double at;
  };
  void Drive(double to, bool callbacks);

  std::vector<Item> items_;  // sorted by start time, placement order among equals
  std::vector<std::unique_ptr<TweenCore>> callbacks_;
  double cursor_ = 0;        // the time the items were last taken to
  int lastLoop_ = 0;
  double lastPlacedAt_ = 0;
};

}  // namespace engine::detail
