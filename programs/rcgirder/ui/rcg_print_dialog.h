#pragma once
// The print-contents dialog of a concrete beam: the statics dialog's tree
// with the concrete choices of the output record (input data, reinforcement
// text and drawings with one item per reinforcement section, the capacity
// chapters with one item per span for each per-span table, quantities).
#include "beam/statics_ui/beam_printout_dialog.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_sections.h"

class CBetBjeUtsRec;
class CBetBjelkeTvxRec;

// The concrete columns of the output record: view column i is record column 18 + i.
class CBetBjeUtsInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBetBjeUtsInfo)
 public:
  void AttachSource(CTvxDataSource* contents) override;
};

class CBetBjeUtsDial : public CStaBjeUtsDial {
  TVX_DECLARE_DYNAMIC(CBetBjeUtsDial)
 public:
  explicit CBetBjeUtsDial(CStatBjelkTvxRec* run, CWnd* parent = nullptr);

 protected:
  void InitControls() override;

 private:
  // One item per span, "text %i" numbered from 1, bound to a span choice.
  void AddSpanChoices(HTREEITEM parent, UINT textId, int choice);
  CBetBjelkeTvxRec* m_pRoot;
  CBetBjeUtsInfo m_concreteInfo;
  CDimFeltValgInfo m_spanInfo;
  CArmSnittListInfo m_sectionInfo;
};
