#pragma once
// A beam document for the printout tests: the statics run record at the root
// of a document with the page layout's defaults, built with the beam builder,
// calculated as the document would, and its report played to PDF text
// through tvxprint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

inline bool HavePdfTools() { return tvxtest::RunCommand("command -v pdftotext >/dev/null 2>&1").status == 0; }

// The report of the document played to a PDF by tvxprint; its text as
// pdftotext gives it (pages separated by form feeds). Empty on failure.
inline std::string ReportText(PrintoutDocument& d, const std::filesystem::path& dir, const std::string& name) {
  const std::string printPath = (dir / (name + ".prt")).string();
  const std::string pdf = (dir / (name + ".pdf")).string();
  std::unique_ptr<CHvnPrintFile> file = BeamPrintReport(d.doc, printPath.c_str());
  if (!file) return {};
  file.reset();
#ifdef TVX_TVXPRINT_PATH
  const auto played = tvxtest::RunCommand(tvxtest::Quoted(TVX_TVXPRINT_PATH) + " " + tvxtest::Quoted(printPath) + " " +
                                          tvxtest::Quoted(pdf) + " 2>&1");
  if (played.status != 0) return {};
  // TVX_PRINTOUT_PDFS=<folder> keeps the PDFs there, to look at.
  if (const char* keep = std::getenv("TVX_PRINTOUT_PDFS"))
    std::filesystem::copy_file(pdf, std::filesystem::path(keep) / (name + ".pdf"),
                               std::filesystem::copy_options::overwrite_existing);
  return tvxtest::RunCommand("pdftotext -layout " + tvxtest::Quoted(pdf) + " -").output;
#else
  return {};
#endif
}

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
