/*
 * Routes message boxes, event pumping and calculation polling to whatever the program has
 * installed, through plain pointers that start out null. Without a message box service the text
 * goes to standard error and the default button's answer is returned; without a pump or poll those
 * calls do nothing.
 */
#include "platform/core/services.h"

#include <cstdio>

#include "platform/core/resources.h"

namespace {
ITvxMessageBoxService*& Installed() {
  static ITvxMessageBoxService* service = nullptr;
  return service;
}

void (*g_pump)() = nullptr;
}  // namespace

ITvxMessageBoxService* TvxSetMessageBoxService(ITvxMessageBoxService* service) {
  // The pointer is kept but not owned, so the service must outlive its installation. A caller can
  // hand the returned one back to restore it.
  ITvxMessageBoxService* old = Installed();
  Installed() = service;
  return old;
}

ITvxMessageBoxService* TvxGetMessageBoxService() { return Installed(); }

int TvxDefaultMessageBoxAnswer(UINT type) {
  // Indexed by button position. For MB_YESNOCANCEL | MB_DEFBUTTON2 (0x0103) the masks give 0x0003
  // and 0x0100, so the answer is buttons[1], IDNO.
  int buttons[3] = {IDOK, IDOK, IDOK};
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons[1] = IDCANCEL; break;
    case MB_YESNO:
      buttons[0] = IDYES;
      buttons[1] = IDNO;
      break;
    case MB_YESNOCANCEL:
      buttons[0] = IDYES;
      buttons[1] = IDNO;
      buttons[2] = IDCANCEL;
      break;
    default: break;
  }
  switch (type & MB_DEFMASK) {
    case MB_DEFBUTTON2: return buttons[1];
    case MB_DEFBUTTON3: return buttons[2];
    default: return buttons[0];
  }
}

int AfxMessageBox(const std::string& text, UINT type, UINT helpId) {
  if (ITvxMessageBoxService* s = Installed()) return s->ShowMessageBox(text, type, helpId);
  // Without a user interface nobody can answer: say it and take the default.
  std::fprintf(stderr, "%s\n", text.c_str());
  return TvxDefaultMessageBoxAnswer(type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  // A help id of -1 means "the prompt's own id", as the help context.
  return AfxMessageBox(TvxLoadString(stringId), type, helpId == static_cast<UINT>(-1) ? stringId : helpId);
}

void TvxPumpOneMessage() {
  if (g_pump) g_pump();
}

void TvxSetEventPump(void (*pump)()) { g_pump = pump; }

namespace {
void (*g_poll)() = nullptr;
}  // namespace

void TvxPollCalculation() {
  if (g_poll) g_poll();
}

void TvxSetCalculationPoll(void (*poll)()) { g_poll = poll; }
