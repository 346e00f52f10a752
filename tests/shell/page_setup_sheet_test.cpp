// The page-setup sheet of a document: what its pages edit lands in the
// document's page layout only when the sheet ends with OK, templates saved
// from the sheet load back into it, and the first page's controls follow
// their boxes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <cstring>
#include <fstream>
#include <optional>

#include "framework/records/page_layout.h"
#include "framework/records/program_document.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/page_setup_sheet.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/font_dialog.h"
#include "platform/ui/fonts.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

// Runs the page-setup command on a new document, with scripts acting on the sheet as a user would,
// and compares the document's root record with what was typed. NewDocument has to come before
// RunSheet, because it starts the program and opens the document the command works on. Edits stay
// in the sheet until OK carries them into the record. File and font dialogs opened from the sheet
// are answered by scripts too, which also keep what they were offered.
CKjoringRecord& Layout(CHvnDocument& doc) { return *DynamicDowncast<CKjoringRecord>(doc.GetRootRecord()); }

class PageSetupTest : public ShellTest {
 protected:
  CHvnDocument& NewDocument() {
    CTvxPilvoApp& app = Start();
    app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
    CHvnDocument* doc = app.GetMainFrame()->GetActiveDocument();
    EXPECT_NE(doc, nullptr);
    // Cleared here so that a modified document at the end of a test is the work of the sheet and
    // not of creating the document.
    doc->SetModifiedFlag(false);
    return *doc;
  }
  // Runs the page-setup command with the script acting on the sheet.
  void RunSheet(const std::function<int(CSideOppsettSheet&)>& act) {
    DialogScript script([&](CDialog& d) {
      auto* sheet = DynamicDowncast<CSideOppsettSheet>(&d);
      EXPECT_NE(sheet, nullptr);
      // If another dialog comes up, it is cancelled, so the test fails without acting on the wrong
      // window.
      return sheet ? act(*sheet) : IDCANCEL;
    });
    // The command returns after the sheet has ended, so a test can read the document straight
    // after RunSheet. A failed assertion leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_PAGE_SETUP));
  }
};

// The edits of several pages, as a user makes them.
int EditSeveralPages(CSideOppsettSheet& sheet, int ending) {
  EXPECT_EQ(sheet.GetPageCount(), 7);
  CPropertyPage* first = sheet.GetPage(0);
  first->SetDlgItemText(23014, "25,5");  // top margin, regional decimal sign
  first->SetDlgItemText(23009, "3");
  first->GetControl(23010)->SetCheck(BST_CHECKED);  // new page per chapter
  // Changing page can be refused when a value on the page being left is bad, so the result is
  // checked before the next page is edited.
  EXPECT_TRUE(sheet.SetActivePage(3));
  CPropertyPage* header = sheet.GetPage(3);
  header->GetControl(23059)->SetCheck(BST_CHECKED);
  header->SetDlgItemText(23060, "Bru over Elva");
  EXPECT_TRUE(sheet.SetActivePage(6));
  CPropertyPage* blanks = sheet.GetPage(6);
  blanks->GetControl(23104)->SetCurSel(2);
  // Selecting an entry from code sends no notification, so it is sent by hand: the control's id in
  // the low word, LBN_SELCHANGE in the high word. The page thereby learns that the edit now
  // belongs to entry 2, before the text is typed.
  blanks->SendMessage(WM_COMMAND, 23104 | (LBN_SELCHANGE << 16), 0);
  blanks->SetDlgItemText(23105, "4");
  // The ending is a parameter so that the OK and Cancel tests make exactly the same edits and
  // differ in this button alone.
  sheet.PressButton(ending);
  return sheet.GetResult();
}

TEST_F(PageSetupTest, OkPutsEveryPagesValuesIntoTheDocumentAndMarksItModified) {
  CHvnDocument& doc = NewDocument();
  const LONG before = Layout(doc).m_flags;
  // The bit must be clear beforehand, or finding it set after OK would prove nothing.
  ASSERT_FALSE(before & 0x1);
  RunSheet([](CSideOppsettSheet& sheet) { return EditSeveralPages(sheet, IDOK); });
  CKjoringRecord& layout = Layout(doc);
  EXPECT_FLOAT_EQ(layout.m_topMargin, 25.5f);
  EXPECT_EQ(layout.m_firstPage, 3);
  // The two ticked boxes add one bit each, and the flags the document had before stay as they
  // were.
  EXPECT_EQ(layout.m_flags, before | 0x1 | 0x80000);
  EXPECT_EQ(layout.m_headerProjectText, "Bru over Elva");
  EXPECT_EQ(layout.GetBlankLines(2), 4);
  // The number typed for entry 2 must not spill over to an entry that was not selected.
  EXPECT_EQ(layout.GetBlankLines(0), TvxDefaultBlankLines(0));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageSetupTest, CancelLeavesTheDocumentUntouched) {
  CHvnDocument& doc = NewDocument();
  CKjoringRecord& layout = Layout(doc);
  // Copied by value: layout refers to the live record, so comparing it with itself later would not
  // notice a change.
  const LONG flags = layout.m_flags;
  const float top = layout.m_topMargin;
  RunSheet([](CSideOppsettSheet& sheet) { return EditSeveralPages(sheet, IDCANCEL); });
  EXPECT_EQ(layout.m_flags, flags);
  EXPECT_FLOAT_EQ(layout.m_topMargin, top);
  EXPECT_EQ(layout.m_headerProjectText, "");
  EXPECT_EQ(layout.GetBlankLines(2), TvxDefaultBlankLines(2));
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageSetupTest, AValueOutsideItsLimitsKeepsThePageInFrontAndTheSheetOpen) {
  CHvnDocument& doc = NewDocument();
  const float top = Layout(doc).m_topMargin;
  RunSheet([](CSideOppsettSheet& sheet) {
    CPropertyPage* first = sheet.GetPage(0);
    struct Case {
      int id;
      const char* text;
      const char* message;
    };
    // Margins 0 .. 999, the first page a whole number 0 .. 999.
    const Case cases[] = {{23014, "1000", "For stor tallverdi."},
                          {23014, "abc", "Kan ikke konvertere \"abc\" til flyttall."},
                          {23009, "2.5", "Kan ikke konvertere \"2.5\" til heltall."},
                          {23009, "-1", "For liten tallverdi."}};
    for (const Case& c : cases) {
      tvxtest::ScriptedMessageBox boxes;
      // The same message is expected twice, once for the attempt to change page and once for OK.
      boxes.ExpectText(c.message).ExpectText(c.message);
      const std::string old = first->GetDlgItemText(c.id);
      first->SetDlgItemText(c.id, c.text);
      EXPECT_FALSE(sheet.SetActivePage(1)) << c.id << " " << c.text;
      EXPECT_EQ(sheet.GetActiveIndex(), 0);
      sheet.PressButton(IDOK);
      // A result of 0 means that the sheet is still open after OK.
      EXPECT_EQ(sheet.GetResult(), 0) << "the sheet ended with " << c.text;
      // The good text is put back so that the next case is refused for its own text and not for
      // this one.
      first->SetDlgItemText(c.id, old);
    }
    sheet.PressButton(IDCANCEL);
    return sheet.GetResult();
  });
  EXPECT_FLOAT_EQ(Layout(doc).m_topMargin, top);
}

// Whether the whole of a widget shows: no window between it and its top
// level cuts it off.
bool ShowsWhole(QWidget* w) {
  QRect rect = w->rect();
  // The rectangle is moved into each parent's coordinates in turn and must fit there. A control 50
  // wide at x 180 in a parent 200 wide would reach 230 and fail. The loop ends at the top-level
  // window, and a widget below that has a parent, so the pointer is not null.
  for (QWidget* at = w; !at->isWindow(); at = at->parentWidget()) {
    rect.translate(at->pos());
    if (!at->parentWidget()->rect().contains(rect)) return false;
  }
  return true;
}

TEST_F(PageSetupTest, EveryPageShowsWholeAtItsTemplatesSize) {
  NewDocument();
  RunSheet([](CSideOppsettSheet& sheet) {
    QWidget* window = sheet.GetWidget();
    // Widgets count as visible only once their window is shown, and the events processed after
    // each page change let the layout settle before it is measured.
    window->show();
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      EXPECT_TRUE(sheet.SetActivePage(i));
      QCoreApplication::processEvents();
      CPropertyPage* page = sheet.GetPage(i);
      const TvxDialogTemplate* t = page->GetTemplate();
      if (!t) {
        ADD_FAILURE() << "page " << i << " has no template";
        continue;
      }
      SCOPED_TRACE(t->caption);
      EXPECT_TRUE(page->GetWidget()->isVisible());
      // The template gives its size in dialog units, so it is converted to pixels before the
      // comparison.
      EXPECT_EQ(page->GetWidget()->size(), QSize(TvxDialogUnitsToPixelsX(t->cx), TvxDialogUnitsToPixelsY(t->cy)));
      EXPECT_TRUE(ShowsWhole(page->GetWidget()));
      for (const TvxDialogControl& c : t->controls) {
        CWnd* control = page->GetDlgItem(c.id);
        // A control the page failed to create counts as a failure like one cut off; the null test
        // comes first because ShowsWhole uses the pointer.
        EXPECT_TRUE(control && ShowsWhole(control->GetWidget())) << c.id;
      }
    }
    window->hide();
    sheet.PressButton(IDCANCEL);
    return sheet.GetResult();
  });
}

TEST_F(PageSetupTest, ThePenWidthIsEnabledOnlyWhileAFrameBoxIsSet) {
  NewDocument();
  RunSheet([](CSideOppsettSheet& sheet) {
    CPropertyPage* first = sheet.GetPage(0);
    struct Case {
      int page, figure;
      bool enabled;
    };
    // The width is enabled when at least one of the two boxes is set, so just the first case
    // disables it.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}};
    for (const Case& c : cases) {
      first->GetControl(23025)->SetCheck(c.page);
      first->GetControl(23026)->SetCheck(c.figure);
      // The command comes from the second box even when the first one changed. For page 1 and
      // figure 0 the edit is enabled only if the handler reads both boxes.
      first->PressButton(23026);
      EXPECT_EQ(first->GetDlgItem(23027)->IsWindowEnabled(), c.enabled) << c.page << c.figure;
    }
    // The edit beside a title-page box follows it in the same way.
    sheet.SetActivePage(1);
    CPropertyPage* title = sheet.GetPage(1);
    title->GetControl(23042)->SetCheck(BST_UNCHECKED);
    title->PressButton(23042);
    EXPECT_FALSE(title->GetDlgItem(23043)->IsWindowEnabled());
    sheet.PressButton(IDCANCEL);
    return sheet.GetResult();
  });
}

TEST_F(PageSetupTest, ATemplateSavedFromTheSheetLoadsBackFieldForField) {
  CHvnDocument& doc = NewDocument();
  const std::string path = (m_work / "mal").string();
  FileDialogScript files;
  files.savePath = path;
  RunSheet([](CSideOppsettSheet& sheet) {
    CPropertyPage* first = sheet.GetPage(0);
    // Typed with a decimal point here and with a comma in EditSeveralPages; the sheet takes both.
    first->SetDlgItemText(23016, "32.5");
    first->SetDlgItemText(23008, "Blad ");
    sheet.SetActivePage(4);
    sheet.GetPage(4)->SetDlgItemText(23073, "Rådgivende ingeniører AS");
    sheet.SetActivePage(0);
    first->PressButton(23022);
    // Cancel keeps the edits out of the document, so the saved template is the one thing that
    // carries them to the second sheet. The left margin of 20 below confirms it.
    sheet.PressButton(IDCANCEL);
    return sheet.GetResult();
  });
  // The name without an extension got the templates' own; the filter offers it.
  ASSERT_TRUE(std::filesystem::exists(path + ".kbx"));
  ASSERT_FALSE(files.filters.empty());
  EXPECT_EQ(files.filters.back(), "Prosjekt (*.kbx);;Alle filer (*.*)");
  EXPECT_FLOAT_EQ(Layout(doc).m_leftMargin, 20.0f);

  files.openPath = path + ".kbx";
  RunSheet([](CSideOppsettSheet& sheet) {
    CPropertyPage* first = sheet.GetPage(0);
    first->PressButton(23021);
    // The first page shows the loaded values at once.
    EXPECT_EQ(first->GetDlgItemText(23016), "32.5");
    EXPECT_EQ(first->GetDlgItemText(23008), "Blad ");
    sheet.PressButton(IDOK);
    return sheet.GetResult();
  });
  CKjoringRecord& layout = Layout(doc);
  EXPECT_FLOAT_EQ(layout.m_leftMargin, 32.5f);
  EXPECT_EQ(layout.m_pagenoPrefix, "Blad ");
  // This text was typed on another page than the one with the save button, so saving has to gather
  // the values of more than the page in front.
  EXPECT_EQ(layout.m_footerText, "Rådgivende ingeniører AS");
  EXPECT_FLOAT_EQ(layout.m_topMargin, 10.0f);
}

// Answers the font dialog with a font of its own and keeps what it was offered.
class FontDialogScript : public ITvxFontDialogService {
 public:
  // Installs itself and keeps the service it replaces, which the destructor puts back. The object
  // therefore has to live until the sheet has ended.
  FontDialogScript() : m_prev(TvxSetFontDialogService(this)) {}
  ~FontDialogScript() override { TvxSetFontDialogService(m_prev); }
  bool ChooseFont(const std::string& title, CTvxFontChoice& choice) override {
    ++asked;
    this->title = title;
    // Kept before the answer overwrites it, as choice is both the font offered and the font
    // returned.
    offered = choice;
    // Without an answer the dialog counts as cancelled and choice is left untouched.
    if (!answer) return false;
    choice = *answer;
    return true;
  }
  int asked = 0;
  std::string title;
  CTvxFontChoice offered;
  std::optional<CTvxFontChoice> answer;

 private:
  ITvxFontDialogService* m_prev;
};

// The pixels of a window's picture in a colour.
int PixelsOf(CWnd* window, QColor colour) {
  // Grabbing paints the window into an image, and pixels of exactly this colour are counted.
  // Smoothed edges of letters have mixed colours and drop out, so a test should ask for none or
  // some, not for a number.
  const QImage image = window->GetWidget()->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

// "&Rediger..." offers the selected text kind's font; the font chosen goes
// into that kind alone, the sample shows it, Cancel changes nothing, and OK
// of the sheet puts it into the document's page layout.
TEST_F(PageSetupTest, TheFontsPageEditsTheSelectedKindsFontAndShowsItsSample) {
  CHvnDocument& doc = NewDocument();
  constexpr int kChapter1 = 5;
  FontDialogScript fonts;
  CTvxFontChoice chosen;
  std::strcpy(chosen.font.lfFaceName, "Times New Roman");
  // The size is in tenths of a point, so 140 is 14 points. At 96 dots per inch that is 14 * 96 /
  // 72 = 18.67 pixels, hence the height of -19.
  chosen.pointSize = 140;
  chosen.font.lfHeight = -19;
  chosen.font.lfWeight = 400;
  chosen.font.lfItalic = 1;
  chosen.colour = RGB(0, 0, 255);
  // Started at -1 so that a script that returns early cannot pass the checks for 0.
  int blueBefore = -1, blueAfter = -1, blueOtherKind = -1;
  RunSheet([&](CSideOppsettSheet& sheet) {
    EXPECT_TRUE(sheet.SetActivePage(5));
    auto* page = DynamicDowncast<CSkriftPage>(sheet.GetPage(5));
    if (!page) return IDCANCEL;
    page->GetControl(23088)->SetCurSel(kChapter1);
    page->SendMessage(WM_COMMAND, 23088 | (LBN_SELCHANGE << 16), 0);
    // Cancelled: the entry keeps its font.
    page->PressButton(23090);
    EXPECT_EQ(page->m_fonts[kChapter1].size, 110);
    blueBefore = PixelsOf(page->GetPreview(), Qt::blue);
    // From here on the font dialog accepts; the press before this found no answer and was
    // cancelled.
    fonts.answer = chosen;
    page->PressButton(23090);
    blueAfter = PixelsOf(page->GetPreview(), Qt::blue);
    page->GetControl(23088)->SetCurSel(kChapter1 + 1);
    page->SendMessage(WM_COMMAND, 23088 | (LBN_SELCHANGE << 16), 0);
    // With the next kind selected the sample must lose its blue, which shows that the font went
    // into one entry.
    blueOtherKind = PixelsOf(page->GetPreview(), Qt::blue);
    sheet.PressButton(IDOK);
    return sheet.GetResult();
  });
  EXPECT_EQ(fonts.asked, 2);
  EXPECT_EQ(std::string(fonts.offered.font.lfFaceName), TvxDefaultPageFont(kChapter1).faceName);
  // These are the values from the second request. They are still the original ones, since the
  // cancelled request changed nothing.
  EXPECT_EQ(fonts.offered.pointSize, 110);
  EXPECT_EQ(fonts.offered.font.lfWeight, 700);
  EXPECT_EQ(blueBefore, 0);
  EXPECT_GT(blueAfter, 0);
  EXPECT_EQ(blueOtherKind, 0);
  // Read from the document's own font list and not from the page, so it shows that OK carried the
  // font over.
  auto* record = DynamicDowncast<CSkriftRecord>(Layout(doc).GetFontList().GetRecord(kChapter1));
  ASSERT_NE(record, nullptr);
  const CTvxPageFont font = record->GetPageFont();
  EXPECT_EQ(font.faceName, "Times New Roman");
  EXPECT_EQ(font.size, 140);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.colour, RGB(0, 0, 255));
  // The kinds around it keep theirs.
  const CTvxPageFont next =
      DynamicDowncast<CSkriftRecord>(Layout(doc).GetFontList().GetRecord(kChapter1 + 1))->GetPageFont();
  EXPECT_EQ(next.size, TvxDefaultPageFont(kChapter1 + 1).size);
}

TEST_F(PageSetupTest, LoadingTheStandardWithNoneStoredGivesTheBuiltInValues) {
  CHvnDocument& doc = NewDocument();
  // Set away from the built-in 10 and 1, so that the button has something visible to change back.
  Layout(doc).m_topMargin = 44.0f;
  Layout(doc).m_firstPage = 9;
  RunSheet([](CSideOppsettSheet& sheet) {
    CPropertyPage* first = sheet.GetPage(0);
    // The sheet opens with the document's values; the 10.0 that follows is thus the work of the
    // button.
    EXPECT_EQ(first->GetDlgItemText(23014), "44.0");
    first->PressButton(23019);
    EXPECT_EQ(first->GetDlgItemText(23014), "10.0");
    EXPECT_EQ(first->GetDlgItemText(23009), "1");
    EXPECT_EQ(first->GetDlgItemText(23008), "Side:  ");
    sheet.PressButton(IDOK);
    return sheet.GetResult();
  });
  // The button filled the pages, and OK then put the built-in values into the document, flags
  // included.
  EXPECT_FLOAT_EQ(Layout(doc).m_topMargin, 10.0f);
  EXPECT_EQ(Layout(doc).m_flags, TVX_DEFAULT_PRINT_FLAGS);
}

}  // namespace
}  // namespace shelltest
