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
  // A concrete model integrates the short-term curvatures too (kinds 4-6).
  int GetIterationCount() override;

  // Moves the first and last section points of the member onto the support
  // faces (half the support width in from the nodes; at a free end the
  // side cover + 25 mm), dropping the points outside them.
  void PlaceSectionPoints(CStavTvxElem* member);
  CTvxRecord* GetSpanSummary();

  // Where the largest and smallest moments of a combination (or of extreme
  // record `index`) lie against the clear span: k 0 both inside, 1 the
  // largest outside, 2 the smallest outside, 3 both outside, with the
  // values A, B, C, D that bound the span moments.
  struct SpanExtremes {
    int k = 0;
    float a = 0, b = 0, c = 0, d = 0;
    float rangeLeft = 0, rangeRight = 0;
  };
  SpanExtremes ClassifySpanExtremes(CKombTvxRec* combination, int index);
  // The reduction of the support moment at the start or end (<= 0).
  float SupportMomentReduction(bool atStart);
  // The design hogging moment at the face point at the start or end for a
  // combination (or extreme record `index`): over a simple support
  // ("Fri"), which does not restrain rotation, the centre-line moment less
  // F t/8 from the two faces' moments and shears; elsewhere `moment`.
  float NonMonolithicSupportMoment(bool atStart, CKombTvxRec* combination, int index, float moment, float shear);
  // The ultimate design rows (list 135) of every section point for a
  // combination (index -1) or an extreme record; appended with list mode -1,
  // else the lists are made anew. The AND of the points' answers.
  int CalcUlsSectionForces(CKombTvxRec* combination, int listMode, int index);
  // The serviceability rows (list 136): mode 1 every SLS combination, -1 only the given one.
  int CalcSlsSectionForces(CKombTvxRec* combination, int mode);
  int StoreSectionResults();
  int UpdateSectionsInRange(float from, float to, int kind);
  int MakeSpanSummary();
  int StoreCrackResults();

  // Region queries of the reinforcement generation over the section points
  // (positions from the member start; 1, or 0 for no answer).
  int GetRequiredBottomRange(float& least, float& largest, CTvxRecordList*& list);
  int FindBottomRegionAbove(float threshold, float& start, float& end);
  int GetRequiredTopRange(float& least, float& largestBefore, CTvxRecordList*& listBefore, float& largestAfter,
                          CTvxRecordList*& listAfter, bool flange);
  int FindTopRegionBelow(float threshold, float& start, float& end, bool flange);
  int GetRequiredStirrupRange(float& least, CTvxRecord*& record, float& start, float& end, float& largestBefore,
                              float& largestAfter);
  // Whether bars along the member end at the support at its start or end,
  // and whether the concrete goes on into the neighbouring member.
  bool IsBarEndAtSupport(bool atStart, bool byLevel, bool flag, float& halfWidth, bool& continues);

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

  // Required, provided and minimum reinforcement into the record of list 1341.
  int StoreDesignResults();
  // One of them again after an edit of the reinforcement of that kind.
  int UpdateAfterEdit(int kind);
  // The moment, shear and summary records from the capacity results.
  int MakeSectionSummary();
  // The crack and stress records from the crack results.
  int StoreCrackResults();
  // The largest required shear reinforcement Asw/s of the capacity results; -1e19 without.
  float GetLargestRowValue();

 private:
  std::map<int, CTvxRecordList*> m_lists;
};
