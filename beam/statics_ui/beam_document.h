#pragma once
// The document of the beam programs: a beam run record as its root, the
// record tree of its three-pane frame (input chapters, and result chapters
// while statics results are valid), the model type and national annex that a
// new document takes from the application, and the beam programs' part of
// the calculation road: the choice of what to calculate, the run of the
// calculation request and the section-force summary after it.
#include <string>

#include "beam/statics_ui/beam_core_ids.h"
#include "engine/statics/beam_run_record.h"
#include "framework/records/program_document.h"
#include "framework/shell/window_document.h"

class CTreeCtrlEx;
class CTvxChangeView;

// The run record's change views in the tree: the model (main geometry), the
// loads chapter, the results and their extremes.
inline constexpr int BEAM_VIEW_MODEL = 0;
inline constexpr int BEAM_VIEW_LOADS = 1;
inline constexpr int BEAM_VIEW_RESULTS = 2;
inline constexpr int BEAM_VIEW_EXTREMES = 3;
// Item kinds of the list nodes: input items may be renamed, result items not.
inline constexpr int BEAM_ITEMS_INPUT = 3;
inline constexpr int BEAM_ITEMS_RESULT = 2;

class CBjelkeDocument : public CTvxWindowDocument<CHvnDocument> {
  TVX_DECLARE_DYNAMIC(CBjelkeDocument)
 public:
  CBjelkeDocument();
  // The beam's tree goes as a closing document's does.
  ~CBjelkeDocument() override;

  CStatBjelkTvxRec* GetBeam() const { return CStatBjelkTvxRec::FromObject(GetRootRecord()); }
  const std::string& GetModelTitle() const { return m_strDocTitle; }

  // The framework's serialization; then new documents follow this model.
  void Serialize(CArchive& ar) override;
  // The framework's new document, the application's model type and annex,
  // the model title, then the frame.
  bool OnNewDocument() override;
  // The calculation dialog with the undo list held: what is chosen in it is
  // no undoable edit. True on OK.
  bool ChooseCalculation() override;
  // The calculation request of the run record; its result bits join the
  // calculation state. 0 without complete input.
  int RunCalculation() override;
  // A failed run says so; otherwise the section-force summary is shown.
  void AfterCalculation(int result) override;
  // A beam is there (what it lacks, ChooseCalculation tells).
  bool HasInput() override;
  int GetResultStateMask() override;
  // The statics solver puts its section results straight into the records.
  bool RunMayWriteOutsideTheJournal() override { return true; }
  // The input chapters of a tree control (CTreeCtrlEx).
  void BuildInputTree(CObject* tree) override;
  // Whether the model is a concrete model (the statics model is not).
  virtual bool IsConcreteModel();
  // The result chapters under the model item; answers the calculation state,
  // 0 when nothing was built.
  virtual int BuildResultTree(CTreeCtrlEx& tree);
  virtual void RemoveResultTree(CTreeCtrlEx& tree);
  CTvxChangeView* GetResultRoot() const { return m_pResultRoot; }
  // "&Innhold utskrift...": the output-contents dialog of the statics
  // printout; the programs show their own variant.
  virtual void OnPrintContents();

 protected:
  // The dialog of ChooseCalculation, run while the undo list is held: the
  // statics calculation choice; true on OK.
  virtual bool RunCalculationDialog();

 private:
  std::string m_strDocTitle;
  CTvxChangeView* m_pResultRoot = nullptr;
};

// Runs the calculation request of a beam document's run record (the undo
// list is the caller's): the result bits are ORed into the document's state
// and returned; 0 when the document has no request.
int BeamRunCalculationRequest(CTvxDocument& doc);
// The message naming the first empty input chapter of the beam (spans,
// cross-sections, load cases, combinations); 0 when it can be calculated.
UINT BeamMissingInputMessage(CStatBjelkTvxRec& run);
