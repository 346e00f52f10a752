// Qt's own dialogs speak Norwegian: the print dialog's texts in Bokmål from
// the program, the rest of Qt's texts from Qt's own Norwegian catalogue
// where one is installed, and Qt's locale-aware texts in Norwegian.
#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include "platform/ui/qt_texts.h"
#include "tests/ui/ui_test_support.h"

namespace {

QString Tr(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

TEST(QtTexts, ThePrintDialogSpeaksBokmal) {
  struct Case {
    const char* context;
    const char* source;
    const char* text;
  };
  const Case cases[] = {
      {"QPrintWidget", "Printer", "Skriver"},       {"QPrintWidget", "&Name:", "&Navn:"},
      {"QPrintWidget", "P&roperties", "&Egenskaper"}, {"QPrintDialog", "&Options >>", "&Valg >>"},
      {"QPrintDialog", "&Print", "&Skriv ut"},      {"QPrintSettingsOutput", "Copies:", "Antall kopier:"},
      {"QPlatformTheme", "Cancel", "Avbryt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tr(c.context, c.source).toStdString(), c.text) << c.source;
}

TEST(QtTexts, QtsOwnCatalogueTranslatesTheRest) {
  if (!TvxQtCatalogueLoaded()) GTEST_SKIP() << "Qt's Norwegian catalogue (qt6-translations-l10n) is not installed";
  // Texts of the colour and font dialogs, which the program does not keep itself.
  for (const char* source : {"&Red:", "&Green:", "Bl&ue:"})
    EXPECT_NE(Tr("QColorDialog", source), QString::fromLatin1(source)) << source;
  EXPECT_NE(Tr("QFontDialog", "&Font"), QStringLiteral("&Font"));
}

TEST(QtTexts, QtsLocaleIsNorwegian) {
  EXPECT_EQ(QLocale().language(), QLocale::NorwegianBokmal);
  EXPECT_EQ(QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat), QStringLiteral("05.03.2026"));
}

}  // namespace
