#pragma once
// The coroutine library's names in one place: libc++ before 14 (the web toolchain's) has
// them only in <experimental/coroutine>, where clang looks for them too.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
