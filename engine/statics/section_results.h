#pragma once
// The continuous beam's result records of sections and spans: section forces
// of a combination with their four extreme groups and the permanent part, the
// ULS and SLS extremes, the span summaries, and the deflections of a section
// and of a span. Load-case section records hold Nmm and N; these hold kNm and
// kN. A sagging moment is negative, as everywhere inside the statics.
#include <string>

#include "engine/statics/results.h"

class CKombTvxRec;
class CTvxTverrElem;

// Result masks of the beam programs' calculation state.
inline constexpr WORD BEAM_MASK_STATICS = 2;
inline constexpr WORD BEAM_MASK_DEFLECTIONS = 4;

// Groups of a section's combination forces, as offsets into the twelve values
// from column 2: A greatest moment (M, V, third), B least moment (M, V,
// third), C greatest shear (V, M, third), D least shear (V, M, third).
enum BeamSectionGroup : int { BEAM_GROUP_A = 0, BEAM_GROUP_B = 3, BEAM_GROUP_C = 6, BEAM_GROUP_D = 9 };

// Section forces of one combination (list 134): columns 2-13 the groups A-D,
// 14 and 15 the permanent part (M, V).
class CTKombKBSnittRec : public CTKombSnittRec {
  TVX_DECLARE_SERIAL(CTKombKBSnittRec)
 public:
  static constexpr int kFirstColumn = 2;
  static constexpr int kValueCount = 14;
  enum Column { colPermanentMoment = 14, colPermanentShear = 15 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  // Every column 2-15 += factor x the other's.
  int AddCombinationScaled(CTKombSnittRec* other, float factor) override;
  // Mode 0 adds to every group and the permanent part, mode 1 by sign;
  // other modes answer 0.
  int AddLoadCaseScaled(CTLastSnittRec* source, int mode, float factor) override;
  // Unfavourable factor where the effect grows the extreme, favourable
  // where it lessens it.
  int AddCombinationByRow(CTKombSnittRec* other, CEnkKombTvxRec* row) override;
  int AddLoadCaseByRow(CTLastSnittRec* source, CEnkKombTvxRec* row) override;

  // Value at offset `group + k` (k 0-2) of the groups, or the permanent pair.
  float GroupValue(int offset) const { return m_values[offset]; }
  float GetPermanentMoment() const { return m_values[12]; }
  float GetPermanentShear() const { return m_values[13]; }

  float m_values[kValueCount] = {};
};

// Section extremes (list 141), kind in column 1 (0 ULS, 1 SLS); columns 2-13
// the groups A-D.
class CTExtrKBSnittRec : public CTExtrBDSnittRec {
  TVX_DECLARE_SERIAL(CTExtrKBSnittRec)
 public:
  static constexpr int kValueCount = 12;

  void DescribeColumns(CTvxDataExchange& dx) override;
  // Greatest values to -1e20, least to 1e20, companions to 0.
  void Reset() override;
  // Takes each group of the combination that beats the stored one; on
  // equality the earlier combination stays.
  int Fold(CTKombSnittRec* combination) override;
  // The same from a combination record's 14 values, for a caller that knows
  // the record's class and need not ask it.
  void FoldGroups(const float* groups);

  float GroupValue(int offset) const { return m_values[offset]; }

  float m_values[kValueCount] = {};
};

// The by-row superposition of the section records over plain values, which
// the records and the solver's span-by-span superposition share: a load
// case's M (Nmm), V and third value (N) into a combination's 14 values with
// the unfavourable and favourable factors (gamma max x psi, gamma min x psi);
// another combination's values with the factors it takes by row (both 1 for a
// span-by-span row).
void BeamCombinationAddCaseByRow(float* values, float moment, float shear, float third, double unfavourable,
                                 double favourable);
// A row's factors as a combination's section record takes them for a load
// case: gamma max x psi and gamma min x psi.
void BeamCaseRowFactors(CEnkKombTvxRec* row, double& unfavourable, double& favourable);
// The same for a case without a third value (a beam taken span by span),
// its moment and shear already in kNm and kN (moment / 10^6, shear / 10^3),
// for a caller that adds one case's values with several sets of factors and
// converts them once. The groups' third values are left as they are: from
// their zero start, adding a zero third value would leave them so.
inline void BeamCombinationAddMomentShear(float* values, double m, double v, double unfavourable, double favourable) {
  auto add = [values](int group, double factor, double a, double b) {
    values[group] = static_cast<float>(values[group] + factor * a);
    values[group + 1] = static_cast<float>(values[group + 1] + factor * b);
  };
  if (favourable > 0) {
    values[12] = static_cast<float>(values[12] + favourable * m);
    values[13] = static_cast<float>(values[13] + favourable * v);
  }
  add(m > 0 ? BEAM_GROUP_A : BEAM_GROUP_B, unfavourable, m, v);
  if (favourable != 0) add(m > 0 ? BEAM_GROUP_B : BEAM_GROUP_A, favourable, m, v);
  add(v > 0 ? BEAM_GROUP_C : BEAM_GROUP_D, unfavourable, v, m);
  if (favourable != 0) add(v > 0 ? BEAM_GROUP_D : BEAM_GROUP_C, favourable, v, m);
}
void BeamCombinationAddCombinationByRow(float* values, const float* other, double unfavourable, double favourable);

// The group values of a section record of either kind (a combination or an
// extreme record); null for any other record.
const float* BeamSectionGroups(CTKombSnittRec* record);

// Summary of a span's section forces (list 124: records 0 and 1 the ULS and
// SLS extremes, then one per combination).
class CFeltKreftKBRec : public CFeltKreftTvxRec {
  TVX_DECLARE_SERIAL(CFeltKreftKBRec)
 public:
  enum Column {
    colPosition = 1,
    colSpanMoment = 2,
    colStartMoment = 3,
    colStartShear = 4,
    colEndMoment = 5,
    colEndShear = 6,
    colMarker = 7,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  // Reset for the combination the summary belongs to (null for an
  // extreme's), for a caller that found the summary by it.
  void ResetFor(const CKombTvxRec* owner);
  // Section i of `count` at x; `section` is the section's record of the
  // combination or its extreme record.
  int AddSection(CTKombSnittRec* section, int index, int count, float x, int extremeIndex) override;
  // The same from the section record's group values.
  void AddGroups(const float* groups, int index, int count, float x);
  // The document's statics bit when the combination is of a calculated
  // kind (types 0-3 and 8), else 0.
  int GetViewCalcState(CObject* view) override;

  float m_position = 0;
  float m_spanMoment = 0;
  float m_startMoment = 0;
  float m_startShear = 0;
  float m_endMoment = 0;
  float m_endShear = 0;
  std::string m_marker;

 private:
  // The local-peak walk over the group-A moments.
  float m_tracker = 0;
  float m_previous = 0;
  bool m_rising = false;
  bool m_stopped = false;
};

// A section's envelope of deflections over the SLS combinations (list 147):
// 1 greatest, 2 least deflection.
class CTverrForskyExtKBRec : public CGenForskyRec {
  TVX_DECLARE_SERIAL(CTverrForskyExtKBRec)
 public:
  enum Column { colMax = 1, colMin = 2 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  virtual void Reset();
  // Takes the greatest and least of the stored values and the other's
  // columns 1 and 2.
  void Fold(CTverrForskyExtKBRec* other);

  float m_max = 0;
  float m_min = 0;
};

// Deflection kinds: 1 from the group-A moments, 2 from the permanent part, 3
// from the group-B moments. Negative kinds address the end slopes, kinds
// 257-259 the curvatures.
enum BeamDeflectionKind : int { BEAM_DEFL_MAX = 1, BEAM_DEFL_PERMANENT = 2, BEAM_DEFL_MIN = 3 };

// A section's displacement for one SLS combination (list 144): 1 deflection
// of kind 1, 2 of kind 3, 3 curvature 1, 4 end slope 1, 5 curvature 2, 6 end
// slope 2, 7 deflection 2, 8 curvature 3, 9 end slope 3.
class CTverrForskyKBRec : public CTverrForskyExtKBRec {
  TVX_DECLARE_SERIAL(CTverrForskyKBRec)
 public:
  enum Column {
    colCurvature1 = 3,
    colSlope1 = 4,
    colCurvature2 = 5,
    colSlope2 = 6,
    colDeflection2 = 7,
    colCurvature3 = 8,
    colSlope3 = 9,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  // Curvatures from the section's combination record with modulus E and the
  // section geometry's I; `code` 0, or 1 without the records they need.
  // Answers the curvature of kind 1.
  virtual float ComputeCurvatures(float modulus, int& code);
  // The same with the section that holds this record, its record of this
  // record's combination (`forces`) and whether its span is a cantilever
  // already known.
  // A program's record may take its curvatures from elsewhere (the concrete
  // section); `code` above 0 then holds its status.
  virtual float ComputeCurvaturesFrom(CTvxTverrElem* section, CTKombSnittRec* forces, bool cantilever, float modulus,
                                      int& code);
  // The curvatures of the beam's own record from its combination's record
  // of the beam's own class and the section's stiffness ei (above 0), as
  // ComputeCurvaturesFrom sets them; answers the curvature of kind 1.
  float SetCurvatures(const CTKombKBSnittRec& forces, float ei, bool cantilever);
  // The same from the record's three moments (kNm): its greatest (group A),
  // least (group B) and permanent one.
  float SetCurvatures(const float moments[3], float ei, bool cantilever);
  // Kinds 1-3 add to the deflections, -1 to -3 to the end slopes; 0 for
  // any other kind.
  virtual int AddValue(float value, int kind);
  // The value of a kind (see BeamDeflectionKind); 0 for an unknown kind.
  virtual float GetValue(int kind, int* flag = nullptr);
  // The conjugate beam's reactions of half the elastic load between this
  // section at x and its neighbour at y: answers the start reaction.
  virtual double GetConjugateReactions(double& endReaction, double length, double x, double y, int kind);
  // The conjugate beam's moment at s from the reactions of one interval.
  virtual double GetConjugateMoment(double length, double intervalStart, double intervalEnd, double s,
                                    double startReaction, double endReaction);

  float m_curvature1 = 0;
  float m_slope1 = 0;
  float m_curvature2 = 0;
  float m_slope2 = 0;
  float m_deflection2 = 0;
  float m_curvature3 = 0;
  float m_slope3 = 0;
};

// Deflections of a span (list 145: the envelope, then one per SLS
// combination): 1 greatest, 2 least permanent, 3 least deflection.
class CForskyFeltKBRec : public CGenForskyFeltRec {
  TVX_DECLARE_SERIAL(CForskyFeltKBRec)
 public:
  enum Column { colMax = 1, colPermanentMin = 2, colMin = 3 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  void Fold(CGenForskyRec* section) override;

  float m_max = 0;
  float m_permanentMin = 0;
  float m_min = 0;
};
