/*
 * Puts the texts of Qt's own dialogs, menus and buttons into Norwegian. A fixed table pairs the
 * context and English source that Qt asks with to a translation, and TvxQtTranslator answers from
 * it. What the table lacks goes on to Qt's own catalogue when one is found on the machine, and
 * otherwise stays in English. TvxInstallQtTexts sets this up once, after the application object
 * exists, and the order in which it installs the two translators decides that the table wins.
 */
#include "platform/ui/qt_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// A row of the table. Context and source form the key together, because the same English may need
// different words in different places: "&Size" is "St&ørrelse" in the font dialog and "&Størrelse"
// in a document window's menu. The members point at string literals, so nothing is copied or
// freed.
struct QtText {
  // The name under which Qt asks, as a rule the class that shows the text. It is compared exactly,
  // case included, so a row under the wrong class is simply never found.
  const char* context;
  // Qt's English text to the letter, with its ampersands, line breaks, dots and placeholders.
  // "&Delete" and "Delete" are two keys and have a row each. If Qt words a text differently, the
  // row stops matching without any error, and the text falls back to the catalogue or to English.
  const char* source;
  // Read as UTF-8, so this source has to stay in that encoding for the Norwegian letters to come
  // out right. Placeholders such as %1 must be kept, since Qt fills them in after the translation.
  // The ampersand marks the access key and may move to another letter, as when "Cu&t" becomes
  // "Klipp &ut"; entries of one menu should not share a letter.
  const char* text;
};

// Searched from the top, and the first match wins, so a second row with the same context and
// source would never be reached; otherwise the order is free. Rows whose text equals the source,
// such as "OK" or "%1 - [%2]", still have an effect: they answer the question here, so the
// catalogue is not asked and cannot change the wording. Long texts are split into neighbouring
// literals that the compiler joins, so a comma missing between source and text would merge the two
// into one string.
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
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 finnes allerede.\nVil du erstatte den?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFant ikke filen.\nKontroller at filnavnet er riktig."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFant ikke mappen.\nKontroller at mappenavnet er riktig."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "«%1» er skrivebeskyttet.\nVil du slette den likevel?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Er du sikker på at du vil slette «%1»?"},
    {"QFileDialog", "Could not delete directory.", "Kunne ikke slette mappen."},
    {"QFileDialog", "Open", "Åpne"},
    {"QFileDialog", "Save As", "Lagre som"},
    {"QFileDialog", "&Choose", "&Velg"},
    {"QFileDialog", "Find Directory", "Finn mappe"},
    {"QFileDialog", "Directory:", "Mappe:"},
    {"QFileDialog", "Directories", "Mapper"},
    {"QFileDialog", "Recent Places", "Nylig brukte steder"},
    {"QFileDialog", "My Computer", "Datamaskin"},
    {"QFileDialog", "Remove", "Fjern"},
    {"QFileDialog", "Delete", "Slett"},
    {"QFileDialog", "Unknown", "Ukjent"},
    {"QFileDialog", "Shortcut", "Snarvei"},
    {"QFileDialog", "Folder", "Mappe"},
    {"QFileDialog", "File", "Fil"},
    {"QFileDialog", "File Folder", "Filmappe"},
    {"QFileDialog", "Drive", "Stasjon"},
    {"QFileDialog", "%1 File", "%1-fil"},
    {"QFileDialog", "All files (*)", "Alle filer (*)"},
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
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Prøv igjen"},
    {"QPlatformTheme", "Ignore", "Ignorer"},
    {"QPlatformTheme", "Discard", "Forkast"},
    {"QPlatformTheme", "Save All", "Lagre alle"},
    {"QPlatformTheme", "Yes to &All", "Ja til &alle"},
    {"QPlatformTheme", "N&o to All", "Nei til a&lle"},
    {"QPlatformTheme", "Reset", "Tilbakestill"},
    {"QPlatformTheme", "Restore Defaults", "Gjenopprett standard"},
    {"QMessageBox", "Show Details...", "Vis detaljer …"},
    {"QMessageBox", "Hide Details...", "Skjul detaljer …"},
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
    {"QPrintWidget", "Form", "Skjema"},
    // The print dialog's questions and warnings.
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?",
     "%1 finnes allerede.\nVil du skrive over den?"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 er en mappe.\nVelg et annet filnavn."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "Du har ikke skrivetilgang til %1.\nVelg et annet filnavn."},
    {"QPrintDialog", "Print To File ...", "Skriv ut til fil …"},
    {"QPrintDialog", "OK", "OK"},
    {"QPrintDialog", "Invalid Pages Definition", "Ugyldig sidedefinisjon"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and "
     "make sure ranges do not intersect with each other.",
     "%1 har ikke riktig syntaks. Bruk «,» til å skille sider og sideintervaller, «-» til å angi intervaller, og "
     "pass på at intervallene ikke overlapper hverandre."},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
     "Fra-verdien kan ikke være større enn til-verdien."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Konflikter ved tosidig utskrift"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Innstillingene for tosidig utskrift er i konflikt. Vil du rette dem?"},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
     "Valgene «Sider per ark» og «Sidesett» kan ikke brukes sammen.\nSlå av ett av dem."},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Venstre til høyre, topp til bunn"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Venstre til høyre, bunn til topp"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Høyre til venstre, bunn til topp"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Høyre til venstre, topp til bunn"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Bunn til topp, venstre til høyre"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Bunn til topp, høyre til venstre"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Topp til bunn, venstre til høyre"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Topp til bunn, høyre til venstre"},
    {"QPrintDialog", "1 (1x1)", "1 (1 × 1)"},
    {"QPrintDialog", "2 (2x1)", "2 (2 × 1)"},
    {"QPrintDialog", "4 (2x2)", "4 (2 × 2)"},
    {"QPrintDialog", "6 (2x3)", "6 (2 × 3)"},
    {"QPrintDialog", "9 (3x3)", "9 (3 × 3)"},
    {"QPrintDialog", "16 (4x4)", "16 (4 × 4)"},
    {"QPrintSettingsOutput", "Form", "Skjema"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Angi sider eller sideintervaller atskilt med komma. Et intervall er to sidetall med bindestrek mellom. "
     "For eksempel skriver «3,5-7,9» ut side 3, 5, 6, 7 og 9."},
    // The printer's properties and page set-up.
    {"QPrintPropertiesDialog", "Printer Properties", "Skriveregenskaper"},
    {"QPrintPropertiesDialog", "Job Options", "Jobbvalg"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Konflikter i sideoppsettet"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Valgene i sideoppsettet er i konflikt. Vil du rette dem?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Konflikter i avanserte valg"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Noen avanserte valg er i konflikt. Vil du rette dem?"},
    {"QPrintPropertiesWidget", "Form", "Skjema"},
    {"QPrintPropertiesWidget", "Page", "Side"},
    {"QPrintPropertiesWidget", "Advanced", "Avansert"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Noen valg er i konflikt. Rett dem."},
    {"QPageSetupWidget", "Form", "Skjema"},
    {"QPageSetupWidget", "Paper", "Papir"},
    {"QPageSetupWidget", "Page size:", "Sidestørrelse:"},
    {"QPageSetupWidget", "Width:", "Bredde:"},
    {"QPageSetupWidget", "Height:", "Høyde:"},
    {"QPageSetupWidget", "Paper source:", "Papirkilde:"},
    {"QPageSetupWidget", "Orientation", "Retning"},
    {"QPageSetupWidget", "Portrait", "Stående"},
    {"QPageSetupWidget", "Landscape", "Liggende"},
    {"QPageSetupWidget", "Reverse landscape", "Omvendt liggende"},
    {"QPageSetupWidget", "Reverse portrait", "Omvendt stående"},
    {"QPageSetupWidget", "Margins", "Marger"},
    {"QPageSetupWidget", "top margin", "toppmarg"},
    {"QPageSetupWidget", "left margin", "venstremarg"},
    {"QPageSetupWidget", "right margin", "høyremarg"},
    {"QPageSetupWidget", "bottom margin", "bunnmarg"},
    {"QPageSetupWidget", "Page Layout", "Sideoppsett"},
    {"QPageSetupWidget", "Page order:", "Siderekkefølge:"},
    {"QPageSetupWidget", "Pages per sheet:", "Sider per ark:"},
    {"QPageSetupWidget", "Custom", "Egendefinert"},
    {"QPageSetupWidget", "Millimeters (mm)", "Millimeter (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Tommer (in)"},
    {"QPageSetupWidget", "Points (pt)", "Punkter (pt)"},
    {"QCupsPrinterSupport", "Authentication Needed", "Autentisering kreves"},
    {"QCupsPrinterSupport", "Authentication needed to use %1.", "Autentisering kreves for å bruke %1."},
    {"QCupsPrinterSupport", "Authentication needed to use %1 on %2.", "Autentisering kreves for å bruke %1 på %2."},
    {"QCupsPrinterSupport", "Username:", "Brukernavn:"},
    {"QCupsPrinterSupport", "Password:", "Passord:"},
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
    // A document window's menu and buttons, and the main window's title while
    // one is maximised (Win32 writes a hyphen).
    {"QMdiSubWindow", "&Restore", "&Gjenopprett"},
    {"QMdiSubWindow", "&Move", "&Flytt"},
    {"QMdiSubWindow", "&Size", "&Størrelse"},
    {"QMdiSubWindow", "Mi&nimize", "Mi&nimer"},
    {"QMdiSubWindow", "Ma&ximize", "Ma&ksimer"},
    {"QMdiSubWindow", "Stay on &Top", "Alltid ø&verst"},
    {"QMdiSubWindow", "&Close", "&Lukk"},
    {"QMdiSubWindow", "Close", "Lukk"},
    {"QMdiSubWindow", "Minimize", "Minimer"},
    {"QMdiSubWindow", "Maximize", "Maksimer"},
    {"QMdiSubWindow", "Restore", "Gjenopprett"},
    {"QMdiSubWindow", "Restore Down", "Gjenopprett ned"},
    {"QMdiSubWindow", "Menu", "Meny"},
    {"QMdiSubWindow", "Help", "Hjelp"},
    {"QMdiSubWindow", "Shade", "Rull opp"},
    {"QMdiSubWindow", "Unshade", "Rull ned"},
    {"QMdiSubWindow", "%1 - [%2]", "%1 - [%2]"},
    {"QMdiSubWindow", "- [%1]", "- [%1]"},
    {"QMdiArea", "(Untitled)", "(uten navn)"},
    // A scroll bar's context menu, as Windows words it.
    {"QScrollBar", "Scroll here", "Rull hit"},
    {"QScrollBar", "Left edge", "Venstre kant"},
    {"QScrollBar", "Top", "Øverst"},
    {"QScrollBar", "Right edge", "Høyre kant"},
    {"QScrollBar", "Bottom", "Nederst"},
    {"QScrollBar", "Page left", "Side til venstre"},
    {"QScrollBar", "Page up", "Side opp"},
    {"QScrollBar", "Page right", "Side til høyre"},
    {"QScrollBar", "Page down", "Side ned"},
    {"QScrollBar", "Scroll left", "Rull til venstre"},
    {"QScrollBar", "Scroll up", "Rull opp"},
    {"QScrollBar", "Scroll right", "Rull til høyre"},
    {"QScrollBar", "Scroll down", "Rull ned"},
    // The context menu of rich edits and multi-line texts.
    {"QWidgetTextControl", "&Undo", "&Angre"},
    {"QWidgetTextControl", "&Redo", "&Gjør om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopier"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopier &lenkeadresse"},
    {"QWidgetTextControl", "&Paste", "&Lim inn"},
    {"QWidgetTextControl", "Delete", "Slett"},
    {"QWidgetTextControl", "Select All", "Merk alt"},
    // The docked help pane's buttons and the property sheets' tab arrows.
    {"QDockWidget", "Close", "Lukk"},
    {"QDockWidget", "Float", "Løsne"},
    {"QDockWidget", "Closes the dock widget", "Lukker ruten"},
    {"QDockWidget", "Undocks and re-attaches the dock widget", "Løsner ruten og fester den igjen"},
    {"QTabBar", "Scroll Left", "Rull til venstre"},
    {"QTabBar", "Scroll Right", "Rull til høyre"},
    // Key names in menus.
    {"QShortcut", "Right", "Pil høyre"},
};

// A translator without a file: it overrides the lookup and leaves the base class's loaded messages
// unused. It has no state of its own, and the table is constant, so a lookup changes nothing.
class TvxQtTranslator : public QTranslator {
 public:
  // Asked for "&Paste" in "QLineEdit", it passes the rows of other classes and answers "&Lim inn";
  // the same source in "QWidgetTextControl" is met by that class's own row. The two unnamed
  // parameters, the disambiguating remark and the count for plural forms, are ignored: texts that
  // differ in the remark alone get the same answer, and a row cannot give one wording for a single
  // item and another for several.
  QString translate(const char* context, const char* source, const char*, int) const override {
    // strcmp must not be given a null pointer, so such a question counts as not found.
    if (!context || !source) return QString();
    // The contents are compared, not the addresses, as Qt's literals are not the ones in this
    // table. The context comes first, so a row of another class costs a single comparison. A plain
    // walk through the table is made for each text Qt asks about, including those that turn out
    // not to be here.
    for (const QtText& t : kTexts)
      if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, source) == 0) return QString::fromUtf8(t.text);
    // A null string tells Qt that this translator has no answer, and the next one is asked. An
    // empty string that is not null would count as the translation and leave the label blank.
    return QString();
  }
  // The base class judges by the messages it has loaded and would call this translator empty.
  // installTranslator would then answer false and not send the language change event by which
  // existing widgets learn of new texts.
  bool isEmpty() const override { return false; }
};

// Set by TvxInstallQtTexts and read by TvxQtCatalogueLoaded. Null before the installation and also
// after it when no catalogue could be loaded, so null alone does not tell the two apart.
QTranslator* g_qtCatalogue = nullptr;

// Qt's own Norwegian catalogue, or null when none is installed.
QTranslator* LoadQtCatalogue() {
  // The folder comes from the Qt library in use, so the catalogue belongs to the same installation
  // as the texts it translates.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const std::string name = TvxQtCatalogueName(folder.toStdString());
  // No candidate file is there, which is an ordinary case and not an error: the table then works
  // alone.
  if (name.empty()) return nullptr;
  // On the heap, because an installed translator has to outlive this function and Qt does not take
  // ownership of it.
  auto* catalogue = new QTranslator;
  // The name is passed without its ending, which load adds by itself. Being present is not enough:
  // a file that cannot be read as a catalogue makes load fail, and the caller gets null just as if
  // there were none.
  if (catalogue->load(QString::fromStdString(name), folder)) return catalogue;
  // Not installed anywhere yet, so it can be deleted directly.
  delete catalogue;
  return nullptr;
}

}  // namespace

// Answers the bare name of the first catalogue present in the folder, or an empty string when none
// is. The order is Bokmål, the language of the table, then the general code for Norwegian, then
// Nynorsk. A folder holding qtbase_nn.qm and qtbase_no.qm therefore answers "qtbase_no".
std::string TvxQtCatalogueName(const std::string& folder) {
  const QDir dir(QString::fromStdString(folder));
  // The ending is added for the test alone and is not part of the answer. isFile turns down a
  // folder that happens to bear the name, and a missing translations folder simply fails all three
  // tests.
  for (const char* name : {"qtbase_nb", "qtbase_no", "qtbase_nn"})
    if (QFileInfo(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".qm"))).isFile()) return name;
  return {};
}

// Tells about Qt's catalogue alone: false does not mean that the texts of the table are missing.
// Before TvxInstallQtTexts has run the answer is false as well.
bool TvxQtCatalogueLoaded() { return g_qtCatalogue != nullptr; }

// Has to be called after the application object is made, and the sooner after it the better, since
// a text that was fetched earlier was fetched without these translators.
void TvxInstallQtTexts() {
  // Doubles as the mark that the installation is done. It is set near the end, after the
  // application check, so a call that came too early leaves it null.
  static TvxQtTranslator* translator = nullptr;
  // A repeated call does nothing; it would otherwise load the catalogue again and put further
  // translators in front of the first ones. A call without an application object does nothing
  // either, and a later one can still do the work.
  if (translator || !QCoreApplication::instance()) return;
  // Qt's own locale-aware texts (file types, dates, paper names) in Norwegian
  // too; the program's numbers follow its own regional settings, not Qt's.
  QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  // The translator installed last is asked first: ours before Qt's.
  g_qtCatalogue = LoadQtCatalogue();
  // Skipped when there is none. Neither this translator nor the one below is deleted here: Qt
  // keeps plain pointers to them, and they have to stay valid for as long as texts are looked up.
  if (g_qtCatalogue) QCoreApplication::installTranslator(g_qtCatalogue);
  translator = new TvxQtTranslator;
  // From here on "Cancel" in "QPlatformTheme" is answered with "Avbryt" by the table, and the
  // catalogue is not asked. A text without a row gets a null string from the table, then the
  // catalogue's answer if it has one, and failing that Qt shows its English source.
  QCoreApplication::installTranslator(translator);
}
