#pragma once
// What the report of a concrete beam holds: the statics report's options
// with sixteen concrete ones (data, diagrams, reinforcement, minimum and
// unmet requirements, capacity summaries and curves, quantities) and the
// print choices of every span (list 1314), kept in step with the spans.
#include "engine/statics/beam_run_record.h"

class CBetBjeUtsRec : public CStaBjeUtsRec {
  TVX_DECLARE_SERIAL(CBetBjeUtsRec)
 public:
  enum Column {
    colAllData = 18,
    colDiagrams = 19,
    colBarsText = 20,
    colBarsGraphic = 21,
    colRequired = 22,  // old files
    colMinimum = 23,
    colRequirements = 24,
    colSpanSummary = 25,
    colSectionSummary = 26,  // old files
    colMomentChecks = 27,    // old files
    colMomentCurves = 28,
    colShearChecks = 29,  // old files
    colShearCurves = 30,
    colCrackChecks = 31,  // old files
    colCrackCurves = 32,
    colQuantities = 33,
    kConcreteColumns = 16,
  };
  // The span choices came with this version.
  static constexpr int kSpanChoicesVersion = 612;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  void OnUpdate(bool restoring) override;
  int OnSpanAppended(CStavTvxElem* span) override;
  int OnSpanInserted(CStavTvxElem* span, int index) override;
  int OnSpanRemoved(int index) override;

  bool HasDataChapters();
  bool HasGraphicPages();
  CTvxRecordList* GetConcreteSpanChoices() const { return m_pConcreteSpans; }
  // Whether span i (from 0) asks for a choice (0 required ... 4 cracks).
  bool SpanChoice(int span, int choice);
  bool AnySpanChoice(int choice);

  int m_concrete[kConcreteColumns] = {};

 private:
  CTvxRecordList* m_pConcreteSpans = nullptr;
  bool m_bOldSpans = false;
};
