// Headings kept with what follows them, played on the page device of
// page_device.h: a small report puts a chapter heading at every height near
// the foot of page 1, and the heading must land on the page of the first
// line, table row or figure below it (blank lines do not count), moving to
// page 2 only when that does not fit under it. A section whose heading and
// values caption a figure goes to the next page with its figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/printer.h"
#include "tests/graphics/page_device.h"
#include "tests/graphics/report_support.h"

using namespace reptest;
using pagetest::TestPageDevice;

namespace {

struct PlayedReport {
  TestPageDevice device;
  int pages = 0;

  // The first page with a line that holds `text`, 0 when none.
  int PageOf(const std::string& text) const {
    for (int page = 1; page <= pages; ++page)
      for (const std::string& line : device.Lines(page))
        if (line.find(text) != std::string::npos) return page;
    return 0;
  }
  // The first page a figure drew on, 0 when none.
  int FigurePage() const {
    for (const auto& [page, log] : device.Pages())
      if (!log.figureLog.empty()) return page;
    return 0;
  }
  std::string LastLine(int page) const {
    const auto lines = device.Lines(page);
    return lines.empty() ? std::string() : lines.back();
  }
};

// The report: `filler` lines, then what `body` writes, played page by page.
void Play(int filler, const std::function<void(CHvnPrintFile&)>& body, PlayedReport& out) {
  ReportDocument d(0);
  auto report = OpenReport(d);
  report->SelectTextFont(TVX_RF_LABEL);
  for (int i = 1; i <= filler; ++i) {
    report->WriteText(("Linje " + std::to_string(i)).c_str());
    report->NewLines(1);
  }
  body(*report);
  report->Close();
  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(report.get()));
  out.pages = pagetest::PlayAll(player, out.device);
}

// Filler lines that fill page 1 exactly.
int LinesPerPage() {
  PlayedReport p;
  Play(
      300, [](CHvnPrintFile&) {}, p);
  return static_cast<int>(p.device.Lines(1).size());
}

void Paragraph(CHvnPrintFile& f, int lines) {
  f.SelectTextFont(TVX_RF_LABEL);
  for (int i = 1; i <= lines; ++i) {
    f.WriteText(("Avsnitt " + std::to_string(i)).c_str());
    f.NewLines(1);
  }
}

// A figure 40 mm high (or as given) across the column with one stroke, text below it.
void Figure(CHvnPrintFile& f, int height = 400) {
  f.BeginFigure(0, height, 0, 0, 0, 0, 100, 40, 0x20 | 0x40);
  f.MoveTo(0, 0);
  f.LineTo(100, 40);
  f.EndFigure();
}

struct KeepCase {
  const char* name;
  std::function<void(CHvnPrintFile&)> body;
  std::vector<std::string> heads;  // texts that must stay with `first`
  std::string first;               // the first thing below them ("" = the figure)
};

}  // namespace

// For every filler count that brings the headings near the foot of page 1,
// each heading is on the page of the first line, row or figure below it, and
// over the counts the headings go from page 1 to page 2 (they move, and only
// when they must).
TEST(ReportHeadingKeep, AHeadingLandsOnThePageOfWhatFollowsIt) {
  const int perPage = LinesPerPage();
  ASSERT_GT(perPage, 20);
  BeamTable spans;
  for (int i = 1; i <= 6; ++i) spans.Add("S" + std::to_string(i), 4.0f + i, 1);
  spans.Show();
  BeamForm form("B1", 4.0f, 2);
  const std::vector<KeepCase> cases = {
      {"heading, a blank line, text",
       [](CHvnPrintFile& f) {
         f.WriteChapter("ARMERING", 0);
         f.NewLines(1);
         Paragraph(f, 6);
       },
       {"ARMERING"},
       "Avsnitt 1"},
      {"heading, a blank line, a titled table",
       [&](CHvnPrintFile& f) {
         f.WriteChapter("ARMERING", 0);
         f.NewLines(1);
         const int t = f.AddTable(&spans.info, kTableTitle, 1, 0, 0, 0, 0);
         f.AddTableColumn(t, BeamRecord::colName, 0, kHeadingSpan, 0, 0, 0, 0, 0);
         f.AddTableColumn(t, BeamRecord::colLength, 0, kHeadingLength, kHeadingUnit, 0, 0, 0, 0);
         f.WriteTables();
       },
       {"ARMERING", "Spenn"},
       "S1"},
      {"two headings, then text",
       [](CHvnPrintFile& f) {
         f.WriteChapter("KAPASITETSUTNYTTELSE", 0);
         f.NewLines(1);
         f.WriteChapter("Moment", 1);
         f.NewLines(1);
         Paragraph(f, 6);
       },
       {"KAPASITETSUTNYTTELSE", "Moment"},
       "Avsnitt 1"},
      {"heading, a blank line, a figure",
       [](CHvnPrintFile& f) {
         f.WriteChapter("Tegning", 1);
         f.NewLines(1);
         Figure(f);
         Paragraph(f, 2);
       },
       {"Tegning"},
       ""},
      {"heading, values, their figure",
       [&](CHvnPrintFile& f) {
         f.WriteChapter("Snitt A", 1);
         const int g = f.AddGroup(&form.info, 0, 2, 0, 0, 0, 0, 0);
         f.AddGroupColumn(g, BeamRecord::colSpans, kLabelSpans, kSymbolSpans, 0, 0);
         f.AddGroupColumn(g, BeamRecord::colLength, kLabelLength, kSymbolLength, kUnitMetre, 0);
         f.WriteGroups();
         Figure(f);
         Paragraph(f, 2);
       },
       {"Snitt A", "Antall felt", "Lengde"},
       ""},
  };
  for (const KeepCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> firstPages;
    for (int filler = perPage - 22; filler <= perPage; ++filler) {
      SCOPED_TRACE("filler lines: " + std::to_string(filler));
      PlayedReport p;
      Play(filler, c.body, p);
      const int first = c.first.empty() ? p.FigurePage() : p.PageOf(c.first);
      ASSERT_GT(first, 0);
      for (const std::string& head : c.heads) EXPECT_EQ(p.PageOf(head), first) << head;
      // No heading ends page 1 above text on page 2 (a figure may stand
      // below the last text line).
      if (!c.first.empty()) {
        for (const std::string& head : c.heads) EXPECT_EQ(p.LastLine(1).find(head), std::string::npos) << p.LastLine(1);
      }
      firstPages.push_back(p.PageOf(c.heads.front()));
    }
    EXPECT_EQ(firstPages.front(), 1);
    EXPECT_EQ(firstPages.back(), 2);
  }
}

// With room for the heading and the line below it, the heading stays on
// page 1 and the text runs on to page 2 as usual.
TEST(ReportHeadingKeep, AHeadingWithItsFirstLineStaysAndTheTextRunsOn) {
  const int perPage = LinesPerPage();
  bool stayed = false;
  for (int filler = perPage - 8; filler <= perPage && !stayed; ++filler) {
    PlayedReport p;
    Play(
        filler,
        [](CHvnPrintFile& f) {
          f.WriteChapter("ARMERING", 0);
          f.NewLines(1);
          Paragraph(f, 6);
        },
        p);
    if (p.PageOf("ARMERING") != 1) continue;
    EXPECT_EQ(p.PageOf("Avsnitt 1"), 1);
    stayed = p.PageOf("Avsnitt 6") == 2 && p.LastLine(1).find("Avsnitt 1") != std::string::npos;
  }
  EXPECT_TRUE(stayed) << "no filler count left the heading and its first line alone at the foot";
}

// A figure higher than a page would not fit under its caption on the next
// page either: the heading and values stay where they are and the figure
// alone starts the next page.
TEST(ReportHeadingKeep, AFigureHigherThanAPageLeavesItsCaptionInPlace) {
  const int perPage = LinesPerPage();
  BeamForm form("B1", 4.0f, 2);
  PlayedReport p;
  Play(
      perPage - 10,
      [&](CHvnPrintFile& f) {
        f.WriteChapter("Snitt A", 1);
        const int g = f.AddGroup(&form.info, 0, 2, 0, 0, 0, 0, 0);
        f.AddGroupColumn(g, BeamRecord::colSpans, kLabelSpans, kSymbolSpans, 0, 0);
        f.AddGroupColumn(g, BeamRecord::colLength, kLabelLength, kSymbolLength, kUnitMetre, 0);
        f.WriteGroups();
        Figure(f, 4000);
      },
      p);
  EXPECT_EQ(p.PageOf("Snitt A"), 1);
  EXPECT_EQ(p.PageOf("Lengde"), 1);
  // The test device logs a figure's strokes with the page it began on; the
  // stroke to the figure's top corner shows where it was drawn: at the top
  // of the text area (10.7 mm down) rather than below the lines of page 1.
  ASSERT_EQ(p.device.Pages().at(1).figureLog.size(), 1u);
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(p.device.Pages().at(1).figureLog[0].c_str(), "LineTo %d %d", &x, &y), 2);
  EXPECT_LE(y, 120);
}
