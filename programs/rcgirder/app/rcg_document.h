#pragma once
// The rcgirder document: the beam layer's document with the concrete beam's
// root record; the reinforcement chapters of the record tree, the result
// chapters of the concrete design ("Kapasitetskontroll") that come and go
// entry by entry with the calculation state, the concrete calculation
// dialog, the first result window after a run, the result warnings, the
// print contents, the bending-schedule export and undo and redo that
// recalculate the reinforcement sections.
#include <string>

#include "beam/statics_ui/beam_document.h"
#include "programs/rcgirder/model/rcg_root.h"

class CTreeItemRef;

// The concrete calculation's choice dialog, installed by whoever provides
// it: answers true when the run may start. Without one the stored choices
// are calculated.
using RcgCalculationDialog = bool (*)(CTvxDocument& doc);
void RcgSetCalculationDialog(RcgCalculationDialog dialog);
// The bending-schedule settings dialog (slab variant for model 2); true on
// OK. Without one the stored settings are used.
using RcgScheduleDialog = bool (*)(CTvxDocument& doc, bool slab);
void RcgSetScheduleDialog(RcgScheduleDialog dialog);
// The application's part of the export, told as it begins (true) and ends
// (false): meanwhile the application's file extension is the schedule's.
// Installed by the application, so that the document needs none of it.
using RcgExportNotice = void (*)(bool exporting);
void RcgSetExportNotice(RcgExportNotice notice);

// The name the bending-schedule export proposes for a document path: the
// path without the extension of its file name (a dot in a folder name is
// no extension).
std::string RcgExportProposal(const std::string& path);

// The result warning text of a bit (index 0 only); 0 for none.

class CTvxRudalDoc : public CBjelkeDocument {
  TVX_DECLARE_DYNCREATE(CTvxRudalDoc)
 public:
  // The concrete beam's root record with its lists.
  CTvxRudalDoc();

  CBetBjelkeTvxRec* GetGirder() const { return CBetBjelkeTvxRec::FromObject(GetRootRecord()); }

  // While exporting, the bending schedule is written instead of the
  // document and nothing is read; files before 613 lose state bit 8.
  void Serialize(CArchive& ar) override;
  // The path stays while the export writes.
  void SetPathName(const std::string& path, bool addToRecent = true) override;
  // The calculation command is always open (a document without a root excepted).
  bool HasInput() override;
  // Says what is missing when the beam cannot be calculated yet; else the
  // annex warning, then the statics choice or the concrete dialog.
  bool ChooseCalculation() override;
  // A failed run says so; else the first result window by what was asked.
  void AfterCalculation(int result) override;
  UINT GetWarningMessageId(UINT bit, int index) override;
  int GetResultStateMask() override { return ~0; }
  // The statics chapters and, for the concrete models, "Armering".
  void BuildInputTree(CObject* tree) override;
  void OnPrintContents() override;

  // The "Kapasitetskontroll" chapter and its entries for a change of the
  // calculation state from `previous` to `state`.
  void UpdateCapacityTree(CTreeCtrlEx& tree, int previous, int state);
  CTvxChangeView* GetCapacityChapter() const { return m_pCapacity; }

  // ---- commands
  // "Generer &Bøyeliste": the settings, a ".qzv" name, the schedule file.
  bool OnBendingSchedule();
  bool IsExporting() const { return m_nExport != 0; }

 private:
  void RemoveCapacityChapter(CTreeCtrlEx& tree);
  void AddCapacityEntry(CTreeCtrlEx& tree, const CTreeItemRef& chapter, int entry);
  void RemoveCapacityEntry(CTreeCtrlEx& tree, int entry);

  CTvxChangeView* m_pCapacity = nullptr;
  int m_nExport = 0;
};
