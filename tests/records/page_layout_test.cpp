// The page-layout record: columns, defaults from the page-setup store, fonts
// and blank lines, the version gate of the project headings, document hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "framework/records/document.h"
#include "framework/records/ini_file.h"
#include "framework/records/page_layout.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "tests/records/records_fixtures.h"
#include "tests/support/test_env.h"

namespace {

// The LOGFONT layout the drawing code hands over.
struct TestLogFont {
  // The zero initialisers matter: a test sets just the fields it is about, and the rest must reach
  // SetLogFont as zero instead of stack garbage.
  LONG lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
  BYTE lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0, lfOutPrecision = 0, lfClipPrecision = 0,
       lfQuality = 0, lfPitchAndFamily = 0;
  // Holds 31 characters and the terminating null, the same limit TvxParseFontLine applies to a
  // face name.
  char lfFaceName[32] = {};
};

class Doc : public CTvxDocument {};

// A document whose root record is a fresh page-layout record.
struct NewDocument {
  // The record is attached to the document but starts without fonts or blank lines; a test fills
  // them by calling one of the Load functions. Nothing in this struct deletes root, so a test that
  // deletes the record itself builds its own Doc instead.
  NewDocument() {
    root = new CKjoringRecord;
    doc.SetRootRecord(root);
  }
  Doc doc;
  CKjoringRecord* root;
};

// A page-setup template file with the given text.
std::string WriteTemplate(const std::string& text) {
  // The counter gives every file of the run its own name, so a template written for one case
  // cannot replace that of another.
  static int n = 0;
  auto dir = tvxtest::MakeTempDir("pagelayout");
  std::string path = (dir / ("t" + std::to_string(++n) + ".kbx")).string();
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the text
  // is on disk before the caller opens the path.
  std::ofstream(path) << text;
  return path;
}

// Sets the application's user id for one test.
struct UserId {
  // The id is filled in before the application object is installed, and the object that was
  // installed until then is remembered for the destructor.
  explicit UserId(const std::string& id) {
    app.m_strUserId = id;
    previous = TvxSetDocumentApp(&app);
  }
  // Runs before the member app is destroyed, so the global pointer does not outlive the object it
  // points to. Putting back the previous pointer, not null, leaves the state as it was found.
  ~UserId() { TvxSetDocumentApp(previous); }
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

// A program's root record: the page layout and one list of its own.
class ProgramRoot : public CKjoringRecord {
 public:
  // The program's list is added before the base class adds fonts and blank lines, so it comes
  // first among the child lists. m_pItems has to be set before a record is added, because
  // CreateRecord tells the lists apart by comparing with it.
  void CreateChildLists() override {
    m_pItems = new CTvxRecordList;
    m_pItems->SetOwned(true);
    AddChild(m_pItems);
    CKjoringRecord::CreateChildLists();
  }
  // Decides the class of a new record by the list it is meant for. Lists that are not the
  // program's own must go on to the base class, otherwise fonts and blank lines would be made as
  // the wrong class.
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override {
    if (list == m_pItems) return new recfix::ItemRecord;
    return CKjoringRecord::CreateRecord(list, key, column);
  }
  CTvxRecordList* m_pItems = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------

TEST(PageLayoutColumns, KindsAndIdsAsRegistered) {
  CKjoringRecord r;
  struct Case {
    int column;
    int kind;
  };
  // Column ids are not positions: 0 to 13 are followed directly by 31 and 32. The ids 14 and 30
  // lie at the two ends of the gap and must answer -1, the kind of a column that does not exist.
  const Case cases[] = {{0, TVX_COL_LONG},
                        {1, TVX_COL_FLOAT},
                        {4, TVX_COL_FLOAT},
                        {5, TVX_COL_FLOAT},
                        {6, TVX_COL_FLOAT},
                        {7, TVX_COL_INT},
                        {8, TVX_COL_STRING},
                        {13, TVX_COL_STRING},
                        {31, TVX_COL_STRING},
                        {32, TVX_COL_STRING},
                        {14, -1},
                        {30, -1}};
  for (const Case& c : cases) EXPECT_EQ(r.GetColumnType(c.column), c.kind) << "column " << c.column;
  // 14 columns with ids 0 to 13 plus the two project headings make 16; the gap in the ids is not
  // counted.
  EXPECT_EQ(r.GetColumnCount(), 16);
  EXPECT_TRUE(r.GetInfoFlags() & TVX_IF_KEEPS_CALC_STATE);

  CSkriftRecord f;
  // The ids follow the field order of TestLogFont: 0 to 4 are the five LONG fields from height to
  // weight, 5 to 12 the eight BYTE fields from italic to pitch and family. Size and colour, which
  // a LOGFONT lacks, come after the face name.
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(f.GetColumnType(c), TVX_COL_INT);
  for (int c = 5; c <= 12; ++c) EXPECT_EQ(f.GetColumnType(c), TVX_COL_BYTE);
  EXPECT_EQ(f.GetColumnType(13), TVX_COL_STRING);
  EXPECT_EQ(f.GetColumnType(14), TVX_COL_INT);
  EXPECT_EQ(f.GetColumnType(15), TVX_COL_LONG);
  EXPECT_TRUE(f.GetInfoFlags() & TVX_IF_KEEPS_CALC_STATE);

  CBlankeRecord b;
  EXPECT_EQ(b.GetColumnCount(), 1);
  EXPECT_EQ(b.GetColumnType(0), TVX_COL_INT);
  EXPECT_TRUE(b.GetInfoFlags() & TVX_IF_KEEPS_CALC_STATE);
}

TEST(PageLayoutColumns, ClassesAreCreatableWithSchema510) {
  for (const CRuntimeClass* cls :
       {RUNTIME_CLASS(CKjoringRecord), RUNTIME_CLASS(CSkriftRecord), RUNTIME_CLASS(CBlankeRecord)}) {
    // The schema number and the versionable bit share m_wSchema; GetSchema must give the bare 510
    // without the bit.
    EXPECT_EQ(cls->GetSchema(), 510u) << cls->m_lpszClassName;
    EXPECT_TRUE(cls->m_wSchema & VERSIONABLE_SCHEMA);
    // CreateObject allocates on the heap and the caller owns the result, hence the delete at the
    // end of the loop.
    CObject* object = cls->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CTvxRecord)));
    delete object;
  }
}

TEST(PageLayoutColumns, ValuesChangeWithoutCuttingTheCalculationState) {
  NewDocument d;
  d.root->LoadPageDefaults();
  // Set after the defaults are loaded, so that the two edits below are the only things that could
  // change the state.
  d.doc.SetCalcState(6);
  // One edit on the root and one on a font in a child list, since the keep-state flag is declared
  // by each record class separately. The state must stay 6 for both while the document still
  // becomes modified.
  EXPECT_TRUE(d.root->SetFloat(12.5f, 0, nullptr, CKjoringRecord::colTopMargin));
  EXPECT_TRUE(d.root->GetFont(3)->SetInt(700, 0, nullptr, CSkriftRecord::colWeight));
  EXPECT_EQ(d.doc.GetCalcState(), 6);
  EXPECT_TRUE(d.doc.IsModified());
}

// ---------------------------------------------------------------------------

TEST(PageDefaults, NothingStoredGivesTheBuiltInLayout) {
  // The id has to be in place before LoadPageDefaults runs, because that call copies it into the
  // signature.
  UserId user("ABC");
  NewDocument d;
  d.root->LoadPageDefaults();
  CKjoringRecord& r = *d.root;
  EXPECT_EQ(r.m_flags, 125796318);
  // The same number as above in hexadecimal, which shows the single flag bits and matches the
  // flags column written in the archive test.
  EXPECT_EQ(r.m_flags, 0x077F7FDE);
  EXPECT_FLOAT_EQ(r.m_topMargin, 10.0f);
  EXPECT_FLOAT_EQ(r.m_bottomMargin, 10.0f);
  EXPECT_FLOAT_EQ(r.m_leftMargin, 20.0f);
  EXPECT_FLOAT_EQ(r.m_rightMargin, 10.0f);
  EXPECT_FLOAT_EQ(r.m_penWidth1, 0.1f);
  EXPECT_FLOAT_EQ(r.m_penWidth2, 0.1f);
  EXPECT_EQ(r.m_firstPage, 1);
  EXPECT_EQ(r.m_pagenoPrefix, "Side:  ");
  EXPECT_EQ(r.m_signature, "ABC");
  for (const std::string* text : {&r.m_headerProjectText, &r.m_footerText, &r.m_titleProjectText, &r.m_lastPageText,
                                  &r.m_headerDocumentText, &r.m_titleDocumentText})
    EXPECT_EQ(*text, "");

  ASSERT_EQ(r.GetFontList().GetCount(), 12);
  ASSERT_EQ(r.GetBlankLineList().GetCount(), 7);
  // Positions 0 to 5 default to one blank line, the last one to none.
  const int blanks[] = {1, 1, 1, 1, 1, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.GetBlankLines(i), blanks[i]) << "position " << i;
}

TEST(PageDefaults, BuiltInFontsOfTheTwelveTextKinds) {
  NewDocument d;
  d.root->LoadPageDefaults();
  struct Expected {
    int size, height, weight, underline;
  };
  // Size and height belong together: the height is minus size * 96 / 720, rounded. Size 200 gives
  // 26.67 and so -27, size 110 gives 14.67 and so -15, size 80 gives 10.67 and so -11. A changed
  // size needs its height changed with it.
  const Expected fonts[] = {{200, -27, 700, 0}, {160, -21, 400, 0}, {90, -12, 400, 0},  {90, -12, 400, 0},
                            {80, -11, 400, 0},  {110, -15, 700, 1}, {100, -13, 700, 1}, {90, -12, 700, 0},
                            {90, -12, 700, 1},  {90, -12, 400, 0},  {90, -12, 400, 0},  {80, -11, 400, 0}};
  for (int i = 0; i < 12; ++i) {
    CSkriftRecord* f = d.root->GetFont(i);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_size, fonts[i].size) << i;
    EXPECT_EQ(f->m_height, fonts[i].height) << i;
    EXPECT_EQ(f->m_weight, fonts[i].weight) << i;
    EXPECT_EQ(f->m_underline, fonts[i].underline) << i;
    EXPECT_EQ(f->m_faceName, "Arial");
    EXPECT_EQ(f->m_quality, 2);
    EXPECT_EQ(f->m_pitchAndFamily, 34);
    EXPECT_EQ(f->m_width + f->m_escapement + f->m_orientation, 0);
    // These are byte columns and cannot be negative, so a sum of zero means that each of the five
    // is zero.
    EXPECT_EQ(f->m_italic + f->m_strikeOut + f->m_charSet + f->m_outPrecision + f->m_clipPrecision, 0);
    EXPECT_EQ(f->m_colour, 0);
  }
}

// Loading defaults fills the tree without counting as an edit: a new document must not ask to be
// saved, and the user must not be able to undo its page setup away.
TEST(PageDefaults, SetDirectlyWithoutUndoOrModifiedFlag) {
  NewDocument d;
  d.root->LoadPageDefaults();
  EXPECT_FALSE(d.doc.IsModified());
  EXPECT_FALSE(d.doc.GetUndoList()->CanUndo());
  // Undo recording and change tracking must both be on after the load. Left switched off, the
  // user's first real edits would not be undoable or would not mark the document as modified.
  EXPECT_FALSE(d.doc.GetUndoList()->IsSuppressed());
  EXPECT_TRUE(TvxChangeTracking);
  // The records are part of the tree.
  EXPECT_EQ(d.root->GetFont(0)->GetParentList(), &d.root->GetFontList());
  // The owner record and the owned flag are two separate things: the list knows its root record
  // although its flag is off. The list of ProgramRoot, in contrast, sets the flag.
  EXPECT_EQ(d.root->GetFontList().GetOwnerRecord(), d.root);
  EXPECT_FALSE(d.root->GetFontList().IsOwned());
}

TEST(PageDefaults, StoredLayoutValues) {
  // An empty id makes LoadLayoutDefaults fall back to the stored initials; with a real id the last
  // part of this test would see that id instead.
  UserId user("");
  const std::string path = WriteTemplate(
      "[PageLayout]\n"
      "Flag=17\n"
      "TopMargin=12.500000\nBottomMargin=8.000000\nLeftMargin=25.000000\nRightMargin=5.000000\n"
      "PenWidth1=0.350000\n"
      "PagenoStart=3\n"
      "PagenoPrefix=\"Ark \"\n"
      "HeaderText=Bru over elva\n"
      "FooterText=Firma AS\n"
      "Initials=KNO\n"
      "[FirstPageText]\nCount=2\nLine1=Prosjekt 12\nLine2=Bergen\n"
      "[LastPageText]\nCount=1\nLine1=Slutt\n");
  CProjectIniFile store(path);
  // The record belongs to no document here: reading the layout values needs just the store.
  CKjoringRecord r;
  r.LoadLayoutDefaults(store);
  EXPECT_EQ(r.m_flags, 17);
  EXPECT_FLOAT_EQ(r.m_topMargin, 12.5f);
  EXPECT_FLOAT_EQ(r.m_bottomMargin, 8.0f);
  EXPECT_FLOAT_EQ(r.m_leftMargin, 25.0f);
  EXPECT_FLOAT_EQ(r.m_rightMargin, 5.0f);
  EXPECT_FLOAT_EQ(r.m_penWidth1, 0.35f);
  // The template has no second pen width; the second pen takes the first one's stored 0.35, not
  // its built-in 0.1.
  EXPECT_FLOAT_EQ(r.m_penWidth2, 0.35f);
  EXPECT_EQ(r.m_firstPage, 3);
  // The quotes in the file protect the trailing blank of the prefix and are not part of the value.
  EXPECT_EQ(r.m_pagenoPrefix, "Ark ");
  EXPECT_EQ(r.m_headerProjectText, "Bru over elva");
  EXPECT_EQ(r.m_footerText, "Firma AS");
  // Multi-line texts are stored as a count and numbered lines, and are joined with a carriage
  // return and line feed between the lines, none after the last. With Count=1 the last-page text
  // is the bare line.
  EXPECT_EQ(r.m_titleProjectText, "Prosjekt 12\r\nBergen");
  EXPECT_EQ(r.m_lastPageText, "Slutt");
  // Empty user id: the signature comes from "Initials".
  EXPECT_EQ(r.m_signature, "KNO");
  // HeaderText and the first-page lines go to the project headings. The two document headings get
  // nothing from this template and stay empty.
  EXPECT_EQ(r.m_headerDocumentText, "");
  EXPECT_EQ(r.m_titleDocumentText, "");
}

TEST(PageDefaults, UserIdWinsOverInitials) {
  UserId user("TQ");
  // The initials are stored as well, so the result shows which of the two sources has priority.
  CProjectIniFile store(WriteTemplate("[PageLayout]\nInitials=KNO\n"));
  CKjoringRecord r;
  r.LoadLayoutDefaults(store);
  EXPECT_EQ(r.m_signature, "TQ");
}

TEST(PageDefaults, ThreeStoredFontsAndNineBuiltIn) {
  CProjectIniFile store(
      WriteTemplate("[Fonts]\nCount=3\n"
                    "Font1=255,120,-16,0,0,0,400,1,0,0,0,0,0,2,34,Times New Roman\n"
                    "Font2=65280,100,-13,1,2,3,700,0,1,1,0,3,2,1,18,Courier New\n"
                    "Font4=16711680,300,-40,0,0,0,900,0,0,0,0,0,0,0,0,Ignored\n"));
  NewDocument d;
  d.root->LoadFontDefaults(store);
  // The count of 3 says how many stored lines are looked at, not how long the list becomes; the
  // list is filled up to the twelve text kinds.
  ASSERT_EQ(d.root->GetFontList().GetCount(), 12);
  // Lines in the store are numbered from 1 and the list from 0, so Font1 lands at index 0.
  CSkriftRecord* f0 = d.root->GetFont(0);
  EXPECT_EQ(f0->m_colour, 255);
  EXPECT_EQ(f0->m_size, 120);
  EXPECT_EQ(f0->m_height, -16);
  EXPECT_EQ(f0->m_weight, 400);
  EXPECT_EQ(f0->m_italic, 1);
  EXPECT_EQ(f0->m_faceName, "Times New Roman");
  CSkriftRecord* f1 = d.root->GetFont(1);
  EXPECT_EQ(f1->m_colour, 65280);
  // Font2 gives width, escapement and orientation the different values 1, 2 and 3, and the
  // precisions and quality 3, 2 and 1, so two swapped fields would show up here.
  EXPECT_EQ(f1->m_width, 1);
  EXPECT_EQ(f1->m_escapement, 2);
  EXPECT_EQ(f1->m_orientation, 3);
  EXPECT_EQ(f1->m_weight, 700);
  EXPECT_EQ(f1->m_underline, 1);
  EXPECT_EQ(f1->m_strikeOut, 1);
  EXPECT_EQ(f1->m_outPrecision, 3);
  EXPECT_EQ(f1->m_clipPrecision, 2);
  EXPECT_EQ(f1->m_quality, 1);
  EXPECT_EQ(f1->m_pitchAndFamily, 18);
  EXPECT_EQ(f1->m_faceName, "Courier New");
  // Font 2 has no line: its built-in default. Font 3 on: built-in, the stored
  // line of font 4 lies beyond the count.
  EXPECT_EQ(d.root->GetFont(2)->m_size, 90);
  // Size 300 here would mean that the line Font4 was read in spite of the count of 3.
  EXPECT_EQ(d.root->GetFont(3)->m_size, 90);
  EXPECT_EQ(d.root->GetFont(3)->m_faceName, "Arial");
  EXPECT_EQ(d.root->GetFont(5)->m_size, 110);
  EXPECT_EQ(d.root->GetFont(11)->m_size, 80);
}

TEST(PageDefaults, FontCounts) {
  struct Case {
    const char* text;
    int expected;
  };
  // The result is twelve plus the stored lines found beyond the twelfth and within the count. A
  // count of zero or less still gives twelve, and a count of a million must not append a million
  // records: with Font13 alone it gives 13.
  const Case cases[] = {
      {"[Fonts]\nCount=-4\n", 12},
      {"[Fonts]\nCount=0\n", 12},
      {"[Fonts]\nCount=13\nFont13=0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,Extra\n", 13},
      // Beyond the twelfth only stored lines count.
      {"[Fonts]\nCount=1000000\nFont13=0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,Extra\n", 13},
      {"[Fonts]\nCount=20\n", 12},
  };
  for (const Case& c : cases) {
    CProjectIniFile store(WriteTemplate(c.text));
    // A new document for each case, so that fonts of one case cannot be counted in the next.
    NewDocument d;
    d.root->LoadFontDefaults(store);
    EXPECT_EQ(d.root->GetFontList().GetCount(), c.expected) << c.text;
  }
}

TEST(PageDefaults, StoredBlankLines) {
  CProjectIniFile store(WriteTemplate("[BlankLines]\nCount=7\nBlanks1=3\nBlanks7=2\n"));
  NewDocument d;
  d.root->LoadBlankLineDefaults(store);
  // Blanks1 is position 0 and Blanks7 position 6. The five positions without a stored value keep
  // their built-in 1, and position 6 changes from its built-in 0 to 2.
  const int expected[] = {3, 1, 1, 1, 1, 1, 2};
  ASSERT_EQ(d.root->GetBlankLineList().GetCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(d.root->GetBlankLines(i), expected[i]) << i;
}

// ---------------------------------------------------------------------------

TEST(FontLines, ParsedInTheStoredOrder) {
  struct Case {
    const char* line;
    COLORREF colour;
    int size;
    LONG height;
    LONG orientation;
    BYTE italic;
    BYTE pitch;
    const char* face;
  };
  // Parsing stops at the first field that cannot be read and leaves what follows alone.
  // "16711680,150" changes colour and size, but the height stays -27 and is not worked out from
  // the new size. In "x,1,2" the colour fails first, so the size stays 200 and does not become 1.
  const Case cases[] = {
      {"255,120,-16,0,0,7,400,1,0,0,0,0,0,2,34,Times New Roman", 255, 120, -16, 7, 1, 34, "Times New Roman"},
      // The face name runs to the end of the line, commas and all, and keeps
      // at most 31 characters.
      {"0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,A, B", 0, 90, -12, 0, 0, 34, "A, B"},
      {"0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0, 90, -12, 0, 0, 34,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
      // Fields that are missing keep the defaults of the font.
      {"16711680,150", 16711680, 150, -27, 0, 0, 34, "Arial"},
      {"", 0, 200, -27, 0, 0, 34, "Arial"},
      {"x,1,2", 0, 200, -27, 0, 0, 34, "Arial"},
  };
  for (const Case& c : cases) {
    // TvxParseFontLine changes the font in place, so it needs a filled one to start from. Kind 0
    // supplies the 200, -27 and Arial that the incomplete lines are expected to keep.
    CTvxPageFont font = TvxDefaultPageFont(0);
    TvxParseFontLine(c.line, font);
    EXPECT_EQ(font.colour, c.colour) << c.line;
    EXPECT_EQ(font.size, c.size) << c.line;
    EXPECT_EQ(font.lfHeight, c.height) << c.line;
    EXPECT_EQ(font.lfOrientation, c.orientation) << c.line;
    EXPECT_EQ(font.lfItalic, c.italic) << c.line;
    EXPECT_EQ(font.lfPitchAndFamily, c.pitch) << c.line;
    EXPECT_EQ(font.faceName, c.face) << c.line;
  }
}

TEST(FontLines, FormatIsTheStoredForm) {
  // Kind 5 is bold and underlined, which puts 700 in the seventh field and 1 in the ninth. The
  // order is the one TvxParseFontLine reads, so a formatted line can be stored and read back.
  CTvxPageFont font = TvxDefaultPageFont(5);
  font.faceName = "Times New Roman";
  font.colour = 255;
  EXPECT_EQ(TvxFormatFontLine(font), "255,110,-15,0,0,0,700,0,1,0,0,0,0,2,34,Times New Roman");
}

TEST(FontLines, LogFontCopiesWithTheFaceNameCut) {
  CSkriftRecord f;
  TestLogFont in;
  in.lfHeight = -20;
  in.lfWeight = 700;
  in.lfItalic = 1;
  in.lfPitchAndFamily = 18;
  std::strcpy(in.lfFaceName, "Courier New");
  // Size and colour are passed beside the structure because a LOGFONT has no field for them.
  f.SetLogFont(in, 150, 0x00FF00);
  EXPECT_EQ(f.m_height, -20);
  EXPECT_EQ(f.m_weight, 700);
  EXPECT_EQ(f.m_italic, 1);
  EXPECT_EQ(f.m_faceName, "Courier New");
  EXPECT_EQ(f.m_size, 150);
  EXPECT_EQ(f.m_colour, 0x00FF00);

  // The record itself can hold a longer name than the structure; the cut to 31 characters happens
  // when it is copied out by GetLogFont.
  f.m_faceName = std::string(40, 'Q');
  TestLogFont out;
  // The buffer is filled with a visible character first, so that a terminating null that was not
  // written, or written in the wrong place, changes the string compared below.
  std::memset(out.lfFaceName, 'x', sizeof(out.lfFaceName));
  int size = 0;
  COLORREF colour = 0;
  f.GetLogFont(out, size, colour);
  EXPECT_EQ(std::string(out.lfFaceName), std::string(31, 'Q'));
  EXPECT_EQ(out.lfHeight, -20);
  EXPECT_EQ(out.lfPitchAndFamily, 18);
  EXPECT_EQ(size, 150);
  EXPECT_EQ(colour, 0x00FF00u);
}

// ---------------------------------------------------------------------------

TEST(PageLayoutVersions, ProjectHeadingsAbsentBefore605) {
  struct Case {
    int version;
    bool stored;
  };
  // 604 and 605 stand on either side of the limit; 0 and 700 show that it is a threshold and not a
  // match on single versions.
  const Case cases[] = {{0, false}, {604, false}, {605, true}, {700, true}};
  for (const Case& c : cases) {
    NewDocument d;
    d.doc.SetFileVersion(c.version);
    DWORD flags = 0;
    EXPECT_TRUE(d.root->IsLoadableVersion(flags));
    // Bit 0x2 reports that the headings are absent, so it is set exactly when they are not stored.
    EXPECT_EQ((flags & 0x2) != 0, !c.stored) << c.version;
    EXPECT_EQ(d.root->IsColumnStored(CKjoringRecord::colHeaderProjectText), c.stored) << c.version;
    EXPECT_EQ(d.root->IsColumnStored(CKjoringRecord::colTitleProjectText), c.stored) << c.version;
    // Columns without a version limit are stored in old and new files alike, including the first
    // and last id of the unbroken range.
    EXPECT_TRUE(d.root->IsColumnStored(CKjoringRecord::colLastPageText));
    EXPECT_TRUE(d.root->IsColumnStored(CKjoringRecord::colFlags));
  }
}

TEST(PageLayoutVersions, Version0FilesAlsoReadShortNumbers) {
  NewDocument d;
  d.doc.SetFileVersion(0);
  DWORD flags = 0;
  d.root->IsLoadableVersion(flags);
  // Version 0 lies below 605 and so has the heading bit 0x2 too; together with 0x1 that makes 0x3.
  EXPECT_EQ(flags, 0x3u);
}

// ---------------------------------------------------------------------------

TEST(PageLayoutHooks, DestructorClearsTheDocumentsRoot) {
  Doc doc;
  auto* root = new CKjoringRecord;
  doc.SetRootRecord(root);
  // Fonts and blank lines are loaded first, so that the record is deleted together with a filled
  // tree.
  root->LoadPageDefaults();
  // The document is still alive here. Without the reset in the record's destructor it would keep a
  // pointer to freed memory as its root.
  delete root;
  EXPECT_EQ(doc.GetRootRecord(), nullptr);
}

TEST(PageLayoutHooks, CloseDetachesAndTitlesAreEmpty) {
  NewDocument d;
  d.root->LoadPageDefaults();
  d.root->OnCloseDocument();
  EXPECT_TRUE(d.root->GetStateFlags() & CTvxDataSource::stateDetached);
  // Starts non-empty, so that the check proves the call cleared the text and did not merely leave
  // it alone.
  std::string text = "x";
  d.root->GetExtraTitle(text);
  EXPECT_EQ(text, "");
  // No program identification in the shared texts: no standard's name.
  text = "x";
  d.root->GetNormDisplayName(text);
  EXPECT_EQ(text, "");
}

TEST(PageLayoutHooks, ChildListsMakeTheirOwnRecords) {
  CKjoringRecord r;
  r.CreateChildLists();
  // Fonts first, then blank lines: the same order in which the archive test expects the two lists
  // in a file, so changing it would change the file format.
  ASSERT_EQ(r.GetChildLists().size(), 2u);
  EXPECT_EQ(r.GetChildLists()[0], &r.GetFontList());
  EXPECT_EQ(r.GetChildLists()[1], &r.GetBlankLineList());
  // The list itself does not know which class it holds. The record that owns it decides, which is
  // why the same call gives a font here and a blank-line count below.
  CTvxRecord* font = r.GetFontList().Add(true, 0, nullptr);
  CTvxRecord* blank = r.GetBlankLineList().Add(true, 0, nullptr);
  EXPECT_TRUE(font->IsKindOf(RUNTIME_CLASS(CSkriftRecord)));
  EXPECT_TRUE(blank->IsKindOf(RUNTIME_CLASS(CBlankeRecord)));
  EXPECT_EQ(r.GetListId(&r.GetFontList()), CKjoringRecord::listFonts);
  EXPECT_EQ(r.GetListId(&r.GetBlankLineList()), CKjoringRecord::listBlankLines);
}

TEST(PageLayoutHooks, OpenResolvesPointersAndRunsTheUpdateWalk) {
  Doc doc;
  auto* root = new ProgramRoot;
  doc.SetRootRecord(root);
  // Called on the program's class, so m_pItems exists before the first record is added.
  root->CreateChildLists();
  recfix::ItemRecord target;
  auto* item = static_cast<recfix::ItemRecord*>(root->m_pItems->Add(true, 0, nullptr));
  item->resolveTo = &target;  // as a pointer read from a file: an index, no target yet
  // Puts the item in a state that opening must undo: the walk from the root has to reach records
  // in the program's own list, resolve their pointers and clear the detached bit.
  item->SetStateFlags(CTvxDataSource::stateDetached);
  root->OnOpenDocument("/tmp/a.tvxk");
  EXPECT_EQ(item->m_ptr.m_pTarget, &target);
  EXPECT_EQ(item->GetStateFlags(), 0u);
  // target is a local declared after doc, so it is destroyed while the item still exists. Clearing
  // the pointer first keeps the item from referring to a dead record.
  item->StorePtr(nullptr, recfix::ItemRecord::colPtr);
}

TEST(PageLayoutHooks, NormNameIsTheSecondLineOfTheProgramsIdentification) {
  // The resource holds a short name and the full name, separated by a line feed; the part after
  // the line feed is what the user sees.
  tvx::SetString(IDS_TVX_NORM_NAME, "NS\nNorsk Standard NS-EN 1992 og NS-EN1990 med nasjonale tillegg NA:2008");
  CKjoringRecord r;
  std::string name;
  r.GetNormDisplayName(name);
  EXPECT_EQ(name, "Norsk Standard NS-EN 1992 og NS-EN1990 med nasjonale tillegg NA:2008");
  // The string table is shared by the whole run. Left filled, it would break the check for an
  // empty standard's name in the test of closing a document.
  tvx::SetString(IDS_TVX_NORM_NAME, "");
}

TEST(PageDefaults, NewDocumentReadsTheUsersStoredDefaults) {
  // Opened without a path, this is the user's own store, the one LoadPageDefaults reads. The other
  // tests pass a template file instead.
  CProjectIniFile user;
  ASSERT_TRUE(user.WriteString("Fonts", "Count", "3"));
  // Only the second font is stored, so index 1 must change while index 0 keeps the built-in size
  // 200.
  ASSERT_TRUE(user.WriteString("Fonts", "Font2", "255,140,-19,0,0,0,700,1,0,0,0,0,0,2,34,Verdana Bold"));
  ASSERT_TRUE(user.WriteString("PageLayout", "PenWidth1", "0.250000"));
  // No count is written for the blank lines; the single value is found without one.
  ASSERT_TRUE(user.WriteString("BlankLines", "Blanks7", "4"));
  NewDocument d;
  d.root->LoadPageDefaults();
  // Stored defaults stay for the next document only while the user keeps them.
  user.DeleteValue("Fonts", "Count");
  user.DeleteValue("Fonts", "Font2");
  user.DeleteValue("PageLayout", "PenWidth1");
  user.DeleteValue("BlankLines", "Blanks7");
  // The checks come after the deletes on purpose: a failing ASSERT leaves the test at once, and
  // values left in the store would turn up in the tests that expect the built-in layout.
  ASSERT_EQ(d.root->GetFontList().GetCount(), 12);
  EXPECT_EQ(d.root->GetFont(1)->m_faceName, "Verdana Bold");
  EXPECT_EQ(d.root->GetFont(1)->m_size, 140);
  EXPECT_EQ(d.root->GetFont(0)->m_size, 200);
  EXPECT_FLOAT_EQ(d.root->m_penWidth1, 0.25f);
  EXPECT_FLOAT_EQ(d.root->m_penWidth2, 0.25f);
  EXPECT_EQ(d.root->GetBlankLines(6), 4);
}
