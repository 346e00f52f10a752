#pragma once
// Whether the print preview shows what prints: a print file is played
// through the preview's path (the page pictures) and through the PDF's path
// (a PDF job, rasterised and read back by poppler's pdftoppm and
// pdftotext), and the two are compared: every word of the PDF must be inked
// at its place in the preview, and the inked parts of each page must agree
// but for a few blocks of anti-aliasing. Header only: the window tests of
// every program include it, and each links the printing layer already.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/gdi/print_output.h"
#include "framework/graphics/print_file.h"
#include "framework/graphics/printer.h"
#include "platform/ui/dc.h"
#include "platform/ui/image_file.h"
#include "tests/support/test_env.h"

namespace tvxtest {

// A grey page picture: one byte per pixel, 0 black.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  bool Inked(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && pixels[y * width + x] < 160; }
  int InkIn(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += Inked(x, y) ? 1 : 0;
    return n;
  }
};

// A binary PGM (P5, 8 bits) as pdftoppm -gray writes it.
inline GreyPage ReadPgm(const std::string& path) {
  GreyPage page;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> page.width >> page.height >> maxValue;
  if (magic != "P5" || maxValue != 255 || page.width <= 0 || page.height <= 0) return {};
  in.get();
  page.pixels.resize(static_cast<size_t>(page.width) * page.height);
  in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
  return in ? page : GreyPage{};
}

inline GreyPage GreyOf(CBitmap& bitmap) {
  GreyPage page;
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return page;
  CBitmap* old = dc.SelectObject(&bitmap);
  const CSize size = bitmap.GetSize();
  page.width = size.cx;
  page.height = size.cy;
  page.pixels.resize(static_cast<size_t>(size.cx) * size.cy);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      const int grey =
          (static_cast<int>(c & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>((c >> 16) & 0xFF)) / 3;
      page.pixels[static_cast<size_t>(y) * size.cx + x] = static_cast<unsigned char>(grey);
    }
  dc.SelectObject(old);
  return page;
}

struct PdfWord {
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;  // points, y downward
  std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  std::vector<PdfWord> words;
  const std::string html = RunCommand("pdftotext -bbox " + Quoted(pdf) + " -").output;
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::istringstream lines(html);
  std::string line;
  int page = 0;
  while (std::getline(lines, line)) {
    if (line.find("<page ") != std::string::npos) ++page;
    std::smatch m;
    if (std::regex_search(line, m, word))
      words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  return words;
}

// Makes a print file to play, closed and ready for a player (null when none
// could be made); called once for each of the two paths.
using PrintFileMaker = std::function<std::unique_ptr<CTvxPrintFile>()>;

// The print file at a path, loaded into memory.
inline PrintFileMaker PrintFileAt(const std::string& path) {
  return [path]() -> std::unique_ptr<CTvxPrintFile> {
    auto file = std::make_unique<CTvxPrintFile>(CTvxPrintFile::kStorageMemory);
    return file->Load(path.c_str()) ? std::move(file) : nullptr;
  };
}

// The differences between the preview and the PDF of a print file (empty
// when the preview shows what prints); `dir` takes the PDF and its page
// rasters.
inline std::vector<std::string> PreviewDifferences(const PrintFileMaker& make, const std::filesystem::path& dir) {
  constexpr int kDpi = 100;
  std::vector<std::string> out;
  const std::string pdf = (dir / "vis.pdf").string();
  {
    std::unique_ptr<CTvxPrintFile> file = make();
    CTvxPrinter player;
    if (!file || !player.AttachPrintFile(file.get()) || TvxPlayToPdf(player, pdf, "vis") <= 0)
      return {"the PDF could not be played"};
  }
  const std::vector<PdfWord> words = PdfWords(pdf);
  std::unique_ptr<CTvxPrintFile> file = make();
  CTvxPrinter player;
  if (!file || !player.AttachPrintFile(file.get())) return {"the preview could not be played"};
  CTvxPagePictures pictures(player);
  const int width = static_cast<int>(kTvxPaperWidthMm / 25.4 * kDpi + 0.5);
  for (int page = 1; page <= pictures.GetPageCount(); ++page) {
    CBitmap bitmap;
    if (!pictures.Render(page, width, bitmap)) return {"page " + std::to_string(page) + " not drawn"};
    const GreyPage shown = GreyOf(bitmap);
    // TVX_PREVIEW_PICTURES=<folder> keeps the preview's pages there, to look at.
    if (const char* keep = std::getenv("TVX_PREVIEW_PICTURES")) {
      TvxSaveBitmapPng(bitmap, std::string(keep) + "/preview-" + std::to_string(page) + ".png");
      std::filesystem::copy_file(pdf, std::string(keep) + "/printed.pdf",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    const std::string raster = (dir / "vis").string();
    RunCommand("pdftoppm -r " + std::to_string(kDpi) + " -gray -f " + std::to_string(page) + " -l " +
               std::to_string(page) + " -singlefile " + Quoted(pdf) + " " + Quoted(raster));
    const GreyPage printed = ReadPgm(raster + ".pgm");
    const std::string at = "page " + std::to_string(page) + ": ";
    if (printed.width == 0) return {at + "the PDF has no such page"};
    // Every printed word is inked at its place in the preview.
    for (const PdfWord& w : words) {
      if (w.page != page) continue;
      const auto px = [&](double points) { return static_cast<int>(points * kDpi / 72.0); };
      const int l = px(w.left) - 1, t = px(w.top) - 1, r = px(w.right) + 2, b = px(w.bottom) + 2;
      const int inkPrinted = printed.InkIn(l, t, r, b), inkShown = shown.InkIn(l, t, r, b);
      if (inkPrinted > 0 && inkShown * 4 < inkPrinted)
        out.push_back(at + "\"" + w.text + "\" is missing from the preview");
    }
    // The inked blocks agree, but for a neighbouring block's anti-aliasing.
    constexpr int kBlock = 6;
    const int cols = (printed.width + kBlock - 1) / kBlock, rows = (printed.height + kBlock - 1) / kBlock;
    auto blockInk = [&](const GreyPage& g, int bx, int by) {
      return g.InkIn(bx * kBlock, by * kBlock, (bx + 1) * kBlock, (by + 1) * kBlock) > 0;
    };
    auto nearInk = [&](const GreyPage& g, int bx, int by) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (blockInk(g, bx + dx, by + dy)) return true;
      return false;
    };
    int onlyPrinted = 0, onlyShown = 0, inked = 0;
    for (int by = 0; by < rows; ++by)
      for (int bx = 0; bx < cols; ++bx) {
        const bool p = blockInk(printed, bx, by), s = blockInk(shown, bx, by);
        inked += p ? 1 : 0;
        if (p && !nearInk(shown, bx, by)) ++onlyPrinted;
        if (s && !nearInk(printed, bx, by)) ++onlyShown;
      }
    if (onlyPrinted * 50 > inked + 50)
      out.push_back(at + std::to_string(onlyPrinted) + " of " + std::to_string(inked) +
                    " inked blocks are missing from the preview");
    if (onlyShown * 50 > inked + 50)
      out.push_back(at + std::to_string(onlyShown) + " blocks are inked only in the preview");
  }
  return out;
}

}  // namespace tvxtest
