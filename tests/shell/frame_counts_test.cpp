// The frames of a document: numbered in their titles while more than one
// shows it, and found from the document (the active three-pane frame) and
// from a frame (its tree pane).
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <string>
#include <vector>

#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

class FrameCountsTest : public ShellTest {
 protected:
  CHvnDocument& Open(const std::string& name) {
    CTvxPilvoApp& app = Start({WriteDocument(name, 6000.0f)});
    auto* frame = DynamicDowncast<CTvxMDIChildWnd>(app.GetMainFrame()->MDIGetActive());
    EXPECT_NE(frame, nullptr);
    return *frame->GetDocument();
  }
  // One more frame of the document, as the template builds and shows it.
  C3WaySplitterFrame* AddFrame(CHvnDocument& doc) {
    CTvxMultiDocTemplate* t = m_app->FindTemplateOf(&doc);
    auto* frame = DynamicDowncast<C3WaySplitterFrame>(t->CreateNewFrame(&doc));
    EXPECT_NE(frame, nullptr);
    if (frame) t->InitialUpdateFrame(frame, &doc, true);
    return frame;
  }
  std::vector<CTvxMDIChildWnd*> Frames(CHvnDocument& doc) { return m_app->FindTemplateOf(&doc)->GetFrames(&doc); }
  // The titles without the selected tree label the three-pane frame adds.
  std::vector<std::string> Titles(CHvnDocument& doc) {
    std::vector<std::string> titles;
    for (CTvxMDIChildWnd* f : Frames(doc)) {
      std::string t = f->GetWindowText();
      titles.push_back(t.substr(0, t.find(" - ")));
    }
    return titles;
  }
};

TEST_F(FrameCountsTest, FramesAreNumberedWhileMoreThanOneShowsTheDocument) {
  CHvnDocument& doc = Open("tall.tvxj");
  const std::string title = doc.GetTitle();
  EXPECT_EQ(Titles(doc), std::vector<std::string>{title});
  EXPECT_EQ(Frames(doc)[0]->GetWindowNumber(), 0);

  AddFrame(doc);
  AddFrame(doc);
  EXPECT_EQ(Titles(doc), (std::vector<std::string>{title + ":1", title + ":2", title + ":3"}));

  // Closing the middle frame numbers the others again; the last one left shows no number.
  Frames(doc)[1]->OnClose();
  EXPECT_EQ(Titles(doc), (std::vector<std::string>{title + ":1", title + ":2"}));
  Frames(doc)[0]->OnClose();
  EXPECT_EQ(Titles(doc), std::vector<std::string>{title});
  EXPECT_EQ(Frames(doc)[0]->GetWindowNumber(), 0);
}

TEST_F(FrameCountsTest, TheDocumentsFrameAndTheFramesTreeAreFound) {
  CHvnDocument& doc = Open("finn.tvxj");
  auto* active = DynamicDowncast<C3WaySplitterFrame>(m_app->GetMainFrame()->MDIGetActive());
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(TvxFindDocumentFrame(&doc), active);
  EXPECT_EQ(TvxFindDocumentFrame(nullptr), nullptr);
  EXPECT_EQ(TvxGetFrameTreeView(active), active->GetTreeView());
  EXPECT_NE(TvxGetFrameTreeView(active), nullptr);
  // A window that is not a three-pane frame has no tree pane.
  EXPECT_EQ(TvxGetFrameTreeView(m_app->GetMainFrame()), nullptr);
  EXPECT_EQ(TvxGetFrameTreeView(nullptr), nullptr);

  // Another document's active frame is not this document's frame.
  CHvnDocument other;
  EXPECT_EQ(TvxFindDocumentFrame(&other), nullptr);
  // A second frame that becomes active is the one found.
  C3WaySplitterFrame* second = AddFrame(doc);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_app->GetMainFrame()->MDIGetActive(), second);
  EXPECT_EQ(TvxFindDocumentFrame(&doc), second);
}

// The document window's title bar marks unsaved changes (Qt's "*" in place
// of the title's placeholder) while the window's text stays the title, and
// Ctrl+F4 closes the window as its close box does: a modified document asks
// to be saved first, and Cancel keeps it open.
TEST_F(FrameCountsTest, TheTitleMarksUnsavedChangesAndCtrlF4ClosesTheWindow) {
  CHvnDocument& doc = Open("merket.tvxj");
  CTvxMDIFrameWnd* main = m_app->GetMainFrame();
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  main->OnIdleUpdate();
  EXPECT_FALSE(frame->HasModifiedMark());
  const std::string title = frame->GetWindowText();
  EXPECT_EQ(title.find('['), std::string::npos);

  doc.SetModifiedFlag(true);
  main->OnIdleUpdate();
  EXPECT_TRUE(frame->HasModifiedMark());
  EXPECT_EQ(frame->GetWindowText(), title);
  // A new title (another tree item chosen) gets the mark again.
  frame->SetWindowText(title + " - Annet");
  main->OnIdleUpdate();
  EXPECT_TRUE(frame->HasModifiedMark());
  EXPECT_EQ(frame->GetWindowText(), title + " - Annet");

  // The window's own Ctrl+F4 key, active while the focus is within it.
  QShortcut* closeKey = nullptr;
  for (QShortcut* key : frame->GetWidget()->findChildren<QShortcut*>())
    if (key->key() == QKeySequence(Qt::CTRL | Qt::Key_F4)) closeKey = key;
  ASSERT_NE(closeKey, nullptr);
  EXPECT_EQ(closeKey->context(), Qt::WidgetWithChildrenShortcut);
  EXPECT_TRUE(closeKey->isEnabled());
  auto pressCtrlF4 = [closeKey] { emit closeKey->activated(); };
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect(IDCANCEL);
    pressCtrlF4();
    EXPECT_EQ(boxes.Pending(), 0u);
    ASSERT_EQ(main->GetChildFrames().size(), 1u);
    EXPECT_EQ(main->MDIGetActive(), frame);
  }
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect(IDNO);
    pressCtrlF4();
    EXPECT_EQ(boxes.Pending(), 0u);
  }
  EXPECT_TRUE(main->GetChildFrames().empty());
}

}  // namespace
}  // namespace shelltest
