#pragma once
// The statics report of the beam programs. The output-contents record (the
// first record of the run record's list 1212) says what is printed; the
// report writes, in this order: the graphic presentation of the input, the
// input tables (material, geometry, load cases, combinations), and once the
// statics are calculated the curves and tables of the extremes, then for
// each combination whose choice asks for anything its heading, curves and
// tables, and last the sign rules. The figures themselves belong to the beam
// graphics, which plug in through IBeamPrintFigures; without them the report
// holds its tables only.
#include <memory>
#include <string>

#include "beam/statics_ui/beam_printout_tables.h"
#include "framework/graphics/report_writer.h"

class CTvxDocument;
class CStaBjeUtsRec;
class CKombValgRec;

// The figure blocks of the report. Each writes one figure of the report
// writer (between its BeginFigure and EndFigure).
class IBeamPrintFigures {
 public:
  virtual ~IBeamPrintFigures() = default;
  // The beam with its spans and supports.
  virtual void PrintBeamFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run) = 0;
  // The loads of one load case.
  virtual void PrintLoadFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run, CLastKBRec& loadCase) = 0;
  // Envelope or combination curves of a result list (141 and 147 the ULS or
  // SLS extremes of the extreme index; 134 and 144 one combination) under
  // the title.
  virtual void PrintCurveFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run, int listId, CKombTvxRec* combination,
                                int extremeIndex, UINT titleId) = 0;
};
// Installs the figures (null removes them); the previous ones are answered.
IBeamPrintFigures* BeamSetPrintFigures(IBeamPrintFigures* figures);
IBeamPrintFigures* BeamGetPrintFigures();

class CBeamStaticsReport {
 public:
  CBeamStaticsReport(CStaBjeUtsRec& contents, CTvxDocument& document);
  virtual ~CBeamStaticsReport();
  CBeamStaticsReport(const CBeamStaticsReport&) = delete;
  CBeamStaticsReport& operator=(const CBeamStaticsReport&) = delete;

  // The report in a new print file, closed and ready to play: in memory (a
  // temporary file) without a path, else written to the path. Null when the
  // document has no beam or the writer cannot be opened.
  std::unique_ptr<CHvnPrintFile> PrintReport(const char* path = nullptr);

 protected:
  virtual void PrintInputFigures(CHvnPrintFile& file);
  virtual void PrintInputTables(CHvnPrintFile& file);
  // The curves of the extremes (i = -1) or of combination i.
  virtual void PrintCurves(CHvnPrintFile& file, int i);
  virtual void PrintExtremes(CHvnPrintFile& file);
  virtual void PrintCombination(CHvnPrintFile& file, int i);
  virtual void PrintSignRules(CHvnPrintFile& file);
  // "Resultater for kombinasjon: name (type)" when the choice asks for
  // anything of a calculated combination; false when it is not due.
  bool WriteCombinationHeading(CHvnPrintFile& file, int i);

  bool Option(int column);
  bool StaticsDone() const;
  bool DeflectionsDone() const;
  CKombValgRec* ChoiceAt(int i);
  CKombTvxRec* CombinationAt(int i);
  void PrintFigure(CHvnPrintFile& file, int listId, CKombTvxRec* combination, int extremeIndex, UINT titleId);

  CStaBjeUtsRec& m_contents;
  CTvxDocument& m_document;
  CStatBjelkTvxRec* m_pRun = nullptr;
  BeamFirstTables m_first;
};

// The statics report of a beam document (its output-contents record), as
// the print commands play it; null when the document holds no beam.
std::unique_ptr<CHvnPrintFile> BeamPrintReport(CTvxDocument& document, const char* path = nullptr);
