#pragma once
// The loads of the continuous beam: load cases with category and dominant
// flag, the computed self-weight case, the four kinds of single load with
// their closed-form actions (beam_load_formulas.h), and the two lists.
#include <memory>
#include "engine/statics/beam_load_formulas.h"
#include "framework/records/action_names.h"
#include "engine/statics/loads.h"

struct BeamNode;

class CStatBjelkTvxRec;

// String ids of the loads' messages.
enum BeamLoadText : UINT {
  IDS_BEAM_LOAD_ON_REMOVED_SPAN = 1810,
  IDS_BEAM_LOAD_OUTSIDE_SPAN = 1811,
  IDS_BEAM_TRAPEZOID_PAST_BEAM_END = 1812,
  // "Grensene for gyldige verdier er %s og %s.", filled with the column's limits.
  IDS_BEAM_VALUE_OUTSIDE_LIMITS = 27152,
  IDS_BEAM_LOAD_CASE_NAME_DEFAULT = 1108,
  IDS_BEAM_SELF_WEIGHT_NAME = 1874,
  IDS_BEAM_LOAD_KIND_FIRST = 1127,
  IDS_BEAM_LOAD_CATEGORY_FIRST = 2551,
};

// Base of the beam's single loads: the kind a record of the class writes into
// column 0, the copy of a replaced load and the input check.
class CEnkLastKBRec : public CEnkLastTvxRec {
  TVX_DECLARE_SERIAL(CEnkLastKBRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void CopyFrom(CTvxRecord* oldRecord) override;
  int GetFixedEndActions(int supportCode, float length, CTvxEndKreftRec* endForces) override;
  int GetActionsAt(int supportCode, float ignored, float x, CTLastSnittRec* section) override;
  int GetActionsAtSupportFace(int supportCode, float ignored, float x, CTLastSnittRec* section) override;
  int SplitAtSpanEnd(float length, float& firstPiecePosition, int flag) override;
  int CheckInput() override;

  // The kind this class stands for.
  virtual int GetKind() const { return BEAM_LOAD_UNIFORM; }
  BeamLoadValues GetValues() const;
  // The first of position, extent and values that lies outside its column's
  // limits (only a file can bring one), -1 when none.
  int ColumnOutsideLimits();

 protected:
  // The columns this kind does not use, cleared after a copy.
  virtual void ClearUnusedColumns() {}
};

class CJevnLastKBRec : public CEnkLastKBRec {
  TVX_DECLARE_SERIAL(CJevnLastKBRec)
 public:
  int GetKind() const override { return BEAM_LOAD_UNIFORM; }

 protected:
  void ClearUnusedColumns() override;
};

class CPunktLastKBRec : public CEnkLastKBRec {
  TVX_DECLARE_SERIAL(CPunktLastKBRec)
 public:
  int GetKind() const override { return BEAM_LOAD_POINT; }

 protected:
  void ClearUnusedColumns() override;
};

class CMomentLastKBRec : public CEnkLastKBRec {
  TVX_DECLARE_SERIAL(CMomentLastKBRec)
 public:
  int GetKind() const override { return BEAM_LOAD_MOMENT; }

 protected:
  void ClearUnusedColumns() override;
};

class CTrapesLastKBRec : public CEnkLastKBRec {
  TVX_DECLARE_SERIAL(CTrapesLastKBRec)
 public:
  int GetKind() const override { return BEAM_LOAD_TRAPEZOID; }
};

// A new single load of a kind (any other value gives a uniform load).
CEnkLastKBRec* BeamCreateLoad(int kind);

// A load case of the beam (list 117). Column 3 came with data version 613,
// columns 4 and 5 with 617.
class CLastKBRec : public CLastTvxRec {
  TVX_DECLARE_SERIAL(CLastKBRec)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  bool CanCutData() override;
  enum Column { colInt3 = 3, colCategory = 4, colDominant = 5 };
  static constexpr int kInt3Version = 613;
  static constexpr int kCategoryVersion = 617;

  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  // Rows of combinations that use the case are asked about first (2578).
  bool CanBeRemoved(int index, DWORD flags, CObject* sender) override;
  // 1 (results-present image) when the case's loads pass their checks.
  int GetCalcState() override { return CheckInput() == 0 ? 1 : 0; }

  void AddLoadPoints(CStavTvxElem::LoadPoints& points) override;
  int AddEndActionsToSupports() override;
  // A span's end actions of the case (from its record `endForces`) added to
  // the case's reaction records at its start and end (null where none).
  static void AddEndActions(CTvxEndKreftRec* endForces, COpplLKreftRec* const reactions[2]);
  // The same where the caller knows each end's node as the arithmetic takes
  // it (null where it does not): a reaction record of the beam's own class
  // takes the node's stiffness shares from there, without asking its node.
  static void AddEndActions(CTvxEndKreftRec* endForces, COpplLKreftRec* const reactions[2],
                            const BeamNode* const nodes[2]);
  CTekKjoringRec* GetRunRecord() override;

  virtual void Print(CObject* /*printFile*/) {}
  virtual void HookA() {}
  virtual void HookB() {}
  virtual bool IsSelfWeight() { return false; }
  // Asks 2577 the first time a load lies on the span (unless `asked` is
  // already set); `remove` carries the answer to later cases. 0 on Cancel.
  virtual int RemoveLoadsOnSpan(CStavTvxElem* span, int& asked, int& remove);

  int GetCategory() const { return m_category; }
  bool IsDominant() const { return m_dominant != 0; }

  int m_int3 = 0;
  int m_category = 0;
  int m_dominant = 0;
};

// The computed self-weight case: one uniform load per span.
class CEgenLastKBRec : public CLastKBRec {
  TVX_DECLARE_SERIAL(CEgenLastKBRec)
 public:
  bool IsSelfWeight() override { return true; }

  // Reads the material density; false when it is not above 0.
  bool GetDensity();
  // One uniform load per span; 1 only when every span got its load.
  int RecomputeSelfWeight();
  // Removes (flag 0) or appends (flag 1) the load of a span.
  void SetSpanLoad(CStavTvxElem* span, int flag);
  // Rewrites the span's load from its current section.
  void UpdateSpanLoad(CStavTvxElem* span);
  // The self-weight of the span in kN/m from the cached density.
  float SpanLoadValue(CStavTvxElem* span);

  float m_density = 0;
  int m_densityKnown = 0;
};

// The single loads of one case (118).
class CEnkLastKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CEnkLastKBList)
};

// The load cases (117).
class CLasterKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CLasterKBList)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  CEgenLastKBRec* FindSelfWeightCase();
  bool HasSelfWeightCase() { return FindSelfWeightCase() != nullptr; }
  // Appends and fills the self-weight case as one undo action; leaves nothing
  // and no undo step when it cannot be computed. 1 when made.
  int CreateSelfWeightCase();
  // Removes the self-weight case as one undo action; 0 without one.
  int RemoveSelfWeightCase();
  int RecomputeSelfWeight();
  int OnGeometryChanged(CTGeomTvxRec* geometry);
  int OnSpanChanged(CStavTvxElem* span);
  int OnSpanAddedOrRemoved(CStavTvxElem* span, int added);
  // Every case removes its loads on the span after one shared question. 0 on Cancel.
  int RemoveLoadsOnSpan(CStavTvxElem* span);
  // The check of the load cases.
  int GetCalcState() override;
  virtual void Print(CObject* /*printFile*/) {}
};
