// A beam report played to PDF and to page pictures through the device
// context: the text of the PDF (pdftotext) holds the headings, the table rows
// and the page numbers in order, on as many pages as the player's layout
// predicts; the contents pages come after the title page, numbered i-1 on. tvxprint does the
// same from the command line and refuses a cut print file with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/gdi/dc_print_device.h"
#include "framework/graphics/gdi/print_output.h"
#include "framework/graphics/printer.h"
#include "tests/graphics/beam_report_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace {

using namespace beamreport;

constexpr int kSpans = 90;

using tvxtest::CommandResult;
using tvxtest::Quoted;

// With the command's error output.
CommandResult RunCommand(const std::string& command) { return tvxtest::RunCommand(command + " 2>&1"); }

bool HavePdfToText() { return RunCommand("command -v pdftotext").status == 0; }

// A beam of many spans, so that the span table runs over pages; chapter
// page breaks and a table of contents.
std::string WriteLongReport(const std::filesystem::path& dir) {
  const std::string path = (dir / "bjelke.prt").string();
  BeamDocument d;
  for (int i = d.SpanCount(); i < kSpans; ++i) d.AppendSpan(5000.0f + 10.0f * i);
  d.run->m_flags |= TVX_PF_CONTENTS | TVX_PF_NEW_PAGE_CHAPTER;
  WriteBeamReport(d, path);
  return path;
}

std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  std::string::size_type start = 0;
  for (;;) {
    const auto ff = text.find('\f', start);
    if (ff == std::string::npos) break;
    pages.push_back(text.substr(start, ff - start));
    start = ff + 1;
  }
  return pages;
}

TEST(PrintToPdf, BeamReportTextIsInOrderOnThePredictedPages) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const auto dir = tvxtest::MakeTempDir("print-pdf");
  const std::string printPath = WriteLongReport(dir);

  // The layout's own prediction: the pages counted at the PDF's resolution on
  // a device that only measures.
  int predicted = 0;
  {
    CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
    ASSERT_TRUE(file.Load(printPath.c_str()));
    CTvxPrinter player;
    ASSERT_TRUE(player.AttachPrintFile(&file));
    CDC measure;
    ASSERT_TRUE(measure.CreateMeasuringDC(600, 600, 4960, 7015));
    CTvxDCPrintDevice device(&measure);
    CPrintInfo info;
    player.PrepareDevice(&device, &info);
    predicted = player.CountPages(&device);
    player.ReleaseDevice();
  }
  ASSERT_GE(predicted, 4);

  CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(file.Load(printPath.c_str()));
  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(&file));
  const std::string pdf = (dir / "bjelke.pdf").string();
  ASSERT_EQ(TvxPlayToPdf(player, pdf, "bjelke"), predicted);

  const CommandResult text = RunCommand("pdftotext -layout " + Quoted(pdf) + " -");
  ASSERT_EQ(text.status, 0) << text.output;
  const std::vector<std::string> pages = Pages(text.output);
  ASSERT_EQ(static_cast<int>(pages.size()), predicted) << text.output;

  // The contents come after the title page, with their own number; every
  // page of the report carries its number in the header.
  ASSERT_GE(pages.size(), 2u);
  const std::string& contents = pages[1];
  EXPECT_NE(contents.find("Side i-1"), std::string::npos) << contents;
  EXPECT_NE(contents.find("Innholdsfortegnelse"), std::string::npos) << contents;
  const int bodyPages = predicted - 1;
  for (int p = 1; p <= bodyPages; ++p) {
    const std::string& sheet = pages[static_cast<size_t>(p == 1 ? 0 : p)];
    EXPECT_NE(sheet.find("Side " + std::to_string(p)), std::string::npos) << "page " << p << ":\n" << sheet;
  }

  // Headings, then the table's rows in order, across the page breaks.
  std::string body = pages[0];
  for (size_t p = 2; p < pages.size(); ++p) body += "\f" + pages[p];
  size_t at = 0;
  for (const std::string heading : {"Kontinuerlig bjelke", "Beregningsgrunnlag", "Felt"}) {
    const size_t found = body.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  const std::regex row(R"(^\s*(\d+)\s+[\d ]+\s+R300x600\b)");
  std::vector<int> rows;
  std::istringstream lines(body.substr(at));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) rows.push_back(std::stoi(m[1]));
  }
  ASSERT_EQ(rows.size(), static_cast<size_t>(kSpans)) << body;
  for (int i = 0; i < kSpans; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], i + 1);

  // The contents: the headings with the pages they are on (the title page is
  // page 1, the chapter opens page 2).
  for (const char* entry :
       {R"(1\.\s+Kontinuerlig bjelke\s+2\n)", R"(1\.1\s+Beregningsgrunnlag\s+2\n)", R"(1\.2\s+Felt\s+2\n)"})
    EXPECT_TRUE(std::regex_search(contents, std::regex(entry))) << entry << "\n" << contents;
}

TEST(PrintToPdf, PagesArePicturedAtTheGivenResolution) {
  const auto dir = tvxtest::MakeTempDir("print-png");
  const std::string printPath = WriteLongReport(dir);
  CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(file.Load(printPath.c_str()));
  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(&file));
  const int pages = TvxPlayToPng(player, dir.string(), 100);
  ASSERT_GE(pages, 4);
  for (int p = 1; p <= pages; ++p) {
    char name[32];
    std::snprintf(name, sizeof name, "side-%03d.png", p);
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  }
  if (const char* keep = std::getenv("TVX_KEEP_PRINTS")) {
    std::filesystem::copy(dir, keep,
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
}

#ifdef TVX_TVXPRINT_PATH
TEST(Tvxprint, WritesPdfAndRefusesACutFileWithItsMessage) {
  const auto dir = tvxtest::MakeTempDir("tvxprint");
  const std::string printPath = WriteLongReport(dir);
  const std::string pdf = (dir / "ut.pdf").string();
  const CommandResult ok = RunCommand(Quoted(TVX_TVXPRINT_PATH) + " " + Quoted(printPath) + " " + Quoted(pdf));
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_TRUE(std::filesystem::exists(pdf));

  // The same file cut in the middle of its records.
  std::ifstream in(printPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string cut = (dir / "kuttet.prt").string();
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const CommandResult bad =
      RunCommand(Quoted(TVX_TVXPRINT_PATH) + " --png " + Quoted(dir.string()) + " " + Quoted(cut));
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_NE(bad.output.find("Kom slutten av filen"), std::string::npos) << bad.output;

  EXPECT_EQ(RunCommand(Quoted(TVX_TVXPRINT_PATH)).status, 2);
}

// The files in a folder, by name.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Tvxprint, AnOutputThatCannotBeWrittenWholeFailsAndLeavesTheEarlierFile) {
  const auto dir = tvxtest::MakeTempDir("tvxprint-full");
  const auto out = dir / "ut";
  std::filesystem::create_directory(out);
  const std::string printPath = WriteLongReport(dir);
  struct Case {
    const char* name;
    std::string arguments;
    std::string earlier;  // the file an earlier run left
  };
  const Case cases[] = {
      {"PDF", Quoted(printPath) + " " + Quoted((out / "rapport.pdf").string()), (out / "rapport.pdf").string()},
      {"page pictures", "--png " + Quoted(out.string()) + " " + Quoted(printPath), (out / "side-001.png").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(c.earlier, std::ios::binary) << "forrige utskrift";
    const auto before = FilesIn(out);
    // A file-size limit of a few kilobytes stands in for a full disk.
    const CommandResult r = RunCommand("ulimit -f 8 && " + Quoted(TVX_TVXPRINT_PATH) + " " + c.arguments);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("could not be written whole"), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(c.earlier), "forrige utskrift");
    EXPECT_EQ(FilesIn(out), before) << "a half-written file was left beside";
  }
}

// A PDF smaller than Qt's write buffer reaches the disk only as the file is
// finished: on a full file system or past a size limit that last write is cut,
// and the earlier file of the name must stay and the run must fail.
TEST(Tvxprint, ASmallPdfCutAtTheEndFailsAndLeavesTheEarlierFile) {
  const std::string printPath = std::string(TVX_SOURCE_DIR) + "/tests/fuzz/corpus/print_file/small_report.prt";
  const std::string earlier(6000, 'x');
  struct Case {
    const char* name;
    int fileSystemKb;       // 0: a folder of the ordinary disk
    const char* sizeLimit;  // ulimit -f, in blocks of 1 KB; empty: none
    bool fits;
  };
  const Case cases[] = {
      {"8 KB file system", 8, "", false},     {"12 KB file system", 12, "", false},
      {"16 KB file system", 16, "", false},   {"64 KB file system", 64, "", true},
      {"size limit of 4 KB", 0, "4", false},  {"size limit of 9 KB", 0, "9", false},
      {"size limit of 64 KB", 0, "64", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<tvxtest::SmallFileSystem> fs;
    std::filesystem::path dir;
    if (c.fileSystemKb > 0) {
      fs = std::make_unique<tvxtest::SmallFileSystem>(c.fileSystemKb);
      if (!fs->Mounted()) {
        std::printf("skipped: a small file system can be mounted only by root\n");
        continue;
      }
      dir = fs->Path();
    } else {
      dir = tvxtest::MakeTempDir("tvxprint-limit");
    }
    const std::string pdf = (dir / "out.pdf").string();
    std::ofstream(pdf, std::ios::binary) << earlier;
    const std::string limit = *c.sizeLimit ? std::string("ulimit -f ") + c.sizeLimit + " && " : std::string();
    const CommandResult r = RunCommand(limit + Quoted(TVX_TVXPRINT_PATH) + " " + Quoted(printPath) + " " + Quoted(pdf));
    const std::string written = ReadAll(pdf);
    if (c.fits) {
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_EQ(written.rfind("%PDF-", 0), 0u);
      EXPECT_NE(written.find("%%EOF", written.size() - 16), std::string::npos) << "the PDF is not whole";
    } else {
      EXPECT_EQ(r.status, 1) << r.output;
      EXPECT_NE(r.output.find("could not be written whole"), std::string::npos) << r.output;
      EXPECT_EQ(written, earlier);
    }
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.pdf"}) << "a temporary file was left beside";
  }
}

// An output that is the print file itself (by its own name, through a link
// or a hard link, or as a page picture of the folder) is refused, and the
// print file stays as it was.
TEST(Tvxprint, AnOutputThatIsTheInputIsRefused) {
  const auto dir = tvxtest::MakeTempDir("tvxprint-self");
  const std::string printPath = WriteLongReport(dir);
  const std::string bytes = ReadAll(printPath);
  std::filesystem::create_symlink(printPath, dir / "lenke.pdf");
  std::filesystem::create_hard_link(printPath, dir / "hard.pdf");
  const auto pictures = dir / "bilder";
  std::filesystem::create_directory(pictures);
  std::filesystem::create_hard_link(printPath, pictures / "side-002.png");
  struct Case {
    const char* name;
    std::string arguments;
  };
  const Case cases[] = {
      {"the same name", Quoted(printPath) + " " + Quoted(printPath)},
      {"a link to it", Quoted(printPath) + " " + Quoted((dir / "lenke.pdf").string())},
      {"a hard link", Quoted(printPath) + " " + Quoted((dir / "hard.pdf").string())},
      {"a page picture", "--png " + Quoted(pictures.string()) + " " + Quoted((pictures / "side-002.png").string())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult r = RunCommand(Quoted(TVX_TVXPRINT_PATH) + " " + c.arguments);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("the print file"), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(printPath), bytes);
  }
  EXPECT_FALSE(std::filesystem::exists(pictures / "side-001.png"));
}

TEST(Tvxprint, AnEndlessInputStopsAtTheStatedSizeWithItsMessage) {
  const auto dir = tvxtest::MakeTempDir("tvxprint-endless");
  const std::string pdf = (dir / "ut.pdf").string();
  const CommandResult r = RunCommand(Quoted(TVX_TVXPRINT_PATH) + " /dev/zero " + Quoted(pdf));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("/dev/zero is larger than 256 MB"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}
#endif

}  // namespace
