#pragma once
// Fonts of the window layer. The programs name Windows fonts (Arial in
// printouts and labels, MS Shell Dlg and MS Sans Serif in dialogs); they are
// all mapped to the metric-compatible Liberation fonts (fonts-liberation2,
// installed with the project), so that text measures alike on every machine
// instead of landing on whatever wider face the system picks for a missing
// name.
//
// Dialog units: the dialog font is Liberation Sans at 8 points on the 96-dpi
// screen (11 pixels em). Its base units are computed as Windows computes
// them: horizontally the average width of the 52 letters A-Z and a-z
// ((width / 26 + 1) / 2), vertically the font's cell height; a dialog unit
// is a quarter of the horizontal base unit and an eighth of the vertical one
// (MulDiv, rounded).
#include <string>

class QFont;

// Registers the substitutions (done when the Qt application is made).
void TvxInstallFontSubstitutions();
// The face a Windows face name is drawn with.
std::string TvxSubstituteFace(const std::string& face);
// The dialog font.
QFont TvxDialogFont();
// The dialog base units in pixels.
int TvxDialogBaseUnitX();
int TvxDialogBaseUnitY();
