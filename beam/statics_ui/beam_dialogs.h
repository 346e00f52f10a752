#pragma once
// The dialogs of the beam programs: their common base, the calculation
// choice shown before every calculation (what to calculate, with marks for
// what is already calculated), the EN 1990 combination generator, the type
// of a new cross-section and the section division of the spans.
#include <optional>
#include <vector>

#include "beam/statics_ui/beam_dialogs_ids.h"
#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_run_record.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "framework/shell/tvx_dialog.h"

class CTvxDocument;
class CTverrGeomKBList;
class CSpreadControl;

// The base of every beam dialog: after the framework's initialisation it
// lets the dialog bind its controls (InitControls), then shows the bound values.
class CBjelkeDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CBjelkeDialog)
 public:
  // `ownData` is the form data's grid option.
  CBjelkeDialog(UINT templateId, bool ownData, CWnd* parent);

  bool OnInitDialog() override;
  // Binds the controls; the base binds nothing.
  virtual void InitControls() {}

  // The beam run record of a document, or null.
  static CStatBjelkTvxRec* RunOf(CTvxDocument* document);

 protected:
  // Stores every bound control and closes with OK only when none refused;
  // false when the dialog stays open.
  bool StoreAndClose();
};

// The base of the calculation-choice dialogs: controls validate without
// storing until OK stores them all.
class CBjeBerDial : public CBjelkeDialog {
  TVX_DECLARE_DYNAMIC(CBjeBerDial)
 public:
  CBjeBerDial(UINT templateId, CWnd* parent);

  void OnOK() override { StoreAndClose(); }
  // Nothing of its own: the dialogs draw their marks.
  void OnPaint() override { CBjelkeDialog::OnPaint(); }

  // Shows (or clears) the check mark in the small field before a choice.
  void DrawCheckMark(int controlId, bool flag);
  // Whether the field shows the mark.
  bool HasCheckMark(int controlId) const;
};

// The calculation request of the run record: 0 statics, 1 deflections.
class CStaBjeBerInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CStaBjeBerInfo)
 public:
  // The source is the run record; the row is its calculation request.
  void AttachSource(CTvxDataSource* source) override;
};

// The statics calculation choice (220): what the next calculation runs.
class CStaBjeBerDial : public CBjeBerDial {
  TVX_DECLARE_DYNAMIC(CStaBjeBerDial)
 public:
  explicit CStaBjeBerDial(CTvxDocument* document = nullptr, CWnd* parent = nullptr);

  void InitControls() override;
  // The marks of what the document's calculation state holds.
  void OnPaint() override;

  // The document whose run record is asked; the caller sets it before DoModal.
  CTvxDocument* m_pDocument;
  CStaBjeBerInfo m_info;
};

// The reliability class of the run record (column 15).
class CPalitelighetInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CPalitelighetInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The load cases as the generator reads them: name, category, dominant flag.
class CKombGenererInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKombGenererInfo)
 public:
  enum ViewColumn { vcName = 0, vcCategory = 1, vcDominant = 2 };
  void AttachSource(CTvxDataSource* source) override;
};

// The EN 1990 combination generator (180): the load cases' categories and
// dominant flags are edited in the grid; OK stores them and runs the ticked
// generators, all as one undo step.
class CKombGenererDial : public CBjelkeDialog {
  TVX_DECLARE_DYNAMIC(CKombGenererDial)
 public:
  explicit CKombGenererDial(CTvxDocument* document, CWnd* parent = nullptr);

  void InitControls() override;
  void OnOK() override;

  // The number of combinations made by the last OK.
  int GetGeneratedCount() const { return m_nGenerated; }
  CSpreadControl* GetGrid() const;

  CTvxDocument* m_pDocument;
  CPalitelighetInfo m_reliability;
  CKombGenererInfo m_cases;

 private:
  // A load case's category and dominant flag as the grid shows them
  // (INT_MIN: a text that is no choice).
  struct CaseChoice {
    int category, dominant;
  };
  std::vector<CaseChoice> ReadGrid() const;
  bool IsTicked(int id) const;
  int m_nGenerated = 0;
};

// The type of a new cross-section (227): the model type decides which types
// are offered; OK hands the chosen type to the cross-section list.
class CVelgGeomDial : public CBjelkeDialog {
  TVX_DECLARE_DYNAMIC(CVelgGeomDial)
 public:
  CVelgGeomDial(int initialType, CTverrGeomKBList* target, CWnd* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  void OnOK() override;
  // On OK the list's next new record gets the chosen type.
  int DoModal() override;

  // The radio index of a section type and back (any other type: general).
  static int IndexOfType(int type);
  static int TypeOfIndex(int index);

  int m_nIndex;
  CTverrGeomKBList* m_pTarget;
};

// The section division of the spans (212).
class CKSnittDelKBDial : public CBjelkeDialog {
  TVX_DECLARE_DYNAMIC(CKSnittDelKBDial)
 public:
  explicit CKSnittDelKBDial(CTvxDocument* document, CWnd* parent = nullptr);

  void InitControls() override;
  void OnOK() override { StoreAndClose(); }

  CTvxDocument* m_pDocument;
  CKSnittDelKBInfo m_info;
};

// Shows the calculation choice for a document; true on OK (the caller then
// runs the calculation request).
bool BeamChooseCalculation(CTvxDocument& document, CWnd* parent = nullptr);
// Opens the generator for a document; the number of combinations made, 0 on Cancel.
int BeamGenerateCombinations(CTvxDocument& document, CWnd* parent = nullptr);
