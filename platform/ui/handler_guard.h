#pragma once
// Handlers that Qt calls (events, posted messages, timers, the signals of
// controls, menus and tool bars) run inside a guard: an exception that leaves
// one is reported through the message-box service and stops there. It never
// unwinds through Qt's event loop, which is not written for it.
#include <type_traits>
#include <utility>

class CException;

// How an exception is told to the user; the framework installs the one that
// knows its texts. Answers the previous one (null: the platform's own, an
// error box without text, nothing for a CUserException).
using TvxExceptionReporter = void (*)(const CException&);
TvxExceptionReporter TvxSetExceptionReporter(TvxExceptionReporter reporter);

// Reports the exception being handled; call it inside a catch block. One of
// the framework's exceptions goes to the reporter as it is; std::bad_alloc as
// a CMemoryException; anything else as a plain CException.
void TvxReportHandlerException() noexcept;

// Runs `handler`; after an exception, reports it and answers `failed`.
template <class F, class R = std::invoke_result_t<F&>>
R TvxGuardHandler(F&& handler, std::type_identity_t<R> failed) noexcept {
  try {
    return handler();
  } catch (...) {
    TvxReportHandlerException();
    return failed;
  }
}

// The same for a handler that answers nothing.
template <class F>
void TvxGuardHandler(F&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    TvxReportHandlerException();
  }
}

// A slot for a signal: `slot` run inside the guard, with the signal's
// arguments when it takes them.
template <class F>
auto TvxGuardedSlot(F slot) {
  // The choice stays outside the inner lambda: clang instantiates both
  // branches of a constexpr if inside a lambda nested in a generic one.
  return [slot = std::move(slot)](auto&&... args) mutable {
    if constexpr (std::is_invocable_v<F&, decltype(args)...>)
      TvxGuardHandler([&] { slot(std::forward<decltype(args)>(args)...); });
    else
      TvxGuardHandler([&] { slot(); });
  };
}
