#pragma once
// The report of a concrete beam: the statics report with the concrete
// chapters after its input tables: "Armering" (the entered bars and
// stirrups and the unmet requirements), "Kapasitetskontroll" (the span
// summaries of the checks) and the quantities.
#include <memory>

#include "beam/statics_ui/beam_printout.h"

class CBetBjeUtsRec;
class CBetBjelkeTvxRec;

class CBetBjeReport : public CBeamStaticsReport {
 public:
  CBetBjeReport(CBetBjeUtsRec& contents, CTvxDocument& document);

 protected:
  void PrintInputTables(CHvnPrintFile& file) override;

 private:
  void PrintReinforcement(CHvnPrintFile& file);
  // "Kapasitetskontroll": the span summaries, then the chosen spans' section
  // summaries, moment, shear and crack tables as the results exist.
  void PrintCapacity(CHvnPrintFile& file);
  void PrintSpanSummary(CHvnPrintFile& file);
  void PrintQuantities(CHvnPrintFile& file);
  CBetBjeUtsRec& m_concrete;
  CBetBjelkeTvxRec* m_pRoot = nullptr;
};

// The report of a concrete beam document as the print commands play it (the
// statics report for a statics model); null without a beam.
std::unique_ptr<CHvnPrintFile> RcgPrintReport(CTvxDocument& document, const char* path = nullptr);
