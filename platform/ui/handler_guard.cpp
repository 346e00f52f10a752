/*
 * Sorts the exception a guard has caught into a CException and hands it to one replaceable
 * reporter shared by the whole program; whatever the reporter throws is swallowed.
 */
#include "platform/ui/handler_guard.h"

#include <new>

#include "platform/core/exceptions.h"
#include "platform/core/services.h"

namespace {

void PlatformReport(const CException& e) {
  if (DynamicDowncast<CUserException>(&e)) return;  // already told
  AfxMessageBox(std::string(), MB_OK | MB_ICONERROR);
}

TvxExceptionReporter g_reporter = nullptr;

void Report(const CException& e) {
  try {
    (g_reporter ? g_reporter : &PlatformReport)(e);
  } catch (...) {
    // The box itself failed: nothing more can be told.
  }
}

}  // namespace

TvxExceptionReporter TvxSetExceptionReporter(TvxExceptionReporter reporter) {
  TvxExceptionReporter previous = g_reporter;
  g_reporter = reporter;
  return previous;
}

void TvxReportHandlerException() noexcept {
  try {
    // Rethrows the exception being handled to sort it by type; with none in flight this would end
    // the program.
    throw;
  } catch (const CException& e) {
    Report(e);
  } catch (const std::bad_alloc&) {
    Report(CMemoryException());
  } catch (...) {
    Report(CException());
  }
}
