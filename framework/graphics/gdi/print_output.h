#pragma once
// Playing a whole print file to a PDF file or to one PNG picture per page,
// through the same player and page device that printing uses. The pages are
// A4 upright.
#include <string>

class CTvxPrinter;

inline constexpr double kTvxPaperWidthMm = 210.0;
inline constexpr double kTvxPaperHeightMm = 297.0;

// The number of pages written, 0 when nothing could be written. The player
// must have a file attached.
int TvxPlayToPdf(CTvxPrinter& player, const std::string& path, const std::string& title, int dpi = 600);
// Pictures "side-001.png" ... in the folder, laid out at the printer
// resolution `layoutDpi` and drawn at `dpi`.
int TvxPlayToPng(CTvxPrinter& player, const std::string& folder, int dpi = 150, int layoutDpi = 600);
