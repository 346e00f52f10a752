/*
 * Explains the field being edited in three stacked rows that pull their contents while painting.
 * SetHelpObject stores the sketch, tells it which field is current and invalidates rows; a row's
 * OnPaint then climbs to the pane, fetches the sketch and hands it to ShowRow. Pane and sketch
 * point at each other, so whichever link ends first must be cleared on the other side. Row heights
 * are read from the user's settings once by RestoreSplit, kept in proportion by OnSize and written
 * back by OnDestroy.
 */
#include "framework/shell/help_pane.h"

#include <algorithm>
#include <sstream>

#include "framework/records/ini_file.h"
#include "platform/core/resources.h"

// The base has a pure ShowRow and cannot be created by class; the three row views can, which
// CHelpDockingWnd::Create relies on.
TVX_IMPLEMENT_DYNAMIC(CHelpAllView, CTvxFormView)
TVX_IMPLEMENT_DYNCREATE(CHelpGraphicView, CHelpAllView)
TVX_IMPLEMENT_DYNCREATE(CHelpAlfaCView, CHelpAllView)
TVX_IMPLEMENT_DYNCREATE(CHelpAlfaVView, CHelpAllView)
TVX_IMPLEMENT_DYNCREATE(CHelpDockingWnd, CDockBar)

namespace {
// Settings of the pane: section "Oppsett" + 1.
constexpr int kSettingsKind = 1;
const char kSplitKey[] = "Deling";
// Pixels from the top row down. Their sum, 300, is the divisor OnSize uses when the rows have no
// height yet.
constexpr int kInitialHeights[3] = {200, 20, 80};
constexpr int kMinimumRow = 10;
}  // namespace

// ---- help views

CHelpDockingWnd* CHelpAllView::GetPane() const {
  // The view's parent is the splitter and the splitter's parent is the pane; a view standing
  // anywhere else gets null and paints without a sketch.
  CWnd* parent = GetParent();
  return parent ? DynamicDowncast<CHelpDockingWnd>(parent->GetParent()) : nullptr;
}

void CHelpAllView::OnPaint() {
  // The form paints first, so that a sketch drawn by ShowRow lands on top of it.
  CTvxFormView::OnPaint();
  CHelpDockingWnd* pane = GetPane();
  CTegneInfo* sketch = pane ? pane->GetHelpObject() : nullptr;
  CWnd* text = GetDlgItem(IDC_TVX_HELP_TEXT);
  if (sketch && text) ShowRow(*sketch, text);
}

void CHelpAllView::OnSize(UINT nType, int cx, int cy) {
  CTvxFormView::OnSize(nType, cx, cy);
  if (CWnd* text = GetDlgItem(IDC_TVX_HELP_TEXT); text && cy > 10) text->MoveWindow(CRect{0, 0, cx, cy});
}

void CHelpGraphicView::ShowRow(CTegneInfo& sketch, CWnd* text) {
  if (text->IsWindowVisible()) text->ShowWindow(SW_HIDE);
  sketch.Draw(this);
}

// ---- the pane

CHelpDockingWnd::CHelpDockingWnd() = default;
CHelpDockingWnd::~CHelpDockingWnd() {
  // The sketch may outlive the pane and must not keep a pointer to it.
  if (m_pHelpObject) m_pHelpObject->m_pPane = nullptr;
  // The views go while the splitter they stand in is whole.
  for (auto& view : m_rows)
    if (view->IsWindow()) view->DestroyWindow();
  m_rows.clear();
}

bool CHelpDockingWnd::Create(CFrameWnd* frame, const std::string& caption, UINT id, int width) {
  if (!CreateBar(frame, caption, id, true, width)) return false;
  if (!m_splitter.CreateStatic(this, 3, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return false;
  // Class order is row order: SetHelpObject counts on the title being row 2.
  const CRuntimeClass* classes[3] = {RUNTIME_CLASS(CHelpGraphicView), RUNTIME_CLASS(CHelpAlfaCView),
                                     RUNTIME_CLASS(CHelpAlfaVView)};
  for (int row = 0; row < 3; ++row) {
    CObject* made = classes[row]->CreateObject();
    auto* view = DynamicDowncast<CView>(made);
    if (!view) {
      delete made;
      return false;
    }
    // The pane owns the view before its window is made, so a failed CreateView leaves nothing to
    // delete here.
    m_rows.emplace_back(view);
    if (!view->CreateView(&m_splitter, static_cast<UINT>(m_splitter.IdFromRowCol(row, 0)),
                          CRect{0, 0, 100, kInitialHeights[row]}))
      return false;
    // The views are made by hand, so their initial update has to be sent by hand too.
    view->SendMessage(WM_INITIALUPDATE);
    m_splitter.SetRowInfo(row, kInitialHeights[row], kMinimumRow);
  }
  m_splitter.RecalcLayout();
  return true;
}

CHelpAllView* CHelpDockingWnd::GetRowView(int row) const {
  return DynamicDowncast<CHelpAllView>(m_splitter.GetPane(row, 0));
}

void CHelpDockingWnd::GetRowHeights(int heights[3]) const {
  for (int row = 0; row < 3; ++row) {
    int minimum = 0;
    m_splitter.GetRowInfo(row, heights[row], minimum);
  }
}

void CHelpDockingWnd::SetHelpObject(CTegneInfo* sketch, UINT templateId, UINT helpTextId, int focusedId,
                                    int parameter) {
  const bool isNew = sketch != m_pHelpObject;
  if (isNew) {
    if (!sketch) {
      // The last painting stays until the next repaint, which shows empty rows.
      if (m_pHelpObject) m_pHelpObject->m_pPane = nullptr;
      m_pHelpObject = nullptr;
      m_nTemplateId = 0;
      return;
    }
    if (m_pHelpObject) m_pHelpObject->m_pPane = nullptr;
    m_pHelpObject = sketch;
    // The template id changes only together with the sketch; a call for another field of the same
    // sketch leaves it as it was.
    m_nTemplateId = templateId;
  }
  m_pHelpObject->SetCurrent(this, helpTextId, focusedId, parameter);
  // A new sketch repaints the whole pane; the same one only the sketch and
  // the explanation.
  for (int row = 0; row < 3; ++row)
    if (CHelpAllView* view = GetRowView(row); view && (isNew || row < 2)) {
      view->Invalidate();
      view->UpdateWindow();
    }
}

void CHelpDockingWnd::ForgetHelpObject(CTegneInfo* sketch) {
  // A sketch that has already been replaced must not clear its successor. Only the pointer is
  // compared; the sketch itself is not called.
  if (sketch && sketch == m_pHelpObject) {
    m_pHelpObject = nullptr;
    m_nTemplateId = 0;
    ClearRows();
  }
}

void CHelpDockingWnd::ClearRows() {
  for (int row = 0; row < 3; ++row) {
    CHelpAllView* view = GetRowView(row);
    if (!view) continue;
    // Without a sketch OnPaint skips ShowRow, so the old words would stay in the control if they
    // were not emptied here.
    if (CWnd* text = view->GetDlgItem(IDC_TVX_HELP_TEXT)) text->SetWindowText("");
    view->Invalidate();
  }
}

std::string CHelpDockingWnd::GetRowText(int row) const {
  CHelpAllView* view = GetRowView(row);
  CWnd* text = view ? view->GetDlgItem(IDC_TVX_HELP_TEXT) : nullptr;
  return text ? text->GetWindowText() : std::string();
}

void CHelpDockingWnd::RestoreSplit() {
  // Later calls only redraw, so heights the user has dragged since are not overwritten by the
  // stored ones.
  if (m_bRestorePending) {
    m_bRestorePending = false;
    CAppUserFile settings;
    std::string text;
    settings.ReadString(TvxSetupSection(kSettingsKind), kSplitKey, "", text);
    std::replace(text.begin(), text.end(), ';', ',');
    std::stringstream in(text);
    std::string part;
    int heights[3] = {0, 0, 0};
    int n = 0;
    while (n < 3 && std::getline(in, part, ',')) {
      char* end = nullptr;
      heights[n] = static_cast<int>(std::strtol(part.c_str(), &end, 10));
      // A part without a leading number ends the reading, and fewer than three heights leave the
      // splitter as it is. "150;5;60" gives 150, 10 and 60, the middle one raised to the minimum.
      if (end == part.c_str()) break;
      ++n;
    }
    if (n == 3) {
      for (int row = 0; row < 3; ++row) m_splitter.SetRowInfo(row, std::max(kMinimumRow, heights[row]), kMinimumRow);
      m_splitter.RecalcLayout();
    }
  }
  Invalidate();
  UpdateWindow();
}

void CHelpDockingWnd::OnSize(UINT nType, int cx, int cy) {
  // The rows keep their proportions; from rows of no height they get the
  // initial 200 : 20 : 80.
  int heights[3];
  // Taken before the base class and the splitter react, so the proportions are those from before
  // the resize.
  GetRowHeights(heights);
  const int sum = heights[0] + heights[1] + heights[2];
  double p[3];
  for (int row = 0; row < 3; ++row)
    p[row] = sum > 0 ? static_cast<double>(heights[row]) / sum : kInitialHeights[row] / 300.0;
  CDockBar::OnSize(nType, cx, cy);
  if (!m_splitter.IsWindow() || cy <= 10) return;
  m_splitter.MoveWindow(CRect{0, 0, cx, cy});
  const int bars = 2 * m_splitter.GetBarWidth();
  // The two bars between the rows take their share first. With cy 412 and bars of 6 pixels, c is
  // 400 and rows of 200, 20 and 80 become 266, 26 and 106, fractions cut off.
  const int c = std::max(0, cy - bars);
  for (int row = 0; row < 3; ++row)
    m_splitter.SetRowInfo(row, std::max(kMinimumRow, static_cast<int>(p[row] * c)), kMinimumRow);
  m_splitter.RecalcLayout();
}

void CHelpDockingWnd::OnDestroy() {
  int heights[3];
  // Read while the splitter still stands, before the base class handles the destruction.
  GetRowHeights(heights);
  CAppUserFile settings;
  settings.WriteString(
      TvxSetupSection(kSettingsKind), kSplitKey,
      std::to_string(heights[0]) + "," + std::to_string(heights[1]) + "," + std::to_string(heights[2]));
  CDockBar::OnDestroy();
}
