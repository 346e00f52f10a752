// Qt's own dialogs speak Norwegian: the print, colour and font dialogs' texts
// in Bokmål from the program, the rest of Qt's texts from Qt's own Norwegian
// catalogue where one is installed, and Qt's locale-aware texts in Norwegian.
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <utility>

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
      {"QPrintWidget", "Printer", "Skriver"},       {"QPrintWidget", "&Name:", "&Navn:"},
      {"QPrintWidget", "P&roperties", "&Egenskaper"}, {"QPrintDialog", "&Options >>", "&Valg >>"},
      {"QPrintDialog", "&Print", "&Skriv ut"},      {"QPrintSettingsOutput", "Copies:", "Antall kopier:"},
      {"QPlatformTheme", "Cancel", "Avbryt"},       {"QColorDialog", "Select Color", "Velg farge"},
      {"QColorDialog", "&Red:", "&Rød:"},           {"QFontDialog", "Font st&yle", "Skrift&stil"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tr(c.context, c.source).toStdString(), c.text) << c.source;
}

TEST(QtTexts, QtsOwnCatalogueTranslatesTheRest) {
  if (!TvxQtCatalogueLoaded()) GTEST_SKIP() << "Qt's Norwegian catalogue (qt6-translations-l10n) is not installed";
  // Texts the program does not keep itself.
  const std::pair<const char*, const char*> texts[] = {
      {"QMessageBox", "Show Details..."}, {"QWizard", "&Next >"}, {"QInputDialog", "Enter a value:"}};
  for (const auto& [context, source] : texts) EXPECT_NE(Tr(context, source), QString::fromLatin1(source)) << source;
}

TEST(QtTexts, QtsLocaleIsNorwegian) {
  EXPECT_EQ(QLocale().language(), QLocale::NorwegianBokmal);
  EXPECT_EQ(QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat), QStringLiteral("05.03.2026"));
}

}  // namespace
