#pragma once
// The column layouts of the reinforcement sections and what the span list
// answers about their places: a running number clamped into a span, or
// stepped past a span's end into its neighbour, with the position of that
// section point and the limits the number field keeps in that span.
#include "framework/records/spread_info.h"
#include "programs/rcgirder/model/rcg_results.h"

class CTvxDocument;

// A section point by span number (from 1) and running number.
struct RcgSectionPlace {
  int span = 0;
  int number = 0;
  // One step past either end is allowed where a neighbour span exists.
  int min = 0;
  int max = 0;
  float position = 0;
  // The span exists and has that point.
  bool valid = false;
};

// The number clamped into the span (0 to its last point); span 0 or one
// beyond the beam is not valid.
RcgSectionPlace RcgClampSectionNr(CTvxRecordList* spans, int span, int number);
// The number one past the last point goes to the first of the next span
// (on the last span it stays at the last point); below 0 to the last point
// of the previous span (on the first span to 0).
RcgSectionPlace RcgStepSectionNr(CTvxRecordList* spans, int span, int number);
// The limits of the number field of a section in its span: min -1 unless
// the span is the first, max the point count, less 1 on the last span.
// The max, 0 without a span.
int RcgSectionNrLimits(CArmSnittRec& section, int& min, int& max);
// 0x10 while the reinforcement is not placed, 1 without spans, ORed with
// every section's state; 0 when every section can be drawn.
int RcgSectionListState(CTvxRecordList* sections);

// The grid of the sections: view column 0 the span by its number, 1 to 4
// the record's columns 1 to 4.
class CArmSnittListInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CArmSnittListInfo)
 public:
  enum ViewColumn { vcSpan = 0, vcNumber = 1, vcName = 2, vcDistance = 3, vcInclude = 4 };
  // The root record or the section list.
  void AttachSource(CTvxDataSource* source) override;
  // Nothing opens before the reinforcement is placed or without spans; the
  // number, distance and include flag only where the span has the point.
  bool IsCellLocked(int viewColumn, int row) override;
  CTvxRecordList* GetSections() const { return m_pSections; }
  CTvxRecordList* GetSpans() const { return m_pSpans; }

 protected:
  void SetColumns(CTvxRecordList* spans);
  CTvxRecordList* m_pSections = nullptr;
  CTvxRecordList* m_pSpans = nullptr;
};

// The same columns over one section.
class CArmSnittInfo : public CArmSnittListInfo {
  TVX_DECLARE_DYNAMIC(CArmSnittInfo)
 public:
  void BindSource(CTvxDataSource* root, CArmSnittRec* section);
  CArmSnittRec* GetSection() const { return m_pSection; }

 private:
  CArmSnittRec* m_pSection = nullptr;
};
