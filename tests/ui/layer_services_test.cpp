// Scrolling windows that fetch only what shows, the clipboard's formats,
// popup menus and drag and drop through their services, a frame disabled
// around its dialogs, and tool tips asked from the parent.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>
#include <set>

#include "platform/ui/clipboard_formats.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"
#include "tests/ui/ui_test_support.h"

namespace {

// A grid-like window over 10,000 rows of 20 pixels: rows are fetched when
// they come into view (size, scrolling), never while painting.
class RowProbe : public CWnd {
 public:
  static constexpr int kRows = 10000, kRowHeight = 20;
  RowProbe() {
    // The handler ignores the scroll code and position in the message and reads the bar again with
    // GetScrollPos, so the new position must be in place before WM_VSCROLL arrives.
    OnMessage(WM_VSCROLL, [this](WPARAM, LPARAM) -> LRESULT {
      FetchVisible();
      return 0;
    });
  }
  void OnSize(UINT type, int cx, int cy) override {
    CWnd::OnSize(type, cx, cy);
    // The range ends where the last whole page begins: with cy = 200 ten rows fit, so the highest
    // position is 9990 and rows 9990 to 9999 show there. It is set before fetching because
    // FetchVisible starts from the bar's position.
    SetScrollRange(SB_VERT, 0, kRows - cy / kRowHeight);
    FetchVisible();
  }
  // Painting only checks. A visible row that neither OnSize nor the scroll handler has fetched is
  // counted, not loaded, so a fetch that comes too late stays visible to the test.
  void OnPaint() override {
    CPaintDC dc(this);
    const int first = GetScrollPos(SB_VERT);
    for (int r = first; r < first + VisibleRows(); ++r)
      if (r < kRows && !loaded.count(r)) ++paintedUnloaded;
  }
  // One row is added for the part of a row at the bottom edge: a height of 190 gives 9 + 1 = 10,
  // the last one half shown. Near the end this can pass kRows, which is why both callers also
  // check r < kRows.
  int VisibleRows() const { return GetClientRect().Height() / kRowHeight + 1; }
  void FetchVisible() {
    const int first = GetScrollPos(SB_VERT);
    // The set keeps a row once however often it is fetched, so its size is the number of different
    // rows, even when resizing and scrolling fetch overlapping ranges.
    for (int r = first; r < first + VisibleRows() && r < kRows; ++r) loaded.insert(r);
  }
  std::set<int> loaded;
  int paintedUnloaded = 0;
};

TEST(ScrollingWindows, OnlyTheVisibleRowsOfTenThousandAreFetched) {
  RowProbe grid;
  ASSERT_TRUE(grid.Create("TvxGridProbe", "", WS_VISIBLE | WS_VSCROLL, {0, 0, 300, 200}, nullptr, 0));
  ShowActive(grid);
  FlushUiEvents();
  const int visible = grid.VisibleRows();
  ASSERT_GT(visible, 3);
  EXPECT_EQ(grid.loaded.size(), static_cast<size_t>(visible));
  EXPECT_EQ(*grid.loaded.begin(), 0);
  // The user drags the bar to row 5000.
  static_cast<QAbstractScrollArea*>(grid.GetWidget())->verticalScrollBar()->setValue(5000);
  FlushUiEvents();
  // The ranges starting at 0 and at 5000 do not overlap, so exactly two screenfuls are expected.
  // Any row fetched for a position between them would make the set larger.
  EXPECT_EQ(grid.loaded.size(), static_cast<size_t>(2 * visible));
  EXPECT_TRUE(grid.loaded.count(5000));
  EXPECT_FALSE(grid.loaded.count(4999));
  // Set by the program, the position sends nothing.
  grid.SetScrollPos(SB_VERT, 7000);
  FlushUiEvents();
  EXPECT_FALSE(grid.loaded.count(7000));
  // The position goes back to rows that are already loaded before the forced paint, since those at
  // 7000 were never fetched and would count as unloaded. The counter covers every paint since the
  // window was created.
  grid.SetScrollPos(SB_VERT, 5000);
  grid.UpdateWindow();
  EXPECT_EQ(grid.paintedUnloaded, 0);
  grid.DestroyWindow();
}

TEST(Clipboard, FormatsTravelAsMimeTypesAndTextReadsWithCrLf) {
  const UINT data = TvxRegisterClipboardFormat("CF_TVX_DATAGROUP");
  // Registering a name again must return the same number, as programs find a shared format by its
  // name alone.
  EXPECT_EQ(TvxRegisterClipboardFormat("CF_TVX_DATAGROUP"), data);
  const std::string mime = TvxMimeTypeOfFormat(data);
  EXPECT_EQ(mime, "application/x-kalvx-format;name=CF_TVX_DATAGROUP");
  EXPECT_EQ(TvxFormatOfMimeType(mime), data);
  const UINT spaced = TvxRegisterClipboardFormat("HVNW DrawView");
  EXPECT_EQ(TvxMimeTypeOfFormat(spaced), "application/x-kalvx-format;name=HVNW%20DrawView");
  EXPECT_EQ(TvxFormatOfMimeType("application/x-kalvx-format;name=HVNW%20DrawView"), spaced);
  // Looking up a MIME type whose name was never registered gives 0 and not a new format.
  EXPECT_EQ(TvxFormatOfMimeType("application/x-kalvx-format;name=Unknown"), 0u);

  // Each kind of line end, a lone LF, a CRLF or a lone CR, reads back as one CRLF. The second text
  // shows that an existing CRLF is not doubled and that no line end is added after the last line.
  const struct {
    const char* written;
    const char* read;
  } texts[] = {
      {"1\t2\n3\t4\n", "1\t2\r\n3\t4\r\n"},
      {"1\t2\r\n3\t4", "1\t2\r\n3\t4"},
      {"a\rb", "a\r\nb"},
  };
  for (const auto& t : texts) {
    CTvxDataObject put;
    put.SetData(CF_TEXT, t.written);
    // The length is passed because the data holds a zero byte: built from the literal alone, the
    // string would stop after its first byte. The registered format must bring back all three
    // bytes, without the line-end conversion that text gets.
    put.SetData(data, std::string("\x01\x00\x02", 3));
    ASSERT_TRUE(TvxSetClipboardData(put));
    EXPECT_TRUE(TvxIsClipboardFormatAvailable(data));
    CTvxDataObject got;
    ASSERT_TRUE(TvxGetClipboardData(got));
    std::string text, bytes;
    ASSERT_TRUE(got.GetData(CF_TEXT, text));
    EXPECT_EQ(text, t.read);
    ASSERT_TRUE(got.GetData(data, bytes));
    EXPECT_EQ(bytes, std::string("\x01\x00\x02", 3));
  }
}

class MenuAnswer : public ITvxPopupMenuService {
 public:
  // The object is the menu service for as long as it lives and then puts the previous one back, so
  // several of them must be destroyed in the reverse order of their creation, as block scopes do.
  explicit MenuAnswer(std::string text) : m_text(std::move(text)), m_prev(TvxSetPopupMenuService(this)) {}
  ~MenuAnswer() override { TvxSetPopupMenuService(m_prev); }
  // Depth and enabled state are taken during the call, because the modal level is gone once
  // TrackPopupMenu returns and the state shows whether the owner's update handler has already run.
  // The answer is the command id found by the item's text, 26073 for "Alternativer...".
  UINT TrackPopupMenu(CMenu& menu, UINT, int, int, CWnd*) override {
    depth = TvxModalDepth();
    enabled = menu.IsEnabled(menu.FindCommand(menu.FindCommandByText(m_text)));
    return menu.FindCommandByText(m_text);
  }
  int depth = 0;
  bool enabled = false;

 private:
  std::string m_text;
  ITvxPopupMenuService* m_prev;
};

class MenuOwner : public CWnd {
 public:
  MenuOwner() {
    OnCommand(26016, [this](UINT id) { ran.push_back(id); });
    OnUpdate(26016, [this](CCmdUI& ui) { ui.Enable(canDelete); });
    OnCommand(26073, [this](UINT id) { ran.push_back(id); });
  }
  std::vector<UINT> ran;
  bool canDelete = true;
};

TEST(PopupMenus, TheServiceAnswersAndTheOwnerRunsTheChoice) {
  MenuOwner owner;
  CMenu menu;
  menu.AppendMenu(MF_STRING, 26016, "Slett markerte objekter");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 26073, "Alternativer...");
  {
    MenuAnswer answer("Alternativer...");
    // Without TPM_RETURNCMD the result is only 1 for success, and the chosen command goes to the
    // owner. With the flag, as in the next block, the id itself is returned and the owner runs
    // nothing.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_LEFTBUTTON, 0, 0, &owner), 1u);
    EXPECT_EQ(answer.depth, 1);  // a modal loop while it shows
  }
  {
    owner.canDelete = false;
    MenuAnswer answer("Slett markerte objekter");
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 26016u);
    EXPECT_FALSE(answer.enabled);  // the owner's update ran first
  }
  // Only the first choice is here: 26016 was returned to the caller instead of being run.
  EXPECT_EQ(owner.ran, (std::vector<UINT>{26073}));
  EXPECT_EQ(TvxModalDepth(), 0);
}

class DropAnswer : public ITvxDragDropService {
 public:
  DropAnswer() : m_prev(TvxSetDragDropService(this)) {}
  ~DropAnswer() override { TvxSetDragDropService(m_prev); }
  DWORD DoDragDrop(const CTvxDataObject& data, DWORD allowed, CWnd*) override {
    data.GetData(CF_TEXT, text);
    // The answer is a copy if the source allows one: copy and move together give copy, while move
    // alone would give 0, which is DROPEFFECT_NONE.
    return allowed & DROPEFFECT_COPY;
  }
  std::string text;

 private:
  ITvxDragDropService* m_prev;
};

TEST(DragAndDrop, TheServiceTakesTheData) {
  DropAnswer drop;
  CTvxDataObject data;
  data.SetData(CF_TEXT, "Felt 1");
  EXPECT_EQ(TvxDragDrop().DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr), DROPEFFECT_COPY);
  EXPECT_EQ(drop.text, "Felt 1");
}

// A window that takes copies of CF_TEXT only, and not its own drags.
class CopyTarget : public ITvxDropTarget {
 public:
  DWORD OnDragEnter(CWnd&, const CTvxDataObject& data, DWORD, CPoint) override {
    events.push_back("enter");
    return Accepts(data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  DWORD OnDragOver(CWnd&, const CTvxDataObject& data, DWORD, CPoint p) override {
    events.push_back("over:" + std::to_string(p.x));
    return Accepts(data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  void OnDragLeave(CWnd&) override { events.push_back("leave"); }
  bool OnDrop(CWnd&, const CTvxDataObject& data, DWORD effect, CPoint) override {
    data.GetData(CF_TEXT, dropped);
    events.push_back(effect == DROPEFFECT_COPY ? "drop:copy" : "drop:other");
    return true;
  }
  // Both conditions are needed: data without CF_TEXT is refused because GetData fails, and the
  // text "egen" stands for a drag that began in this window.
  bool Accepts(const CTvxDataObject& data) const {
    std::string text;
    return data.GetData(CF_TEXT, text) && text != "egen";
  }
  std::vector<std::string> events;
  std::string dropped;
};

TEST(DragAndDrop, ADropTargetDecidesTheEffectAndGetsTheData) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("TvxTree", "", WS_VISIBLE, {0, 0, 100, 100}, nullptr, 0));
  CopyTarget target;
  ASSERT_TRUE(TvxRegisterDropTarget(wnd, &target));
  QWidget* w = wnd.GetWidget();
  const struct {
    const char* text;
    Qt::DropActions offered;
    bool accepted;
  } cases[] = {
      {"Felt 1", Qt::CopyAction | Qt::MoveAction, true},
      {"egen", Qt::CopyAction, false},    // dragged from here: refused
      {"Felt 2", Qt::MoveAction, false},  // only a move is offered: refused
  };
  // The events are sent straight to the widget, so no real drag or mouse is needed. In the last
  // case the target itself answers copy, but the source offers only a move, so the event must
  // still end up not accepted.
  for (const auto& c : cases) {
    QMimeData mime;
    mime.setText(c.text);
    QDragEnterEvent enter(QPoint(5, 5), c.offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted) << c.text;
    QDragMoveEvent move(QPoint(7, 5), c.offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    EXPECT_EQ(move.isAccepted(), c.accepted) << c.text;
  }
  QMimeData mime;
  mime.setText("Felt 1");
  QDropEvent drop(QPointF(7, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(target.dropped, "Felt 1");
  EXPECT_EQ(target.events.back(), "drop:copy");
  EXPECT_EQ(target.events.front(), "enter");
  EXPECT_EQ(target.events[1], "over:7");
  // The registration was given a pointer to a local object, so it is taken back before that object
  // goes out of scope.
  TvxRegisterDropTarget(wnd, nullptr);
  wnd.DestroyWindow();
}

// Control 2 is IDCANCEL, the id by which the frame and tool tip tests find the button. Both tests
// register this text, so each can run without the other.
const char kFrameAndDialog[] = R"(MENU 972
  POPUP "&Fil"
    ITEM 100 "&Ny"
  END
END
DIALOG 964 0 0 100 40 "Beregning"
  CONTROL 2 "Button" 0x50010000 "Avbryt" 5 5 40 14
END
)";

TEST(Frames, ADisabledFrameKeepsItsDialogsUsable) {
  ASSERT_TRUE(TvxRegisterResourceText(kFrameAndDialog));
  CFrameWnd frame;
  ASSERT_TRUE(frame.LoadFrame(972));
  CDialog progress(964, &frame);
  ASSERT_TRUE(progress.Create(&frame));
  frame.EnableWindow(false);
  EXPECT_FALSE(frame.IsWindowEnabled());
  // Disabling a QWidget also disables the widgets parented to it, which could take the progress
  // dialog and its Cancel button along. The disabled state is therefore visible in IsWindowEnabled
  // and the menu bar, not in the frame's widget.
  EXPECT_TRUE(frame.GetWidget()->isEnabled());  // the window itself stays enabled
  EXPECT_TRUE(progress.GetWidget()->isEnabled());
  EXPECT_TRUE(progress.GetDlgItem(IDCANCEL)->GetWidget()->isEnabled());
  EXPECT_FALSE(static_cast<QMainWindow*>(frame.GetWidget())->menuBar()->isEnabled());
  frame.EnableWindow(true);
  EXPECT_TRUE(frame.IsWindowEnabled());
  EXPECT_TRUE(static_cast<QMainWindow*>(frame.GetWidget())->menuBar()->isEnabled());
  progress.DestroyWindow();
  frame.DestroyWindow();
}

// Tool tips come from the parent's answer to TTN_NEEDTEXT.
class TipDialog : public CDialog {
 public:
  TipDialog() : CDialog(964) {}
  bool OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    // Other notifications return false and are left unanswered. Only the header may be read before
    // this check, since it is the part all notifications share.
    if (info->hdr.code != TTN_NEEDTEXT) return false;
    asked.push_back(info->hdr.idFrom);
    info->text = "Lukk vinduet og forkast eventuelle endringer";
    return true;
  }
  std::vector<UINT> asked;
};

TEST(ToolTips, TheParentGivesTheTextOfAControl) {
  ASSERT_TRUE(TvxRegisterResourceText(kFrameAndDialog));
  TipDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  QWidget* button = dialog.GetDlgItem(IDCANCEL)->GetWidget();
  // The event is built by hand and sent directly, so the test does not wait for the hover delay.
  // It takes the position twice, relative to the button and on the screen.
  QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(button, &help);
  EXPECT_EQ(dialog.asked, (std::vector<UINT>{IDCANCEL}));
  dialog.DestroyWindow();
  // The tip is a window of its own that could outlive the dialog, so it is hidden before the next
  // test.
  QToolTip::hideText();
}

// The parent colours a read-only edit (as the forms show such fields).
class ColourDialog : public CDialog {
 public:
  ColourDialog() : CDialog(965) {
    // Here w carries the colour object to fill in and l the control that asks. Each asking control
    // is recorded before the id check, so a control that gets no colour is still seen.
    OnMessage(WM_CTLCOLORSTATIC, [this](WPARAM w, LPARAM l) -> LRESULT {
      auto* control = reinterpret_cast<CWnd*>(l);
      asked.push_back(control->GetDlgCtrlID());
      if (control->GetDlgCtrlID() != 10) return 0;
      reinterpret_cast<CTvxCtlColor*>(w)->SetBkColor(RGB(255, 255, 147));
      return 1;
    });
  }
  std::vector<int> asked;
};

// The two edits differ in one style bit, 0x800, which is ES_READONLY: 0x50810880 has it and
// 0x50810080 does not.
const char kColourDialog[] = R"(DIALOG 965 0 0 120 40 "Farger"
  CONTROL 10 "Edit" 0x50810880 "lest" 5 5 100 12
  CONTROL 11 "Edit" 0x50810080 "skrevet" 5 20 100 12
END
)";

TEST(ControlColours, TheParentColoursAReadOnlyEditAsAStatic) {
  ASSERT_TRUE(TvxRegisterResourceText(kColourDialog));
  ColourDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  // Grabbing renders the dialog with its controls at once, so colour requests made for painting
  // have been sent before the checks. A control may ask more than once, hence the search for an id
  // instead of a comparison of the whole list.
  dialog.GetWidget()->grab();
  EXPECT_NE(std::find(dialog.asked.begin(), dialog.asked.end(), 10), dialog.asked.end());
  // The writable edit asks with WM_CTLCOLOREDIT, which this dialog leaves alone.
  EXPECT_EQ(std::find(dialog.asked.begin(), dialog.asked.end(), 11), dialog.asked.end());
  EXPECT_EQ(dialog.GetDlgItem(10)->GetWidget()->palette().color(QPalette::Base), QColor(255, 255, 147));
  dialog.DestroyWindow();
}

}  // namespace
