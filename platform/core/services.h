#pragma once
// Services that the programs provide to the layers below the user interface:
// the modal message box and the pump of one waiting event during long
// calculations. platform/core only declares them; a program installs its Qt
// implementations at start, tests install scripted ones.
#include <string>

#include "platform/core/types.h"

// Buttons of a message box (low four bits of the type).
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_TYPEMASK = 0x000F;
// Icons.
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_ICONMASK = 0x00F0;
// Which button is the default one.
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
// Modal to the whole system rather than to the main window.
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;

// Answers of a message box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows one modal message box and answers the button the user chose.
class ITvxMessageBoxService {
 public:
  virtual ~ITvxMessageBoxService() = default;
  virtual int ShowMessageBox(const std::string& text, UINT type, UINT helpId) = 0;
};

// Installs the service (null: the built-in one, which writes the text to
// standard error and answers the default button). Answers the previous one.
ITvxMessageBoxService* TvxSetMessageBoxService(ITvxMessageBoxService* service);
ITvxMessageBoxService* TvxGetMessageBoxService();

// The answer the default button gives for a box of this type.
int TvxDefaultMessageBoxAnswer(UINT type);

// The platform's modal message box: a text, or the text of a string id.
int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// Handles one waiting user-interface event, if any; calculations call it so
// that a Cancel button stays alive. Does nothing until a pump is installed.
void TvxPumpOneMessage();
// Installs the pump (null: none).
void TvxSetEventPump(void (*pump)());

// A long computation (a bound of the footings' search, a solver's inner
// loop) calls this now and then, however often: while a calculation runs
// under a progress window, the installed poll lets the window take its
// events every few hundredths of a second and ends the calculation where
// the user cancelled. Does nothing until a poll is installed.
void TvxPollCalculation();
// Installs the poll (null: none).
void TvxSetCalculationPoll(void (*poll)());
