#pragma once
// Playing a whole print file to a PDF file or to one PNG picture per page,
// through the same player and page device that printing uses. The pages are
// A4 upright.
#include <memory>
#include <string>

#include "framework/graphics/gdi/dc_print_device.h"
#include "framework/graphics/print_device.h"

class CTvxPrinter;

inline constexpr double kTvxPaperWidthMm = 210.0;
inline constexpr double kTvxPaperHeightMm = 297.0;

// The number of pages written, 0 when nothing could be written. The player
// must have a file attached.
int TvxPlayToPdf(CTvxPrinter& player, const std::string& path, const std::string& title, int dpi = 600);
// Pictures "side-001.png" ... in the folder, laid out at the printer
// resolution `layoutDpi` and drawn at `dpi`.
int TvxPlayToPng(CTvxPrinter& player, const std::string& folder, int dpi = 150, int layoutDpi = 600);

// Plays pages from..to (to 0: the last) onto a print job's DC whose document
// has been started (StartDoc); each page between StartPage and EndPage. The
// pages played, 0 on failure (the job is then aborted).
int TvxPlayToJob(CTvxPrinter& player, CDC& dc, int fromPage = 1, int toPage = 0);

// Page pictures of a printout, laid out as the printer lays it out (a
// measuring DC at the printer's resolution) and drawn smaller: the preview.
class CTvxPagePictures {
 public:
  // The player must have a file attached; it is played on this object's
  // device from now on.
  explicit CTvxPagePictures(CTvxPrinter& player, int layoutDpi = 600);
  ~CTvxPagePictures();
  CTvxPagePictures(const CTvxPagePictures&) = delete;
  CTvxPagePictures& operator=(const CTvxPagePictures&) = delete;

  int GetPageCount() const { return m_nPages; }
  // Draws page (from 1) into a new bitmap `width` pixels wide (the height
  // keeps the sheet's shape); false when the page cannot be drawn.
  bool Render(int page, int width, CBitmap& bitmap);
  int HeightForWidth(int width) const;

 private:
  CTvxPrinter& m_player;
  CDC m_measure;
  std::unique_ptr<CTvxDCPrintDevice> m_pDevice;
  CPrintInfo m_info;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nPages = 0;
};
