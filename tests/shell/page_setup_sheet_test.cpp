// The page-setup sheet of a document: what its pages edit lands in the
// document's page layout only when the sheet ends with OK, templates saved
// from the sheet load back into it, and the first page's controls follow
// their boxes.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/records/page_layout.h"
#include "framework/records/program_document.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/page_setup_sheet.h"
#include "framework/shell/shell_ids.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

CKjoringRecord& Layout(CHvnDocument& doc) { return *DynamicDowncast<CKjoringRecord>(doc.GetRootRecord()); }

class PageSetupTest : public ShellTest {
 protected:
  CHvnDocument& NewDocument() {
    CSpanframeApp& app = Start();
    app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
    CHvnDocument* doc = app.GetMainFrame()->GetActiveDocument();
    EXPECT_NE(doc, nullptr);
    doc->SetModifiedFlag(false);
    return *doc;
  }
  // Runs the page-setup command with the script acting on the sheet.
  void RunSheet(const std::function<int(CSideOppsettSheet&)>& act) {
    DialogScript script([&](CDialog& d) {
      auto* sheet = DynamicDowncast<CSideOppsettSheet>(&d);
      EXPECT_NE(sheet, nullptr);
      return sheet ? act(*sheet) : IDCANCEL;
    });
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
  EXPECT_TRUE(sheet.SetActivePage(3));
  CPropertyPage* header = sheet.GetPage(3);
  header->GetControl(23059)->SetCheck(BST_CHECKED);
  header->SetDlgItemText(23060, "Bru over Elva");
  EXPECT_TRUE(sheet.SetActivePage(6));
  CPropertyPage* blanks = sheet.GetPage(6);
  blanks->GetControl(23104)->SetCurSel(2);
  blanks->SendMessage(WM_COMMAND, 23104 | (LBN_SELCHANGE << 16), 0);
  blanks->SetDlgItemText(23105, "4");
  sheet.PressButton(ending);
  return sheet.GetResult();
}

TEST_F(PageSetupTest, OkPutsEveryPagesValuesIntoTheDocumentAndMarksItModified) {
  CHvnDocument& doc = NewDocument();
  const LONG before = Layout(doc).m_flags;
  ASSERT_FALSE(before & 0x1);
  RunSheet([](CSideOppsettSheet& sheet) { return EditSeveralPages(sheet, IDOK); });
  CKjoringRecord& layout = Layout(doc);
  EXPECT_FLOAT_EQ(layout.m_topMargin, 25.5f);
  EXPECT_EQ(layout.m_firstPage, 3);
  EXPECT_EQ(layout.m_flags, before | 0x1 | 0x80000);
  EXPECT_EQ(layout.m_headerProjectText, "Bru over Elva");
  EXPECT_EQ(layout.GetBlankLines(2), 4);
  EXPECT_EQ(layout.GetBlankLines(0), TvxDefaultBlankLines(0));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageSetupTest, CancelLeavesTheDocumentUntouched) {
  CHvnDocument& doc = NewDocument();
  CKjoringRecord& layout = Layout(doc);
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
      boxes.ExpectText(c.message).ExpectText(c.message);
      const std::string old = first->GetDlgItemText(c.id);
      first->SetDlgItemText(c.id, c.text);
      EXPECT_FALSE(sheet.SetActivePage(1)) << c.id << " " << c.text;
      EXPECT_EQ(sheet.GetActiveIndex(), 0);
      sheet.PressButton(IDOK);
      EXPECT_EQ(sheet.GetResult(), 0) << "the sheet ended with " << c.text;
      first->SetDlgItemText(c.id, old);
    }
    sheet.PressButton(IDCANCEL);
    return sheet.GetResult();
  });
  EXPECT_FLOAT_EQ(Layout(doc).m_topMargin, top);
}

TEST_F(PageSetupTest, ThePenWidthIsEnabledOnlyWhileAFrameBoxIsSet) {
  NewDocument();
  RunSheet([](CSideOppsettSheet& sheet) {
    CPropertyPage* first = sheet.GetPage(0);
    struct Case {
      int page, figure;
      bool enabled;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}};
    for (const Case& c : cases) {
      first->GetControl(23025)->SetCheck(c.page);
      first->GetControl(23026)->SetCheck(c.figure);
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
    first->SetDlgItemText(23016, "32.5");
    first->SetDlgItemText(23008, "Blad ");
    sheet.SetActivePage(4);
    sheet.GetPage(4)->SetDlgItemText(23073, "Rådgivende ingeniører AS");
    sheet.SetActivePage(0);
    first->PressButton(23022);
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
  EXPECT_EQ(layout.m_footerText, "Rådgivende ingeniører AS");
  EXPECT_FLOAT_EQ(layout.m_topMargin, 10.0f);
}

TEST_F(PageSetupTest, LoadingTheStandardWithNoneStoredGivesTheBuiltInValues) {
  CHvnDocument& doc = NewDocument();
  Layout(doc).m_topMargin = 44.0f;
  Layout(doc).m_firstPage = 9;
  RunSheet([](CSideOppsettSheet& sheet) {
    CPropertyPage* first = sheet.GetPage(0);
    EXPECT_EQ(first->GetDlgItemText(23014), "44.0");
    first->PressButton(23019);
    EXPECT_EQ(first->GetDlgItemText(23014), "10.0");
    EXPECT_EQ(first->GetDlgItemText(23009), "1");
    EXPECT_EQ(first->GetDlgItemText(23008), "Side:  ");
    sheet.PressButton(IDOK);
    return sheet.GetResult();
  });
  EXPECT_FLOAT_EQ(Layout(doc).m_topMargin, 10.0f);
  EXPECT_EQ(Layout(doc).m_flags, TVX_DEFAULT_PRINT_FLAGS);
}

}  // namespace
}  // namespace shelltest
