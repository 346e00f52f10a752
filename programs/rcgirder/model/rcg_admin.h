#pragma once
// The administrators that make the statics spans and section points of a
// concrete beam concrete: the span gets the concrete statics object, its
// flange-width record and its reinforcement input lists; the section point
// the concrete statics object, the concrete envelopes and the minimum
// record of its cross-section kind.
#include "engine/statics/beam_model.h"

class CAppAdmKBetStav : public CAppAdmKBStav {
  TVX_DECLARE_DYNAMIC(CAppAdmKBetStav)
 public:
  void OnRecordUpdate(CTvxRecord* record, bool restoring) override;
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* CreateList(CTvxRecord* record, int listId) override;
  // Whether a result chapter of the span (tree index 1-7) has content.
  int HasTreeChildren(CTvxRecord* record, CObject* view) override;
  // The chapter's content by the document's calculation state.
  static int HasResultChapter(int index, int calcState);
};

class CAppAdmKBetTverr : public CAppAdmKBTverr {
  TVX_DECLARE_DYNAMIC(CAppAdmKBetTverr)
 public:
  // Extreme records kept: ULS, SLS, quasi-permanent, frequent and quasi-permanent.
  static constexpr int kExtremeCount = 4;

  void OnRecordUpdate(CTvxRecord* record, bool restoring) override;
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* CreateList(CTvxRecord* record, int listId) override;
};
