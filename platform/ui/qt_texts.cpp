#include "platform/ui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

struct QtText {
  const char* context;
  const char* source;
  const char* text;
};

constexpr QtText kTexts[] = {
    {"QFileDialog", "Look in:", "Søk i:"},
    {"QFileDialog", "File &name:", "Fil&navn:"},
    {"QFileDialog", "Files of type:", "Filtype:"},
    {"QFileDialog", "&Open", "&Åpne"},
    {"QFileDialog", "&Save", "&Lagre"},
    {"QFileDialog", "All Files (*)", "Alle filer (*)"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileDialog", "Back", "Tilbake"},
    {"QFileDialog", "Forward", "Fremover"},
    {"QFileDialog", "Parent Directory", "Overordnet mappe"},
    {"QFileDialog", "Go back", "Gå tilbake"},
    {"QFileDialog", "Go forward", "Gå fremover"},
    {"QFileDialog", "Go to the parent directory", "Gå til overordnet mappe"},
    {"QFileDialog", "Create New Folder", "Opprett ny mappe"},
    {"QFileDialog", "Create a New Folder", "Opprett en ny mappe"},
    {"QFileDialog", "New Folder", "Ny mappe"},
    {"QFileDialog", "&New Folder", "&Ny mappe"},
    {"QFileDialog", "&Rename", "&Gi nytt navn"},
    {"QFileDialog", "&Delete", "&Slett"},
    {"QFileDialog", "Show &hidden files", "Vis &skjulte filer"},
    {"QFileDialog", "List View", "Liste"},
    {"QFileDialog", "Detail View", "Detaljer"},
    {"QFileDialog", "Change to list view mode", "Vis som liste"},
    {"QFileDialog", "Change to detail view mode", "Vis med detaljer"},
    {"QFileDialog", "Sidebar", "Sidefelt"},
    {"QFileDialog", "List of places and bookmarks", "Steder og bokmerker"},
    {"QFileSystemModel", "Name", "Navn"},
    {"QFileSystemModel", "Size", "Størrelse"},
    {"QFileSystemModel", "Type", "Type"},
    {"QFileSystemModel", "Date Modified", "Endret"},
    {"QFileSystemModel", "Computer", "Datamaskin"},
    {"QAbstractFileIconProvider", "Folder", "Mappe"},
    {"QAbstractFileIconProvider", "File Folder", "Filmappe"},
    {"QAbstractFileIconProvider", "Drive", "Stasjon"},
    {"QAbstractFileIconProvider", "File", "Fil"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fil"},
    {"QLineEdit", "&Undo", "&Angre"},
    {"QLineEdit", "&Redo", "&Gjør om"},
    {"QLineEdit", "Cu&t", "Klipp &ut"},
    {"QLineEdit", "&Copy", "&Kopier"},
    {"QLineEdit", "&Paste", "&Lim inn"},
    {"QLineEdit", "Delete", "Slett"},
    {"QLineEdit", "Select All", "Merk alt"},
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nei"},
    {"QPlatformTheme", "Open", "Åpne"},
    {"QPlatformTheme", "Save", "Lagre"},
    {"QPlatformTheme", "Close", "Lukk"},
    {"QPlatformTheme", "Apply", "Bruk"},
    {"QPlatformTheme", "Help", "Hjelp"},
    // The print dialog.
    {"QPrintDialog", "Print", "Skriv ut"},
    {"QPrintDialog", "&Print", "&Skriv ut"},
    {"QPrintDialog", "&Options >>", "&Valg >>"},
    {"QPrintDialog", "&Options <<", "&Valg <<"},
    {"QPrintDialog", "Print to File (PDF)", "Skriv ut til fil (PDF)"},
    {"QPrintDialog", "Local file", "Lokal fil"},
    {"QPrintDialog", "Write PDF file", "Skriv PDF-fil"},
    {"QPrintDialog", "All Pages", "Alle sider"},
    {"QPrintDialog", "Odd Pages", "Oddetallssider"},
    {"QPrintDialog", "Even Pages", "Partallssider"},
    {"QPrintWidget", "Printer", "Skriver"},
    {"QPrintWidget", "&Name:", "&Navn:"},
    {"QPrintWidget", "P&roperties", "&Egenskaper"},
    {"QPrintWidget", "Location:", "Sted:"},
    {"QPrintWidget", "Type:", "Type:"},
    {"QPrintWidget", "Output &file:", "Utskrifts&fil:"},
    {"QPrintWidget", "Preview", "Forhåndsvisning"},
    {"QPrintSettingsOutput", "Copies", "Kopier"},
    {"QPrintSettingsOutput", "Copies:", "Antall kopier:"},
    {"QPrintSettingsOutput", "Collate", "Sorter"},
    {"QPrintSettingsOutput", "Reverse", "Omvendt rekkefølge"},
    {"QPrintSettingsOutput", "Options", "Valg"},
    {"QPrintSettingsOutput", "Output Settings", "Utskriftsinnstillinger"},
    {"QPrintSettingsOutput", "Print range", "Utskriftsområde"},
    {"QPrintSettingsOutput", "Print all", "Skriv ut alt"},
    {"QPrintSettingsOutput", "Pages from", "Sider fra"},
    {"QPrintSettingsOutput", "to", "til"},
    {"QPrintSettingsOutput", "Pages", "Sider"},
    {"QPrintSettingsOutput", "Current Page", "Gjeldende side"},
    {"QPrintSettingsOutput", "Selection", "Utvalg"},
    {"QPrintSettingsOutput", "Page Set:", "Sidesett:"},
    {"QPrintSettingsOutput", "Color Mode", "Farger"},
    {"QPrintSettingsOutput", "Color", "Farge"},
    {"QPrintSettingsOutput", "Grayscale", "Gråtoner"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Tosidig utskrift"},
    {"QPrintSettingsOutput", "Off", "Av"},
    {"QPrintSettingsOutput", "Long side binding", "Innbinding på langsiden"},
    {"QPrintSettingsOutput", "Short side binding", "Innbinding på kortsiden"},
    // The colour dialog.
    {"QColorDialog", "Select Color", "Velg farge"},
    {"QColorDialog", "&Basic colors", "&Grunnfarger"},
    {"QColorDialog", "&Custom colors", "&Egne farger"},
    {"QColorDialog", "&Add to Custom Colors", "&Legg til egne farger"},
    {"QColorDialog", "&Pick Screen Color", "&Hent farge fra skjermen"},
    {"QColorDialog", "Hu&e:", "&Fargetone:"},
    {"QColorDialog", "&Sat:", "&Metning:"},
    {"QColorDialog", "&Val:", "&Verdi:"},
    {"QColorDialog", "&Red:", "&Rød:"},
    {"QColorDialog", "&Green:", "Gr&ønn:"},
    {"QColorDialog", "Bl&ue:", "&Blå:"},
    {"QColorDialog", "A&lpha channel:", "&Alfakanal:"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    // The font dialog.
    {"QFontDialog", "Select Font", "Velg skrift"},
    {"QFontDialog", "&Font", "&Skrift"},
    {"QFontDialog", "Font st&yle", "Skrift&stil"},
    {"QFontDialog", "&Size", "St&ørrelse"},
    {"QFontDialog", "Effects", "Effekter"},
    {"QFontDialog", "Stri&keout", "&Gjennomstreking"},
    {"QFontDialog", "&Underline", "&Understreking"},
    {"QFontDialog", "Sample", "Eksempel"},
    {"QFontDialog", "Wr&iting System", "Skrift&system"},
    {"QFontDatabase", "Normal", "Normal"},
    {"QFontDatabase", "Italic", "Kursiv"},
    {"QFontDatabase", "Oblique", "Skråstilt"},
    {"QFontDatabase", "Any", "Alle"},
};

class TvxQtTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (!context || !source) return QString();
    for (const QtText& t : kTexts)
      if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, source) == 0)
        return QString::fromUtf8(t.text);
    return QString();
  }
  bool isEmpty() const override { return false; }
};

QTranslator* g_qtCatalogue = nullptr;

// Qt's own Norwegian catalogue, or null when none is installed.
QTranslator* LoadQtCatalogue() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* catalogue = new QTranslator;
  for (const char* name : {"qtbase_nb", "qtbase_no", "qtbase_nn"})
    if (catalogue->load(QString::fromLatin1(name), folder)) return catalogue;
  delete catalogue;
  return nullptr;
}

}  // namespace

bool TvxQtCatalogueLoaded() { return g_qtCatalogue != nullptr; }

void TvxInstallQtTexts() {
  static TvxQtTranslator* translator = nullptr;
  if (translator || !QCoreApplication::instance()) return;
  // Qt's own locale-aware texts (file types, dates, paper names) in Norwegian
  // too; the program's numbers follow its own regional settings, not Qt's.
  QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  // The translator installed last is asked first: ours before Qt's.
  g_qtCatalogue = LoadQtCatalogue();
  if (g_qtCatalogue) QCoreApplication::installTranslator(g_qtCatalogue);
  translator = new TvxQtTranslator;
  QCoreApplication::installTranslator(translator);
}
