#include "framework/graphics/gdi/print_output.h"

#include <cstdio>

#include "framework/graphics/gdi/dc_print_device.h"
#include "framework/graphics/printer.h"
#include "platform/ui/image_file.h"

int TvxPlayToPdf(CTvxPrinter& player, const std::string& path, const std::string& title, int dpi) {
  CDC dc;
  if (!dc.CreatePdfDC(path, kTvxPaperWidthMm, kTvxPaperHeightMm, false, dpi)) return 0;
  if (dc.StartDoc(title) <= 0) return 0;
  CTvxDCPrintDevice device(&dc);
  CPrintInfo info;
  player.PrepareDevice(&device, &info);
  const int pages = player.CountPages(&device);
  if (pages <= 0) {
    player.ReleaseDevice();
    dc.AbortDoc();
    return 0;
  }
  for (int page = 1; page <= pages; ++page) {
    if (dc.StartPage() <= 0) {
      player.ReleaseDevice();
      dc.AbortDoc();
      return 0;
    }
    info.m_nCurPage = static_cast<UINT>(page);
    player.PrintPage(&device, &info);
    dc.EndPage();
  }
  player.ReleaseDevice();
  dc.EndDoc();
  return pages;
}

int TvxPlayToPng(CTvxPrinter& player, const std::string& folder, int dpi, int layoutDpi) {
  const int width = static_cast<int>(kTvxPaperWidthMm / 25.4 * layoutDpi);
  const int height = static_cast<int>(kTvxPaperHeightMm / 25.4 * layoutDpi);
  CDC measure;
  if (!measure.CreateMeasuringDC(layoutDpi, layoutDpi, width, height)) return 0;
  // One device for the whole run: its fonts serve every picture.
  CTvxDCPrintDevice device(&measure, &measure);
  CPrintInfo info;
  player.PrepareDevice(&device, &info);
  const int pages = player.CountPages(&device);
  const int pictureWidth = MulDiv(width, dpi, layoutDpi);
  const int pictureHeight = MulDiv(height, dpi, layoutDpi);
  bool ok = true;
  for (int page = 1; ok && page <= pages; ++page) {
    CDC dc;
    CBitmap bitmap;
    ok = dc.CreateCompatibleDC(nullptr) && bitmap.CreateCompatibleBitmap(&dc, pictureWidth, pictureHeight);
    if (!ok) break;
    dc.SelectObject(&bitmap);
    // The picture in the printer's units, scaled down.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(width, height);
    dc.SetViewportExt(pictureWidth, pictureHeight);
    device.SetDrawDC(&dc);
    info.m_nCurPage = static_cast<UINT>(page);
    player.PrintPage(&device, &info);
    device.SetDrawDC(&measure);
    dc.DeleteDC();
    char name[32];
    std::snprintf(name, sizeof name, "/side-%03d.png", page);
    ok = TvxSaveBitmapPng(bitmap, folder + name);
  }
  player.ReleaseDevice();
  if (!ok) return 0;
  return pages;
}
