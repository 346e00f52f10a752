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

// Calls the slot with the arguments when it takes them, else without.
template <class F, class... A>
void TvxCallSlot(F& slot, A&&... args) {
  if constexpr (std::is_invocable_v<F&, A...>)
    slot(std::forward<A>(args)...);
  else
    slot();
}

// A slot for a signal: `slot` run inside the guard, with the signal's
// arguments when it takes them. Callable only with arguments the slot takes
// (or with any when it takes none), and with a declared result: Qt probes
// shorter argument lists to count the slot's arguments, which must fail
// quietly, not in the body.
template <class F>
auto TvxGuardedSlot(F slot) {
  return [slot = std::move(slot)](auto&&... args) mutable -> void requires(std::is_invocable_v<F&, decltype(args)...> ||
                                                                           std::is_invocable_v<F&>) {
    TvxGuardHandler([&] { TvxCallSlot(slot, std::forward<decltype(args)>(args)...); });
  };
}
