// The page setup's data: built-in defaults from an empty store, standard and
// template save and load, the document round trip, and templates treated as
// outside input.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/graphics/page_setup.h"
#include "tests/graphics/report_support.h"
#include "tests/settings/settings_env.h"
#include "tests/support/test_env.h"

namespace {

// An info with as many font and blank-line entries as a document has.
CTvxSideOppsettInfo EmptyInfo() {
  CTvxSideOppsettInfo info;
  info.m_fonts.assign(TVX_FONT_COUNT, CTvxPageFont{});
  // The built-in defaults are 1 and 0, so an entry that loading skipped still shows as -1.
  info.m_blankLines.assign(TVX_BLANK_LINE_COUNT, -1);
  return info;
}

// Values unlike every default, with blanks where blanks tend to get lost.
CTvxSideOppsettInfo SampleInfo() {
  CTvxSideOppsettInfo info = EmptyInfo();
  // In decimal this is 19088743, the number the template test looks for in the file's text.
  info.m_flags = 0x1234567;
  info.m_topMargin = 12.5f;
  info.m_bottomMargin = 17.0f;
  info.m_leftMargin = 25.5f;
  info.m_rightMargin = 8.0f;
  info.m_penWidth1 = 0.35f;
  info.m_firstPage = 7;
  // Leading and trailing blanks would vanish if the value were trimmed on the way. The texts below
  // add line breaks, which a one-line ini entry cannot hold as they are, and letters outside
  // ASCII.
  info.m_pagenoPrefix = "  Blad nr. ";
  info.m_titleProjectText = "Elvebrua\r\nByggetrinn 2";
  info.m_signature = "ØÅ";
  info.m_lastPageText = "Kontrollert\r\nGodkjent";
  info.m_headerProjectText = "Prosjekt 4711";
  info.m_footerText = "Fortrolig";
  for (int i = 0; i < TVX_FONT_COUNT; ++i) {
    // Starting from the default of the same kind keeps the remaining fields plausible while the
    // index makes each font differ. Font 3, for example, gets the narrow face, size 73, height -12
    // and italics, so two swapped entries would be noticed.
    CTvxPageFont font = TvxDefaultPageFont(i);
    font.faceName = i % 2 ? "Liberation Sans Narrow" : "Times New Roman";
    font.size = 70 + i;
    font.lfHeight = -(9 + i);
    font.lfItalic = static_cast<BYTE>(i % 2);
    font.colour = RGB(10, 20, static_cast<BYTE>(i));
    info.m_fonts[static_cast<size_t>(i)] = font;
  }
  // Gives 2 to 8, none of them a default; the last one is what the tests expect as Blanks7=8 and
  // as GetBlankLines(6).
  for (int i = 0; i < TVX_BLANK_LINE_COUNT; ++i) info.m_blankLines[static_cast<size_t>(i)] = static_cast<short>(i + 2);
  return info;
}

// Takes in every field that SampleInfo changes and the other font attributes too, so that a value
// shifted into a neighbouring field also counts as a difference.
bool SameFont(const CTvxPageFont& a, const CTvxPageFont& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision && a.lfQuality == b.lfQuality &&
         a.lfPitchAndFamily == b.lfPitchAndFamily && a.faceName == b.faceName && a.size == b.size &&
         a.colour == b.colour;
}

// Leaves out the document's own title and header texts, which the document test sets and checks by
// itself.
void ExpectSameSettings(const CTvxSideOppsettInfo& a, const CTvxSideOppsettInfo& b) {
  EXPECT_EQ(a.m_flags, b.m_flags);
  EXPECT_FLOAT_EQ(a.m_topMargin, b.m_topMargin);
  EXPECT_FLOAT_EQ(a.m_bottomMargin, b.m_bottomMargin);
  EXPECT_FLOAT_EQ(a.m_leftMargin, b.m_leftMargin);
  EXPECT_FLOAT_EQ(a.m_rightMargin, b.m_rightMargin);
  EXPECT_FLOAT_EQ(a.m_penWidth1, b.m_penWidth1);
  EXPECT_EQ(a.m_firstPage, b.m_firstPage);
  EXPECT_EQ(a.m_pagenoPrefix, b.m_pagenoPrefix);
  EXPECT_EQ(a.m_titleProjectText, b.m_titleProjectText);
  EXPECT_EQ(a.m_signature, b.m_signature);
  EXPECT_EQ(a.m_lastPageText, b.m_lastPageText);
  EXPECT_EQ(a.m_headerProjectText, b.m_headerProjectText);
  EXPECT_EQ(a.m_footerText, b.m_footerText);
  // A mismatch returns from this helper before the loop could index past the shorter list; the
  // calling test carries on.
  ASSERT_EQ(a.m_fonts.size(), b.m_fonts.size());
  for (size_t i = 0; i < a.m_fonts.size(); ++i) EXPECT_TRUE(SameFont(a.m_fonts[i], b.m_fonts[i])) << "font " << i;
  EXPECT_EQ(a.m_blankLines, b.m_blankLines);
}

TEST(PageSetup, EmptyStandardStoreGivesTheBuiltInDefaults) {
  ScopedSettingsDirs dirs;
  CProjectIniFile standard;
  CTvxSideOppsettInfo info = EmptyInfo();
  info.LoadFromSettings(standard);
  EXPECT_EQ(info.m_flags, 125796318);
  EXPECT_FLOAT_EQ(info.m_topMargin, 10.0f);
  EXPECT_FLOAT_EQ(info.m_bottomMargin, 10.0f);
  EXPECT_FLOAT_EQ(info.m_leftMargin, 20.0f);
  EXPECT_FLOAT_EQ(info.m_rightMargin, 10.0f);
  EXPECT_FLOAT_EQ(info.m_penWidth1, 0.1f);
  EXPECT_EQ(info.m_firstPage, 1);
  EXPECT_EQ(info.m_pagenoPrefix, "Side:  ");
  EXPECT_EQ(info.m_blankLines, (std::vector<short>{1, 1, 1, 1, 1, 1, 0}));
  // Kinds 0 (company, 20 pt bold) and 5 (chapter level 1, 11 pt bold underlined).
  EXPECT_EQ(info.m_fonts[0].size, 200);
  // Sizes are in tenths of a point while the height is in pixels: 20 points at 96 per inch is
  // 26.7, rounded to 27. The minus sign is the Windows way of giving character height rather than
  // cell height.
  EXPECT_EQ(info.m_fonts[0].lfHeight, -27);
  EXPECT_EQ(info.m_fonts[0].lfWeight, 700);
  EXPECT_EQ(info.m_fonts[5].size, 110);
  EXPECT_EQ(info.m_fonts[5].lfUnderline, 1);
  EXPECT_EQ(info.m_fonts[11].size, 80);
  EXPECT_EQ(info.m_fonts[11].faceName, "Arial");
}

TEST(PageSetup, TemplateSavedFromTheSheetLoadsBackFieldForField) {
  ScopedSettingsDirs dirs;
  const std::string path = (tvxtest::MakeTempDir("kbx") / "Bru.kbx").string();
  const CTvxSideOppsettInfo saved = SampleInfo();
  {
    CHvnProject project(path);
    EXPECT_EQ(project.GetTitle(), "Bru.kbx");
    ASSERT_TRUE(project.Save());
    // Saving works on a copy, so the sample stays untouched as the reference for the comparison at
    // the end.
    CTvxSideOppsettInfo copy = saved;
    ASSERT_TRUE(copy.SaveToSettings(project.GetStore()));
  }
  // Every key of the page setup is in the file, counts included.
  std::ifstream in(path);
  // The raw text is searched instead of asking the store, which shows what really reached the
  // disk. Entries are numbered from one, so Font12 is index 11 and Blanks7 is index 6. For the
  // initials just the key is looked for.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* key : {"Title=Bru.kbx", "Flag=19088743", "PagenoStart=7", "Count=12", "Count=7",
                          "Font12=", "Blanks7=8", "HeaderText=Prosjekt 4711", "Initials="})
    EXPECT_NE(text.find(key), std::string::npos) << key;

  ASSERT_TRUE(CHvnProject::IsReadable(path));
  // A second project object on the same path makes the values come from the file and not from the
  // object that wrote them.
  CHvnProject project(path);
  CTvxSideOppsettInfo loaded = EmptyInfo();
  loaded.LoadFromSettings(project.GetStore());
  ExpectSameSettings(loaded, saved);
}

TEST(PageSetup, StandardSaveWritesNoCountsAndLoadsTwelveFontsAndSevenCounts) {
  ScopedSettingsDirs dirs;
  CTvxSideOppsettInfo saved = SampleInfo();
  {
    // The block ends the writing object before another one is opened for reading.
    CProjectIniFile standard;
    ASSERT_TRUE(saved.SaveToSettings(standard));
  }
  CProjectIniFile standard;
  std::string count;
  // An empty default and an answer of 0 show that no count was stored. Loading must therefore
  // manage without it, which the comparison below confirms for all twelve fonts and seven
  // blank-line counts.
  EXPECT_EQ(standard.ReadString("Fonts", "Count", "", count), 0);
  EXPECT_EQ(standard.ReadString("BlankLines", "Count", "", count), 0);
  CTvxSideOppsettInfo loaded = EmptyInfo();
  loaded.LoadFromSettings(standard);
  ExpectSameSettings(loaded, saved);
}

TEST(PageSetup, DocumentLayoutRoundTripsThroughTheInfo) {
  ScopedSettingsDirs dirs;
  reptest::ReportDocument d(0x10);
  // Unlike in the other tests the lists are not sized beforehand; Initialise has to bring the
  // fonts up to their full number from the document.
  CTvxSideOppsettInfo info;
  info.SetTarget(&d.doc);
  ASSERT_TRUE(info.Initialise(nullptr, true));
  EXPECT_EQ(info.m_flags, 0x10);
  EXPECT_EQ(info.m_fonts.size(), static_cast<size_t>(TVX_FONT_COUNT));
  EXPECT_EQ(info.m_signature, "ABC");

  CTvxSideOppsettInfo edited = SampleInfo();
  edited.SetTarget(&d.doc);
  edited.m_headerDocumentText = "Bjelke B1";
  edited.m_titleDocumentText = "Dokument";
  // Cleared first, so that the flag seen after Store can only have been set by Store.
  d.doc.SetModifiedFlag(false);
  ASSERT_TRUE(edited.Store());
  EXPECT_TRUE(d.doc.IsModified());
  // Store leaves the info without its fonts, so it is no longer usable as a reference; the
  // comparison further down builds a fresh sample.
  EXPECT_TRUE(edited.m_fonts.empty());
  EXPECT_EQ(d.layout->m_headerDocumentText, "Bjelke B1");
  EXPECT_EQ(d.layout->m_footerText, "Fortrolig");
  EXPECT_EQ(d.layout->GetFont(3)->GetPageFont().faceName, "Liberation Sans Narrow");
  EXPECT_EQ(d.layout->GetBlankLines(6), 8);

  CTvxSideOppsettInfo back;
  back.SetTarget(&d.doc);
  ASSERT_TRUE(back.Load());
  ExpectSameSettings(back, SampleInfo());
  EXPECT_EQ(back.m_titleDocumentText, "Dokument");
}

TEST(PageSetup, TemplateFromOutsideIsBounded) {
  ScopedSettingsDirs dirs;
  const auto dir = tvxtest::MakeTempDir("kbx-bad");
  const std::string path = (dir / "stor.kbx").string();
  {
    std::ofstream out(path);
    // Texts, counts and face name all go far beyond what a page setup holds, yet the file as a
    // whole stays small enough for IsReadable to accept it.
    out << "[PageLayout]\nHeaderText=" << std::string(10000, 'x') << "\nPagenoPrefix=\"" << std::string(600, 'y')
        << "\"\n[Fonts]\nCount=2000000000\nFont1=0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34," << std::string(500, 'F')
        << "\n[BlankLines]\nCount=99999\nBlanks1=3\n";
  }
  ASSERT_TRUE(CHvnProject::IsReadable(path));
  CHvnProject project(path);
  CTvxSideOppsettInfo info = EmptyInfo();
  info.LoadFromSettings(project.GetStore());
  // Both the 10000 and the 600 characters end up as 255, quoted or not.
  EXPECT_EQ(info.m_headerProjectText.size(), 255u);
  EXPECT_EQ(info.m_pagenoPrefix.size(), 255u);
  // The list keeps its fixed length whatever count the file claims, and the entries that are
  // present are still read, as the face name and the 3 below show. The face name stops at 31
  // characters, leaving room for a NUL in the 32 of a LOGFONT.
  EXPECT_EQ(info.m_fonts.size(), static_cast<size_t>(TVX_FONT_COUNT));
  EXPECT_EQ(info.m_fonts[0].faceName.size(), 31u);
  EXPECT_EQ(info.m_blankLines[0], 3);

  const std::string huge = (dir / "huge.kbx").string();
  {
    std::ofstream out(huge);
    // One byte above the limit, the smallest file that has to be refused.
    out << std::string(CHvnProject::kMaxTemplateBytes + 1, '\n');
  }
  EXPECT_FALSE(CHvnProject::IsReadable(huge));
  EXPECT_FALSE(CHvnProject::IsReadable((dir / "none.kbx").string()));
}

}  // namespace
