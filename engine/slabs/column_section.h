#pragma once
// The column section engine as records: one section per result section of a
// column member. The base (kind 8) owns the stirrups (required 257, provided
// 258), the minimum results (261), the N-M diagram (271), the stiffness curve
// (272) and the results of its capacity and crack rows (273, 274); the
// rectangle (kind 9) adds the bars of face A (required 252, provided 255) and
// face B (251, 254), the circle (kind 10) one ring (253, 256). The sections
// gather their inputs into the column numerics (column_engine.h), store the
// outputs in the result records (column_results.h) and raise the messages.
// Column members (kinds 8, 9, 10) make these sections.
#include <memory>
#include <vector>

#include "engine/concrete/section.h"
#include "engine/slabs/column_engine.h"
#include "engine/slabs/column_minimum.h"
#include "engine/slabs/column_results.h"

enum ColumnSectionListId : int {
  BET_LIST_COLUMN_RING_REQUIRED = 253,
  BET_LIST_COLUMN_RING_PROVIDED = 256,
};

// One group of equal bars as the foundation program keeps its column bars.
struct BetColumnBarGroup {
  float diameter = 0;  // mm
  int count = 0;
  float cover = 0;  // edge distance, mm
};

// The capacity row of a section with the largest utilisation, as the
// foundation program condenses a column section: kN, kNm and the result's
// Me, Mt (kNm) and utilisation. Without rows `found` is false and the
// utilisation -1.
struct BetColumnGoverningRow {
  bool found = false;
  float mg = 0, ng = 0, mq = 0, nq = 0, me = 0, mt = 0, utilisation = -1.0f;
};

class CBSoyleTverr : public CBetongTverr {
  TVX_DECLARE_SERIAL(CBSoyleTverr)
 public:
  CBSoyleTverr() { m_nOwnKind = 8; }

  void OnUpdate(bool restoring) override;
  int SelectReinforcementSet(int set) override;
  int ClearRequiredReinforcement() override { return 1; }
  int CopyProvidedToRequired() override;
  int CopyRequiredToProvided() override;
  CBTArmBoyleRec* GetStirrupList() override { return m_pStirrups; }

  int DesignReinforcement(CTvxRecord* row, int a) override;
  int CheckUltimate(CTvxRecord* row, int a) override;
  int CheckServiceability(CTvxRecord* row, int mode) override;
  virtual int DesignShearRows(CTvxRecord* row, int a) { return ShearRows(row, a, 1); }
  virtual int CheckShearRows(CTvxRecord* row, int a) { return ShearRows(row, a, 2); }
  // The N-M diagram into list 271 and the stiffness curve into list 272; 0 when the axial search fails.
  virtual int BuildNMDiagram();
  virtual int CalcNominalStiffness();

  // The shape-dependent answers: the base has no bars.
  virtual int GatherSection(BetColumnSection& /*section*/) { return 0; }
  // Bars for `area` more in face 1 (A) or 0 (B, or the ring); 0 or 20006.
  virtual int FitBars(float /*area*/, int /*face*/) { return BET_STATUS_BARS_DO_NOT_FIT; }
  // The minimum recomputed for the faces in tension `classes` (as
  // ClassifyMomentSigns answers, or 1 for a row's positive MG), then each face
  // back to its minimum (reset: one layer of the minimum diameter first).
  virtual int SetupBarLists(int /*classes*/, bool /*reset*/) { return 0; }
  virtual CBTArmStrekk* GetTensionBarList(bool /*positive*/) { return nullptr; }
  // The bar diameter the crack width takes from a tension list: a column's
  // is that of the list's first layer.
  virtual float GetCrackBarDiameter(CBTArmStrekk* bars);
  CBTMinArmSoyleRec* GetMinimumRecord();
  // With reset the first stirrup takes the diameter of the reinforcement data
  // (else the annex's least link diameter) at 1000 mm; then the stirrups are
  // raised to the minimum Asw/s and the maximum spacing. 0 or a status.
  int SetupStirrups(bool reset);
  // Raises the current stirrups to Asw/s `required` (mm²/mm) and caps their spacing.
  int SelectStirrups(float required, float maxSpacing);

  // The provided bars replaced by one layer per group: the ring's list, or
  // both faces of a rectangle alike. 1 when every layer was appended.
  int SetProvidedBarGroups(bool circular, const std::vector<BetColumnBarGroup>& groups);
  // The provided bars of the ring, or of face B of a rectangle, as groups.
  std::vector<BetColumnBarGroup> GetProvidedBarGroups(bool circular);
  // The row whose result shows the largest utilisation; the first of equal ones.
  BetColumnGoverningRow GetGoverningCapacityRow();

  float GetEffectiveLength();
  float GetCreep();
  float GetStirrupValue();
  float GetStirrupDiameter();
  // The engine over the section's current inputs; null without material or geometry.
  BetColumnEngine* PrepareEngine();
  BetColumnSection& GetColumnSection() { return m_column; }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  int ShearRows(CTvxRecord* row, int a, int mode);
  int DesignForRow(CTKapSSnittRec* row);
  float ShiftedMoment(CTKapSSnittRec* row, BetColumnLoads& loads);
  void Fail(int status);

  CBTArmBoyleRec* m_pStirrups = nullptr;
  BetColumnSection m_column;
  std::unique_ptr<BetMaterialLaws> m_pColumnLaws;
  std::unique_ptr<BetColumnEngine> m_pEngine;
};

class CBRSoylTverr : public CBSoyleTverr {
  TVX_DECLARE_SERIAL(CBRSoylTverr)
 public:
  CBRSoylTverr() { m_nOwnKind = 9; }

  void OnUpdate(bool restoring) override;
  int SelectReinforcementSet(int set) override;
  int ClearRequiredReinforcement() override;
  int CopyProvidedToRequired() override;
  int CopyRequiredToProvided() override;
  // Face 1: face B (the underside), else face A.
  CBTArmStrekk* GetFaceList(int face) override { return face ? m_pFaceB : m_pFaceA; }
  float GetReinforcementArea(int face) override;
  int GatherSection(BetColumnSection& section) override;
  int FitBars(float area, int face) override;
  int SetupBarLists(int classes, bool reset) override;
  CBTArmStrekk* GetTensionBarList(bool positive) override { return positive ? m_pFaceA : m_pFaceB; }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  CBTArmStrekk* m_pFaceA = nullptr;
  CBTArmStrekk* m_pFaceB = nullptr;
};

class CBSSoylTverr : public CBSoyleTverr {
  TVX_DECLARE_SERIAL(CBSSoylTverr)
 public:
  CBSSoylTverr() { m_nOwnKind = 10; }

  void OnUpdate(bool restoring) override;
  int SelectReinforcementSet(int set) override;
  int ClearRequiredReinforcement() override;
  int CopyProvidedToRequired() override;
  int CopyRequiredToProvided() override;
  CBTArmStrekk* GetFaceList(int /*face*/) override { return m_pRing; }
  float GetReinforcementArea(int face) override;
  int GatherSection(BetColumnSection& section) override;
  int FitBars(float area, int face) override;
  int SetupBarLists(int classes, bool reset) override;
  CBTArmStrekk* GetTensionBarList(bool /*positive*/) override { return m_pRing; }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  CBTArmStrekk* m_pRing = nullptr;
};

// ---------------------------------------------------------------------------
// Members

class CBSoyStavTvxElem : public CBetStavTvxElem {
  TVX_DECLARE_SERIAL(CBSoyStavTvxElem)
 public:
  CBSoyStavTvxElem() { m_nOwnKind = 8; }
  // TRUE when every section accepts the set; stops at the first refusal; TRUE without sections.
  int AllSectionsPass(int set);

 protected:
  CTvxRecord* CreateSection() override { return new CBSoyleTverr; }
};

class CBRSoyStav : public CBSoyStavTvxElem {
  TVX_DECLARE_SERIAL(CBRSoyStav)
 public:
  CBRSoyStav() { m_nOwnKind = 9; }

 protected:
  CTvxRecord* CreateSection() override { return new CBRSoylTverr; }
};

class CBSSoyStav : public CBSoyStavTvxElem {
  TVX_DECLARE_SERIAL(CBSSoyStav)
 public:
  CBSSoyStav() { m_nOwnKind = 10; }

 protected:
  CTvxRecord* CreateSection() override { return new CBSSoylTverr; }
};
