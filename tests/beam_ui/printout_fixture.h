#pragma once
// A beam document for the printout tests: the statics run record at the root
// of a document with the page layout's defaults, built with the beam builder,
// calculated as the document would, and its report played to PDF text
// through tvxprint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_graphics_print.h"
#include "beam/statics_ui/beam_printout.h"
#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_run_record.h"
#include "framework/records/document.h"
#include "tests/support/test_env.h"

void tvx_strings_beam_link();

namespace beamprint {

struct PrintoutDocument {
  PrintoutDocument() : run(new CStatBjelkTvxRec), build(run) {
    tvx_strings_beam_link();
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(BEAM_MODEL_STATICS);
    run->LoadPageDefaults();
  }
  ~PrintoutDocument() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  PrintoutDocument(const PrintoutDocument&) = delete;
  PrintoutDocument& operator=(const PrintoutDocument&) = delete;

  // Runs the calculation request and keeps its result bits as the document does.
  int Calculate() {
    auto* request = DynamicDowncast<CStaBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    const int bits = request ? request->RunCalculation() : 0;
    doc.SetCalcState(bits);
    return bits;
  }
  CStaBjeUtsRec* Contents() { return run->GetPrintoutContents(); }

  CTvxDocument doc;
  CStatBjelkTvxRec* run;
  CBeamBuilder build;
};

using tvxtest::HavePdfTools;

// The report of the document played to a PDF by tvxprint; the PDF's path,
// empty on failure.
inline std::string ReportPdf(PrintoutDocument& d, const std::filesystem::path& dir, const std::string& name) {
  const std::string printPath = (dir / (name + ".prt")).string();
  const std::string pdf = (dir / (name + ".pdf")).string();
  std::unique_ptr<CHvnPrintFile> file = BeamPrintReport(d.doc, printPath.c_str());
  if (!file) return {};
  file.reset();
#ifdef TVX_TVXPRINT_PATH
  if (tvxtest::PlayPrintFile(TVX_TVXPRINT_PATH, printPath, pdf, name + ".pdf").status != 0) return {};
  return pdf;
#else
  return {};
#endif
}

// The report's text as pdftotext gives it (pages separated by form feeds).
// Empty on failure.
inline std::string ReportText(PrintoutDocument& d, const std::filesystem::path& dir, const std::string& name) {
  const std::string pdf = ReportPdf(d, dir, name);
  return pdf.empty() ? std::string() : tvxtest::RunCommand("pdftotext -layout " + tvxtest::Quoted(pdf) + " -").output;
}

// One word of a report on paper: its page (from 1) and box in points, y downward.
struct ReportWord {
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
  double Centre() const { return (left + right) / 2; }
};

// Every word of the report with its page and box (pdftotext -bbox); empty
// on failure.
inline std::vector<ReportWord> ReportWords(PrintoutDocument& d, const std::filesystem::path& dir,
                                           const std::string& name) {
  std::vector<ReportWord> words;
  const std::string pdf = ReportPdf(d, dir, name);
  if (pdf.empty()) return words;
  const std::string html = tvxtest::RunCommand("pdftotext -bbox " + tvxtest::Quoted(pdf) + " -").output;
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

// The report's graphic figures installed for the lifetime of the object.
struct InstalledFigures {
  InstalledFigures() : previous(BeamSetPrintFigures(&figures)) {}
  ~InstalledFigures() { BeamSetPrintFigures(previous); }
  CBeamPrintFigures figures;
  IBeamPrintFigures* previous;
};

// The positions of the texts in order of the list; npos for a text not
// found after the one before it.
inline std::vector<size_t> PositionsInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::vector<size_t> positions;
  size_t from = 0;
  for (const std::string& part : parts) {
    const size_t at = text.find(part, from);
    positions.push_back(at);
    if (at != std::string::npos) from = at + part.size();
  }
  return positions;
}

}  // namespace beamprint
