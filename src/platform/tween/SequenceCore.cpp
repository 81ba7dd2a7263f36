/*
 * Keeps nested cores sorted by start time and moves them together whenever the sequence itself is
 * moved. Place and PlaceCallback build the timeline before play. Render then turns loop and local
 * time into one timeline position, and Drive carries the items there, comparing it with the last
 * position to pick the direction.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

namespace engine::detail {
namespace {

// A point of a sequence's timeline with nothing to write but a callback to fire.
class CallbackCore final : public TweenCore {
 public:
  explicit CallbackCore(Callback callback) : TweenCore(0, Ease::Linear) { onComplete = std::move(callback); }

 protected:
  void Startup() override {}
  void Render(int, double, bool) override {}
};

}  // namespace

SequenceCore::SequenceCore() : TweenCore(0, Ease::Linear) {}

void SequenceCore::Place(TweenCore& item, double at) {
  item.SetParent(this);
  auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double t, const Item& i) { return t < i.at; });
  items_.insert(pos, Item{&item, at});
  // FullDuration counts the item's delay and loops: placed at 2 with a 0.5 s delay and two 1 s
  // loops, it stretches the sequence to 4.5 s.
  duration = std::max(duration, at + item.FullDuration());
  lastPlacedAt_ = at;
}

void SequenceCore::PlaceCallback(Callback callback, double at) {
  callbacks_.push_back(std::make_unique<CallbackCore>(std::move(callback)));
  Place(*callbacks_.back(), at);
}

void SequenceCore::ShiftItems(double seconds) {
  for (Item& i : items_) i.at += seconds;
  lastPlacedAt_ += seconds;
  duration += seconds;
}

bool SequenceCore::TargetsAlive() const {
  return std::all_of(items_.begin(), items_.end(), [](const Item& i) { return i.core->TargetsAlive(); });
}

bool SequenceCore::Targets(const Object* target) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.core->Targets(target); });
}

void SequenceCore::Render(int loop, double local, bool callbacks) {
  // A restarting loop winds every item back before playing forward again, so items at
  // the very start of the timeline fire again.
  if (loop != lastLoop_ && loopType != LoopType::Yoyo) Drive(0, false);
  lastLoop_ = loop;
  double t = local;
  if (loopType == LoopType::Yoyo && loop % 2 == 1) t = duration - t;
  // The clamp keeps an overshooting ease inside the timeline, and the duration test avoids
  // dividing by zero.
  if (duration > 0 && (curve || ease != Ease::Linear))
    t = std::clamp(duration * static_cast<double>(EaseAt(static_cast<float>(t / duration))), 0.0, duration);
  Drive(t, callbacks);
}

void SequenceCore::Drive(double to, bool callbacks) {
  const unsigned gen = moveGeneration();
  const bool forward = to >= cursor_;
  cursor_ = to;
  if (forward) {
    for (size_t k = 0; k < items_.size(); ++k) {
      const Item item = items_[k];
      // The items are sorted by start, so nothing after this one can be due yet.
      if (item.at > to + kTimeTolerance) break;
      item.core->Goto(to - item.at, callbacks);
      if (Interrupted(gen)) return;
    }
    return;
  }
  // Going back in reverse lets the earliest item write last, so its start value wins when two
  // items share a target value.
  for (size_t k = items_.size(); k-- > 0;) {
    const Item& item = items_[k];
    if (item.at >= to) item.core->Rewind();
    else item.core->Goto(to - item.at, false);
  }
}

void SequenceCore::OnDie(bool callbacks) {
  for (const Item& i : items_) i.core->Die(callbacks);
}

}  // namespace engine::detail
