/*
 * Turns a print request into a file of pages and plays that file to a printer, a PDF or the
 * preview window. PreparePrintFile gets the file from the frame and puts a new player on it, which
 * both RunPrintJob and the preview dialog need. The file stays held between the preview and a
 * print asked from it, so the report is written once for both. The dialog owns the picture of the
 * current page, drops it when the page, zoom or panel size changes, and renders it again when the
 * panel next asks for it.
 */
#include "framework/shell/print_view.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "framework/graphics/gdi/print_output.h"
#include "framework/records/document.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "platform/ui/print_dialog.h"

TVX_IMPLEMENT_DYNAMIC(CTvxPreviewDialog, CTvxDialog)

// ---------------------------------------------------------------------------
// The print view

CTvxPrintView::~CTvxPrintView() { ReleasePrintData(); }

// The player goes first, because it was attached to the file through a bare pointer.
void CTvxPrintView::ReleasePrintData() {
  m_pPlayer.reset();
  m_pPrintFile.reset();
}

bool CTvxPrintView::PreparePrintFile() {
  // A file already held is used again; only the player is made anew.
  if (!m_pPrintFile) {
    if (!m_pFrame || !m_pFrame->PreparePrintJob(m_pRequest)) return false;
    m_pFrame->SetMessageText(IDS_TVX_MAKING_PRINTOUT, std::string(), true);
    CWaitCursor wait;
    std::unique_ptr<CTvxPrintFile> file;
    if (!m_pFrame->CreatePrintFile(m_pRequest, file) || !file) {
      ReleasePrintData();
      return false;
    }
    m_pPrintFile = std::move(file);
  }
  m_pPlayer = std::make_unique<CTvxPrinter>();
  if (!m_pPlayer->AttachPrintFile(m_pPrintFile.get())) {
    // The file goes too, so that the next request builds a new one instead of meeting the same
    // failure.
    ReleasePrintData();
    return false;
  }
  return true;
}

// Needs the player, so it may run only after PreparePrintFile has returned true. A cancelled
// dialog gives false without a message.
bool CTvxPrintView::RunPrintJob() {
  CTvxPrintChoice choice;
  // The printer chosen before ("Velg skriver...") unless the user picks another.
  if (m_pFrame) choice.printerName = m_pFrame->GetChosenPrinter();
  {
    // The page count shown in the dialog.
    CTvxPagePictures counting(*m_pPlayer);
    // The counting object works on the player, so its block ends before the job plays through that
    // same player.
    choice.maxPage = counting.GetPageCount();
  }
  if (!TvxPrintDialogs().ChoosePrinter(m_pFrame ? m_pFrame->GetWindowText() : std::string(), choice)) return false;
  if (m_pFrame) m_pFrame->SetMessageText(IDS_TVX_SENDING_PRINTOUT, std::string(), true);
  CDC dc;
  const bool made = choice.outputFile.empty()
                        ? dc.CreatePrinterDC(choice.printerName, kTvxPaperWidthMm, kTvxPaperHeightMm, false)
                        : dc.CreatePdfDC(choice.outputFile, kTvxPaperWidthMm, kTvxPaperHeightMm, false);
  // The job is named by the document's title, else the frame's. A printer's
  // job name keeps its first 31 characters, as the spooler took them; a PDF
  // keeps its title whole.
  auto* doc = m_pRequest ? DynamicDowncast<CTvxDocument>(static_cast<CObject*>(m_pRequest)) : nullptr;
  // A document with an empty title falls through to the frame's window text, and without a frame
  // the title is empty.
  std::string title = doc && !doc->GetTitle().empty() ? doc->GetTitle()
                      : m_pFrame                      ? m_pFrame->GetWindowText()
                                                      : std::string();
  if (choice.outputFile.empty()) title = TvxUtf8Left(title, 31);
  // StartDoc is tried only on a device context that was made; a result of zero or less means that
  // no job began.
  if (!made || dc.StartDoc(title) <= 0) {
    AfxMessageBox(IDS_TVX_PRINT_JOB_FAILED, MB_OK | MB_ICONERROR);
    return false;
  }
  CWaitCursor wait;
  if (TvxPlayToJob(*m_pPlayer, dc, choice.fromPage, choice.toPage) > 0) return true;
  // A file that could not be written whole (disk full) was not written at
  // all: the user hears it, and an earlier file of that name is as it was.
  if (!choice.outputFile.empty()) {
    // EIO stands in when the device context recorded no error number, so the report still has a
    // cause.
    const int error = dc.GetWriteError() ? dc.GetWriteError() : EIO;
    TvxReportException(CFileException(CFileException::CauseFromErrno(error), error, choice.outputFile));
  }
  return false;
}

bool CTvxPrintView::OnFilePrint() {
  bool printed = false;
  if (PreparePrintFile()) printed = RunPrintJob();
  // Runs whether the job was printed, cancelled or failed, so the next request builds its file
  // from the document as it is then.
  ReleasePrintData();
  if (m_pFrame) m_pFrame->SetMessageText(IDS_TVX_IDLE_PROMPT, std::string(), false);
  return printed;
}

// True means that the preview was shown, whatever became of a print asked from it.
bool CTvxPrintView::OnFilePrintPreview() {
  if (!PreparePrintFile()) return false;
  bool print = false;
  {
    // The dialog holds a reference to the player, so it must be gone before the second
    // PreparePrintFile replaces that player.
    CTvxPreviewDialog preview(*m_pPlayer, m_pFrame);
    preview.DoModal();
    print = preview.PrintAsked();
  }
  // Printing from the preview plays the same file again.
  if (print && PreparePrintFile()) RunPrintJob();
  ReleasePrintData();
  if (m_pFrame) m_pFrame->SetMessageText(IDS_TVX_IDLE_PROMPT, std::string(), false);
  return true;
}

// ---------------------------------------------------------------------------
// The preview window

// The panel that shows the page picture. A picture larger than the panel
// (zoomed) is panned: dragged with the mouse, scrolled with the wheel.
class CTvxPreviewPageWnd : public CWnd {
 public:
  // Pixels between the panel's top edge and the picture; ClampOffset allows the same gap below it.
  static constexpr int kTop = 4;
  // Pixels panned for one wheel notch, which is a delta of 120.
  static constexpr int kWheelStep = 60;

  explicit CTvxPreviewPageWnd(CTvxPreviewDialog& dialog) : m_dialog(dialog) {
    OnMessage(WM_MOUSEWHEEL, [this](WPARAM wParam, LPARAM) {
      const int delta = static_cast<short>(HIWORD(wParam));
      // Turning the wheel towards the user gives -120, thus +60 here: the offset grows and the
      // picture moves up.
      PanBy({0, -delta / 120 * kWheelStep});
      return LRESULT{0};
    });
  }
  void OnPaint() override {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    dc.FillSolidRect(RECT{client.left, client.top, client.right, client.bottom}, RGB(128, 128, 128));
    CBitmap* picture = m_dialog.GetPicture();
    if (!picture) return;
    const CSize size = picture->GetSize();
    // The picture or the panel may have changed size since the last pan, so the offset is brought
    // into range before it is used.
    ClampOffset();
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(picture);
    // Centred while it fits, else moved by the pan offset.
    const int x = size.cx <= client.Width() ? (client.Width() - size.cx) / 2 : -m_offset.x;
    dc.BitBlt(x, kTop - m_offset.y, size.cx, size.cy, &source, 0, 0);
    // The picture belongs to the dialog and outlives this device context, so it is taken out again
    // before the context goes.
    if (old) source.SelectObject(old);
  }
  void OnLButtonDown(UINT, CPoint point) override {
    m_bDragging = true;
    m_last = point;
    // With the capture the drag goes on, and its button-up still arrives, when the mouse leaves
    // the panel.
    SetCapture();
  }
  void OnMouseMove(UINT, CPoint point) override {
    if (!m_bDragging) return;
    // Last minus current makes the picture follow the mouse: from x 100 to 80 the offset grows by
    // 20 and the picture moves 20 to the left.
    PanBy({m_last.x - point.x, m_last.y - point.y});
    m_last = point;
  }
  void OnLButtonUp(UINT, CPoint) override {
    if (!m_bDragging) return;
    m_bDragging = false;
    ReleaseCapture();
  }
  // Back to the top left (a new page).
  void ResetPan() { m_offset = {0, 0}; }
  CPoint GetOffset() const { return m_offset; }

 private:
  void PanBy(CPoint delta) {
    m_offset.x += delta.x;
    m_offset.y += delta.y;
    ClampOffset();
    Invalidate();
  }
  // Within what the picture reaches past the panel; nothing while it fits.
  void ClampOffset() {
    CBitmap* picture = m_dialog.GetPicture();
    const CSize size = picture ? picture->GetSize() : CSize{0, 0};
    const CRect client = GetClientRect();
    const int maxX = std::max(0, static_cast<int>(size.cx) - client.Width());
    // A picture 900 high in a panel of 600 gives 900 + 8 - 600 = 308. Panned that far it runs from
    // -304 to 596, which leaves 4 pixels below it.
    const int maxY = std::max(0, static_cast<int>(size.cy) + 2 * kTop - client.Height());
    m_offset.x = std::clamp(static_cast<int>(m_offset.x), 0, maxX);
    m_offset.y = std::clamp(static_cast<int>(m_offset.y), 0, maxY);
  }

  CTvxPreviewDialog& m_dialog;
  CPoint m_offset{0, 0};
  CPoint m_last{0, 0};
  bool m_bDragging = false;
};

// The player is held by reference and must outlive the dialog.
CTvxPreviewDialog::CTvxPreviewDialog(CTvxPrinter& player, CWnd* parent)
    : CTvxDialog(IDD_TVX_PRINT_PREVIEW, parent), m_player(player) {}

CTvxPreviewDialog::~CTvxPreviewDialog() {
  m_pPicture.reset();
  m_pPictures.reset();
}

int CTvxPreviewDialog::GetPageCount() const { return m_pPictures ? m_pPictures->GetPageCount() : 0; }

bool CTvxPreviewDialog::OnInitDialog() {
  m_pPictures = std::make_unique<CTvxPagePictures>(m_player);
  if (CControlWnd* panel = GetControl(IDC_TVX_PREVIEW_PAGE)) {
    m_pPageWnd = std::make_unique<CTvxPreviewPageWnd>(*this);
    m_pPageWnd->SubclassWindow(panel);
    const CRect client = GetClientRect();
    const CRect place = panel->GetWindowRect();
    // Measured before AllowResize, since OnSize places the panel's right and bottom edges by these
    // distances.
    m_panelMargin = {client.right - place.right, client.bottom - place.bottom};
  }
  // A page is read best large: the preview opens over the whole main window
  // and can be resized and maximised.
  AllowResize(GetParent());
  ShowPage();
  return true;
}

void CTvxPreviewDialog::OnSize(UINT type, int cx, int cy) {
  CTvxDialog::OnSize(type, cx, cy);
  CControlWnd* panel = GetControl(IDC_TVX_PREVIEW_PAGE);
  // Sizes can arrive while the panel does not exist yet, or as zero when the window is minimised.
  if (!panel || cx <= 0 || cy <= 0) return;
  const CRect place = panel->GetWindowRect();
  const CRect wanted{place.left, place.top, std::max(place.left + 50, cx - m_panelMargin.cx),
                     std::max(place.top + 50, cy - m_panelMargin.cy)};
  // An unchanged panel keeps its rendered picture.
  if (wanted == place) return;
  panel->MoveWindow(wanted);
  // The picture's width follows the panel, so the old one no longer fits; GetPicture renders the
  // new one at the next paint.
  m_pPicture.reset();
  if (m_pPageWnd) m_pPageWnd->Invalidate();
}

CPoint CTvxPreviewDialog::GetPanOffset() const { return m_pPageWnd ? m_pPageWnd->GetOffset() : CPoint{0, 0}; }

CWnd* CTvxPreviewDialog::GetPagePanel() const { return m_pPageWnd.get(); }

// Fits the page into the panel first, then applies the zoom. In a panel of 400 by 560, a page 1414
// high at width 1000 gives 552 * 1000 / 1414 = 390, which is below 400 and stays; zoom 1 makes it
// 585.
int CTvxPreviewDialog::PictureWidth() const {
  // Percentages indexed by m_nZoom, which OnCommand keeps within 0 to 3; another step needs the
  // limits there and in ShowPage changed too.
  static const int kZoom[] = {100, 150, 200, 300};
  CControlWnd* panel = GetControl(IDC_TVX_PREVIEW_PAGE);
  const CRect rect = panel ? panel->GetClientRect() : CRect{0, 0, 400, 560};
  // At zoom 0 the whole page fits the panel.
  int width = m_pPictures ? MulDiv(rect.Height() - 8, 1000, std::max(1, m_pPictures->HeightForWidth(1000))) : 0;
  width = std::min(width, rect.Width());
  return std::max(50, width * kZoom[m_nZoom] / 100);
}

// Renders on demand and keeps the result. A failed rendering leaves null, and the next call tries
// again. The pointer is good only until ShowPage or OnSize drops the picture.
CBitmap* CTvxPreviewDialog::GetPicture() {
  if (!m_pPicture && m_pPictures && GetPageCount() > 0) {
    auto picture = std::make_unique<CBitmap>();
    if (m_pPictures->Render(m_nPage, PictureWidth(), *picture)) m_pPicture = std::move(picture);
  }
  return m_pPicture.get();
}

void CTvxPreviewDialog::ShowPage() {
  m_pPicture.reset();
  std::string text = TvxLoadString(IDS_TVX_PREVIEW_PAGE);
  char buffer[64];
  // The loaded text serves as the format, so it must take exactly two ints: the page, then the
  // count.
  std::snprintf(buffer, sizeof buffer, text.empty() ? "%d / %d" : text.c_str(), m_nPage, GetPageCount());
  SetDlgItemText(IDC_TVX_PREVIEW_PAGE_TEXT, buffer);
  if (CControlWnd* next = GetControl(IDC_TVX_PREVIEW_NEXT)) next->EnableWindow(m_nPage < GetPageCount());
  if (CControlWnd* previous = GetControl(IDC_TVX_PREVIEW_PREVIOUS)) previous->EnableWindow(m_nPage > 1);
  if (CControlWnd* in = GetControl(IDC_TVX_PREVIEW_ZOOM_IN)) in->EnableWindow(m_nZoom < 3);
  if (CControlWnd* out = GetControl(IDC_TVX_PREVIEW_ZOOM_OUT)) out->EnableWindow(m_nZoom > 0);
  if (m_pPageWnd) m_pPageWnd->Invalidate();
}

bool CTvxPreviewDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(LOWORD(wParam))) {
    case IDC_TVX_PREVIEW_NEXT:
      if (m_nPage < GetPageCount()) ++m_nPage;
      // A new page starts at its top left. The zoom commands keep the offset instead, and
      // ClampOffset fits it to the new picture size.
      if (m_pPageWnd) m_pPageWnd->ResetPan();
      ShowPage();
      return true;
    case IDC_TVX_PREVIEW_PREVIOUS:
      if (m_nPage > 1) --m_nPage;
      if (m_pPageWnd) m_pPageWnd->ResetPan();
      ShowPage();
      return true;
    case IDC_TVX_PREVIEW_ZOOM_IN:
      m_nZoom = std::min(m_nZoom + 1, 3);
      ShowPage();
      return true;
    case IDC_TVX_PREVIEW_ZOOM_OUT:
      m_nZoom = std::max(m_nZoom - 1, 0);
      ShowPage();
      return true;
    case IDC_TVX_PREVIEW_PRINT:
      // Only the wish is noted here; OnFilePrintPreview prints after DoModal has returned.
      m_bPrint = true;
      EndDialog(IDOK);
      return true;
    default: return CTvxDialog::OnCommand(wParam, lParam);
  }
}
