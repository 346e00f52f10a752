#pragma once
// The statics objects of a concrete beam's spans and section points. The
// span's object places the section points at the support faces and keeps
// the span summary; the section point's object answers what the concrete
// section asks of it (first phase of the run, end of the whole beam, face
// cover) and owns the result records of the section point.
#include <map>

#include "engine/concrete/section.h"
#include "engine/statics/beam_solver.h"

// The calculation phase of the run: 0 before and 1 after its reinforcement steps.
int RcgGetCalcPhase();
void RcgSetCalcPhase(int phase);

class CStatikkBetStavKB : public CStatikkStavKB {
  TVX_DECLARE_SERIAL(CStatikkBetStavKB)
 public:
  // Side cover plus this gives the section point at a free end.
  static constexpr float kFreeEndAllowance = 25.0f;

  void OnUpdate(bool restoring) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  void OnSectionsPlaced() override;

  // Moves the first and last section points of the member onto the support
  // faces (half the support width in from the nodes; at a free end the
  // side cover + 25 mm), dropping the points outside them.
  void PlaceSectionPoints(CStavTvxElem* member);
  CTvxRecord* GetSpanSummary();

 private:
  CTvxRecordList* m_pSummary = nullptr;
};

class CStatikkBetTverrKB : public CStatikkTverr, public IBetSectionStatics {
  TVX_DECLARE_SERIAL(CStatikkBetTverrKB)
 public:
  void OnUpdate(bool restoring) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;

  bool IsFirstPhase() override { return RcgGetCalcPhase() == 0; }
  bool IsAtMemberEnd() override;
  float GetOffset(int face, CBetongTverr* section) override;

  CTvxTverrElem* GetSection() const { return DynamicDowncast<CTvxTverrElem>(GetOwnerRecord()); }
  CTvxRecord* GetResult(int listId);

 private:
  std::map<int, CTvxRecordList*> m_lists;
};
