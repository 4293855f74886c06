#pragma once
// The coroutine types under one name, from <coroutine> where the standard library has it and from
// <experimental/coroutine> where it has only that (the browser build's libc++), so the rest of the code never
// asks which.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
