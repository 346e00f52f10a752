#pragma once
// Qt's own texts in the program's language. Qt's own Norwegian catalogue
// (Debian's qt6-translations-l10n: Bokmål where there is one, else Nynorsk)
// translates Qt's dialogs (print, file, colour, font); the texts our windows
// show (the file, print, colour and font dialogs, the standard buttons, the
// edit fields' context menu) are kept here in Bokmål and come before the catalogue.

// Installs the texts on the running Qt application; once is enough.
void TvxInstallQtTexts();
// Whether Qt's own Norwegian catalogue was found and installed.
bool TvxQtCatalogueLoaded();
