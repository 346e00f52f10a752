#include "framework/graphics/gdi/print_output.h"

#include <cstdio>

#include "framework/graphics/gdi/dc_print_device.h"
#include "framework/graphics/printer.h"
#include "platform/ui/image_file.h"

int TvxPlayToJob(CTvxPrinter& player, CDC& dc, int fromPage, int toPage) {
  CTvxDCPrintDevice device(&dc);
  CPrintInfo info;
  player.PrepareDevice(&device, &info);
  const int pages = player.CountPages(&device);
  if (toPage <= 0 || toPage > pages) toPage = pages;
  if (fromPage < 1) fromPage = 1;
  int played = 0;
  for (int page = fromPage; page <= toPage; ++page) {
    if (dc.StartPage() <= 0) {
      player.ReleaseDevice();
      dc.AbortDoc();
      return 0;
    }
    info.m_nCurPage = static_cast<UINT>(player.PageOfSheet(page));
    player.PrintPage(&device, &info);
    dc.EndPage();
    ++played;
  }
  player.ReleaseDevice();
  if (played == 0) {
    dc.AbortDoc();
    return 0;
  }
  // A PDF that could not be written whole counts as nothing written.
  return dc.EndDoc() > 0 ? played : 0;
}

int TvxPlayToPdf(CTvxPrinter& player, const std::string& path, const std::string& title, int dpi) {
  CDC dc;
  if (!dc.CreatePdfDC(path, kTvxPaperWidthMm, kTvxPaperHeightMm, false, dpi)) return 0;
  if (dc.StartDoc(title) <= 0) return 0;
  return TvxPlayToJob(player, dc);
}

CTvxPagePictures::CTvxPagePictures(CTvxPrinter& player, int layoutDpi) : m_player(player) {
  // The page the PDF job lays out, to the pixel: a line that just fits at the
  // foot of a PDF page fits in the preview too.
  const CSize page = CDC::PdfPagePixels(kTvxPaperWidthMm, kTvxPaperHeightMm, false, layoutDpi);
  m_nWidth = page.cx;
  m_nHeight = page.cy;
  if (!m_measure.CreateMeasuringDC(layoutDpi, layoutDpi, m_nWidth, m_nHeight)) return;
  // One device for every picture: its fonts serve them all.
  m_pDevice = std::make_unique<CTvxDCPrintDevice>(&m_measure, &m_measure);
  m_player.PrepareDevice(m_pDevice.get(), &m_info);
  m_nPages = m_player.CountPages(m_pDevice.get());
}

CTvxPagePictures::~CTvxPagePictures() { m_player.ReleaseDevice(); }

int CTvxPagePictures::HeightForWidth(int width) const { return m_nWidth ? MulDiv(width, m_nHeight, m_nWidth) : 0; }

bool CTvxPagePictures::Render(int page, int width, CBitmap& bitmap) {
  if (!m_pDevice || page < 1 || page > m_nPages || width <= 0) return false;
  // A page of the printer's pixels, scaled onto the picture beneath the
  // mapping (a memory DC compatible with the measuring DC does that): the
  // figures set map modes of their own, which would reset a scale made with
  // the extents, and measure their labels on the printer's resolution.
  CDC dc;
  if (!dc.CreateCompatibleDC(&m_measure) || !bitmap.CreateCompatibleBitmap(&dc, width, HeightForWidth(width)))
    return false;
  dc.SelectObject(&bitmap);
  m_pDevice->SetDrawDC(&dc);
  m_info.m_nCurPage = static_cast<UINT>(m_player.PageOfSheet(page));
  m_player.PrintPage(m_pDevice.get(), &m_info);
  m_pDevice->SetDrawDC(&m_measure);
  return true;
}

int TvxPlayToPng(CTvxPrinter& player, const std::string& folder, int dpi, int layoutDpi) {
  CTvxPagePictures pictures(player, layoutDpi);
  const int width = static_cast<int>(kTvxPaperWidthMm / 25.4 * dpi);
  for (int page = 1; page <= pictures.GetPageCount(); ++page) {
    CBitmap bitmap;
    if (!pictures.Render(page, width, bitmap)) return 0;
    char name[32];
    std::snprintf(name, sizeof name, "/side-%03d.png", page);
    if (!TvxSaveBitmapPng(bitmap, folder + name)) return 0;
  }
  return pictures.GetPageCount();
}
