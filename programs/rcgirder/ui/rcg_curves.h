#pragma once
// The utilisation curves below the capacity checks: bottom and top moment,
// shear, crack and stress utilisation along the whole beam, one envelope
// figure each, and the pick dialog that shows a section point's forces
// together with its four utilisations.
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/envelope.h"

// The figures: a result list's record 0 at every section point, in
// utilisation mode (capped at 100, the part beyond 1.0 filled).
class CMaxUKUtnyttFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMaxUKUtnyttFigure)
 public:
  CMaxUKUtnyttFigure();
};
class CMaxOKUtnyttFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMaxOKUtnyttFigure)
 public:
  CMaxOKUtnyttFigure();
};
class CMaxSkjarUtnyttFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMaxSkjarUtnyttFigure)
 public:
  CMaxSkjarUtnyttFigure();
};
class CMaxRissUtnyttFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMaxRissUtnyttFigure)
 public:
  CMaxRissUtnyttFigure();
};
class CMaxSpenUtnyttFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMaxSpenUtnyttFigure)
 public:
  CMaxSpenUtnyttFigure();
};

// The figures for a document's state: moment and shear after the capacity
// check with an ultimate combination, crack and stress after the crack check
// with a serviceability combination; none outside the concrete models.
std::vector<CMinMaxFigure*> RcgBuildUtilisationFigures(CStatBjelkTvxRec* run, int calcState);

// The section forces of the pick and the section summary's utilisations.
class CBetMinMaxDialog : public CMinMaxDialog {
  TVX_DECLARE_DYNAMIC(CBetMinMaxDialog)
 public:
  CBetMinMaxDialog(CTvxRecord* section, int spanIndex, int kind);
  bool OnInitDialog() override;
  // The utilisation fields' texts, as the section summary table shows them.
  std::vector<std::pair<UINT, std::string>> UtilisationTexts() const;
};

class CSammenKBSnittGrafView : public CTKombKBSnittGrafView {
  TVX_DECLARE_DYNCREATE(CSammenKBSnittGrafView)
 public:
  int OnCreate() override;
  void OnInitialUpdate() override;
  void BuildFigures() override;
  CMinMaxDialog* CreatePickDialog(CTvxRecord* section, int spanIndex) override;
  // A tree selection shows the same curves.
  bool OnCurrentRecordChanged(CTvxChangeView*) override { return true; }

 private:
  int m_nCapacityBit = -1;
  int m_nCrackBit = -1;
};

class CSammenKBSnittGrafFrame : public CTKombKBSnittGrafFrame {
  TVX_DECLARE_DYNCREATE(CSammenKBSnittGrafFrame)
 public:
  CBjelkeGraphicsView* MakeView() override;
};

// The utilisation curves of the state as figure blocks of the report, 170 mm
// wide: moments, shear, crack and stress as the three choices ask.
class CHvnPrintFile;
void RcgPrintUtilisationCurves(CHvnPrintFile& file, CTvxDocument& document, bool moments, bool shear, bool cracks);
