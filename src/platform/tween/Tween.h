#pragma once
// Handles to tweens and sequences. The TweenManager owns every tween; a handle only
// watches one, and notices its death: on a dead (or empty) handle every setter and
// control does nothing and the queries read "not active". Handles are cheap to copy and
// may outlive the tween and the manager's engine.
//
// Settings are chainable and meant for the moment of creation:
//   tweens.Move(t, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// A tween starts on its first update (the frame's tween phase), reads its start values
// after its delay has run out, and ends on exactly its end value. Callbacks run on the
// main thread inside the tween phase, or inside the Kill/Complete call that caused them.

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace engine {

class TweenManager;
namespace detail {
class TweenCore;
class SequenceCore;
struct TweenStatus;
}  // namespace detail

enum class LoopType {
  Restart,      // every loop plays from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop continues from where the last one ended (sequences: Restart)
};

class Tween {
 public:
  using Callback = std::function<void()>;

  // An empty handle: not active.
  Tween() = default;

  // --- settings (before the start unless said otherwise) ---
  Tween& SetEase(Ease ease);  // may change while playing
  // The curve, evaluated over [0, 1], maps progress to eased progress; it is copied. A
  // curve that does not end at 1 leaves the tween where the curve says.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // `count` loops in all (-1: forever). Not allowed inside a sequence, nor on a tween
  // that is already in one (set it before adding it).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // True: advance by real (unscaled) time, ignoring Time::timeScale. A tween inside a
  // sequence follows the sequence.
  Tween& SetUpdate(bool unscaledTime);
  // The end value is an offset from the start value (value, move, scale, rotate, jump and
  // path tweens; punches are relative by nature; not for sequences).
  Tween& SetRelative(bool relative = true);
  // A name for TweenManager::KillById.
  Tween& SetId(std::string id);

  // --- callbacks (replace any earlier one of the same kind) ---
  Tween& OnStart(Callback cb);         // once, when the start values are read
  Tween& OnUpdate(Callback cb);        // after every update that moved it
  Tween& OnStepComplete(Callback cb);  // at the end of every loop (the target holds that loop's end)
  Tween& OnComplete(Callback cb);      // once, at the end of the last loop
  Tween& OnKill(Callback cb);          // once, when it goes (after OnComplete, or on Kill)

  // --- control (top-level tweens; a tween in a sequence follows the sequence) ---
  // Removes the tween; with `complete`, completes it first (OnComplete fires).
  void Kill(bool complete = false);
  // Jumps to the end value and fires OnComplete then OnKill. An endless tween ends at
  // the end of the loop it is in.
  void Complete();
  void Pause();
  void Play();

  // --- queries ---
  bool IsActive() const;     // alive (not yet completed or killed)
  bool IsPlaying() const;    // alive and not paused
  bool IsComplete() const;   // reached its end (also after it has gone)
  float Elapsed() const;     // seconds played after the delay, across loops
  float Duration() const;    // one loop, seconds
  int CompletedLoops() const;

 protected:
  friend class TweenManager;
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::TweenStatus> status) : status_(std::move(status)) {}
  detail::TweenCore* core() const;
  // The core, when it may still be set up; logs why not otherwise.
  detail::TweenCore* Configurable(const char* function) const;
  detail::TweenCore* Controllable(const char* function) const;

  std::shared_ptr<detail::TweenStatus> status_;
};

// A timeline of tweens made with TweenManager::CreateSequence. Build it in the frame it
// was created (before its first update): items added later are refused. A tween added
// to a sequence is played only by the sequence from then on: its own controls do
// nothing, it dies with the sequence, and it reads its start values when the sequence
// reaches it. Callbacks of its items fire each time the sequence plays them forward.
// If the target of any item is destroyed, the whole sequence dies silently. Its default
// easing is Linear (SetEase eases the whole timeline).
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Adds `tween` at the end of the timeline.
  Sequence& Append(const Tween& tween);
  // Adds `tween` at the start time of the item added last, so they play together.
  Sequence& Join(const Tween& tween);
  // Adds `tween` at `atSeconds` from the start of the timeline.
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far `seconds` later.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback cb);
  Sequence& InsertCallback(float atSeconds, Callback cb);

 private:
  friend class TweenManager;
  using Tween::Tween;
  detail::SequenceCore* Buildable(const char* function) const;
  bool Add(const char* function, const Tween& tween, double at);
};

}  // namespace engine
