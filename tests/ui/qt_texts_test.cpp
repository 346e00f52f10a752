// Qt's own dialogs speak Norwegian: the print, colour and font dialogs' texts
// in Bokmål from the program, the rest of Qt's texts from Qt's own Norwegian
// catalogue where one is installed, and Qt's locale-aware texts in Norwegian.
#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "platform/ui/qt_texts.h"
#include "tests/ui/ui_test_support.h"

namespace {

QString Tr(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

TEST(QtTexts, QtsDialogsSpeakBokmal) {
  struct Case {
    const char* context;
    const char* source;
    const char* text;
  };
  const Case cases[] = {
      {"QPrintWidget", "Printer", "Skriver"},
      {"QPrintWidget", "&Name:", "&Navn:"},
      {"QPrintWidget", "P&roperties", "&Egenskaper"},
      {"QPrintDialog", "&Options >>", "&Valg >>"},
      {"QPrintDialog", "&Print", "&Skriv ut"},
      {"QPrintSettingsOutput", "Copies:", "Antall kopier:"},
      {"QPlatformTheme", "Cancel", "Avbryt"},
      {"QColorDialog", "Select Color", "Velg farge"},
      {"QColorDialog", "&Red:", "&Rød:"},
      {"QFontDialog", "Font st&yle", "Skrift&stil"},
      // The print dialog's questions (Qt's own catalogue has them only in Nynorsk).
      {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?",
       "%1 finnes allerede.\nVil du skrive over den?"},
      {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
       "Du har ikke skrivetilgang til %1.\nVelg et annet filnavn."},
      {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
       "%1 er en mappe.\nVelg et annet filnavn."},
      {"QPageSetupWidget", "Page size:", "Sidestørrelse:"},
      {"QPageSetupWidget", "Height:", "Høyde:"},
      {"QPrintPropertiesDialog", "Printer Properties", "Skriveregenskaper"},
      {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 finnes allerede.\nVil du erstatte den?"},
      {"QMessageBox", "Show Details...", "Vis detaljer …"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tr(c.context, c.source).toStdString(), c.text) << c.source;
}

// Qt's widgets every program shows (document windows, scroll bars, text
// fields, the docked help pane) word their menus and buttons in Bokmål, not in
// the Nynorsk of Qt's catalogue ("&Storleik", "Alltid ø&vst", "Botn").
TEST(QtTexts, QtsWidgetsMenusSpeakBokmal) {
  QMdiSubWindow window;
  QStringList menu;
  for (const QAction* action : window.systemMenu()->actions())
    if (!action->isSeparator()) menu << action->text();
  EXPECT_EQ(menu.join(QLatin1Char('|')).toStdString(),
            "&Gjenopprett|&Flytt|&Størrelse|Mi&nimer|Ma&ksimer|Alltid ø&verst|&Lukk");
  struct Case {
    const char* context;
    const char* source;
    const char* text;
  };
  const Case cases[] = {
      {"QScrollBar", "Scroll here", "Rull hit"},
      {"QScrollBar", "Bottom", "Nederst"},
      {"QScrollBar", "Right edge", "Høyre kant"},
      {"QScrollBar", "Page right", "Side til høyre"},
      {"QWidgetTextControl", "&Undo", "&Angre"},
      {"QWidgetTextControl", "&Redo", "&Gjør om"},
      {"QWidgetTextControl", "Copy &Link Location", "Kopier &lenkeadresse"},
      {"QDockWidget", "Closes the dock widget", "Lukker ruten"},
      {"QMdiSubWindow", "%1 - [%2]", "%1 - [%2]"},
      {"QMdiArea", "(Untitled)", "(uten navn)"},
      {"QShortcut", "Right", "Pil høyre"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tr(c.context, c.source).toStdString(), c.text) << c.source;
}

TEST(QtTexts, QtsOwnCatalogueTranslatesTheRest) {
  if (!TvxQtCatalogueLoaded()) GTEST_SKIP() << "Qt's Norwegian catalogue (qt6-translations-l10n) is not installed";
  // Texts the program does not keep itself.
  const std::pair<const char*, const char*> texts[] = {
      {"QAbstractSpinBox", "&Step up"}, {"QWizard", "&Next >"}, {"QInputDialog", "Enter a value:"}};
  for (const auto& [context, source] : texts) EXPECT_NE(Tr(context, source), QString::fromLatin1(source)) << source;
}

// Qt's Norwegian catalogue is Bokmål where the folder has one, and Nynorsk
// only where it has nothing else (Qt 6 ships qtbase_nn alone).
TEST(QtTexts, QtsCatalogueIsChosenBokmalFirst) {
  struct Case {
    std::vector<const char*> files;
    const char* chosen;
  };
  const Case cases[] = {
      {{"qtbase_nn.qm", "qtbase_nb.qm"}, "qtbase_nb"},
      {{"qtbase_nn.qm", "qtbase_no.qm"}, "qtbase_no"},
      {{"qtbase_nn.qm", "qtbase_nl.qm"}, "qtbase_nn"},
      {{"qtbase_nl.qm", "qt_nb.qm"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    for (const char* file : c.files) {
      QFile f(dir.filePath(QString::fromLatin1(file)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TvxQtCatalogueName(dir.path().toStdString()), c.chosen) << c.files.size() << " files";
  }
}

TEST(QtTexts, QtsLocaleIsNorwegian) {
  EXPECT_EQ(QLocale().language(), QLocale::NorwegianBokmal);
  EXPECT_EQ(QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat), QStringLiteral("05.03.2026"));
}

}  // namespace
