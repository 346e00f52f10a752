#pragma once
// A page device with round numbers for the player's tests: an A4 page of
// 2100 x 2970 device units at 254 units per inch, so that one unit is a tenth
// of a millimetre. A font of cell height h has ascent 4h/5, no leading and
// every character h/2 wide, so that line heights and text widths can be
// worked out by hand. Everything drawn is recorded page by page.
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/print_device.h"
#include "framework/graphics/printer.h"
#include "tests/graphics/mock_drawing.h"

namespace pagetest {

struct TextItem {
  int x, baseline, height;
  std::string text;
};
struct LineItem {
  int x1, y1, x2, y2, width;
};

class TestFigure : public CTvxFigureSurface {
 public:
  explicit TestFigure(std::vector<std::string>* log) : m_log(log) {
    ON_CALL(m_drawing, LineTo).WillByDefault([this](float x, float y) {
      m_log->push_back("LineTo " + std::to_string(m_map.WorldToDeviceX(x)) + " " +
                       std::to_string(m_map.WorldToDeviceY(y)));
    });
  }
  CTvxDrawing& GetDrawing() override { return m_drawing; }
  CTvxClientMapping& GetMapping() override { return m_map; }
  std::unique_ptr<CTvxFigureSurface> Clone() override {
    auto copy = std::make_unique<TestFigure>(m_log);
    copy->m_map = m_map;
    return copy;
  }
  CTvxClientMapping m_map;
  testing::NiceMock<MockDrawing> m_drawing;
  std::vector<std::string>* m_log;
};

class TestPageDevice : public CTvxPrintDevice {
 public:
  CTvxDeviceCaps caps{210, 297, 2100, 2970, 254, 254, 0, 0, 0, 0};

  CTvxDeviceCaps GetCaps() override { return caps; }
  int CreateFont(const LOGFONT& font) override {
    m_fonts.push_back(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight);
    return static_cast<int>(m_fonts.size());
  }
  CTvxFontMetrics GetFontMetrics(int font) override {
    const int h = Height(font);
    CTvxFontMetrics tm;
    tm.tmHeight = h;
    tm.tmAscent = h * 4 / 5;
    tm.tmDescent = h - tm.tmAscent;
    tm.tmAveCharWidth = h / 2;
    return tm;
  }
  int GetTextWidth(int font, const std::string& utf8) override {
    int chars = 0;
    for (unsigned char c : utf8)
      if ((c & 0xC0) != 0x80) ++chars;
    return chars * (Height(font) / 2);
  }
  void TextOut(int x, int baselineY, int font, COLORREF, const std::string& utf8) override {
    Page().texts.push_back({x, baselineY, Height(font), utf8});
  }
  void Line(int x1, int y1, int x2, int y2, int width, COLORREF) override {
    Page().lines.push_back({x1, y1, x2, y2, width});
  }
  std::unique_ptr<CTvxFigureSurface> CreateFigureSurface() override {
    auto figure = std::make_unique<TestFigure>(&Page().figureLog);
    figure->m_map.SetDeviceCaps(caps.horzSize, caps.horzRes, caps.vertSize, caps.vertRes);
    return figure;
  }

  struct PageLog {
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    std::vector<std::string> figureLog;
  };
  // Output goes to the page set by BeginPage.
  void BeginPage(int page) {
    m_page = page;
    m_pages[page] = PageLog{};
  }
  PageLog& Page() { return m_pages[m_page]; }
  const std::map<int, PageLog>& Pages() const { return m_pages; }

  // The texts of a page joined into lines by baseline, in reading order.
  std::vector<std::string> Lines(int page) const {
    std::map<int, std::map<int, std::string>> rows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) return {};
    for (const TextItem& t : it->second.texts) rows[t.baseline][t.x] += t.text;
    std::vector<std::string> out;
    for (auto& [y, parts] : rows) {
      std::string line;
      for (auto& [x, text] : parts) {
        if (!line.empty()) line += "|";
        line += text;
      }
      out.push_back(line);
    }
    return out;
  }

 private:
  int Height(int font) const { return font >= 1 && font <= static_cast<int>(m_fonts.size()) ? m_fonts[font - 1] : 0; }
  std::vector<int> m_fonts;
  std::map<int, PageLog> m_pages;
  int m_page = 0;
};

// Counts the pages, then plays each of them once onto the device; the page
// count.
inline int PlayAll(CTvxPrinter& player, TestPageDevice& device) {
  CPrintInfo info;
  player.PrepareDevice(&device, &info);
  const int pages = player.CountPages(&device);
  for (int page = 1; page <= pages; ++page) {
    device.BeginPage(page);
    info.m_nCurPage = static_cast<UINT>(page);
    player.PrintPage(&device, &info);
  }
  return pages;
}

}  // namespace pagetest
