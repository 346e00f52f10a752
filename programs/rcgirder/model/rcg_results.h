#pragma once
// The records of the concrete beam that the result views, the reinforcement
// drawings and the bending schedule own: for the model they are plain
// records with their columns, created, stored and read back with the
// document. The effective flange widths of a T-beam member are computed here.
#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include "engine/concrete/reinforcement_input.h"
#include "engine/statics/section_results.h"

// How a result column shows: its format, its flags (0x40 shown negated,
// 0x400 a utilisation) and the calculation-state bits it needs.
struct RcgResultFormat {
  const char* format;
  WORD flags;
  WORD mask;
};
// The format of a column of a result record class (by class name); a
// column the table does not name shows "%.2f" under no mask.
RcgResultFormat RcgResultColumnFormat(const char* className, int column);

// A record of float columns 0..count-1, each with the format of its class's
// table.
class CRcgValuesRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CRcgValuesRec)
 public:
  static constexpr int kMaxColumns = 16;
  void DescribeColumns(CTvxDataExchange& dx) override;
  float Value(int column) const { return column >= 0 && column < kMaxColumns ? m_values[column] : 0.0f; }
  // Columns that came with a later file version are not read from older
  // files; a file newer than the program is refused.
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;

 protected:
  virtual int ColumnCount() const { return 0; }
  float m_values[kMaxColumns] = {};
};

#define RCG_VALUES_RECORD(cls, count)                  \
  class cls : public CRcgValuesRec {                   \
    TVX_DECLARE_SERIAL(cls)                            \
                                                       \
   protected:                                          \
    int ColumnCount() const override { return count; } \
  };

// Required and provided reinforcement of a section point (list 1341).
RCG_VALUES_RECORD(CNodvKBResult, 9)
// Span summary (list 1342).
RCG_VALUES_RECORD(CSammenFeltKBResult, 7)
// Section summary (list 1343).
RCG_VALUES_RECORD(CSammenSnittKBResult, 12)
// Moment check of one face (lists 1344, 1345).
RCG_VALUES_RECORD(CMomentKBResult, 11)
// Shear check (list 1346); columns 8 and 9 from version 623.
RCG_VALUES_RECORD(CSkjaerKBResult, 10)
// Crack and stress checks (lists 1347, 1348); column 14 from version 623.
RCG_VALUES_RECORD(CRissKBResult, 15)
// Steel quantities (list 1313).
class CKMengdeKBRec : public CRcgValuesRec {
  TVX_DECLARE_SERIAL(CKMengdeKBRec)
 public:
  // Sets the five quantity columns to 0.
  void Clear();
  void AddTo(float value, int column);

 protected:
  int ColumnCount() const override { return 5; }
};

#undef RCG_VALUES_RECORD

// The bending-schedule settings (the record of list 1315).
class CBoyeListeKonvRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBoyeListeKonvRec)
 public:
  enum Column {
    colStirrupShape = 0,
    colMainShape = 1,
    colHairpinShape = 2,
    colLimit = 3,
    colSlabWidth = 4,
    colStirrupSteel = 8,
    colMainSteel = 9,
    colHairpinSteel = 10,
  };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // The settings shape only the exported file: no result depends on them.
  int GetKeptCalcState(int) override { return ~0; }

  int m_stirrupShape = 0;
  int m_mainShape = 0;
  int m_hairpinShape = 0;
  float m_limit = 0.5f;
  float m_slabWidth = 1000;
  std::string m_stirrupSteel = "B500C";
  std::string m_mainSteel = "B500C";
  std::string m_hairpinSteel = "B500C";
};

// A reinforcement section of the working drawings (list 1316): a span, the
// running number of one of its section points, a name, the distance from
// the span's left support and whether it is drawn. Its changes leave the
// calculation state alone.
class CArmSnittRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CArmSnittRec)
 public:
  enum Column { colSpan = 0, colNumber = 1, colName = 2, colDistance = 3, colInclude = 4 };
  // Figure edits carry this flag: their distances go to a section point.
  static constexpr DWORD kSnapEdit = 0x100000;
  void DescribeColumns(CTvxDataExchange& dx) override;
  // A section attached by the user is named by its place: "A", "B", ...
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  int GetKeptCalcState(int) override { return 0xFFFF; }

  CStavTvxElem* GetSpan();
  // The section point of its span nearest x (a tie to the later one) becomes
  // its number and x its point's position; the number, 0 without a span.
  int SnapDistance(float x);
  // 2 no span, 4 no section points, 8 number beyond them, with 0x10 while
  // the reinforcement is not placed; 0 drawable.
  int CheckState();

  CTvxRecordPtr m_span;
  int m_number = 0;
  std::string m_name = "A";
  float m_distance = 0;
  int m_include = 1;

 private:
  bool m_bAdjusting = false;
};

// The sections: new ones only while the beam has spans and the
// reinforcement is placed in its sections.
class CArmSnittList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CArmSnittList)
 public:
  bool CanInsert(int index) override;
  // The program's section node when it has one (it keeps the items in step).
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
};

// The effective flange widths and lateral-stability lengths of a member (list 333).
class CKFlensKBRec : public CKFlensTvxRec {
  TVX_DECLARE_SERIAL(CKFlensKBRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  // T-beam spans: 0.2 b_i + 0.1 l0, at most 0.2 l0 and b_i, per overhang
  // (column 0 their sum, without the web), l0 the longest stretch of
  // negative moment of the envelope between its interpolated zero points
  // (0 without one), a cantilever's 0.15 l2 + l3 (l2 the span beside it, 0
  // without one); other shapes 0. Without combinations column 0 is 0.
  // Always 1.
  int ComputeEffectiveWidths() override;
  // Beam members: 50 b / (h/b)^(1/3) and 70 b / (h/b)^(1/3), 0 when h/b
  // exceeds 2.5 or 3.5; FLT_MAX for other kinds. 1.
  int ComputeStabilityLengths() override;
};

// The length of negative moment that sets l0: the longest stretch where
// the moments of the points (x ascending, starting from (0, 0)) stay below
// 0, between interpolated zero points. A stretch still open at the last
// point ends at the zero point of the last two points, kept between that
// point and the span's end (the last point itself when the moment did not
// change there). 0 without one.
float RcgNegativeMomentLength(const std::vector<std::pair<float, float>>& points, float spanLength);

// The concrete beam's span deflections (list 145): the statics' long-term
// extremes and the short-term ones (columns 4-6: fmink, fgk, fmaxk) over the
// section points' short-term deflections.
class CForskyFeltKBetRec : public CForskyFeltKBRec {
  TVX_DECLARE_SERIAL(CForskyFeltKBetRec)
 public:
  enum Column { colShortMin = 4, colShortPermanent = 5, colShortMax = 6 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Every extreme starts again, to be folded over the section points.
  void Reset() override;
  void Fold(CGenForskyRec* section) override;
  float m_shortMin = FLT_MAX;
  float m_shortPermanent = FLT_MAX;
  float m_shortMax = FLT_MAX;
};

// Short-term deflection kinds of a section point: 4-6 deflections, -4 to -6
// end slopes, 260-262 curvatures, beside the statics' long-term 1-3.
enum RcgShortTermKind : int { RCG_DEFL_SHORT_MAX = 4, RCG_DEFL_SHORT_PERMANENT = 5, RCG_DEFL_SHORT_MIN = 6 };

// A section point's deflections for one serviceability combination: in a
// concrete model the curvatures are the cracked or uncracked section's
// (section engine), long-term (creep and shrinkage) in the statics'
// columns and short-term in columns 10-18.
class CTverrForskyKBetRec : public CTverrForskyKBRec {
  TVX_DECLARE_SERIAL(CTverrForskyKBetRec)
 public:
  enum Column {
    colShortCurvature1 = 10,
    colShortSlope1 = 11,
    colShortDeflection1 = 12,
    colShortCurvature2 = 13,
    colShortSlope2 = 14,
    colShortDeflection2 = 15,
    colShortCurvature3 = 16,
    colShortSlope3 = 17,
    colShortDeflection3 = 18,
  };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // The deflections and slopes, both sets; the curvatures stay.
  void Reset() override;
  float ComputeCurvaturesFrom(CTvxTverrElem* section, CTKombSnittRec* forces, bool cantilever, float modulus,
                              int& code) override;
  int AddValue(float value, int kind) override;
  float GetValue(int kind, int* flag = nullptr) override;

  float m_short[9] = {};
};
