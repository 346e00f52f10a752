/*
 * Builds a dialog of tabbed pages and governs the moves between them. BuildWindow creates the
 * pages' windows up front, while a page's initialisation waits until Activate first shows it. Tab
 * clicks and SetActivePage both pass through Activate, which lets the page being left refuse.
 * m_nActive is the sheet's own record of the shown page, and the tab widget is made to follow it.
 */
#include "platform/ui/property_sheet.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "platform/ui/fonts.h"
#include "platform/ui/handler_guard.h"

TVX_IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
TVX_IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId, nullptr) {}

bool CPropertyPage::BuildInSheet(CPropertySheet* sheet) {
  m_pSheet = sheet;
  // Reset because the window is new: a sheet opened a second time has to initialise its pages
  // again.
  m_bInitialised = false;
  return BuildFromTemplate(sheet);
}

LRESULT CPropertyPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && m_pSheet) {
    // The low 16 bits carry the command id; whatever sits above them is dropped before the sheet
    // gets it.
    const UINT id = static_cast<UINT>(wParam & 0xFFFF);
    if (id == IDOK || id == IDCANCEL) return m_pSheet->SendMessage(WM_COMMAND, id, 0);
  }
  return CDialog::DefWindowProc(message, wParam, lParam);
}

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent) : CDialog(0, parent), m_strCaption(caption) {}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page) m_pages.push_back(page);
}

// Null outside the list, which also makes GetActivePage null while m_nActive is -1.
CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }

bool CPropertySheet::BuildWindow(CWnd* parent) {
  const int margin = TvxDialogUnitsToPixelsX(7);
  const int gap = TvxDialogUnitsToPixelsY(7);
  const int buttonWidth = TvxDialogUnitsToPixelsX(50);
  const int buttonHeight = TvxDialogUnitsToPixelsY(14);
  m_buttons.clear();
  // No page is active yet; a leftover 0 would make Activate(0) return early and skip the first
  // page's initialisation.
  m_nActive = -1;
  // The size given here is provisional; setFixedSize replaces it once the tabs have been measured.
  BuildFrame(parent, m_strCaption, 100, 100);
  m_pTabs = new QTabWidget(GetWidget());
  // One row of tabs that scrolls, not stacked rows.
  m_pTabs->setUsesScrollButtons(true);
  m_pTabs->tabBar()->setExpanding(false);
  for (CPropertyPage* page : m_pages) {
    if (!page->BuildInSheet(this)) return false;
    const TvxDialogTemplate* t = page->GetTemplate();
    m_pTabs->addTab(page->GetWidget(), QString::fromStdString(t ? t->caption : std::string()));
  }
  m_pTabs->move(margin, margin);
  m_pTabs->adjustSize();
  const QSize tabs = m_pTabs->size();
  const int width = tabs.width() + 2 * margin;
  const int buttonsTop = margin + tabs.height() + gap;
  const int height = buttonsTop + buttonHeight + gap;
  GetWidget()->setFixedSize(width, height);
  struct Button {
    int id;
    const char* text;
    DWORD style;
  };
  // OK is the default button; Cancel beside it, at the right.
  const Button buttons[] = {{IDOK, "OK", 0x50010001}, {IDCANCEL, "Avbryt", 0x50010000}};
  // Places the pair flush with the right margin. With a width of 400, margin 10, buttons of 75 and
  // a gap of 6 pixels, OK starts at 234 and Cancel at 315, ending at 390.
  int x = width - margin - 2 * buttonWidth - TvxDialogUnitsToPixelsX(4);
  for (const Button& b : buttons) {
    TvxDialogControl control;
    control.id = b.id;
    control.className = "Button";
    control.style = b.style;
    control.text = b.text;
    control.cx = 50;
    control.cy = 14;
    auto button = std::make_unique<CControlWnd>(this, control);
    button->GetWidget()->setGeometry(x, buttonsTop, buttonWidth, buttonHeight);
    x += buttonWidth + TvxDialogUnitsToPixelsX(4);
    m_buttons.push_back(std::move(button));
  }
  // Connected after the tabs are added, since adding the first one already changes the current
  // index and would activate a page before OnInitDialog.
  QObject::connect(m_pTabs, &QTabWidget::currentChanged, m_pTabs, TvxGuardedSlot([this](int index) {
                     if (m_bSwitching || index == m_nActive) return;
                     if (!Activate(index)) {
                       // Qt has switched tabs by the time the signal arrives, so a refusal has to
                       // switch back, without signalling again.
                       const QSignalBlocker block(m_pTabs);
                       m_pTabs->setCurrentIndex(m_nActive);
                     }
                   }));
  return true;
}

// Answers true for the page already shown without asking it anything, and false for an index
// outside the list.
bool CPropertySheet::Activate(int index) {
  CPropertyPage* next = GetPage(index);
  if (!next || index == m_nActive) return next != nullptr;
  // Asked before anything changes, so that a refusal leaves the sheet as it was.
  if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) return false;
  m_nActive = index;
  if (!next->m_bInitialised) {
    // Set before the handlers run, so that a nested activation does not initialise the page twice.
    next->m_bInitialised = true;
    next->SendMessage(WM_INITDIALOG, 0, 0);
    next->OnInitDialog();
  }
  next->OnSetActive();
  return true;
}

bool CPropertySheet::SetActivePage(int index) {
  if (!Activate(index)) return false;
  // A programmed change still has to move the tab; a click has moved it already. Signals are
  // blocked because Activate has done the work.
  if (m_pTabs && m_pTabs->currentIndex() != index) {
    const QSignalBlocker block(m_pTabs);
    m_pTabs->setCurrentIndex(index);
  }
  return true;
}

bool CPropertySheet::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pages.empty()) SetActivePage(0);
  return true;
}

void CPropertySheet::OnOK() {
  // Asking the shown page is enough, as the others agreed when they were left.
  if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) return;
  // Pages never shown are skipped: their OnInitDialog has not run, so they hold nothing the user
  // could have entered.
  for (CPropertyPage* page : m_pages)
    if (page->m_bInitialised) page->OnOK();
  EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  // Cancelling asks no page for leave, so none can keep the sheet open.
  for (CPropertyPage* page : m_pages)
    if (page->m_bInitialised) page->OnCancel();
  EndDialog(IDCANCEL);
}
