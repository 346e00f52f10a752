#pragma once
// Qt's own texts in the program's language: the file dialog, the standard
// buttons and the edit fields' context menu. Debian's Qt translations carry
// no Bokmål catalogue, so the few texts our windows show are kept here.

// Installs the texts on the running Qt application; once is enough.
void TvxInstallQtTexts();
