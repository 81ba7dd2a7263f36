#pragma once
// TORNEL_ASSERT(condition, message): an invariant of the engine or the game. Where checks
// are on (debug and sanitizer builds, and TORNEL_CHECKS) a broken invariant logs the
// condition, the message and the place, then aborts; in a release build it logs the same
// line as an error and the program goes on. The condition is evaluated in both.
//
//   TORNEL_ASSERT(it != children_.end(), "ReleaseChild: the object is not a child of this one");
//
// TORNEL_WIRED(ref, component, field): a reference that the scene builder hands the
// component and must not forget. Present, it reads true. Missing, it is a wiring fault:
// where checks are on it aborts naming the component and the field; in a release build it
// logs one warning naming them (once per engine, however often it is met) and reads false,
// so the caller skips what needs the reference.
//
//   if (TORNEL_WIRED(hud, "CountDownTimer", "hud")) hud->UpdateUi();

namespace engine {

// Whether a broken invariant aborts (debug, sanitizer and TORNEL_CHECKS builds) or only
// logs; the macro is for code that exists only where it aborts (the tests of the abort).
#if !defined(NDEBUG) || defined(TORNEL_CHECKS)
#define TORNEL_ASSERTS_ABORT 1
#else
#define TORNEL_ASSERTS_ABORT 0
#endif
constexpr bool kAssertsAbort = TORNEL_ASSERTS_ABORT;

// Logs the broken invariant; aborts where kAssertsAbort holds.
void AssertFailed(const char* condition, const char* message, const char* file, int line);

// Reports a reference the builder did not hand in; reads false where it does not abort.
bool WiringMissing(const char* component, const char* field, const char* file, int line);

}  // namespace engine

#define TORNEL_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))

#define TORNEL_WIRED(ref, component, field) \
  (static_cast<bool>(ref) || ::engine::WiringMissing(component, field, __FILE__, __LINE__))
