#pragma once
// Qt's own texts in the program's language. Qt's own Norwegian catalogue
// (Debian's qt6-translations-l10n: Bokmål where there is one, else Nynorsk;
// Qt 6 ships only Nynorsk) translates Qt's dialogs (print, file, colour,
// font); the texts our windows show (the file, print, page set-up, colour and
// font dialogs with their questions and warnings, the standard buttons, the
// edit fields', text fields' and scroll bars' context menus, the document
// windows' menu, the docked pane's buttons) are kept here in Bokmål and come
// before the
// catalogue, so that no Nynorsk shows beside the program's Bokmål.
#include <string>

// Installs the texts on the running Qt application; once is enough.
void TvxInstallQtTexts();
// The base name of Qt's Norwegian catalogue in `folder` ("qtbase_nb",
// "qtbase_no" or "qtbase_nn", Bokmål first), or empty when there is none.
std::string TvxQtCatalogueName(const std::string& folder);
// Whether Qt's own Norwegian catalogue was found and installed.
bool TvxQtCatalogueLoaded();
