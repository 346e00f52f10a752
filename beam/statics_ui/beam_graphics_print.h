#pragma once
// The figures of the statics report: the beam, the loads of a load case and
// the curves, each written as one figure block of the report writer with
// the symbols scaled to the beam's length.
#include "beam/statics_ui/beam_printout.h"

class CBeamPrintFigures : public IBeamPrintFigures {
 public:
  void PrintBeamFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run) override;
  void PrintLoadFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run, CLastKBRec& loadCase) override;
  void PrintCurveFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run, int listId, CKombTvxRec* combination,
                        int extremeIndex, UINT titleId) override;
};

// Installs the report's figures (once; the program calls it at start).
void BeamInstallPrintFigures();
