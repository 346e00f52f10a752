#pragma once
// The font dialog: a font with its effects (underline, strike-out and the
// text colour). Tests install their own answers.
#include <string>

#include "platform/core/gdi_types.h"

struct CTvxFontChoice {
  // On the screen: a negative lfHeight is the character height in pixels.
  LOGFONT font;
  int pointSize = 0;  // tenths of a point
  COLORREF colour = 0;
  // The printer's fonts are offered beside the screen's.
  bool printerFonts = false;
};

class ITvxFontDialogService {
 public:
  virtual ~ITvxFontDialogService() = default;
  // False when the user cancels; the choice is then left alone.
  virtual bool ChooseFont(const std::string& title, CTvxFontChoice& choice) = 0;
};
// Installs the service (null: Qt's font and colour dialogs). Answers the previous one.
ITvxFontDialogService* TvxSetFontDialogService(ITvxFontDialogService* service);
ITvxFontDialogService& TvxFontDialogs();
