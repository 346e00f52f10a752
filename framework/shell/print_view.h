#pragma once
// Printing and print preview of every program: the print view asks the main
// frame to build the print file of a request, plays it through a player to
// the printer (or a PDF file) chosen in the print dialog, or shows its pages
// in the preview window, and lets go of both at the end of every request.
#include <memory>

#include "framework/graphics/print_file.h"
#include "framework/graphics/printer.h"
#include "framework/shell/tvx_dialog.h"

class CTvxMDIFrameWnd;
class CTvxPagePictures;
class CBitmap;

// Status texts while a printout is made and sent.
inline constexpr UINT IDS_TVX_MAKING_PRINTOUT = 27387;
inline constexpr UINT IDS_TVX_SENDING_PRINTOUT = 27388;
// The print job could not be started.
inline constexpr UINT IDS_TVX_PRINT_JOB_FAILED = 61702;
// The preview window and its controls.
inline constexpr UINT IDD_TVX_PRINT_PREVIEW = 930;
inline constexpr int IDC_TVX_PREVIEW_PRINT = 23481;
inline constexpr int IDC_TVX_PREVIEW_NEXT = 23482;
inline constexpr int IDC_TVX_PREVIEW_PREVIOUS = 23483;
inline constexpr int IDC_TVX_PREVIEW_ZOOM_IN = 23484;
inline constexpr int IDC_TVX_PREVIEW_ZOOM_OUT = 23485;
inline constexpr int IDC_TVX_PREVIEW_PAGE_TEXT = 23486;
inline constexpr int IDC_TVX_PREVIEW_PAGE = 23480;
// "Side %d av %d" in the preview.
inline constexpr UINT IDS_TVX_PREVIEW_PAGE = 27389;

class CTvxPrintView {
 public:
  explicit CTvxPrintView(CTvxMDIFrameWnd* frame) : m_pFrame(frame) {}
  ~CTvxPrintView();
  CTvxPrintView(const CTvxPrintView&) = delete;
  CTvxPrintView& operator=(const CTvxPrintView&) = delete;

  // The frame's request, passed back to its print-file builder.
  void SetRequest(void* request) { m_pRequest = request; }
  // Builds the print file (when none is held) and a player on it; false
  // when the frame refuses or cannot build it, or the file is not valid.
  bool PreparePrintFile();
  void ReleasePrintData();
  // The print dialog, then the pages to the printer or file; true when printed.
  bool OnFilePrint();
  // The preview window; a print asked from it runs after the window closes.
  bool OnFilePrintPreview();

  CTvxPrintFile* GetPrintFile() const { return m_pPrintFile.get(); }
  CTvxPrinter* GetPlayer() const { return m_pPlayer.get(); }

 private:
  bool RunPrintJob();
  CTvxMDIFrameWnd* m_pFrame;
  void* m_pRequest = nullptr;
  std::unique_ptr<CTvxPrintFile> m_pPrintFile;
  std::unique_ptr<CTvxPrinter> m_pPlayer;
};

// The preview: one page at a time, with page stepping, zoom, panning and print.
class CTvxPreviewDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CTvxPreviewDialog)
 public:
  CTvxPreviewDialog(CTvxPrinter& player, CWnd* parent = nullptr);
  ~CTvxPreviewDialog() override;
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The page panel takes what the window gains; the page is drawn anew.
  void OnSize(UINT type, int cx, int cy) override;

  int GetPage() const { return m_nPage; }
  int GetPageCount() const;
  int GetZoom() const { return m_nZoom; }
  bool PrintAsked() const { return m_bPrint; }
  // The picture of the page shown, at the zoom's width.
  CBitmap* GetPicture();
  // The width of the picture at the zoom: the panel's width times 1, 1.5, 2 or 3.
  int PictureWidth() const;
  // How far the zoomed picture is panned (dragged or wheeled) from its top
  // left; 0, 0 while it fits the panel. A new page starts at its top.
  CPoint GetPanOffset() const;
  // The panel that shows the page.
  CWnd* GetPagePanel() const;

 private:
  void ShowPage();
  CTvxPrinter& m_player;
  std::unique_ptr<CTvxPagePictures> m_pPictures;
  std::unique_ptr<CBitmap> m_pPicture;
  std::unique_ptr<class CTvxPreviewPageWnd> m_pPageWnd;
  int m_nPage = 1;
  int m_nZoom = 0;
  bool m_bPrint = false;
  // The panel's distance from the window's right and bottom edges.
  CSize m_panelMargin{0, 0};
};
