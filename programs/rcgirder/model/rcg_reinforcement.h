#pragma once
// Reinforcement entered along the whole concrete beam: tension bars of the
// bottom, top and flange (lists 1324, 1325, 1327) that run between two
// positions independent of the spans, and stirrup regions (list 1326), each
// in one span. Before the sections are checked they are cut into the spans'
// input records of the section engine and written into the sections.
#include <string>

#include "engine/concrete/reinforcement_input.h"
#include "framework/records/spread_info.h"

class CStatBjelkTvxRec;
class CBoyeListeKonvRec;
class CTGeomTvxRec;

// The height of a concrete cross-section (0 for any other).
float RcgSectionHeight(CTGeomTvxRec* geometry);
// A span's top-face level below the statics reference level.
float RcgTopOffset(CStavTvxElem* span);
// Slab bars across a width at a spacing: trunc(width / spacing + 1.5).
int RcgBarsAcrossWidth(float width, float spacing);
// Horizontal hairpins of n bars: one per pair, and one for a last bar alone.
int RcgHorizontalHairpins(int bars);
// The outer dimensions of a closed stirrup round a web of a width and a
// height, its own cover to every face: the stirrup the section drawing shows
// and the bending schedule lists.
struct RcgStirrupSize {
  float width = 0, height = 0;
};
RcgStirrupSize RcgStirrupOuterSize(float webWidth, float height, float cover);

class CKLArmSKBRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CKLArmSKBRec)
 public:
  enum Column {
    colDiameter = 0,
    colCount = 1,
    colLevel = 2,
    colSpacing = 3,
    colStart = 4,
    colEnd = 5,
    colLength = 6,
    colStartFactor = 7,
    colEndFactor = 8,
    colRow = 9,
    colLink = 10,
  };
  // Bars shorter than this get no row number and start no recalculation.
  static constexpr float kShortBar = 100.0f;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  int GetKeptCalcState(int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  // An undo of an edit marks the reinforcement changed, so the root recalculates.
  void OnUndo(CTvxUndoItem* item, int kind) override;

  // Stores generated bars: spacing down to 10 mm, start down and end up to
  // 10 mm (within 1.99 mm of a multiple it moves to it), the length between.
  void SetBars(float diameter, int count, float level, float spacing, float from, float to, int row, float startFactor,
               float endFactor);
  // Cuts the bar into the spans it crosses (positions relative to each span
  // start, not clipped) and, with write, lets them write into the sections.
  bool DistributeToMembers(bool write);
  // Bars whose end near `position` (< 50 mm) is anchored above `limit`.
  int CountHairpinEnd(float position, float limit, float width, bool atStart);
  // Steel weight (kg); per metre of width (1000 / spacing bars) in a slab.
  float GetWeight(int modelKind);
  // The bar's entry of the bending schedule (rcg_schedule.cpp): its lines
  // appended to `out` under mark `mark`, which then grows. 1, 0 on failure.
  int WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark);

  bool IsBottom() const { return m_bottom != 0; }
  bool IsFlange() const { return m_flange != 0; }
  // The face of the list the bar is in (a bar read from a file may have
  // been updated before it joined its list).
  void TakeFaceFromList();

  float m_diameter = 12;
  int m_count = 0;
  float m_level = 0;
  float m_spacing = 0;
  float m_start = 0;
  float m_end = 0;
  float m_length = 0;
  float m_startFactor = 0;
  float m_endFactor = 0;
  int m_row = -1;
  CTvxRecordPtr m_link;

 private:
  int m_bottom = 1;
  int m_flange = 0;
  float m_oldStart = 0, m_oldEnd = 0, m_oldDiameter = 0;
  bool m_bAdjusting = false;
};

class CKLArmSKBListe : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CKLArmSKBListe)
 public:
  bool IsBottom() const { return m_bottom != 0; }
  void SetBottom(int bottom) { m_bottom = bottom; }
  bool IsFlange() const { return m_flange != 0; }
  void SetFlange(int flange) { m_flange = flange; }

  // Empties the spans' input lists of this face (and with rebuild the
  // sections' provided layers), then distributes the bars in order while
  // all before succeeded.
  bool PlaceInSections(bool rebuild);
  // The largest row of the bars that overlap the record, + 1 (0 when none
  // does); without renumber a record keeps a row no overlapping bar uses.
  int AssignRow(CKLArmSKBRec* record, bool renumber);
  int SortByStart();
  // Every bar's entry, in list order; 1 when every one was written.
  int WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark);
  int CountHairpinEnds(float position, float limit, float width, bool atStart);
  void OnUndo(CTvxUndoItem* item, int kind) override;

  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  // Replaces every row; a damaged payload changes nothing.
  void Paste(const CTvxDataObject& data) override;
  int GetClipboardFormat();

 private:
  int m_bottom = 1;
  int m_flange = 0;
};

// The bars of one list: diameter, count (beams) or spacing (slabs), level,
// start, end, length, anchorage factors and row.
class CKLArmSKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKLArmSKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

class CKLArmBKBRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CKLArmBKBRec)
 public:
  enum Column {
    colSpan = 0,
    colDiameter = 1,
    colLegs = 2,
    colCover = 3,
    colSpacing = 4,
    colStart = 5,
    colEnd = 6,
    colLink = 7,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  int GetKeptCalcState(int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  void OnUndo(CTvxUndoItem* item, int kind) override;

  void SetRegion(CStavTvxElem* span, float diameter, int legs, float cover, float spacing, float from, float to);
  // Hands the region to its span's stirrup input; 0 without a span.
  bool DistributeToMember(bool write);
  // Steel weight (kg) with the section at the region's start; 0 without a span.
  float GetWeight();
  // The region's entry of the bending schedule (rcg_schedule.cpp): its lines
  // appended to `out` under mark `mark`, which then grows. 1, 0 on failure.
  int WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark);
  CStavTvxElem* GetSpan() { return DynamicDowncast<CStavTvxElem>(GetPtr(colSpan)); }

  CTvxRecordPtr m_span;
  float m_diameter = 10;
  int m_legs = 2;
  float m_cover = 35;
  float m_spacing = 300;
  float m_start = 0;
  float m_end = 0;
  CTvxRecordPtr m_link;
};

class CKLArmBKBListe : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CKLArmBKBListe)
 public:
  // Empties every span's stirrup input, then distributes the regions in
  // order while all before succeeded.
  bool PlaceInSections(bool write);
  // Sorts the regions by span and start and checks that they cover the beam
  // without gaps or overlaps (1 mm); asks once whether to repair them.
  bool CheckCoverage();
  // Every region's entry, in list order; 1 when every one was written.
  int WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark);

  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
};

class CKLArmBKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKLArmBKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};
