#pragma once
// The records of the concrete beam that the result views, the reinforcement
// drawings and the bending schedule own: for the model they are plain
// records with their columns, created, stored and read back with the
// document. The effective flange widths of a T-beam member are computed here.
#include <string>

#include "engine/concrete/reinforcement_input.h"
#include "engine/statics/section_results.h"

// A record of float columns 0..count-1.
class CRcgValuesRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CRcgValuesRec)
 public:
  static constexpr int kMaxColumns = 16;
  void DescribeColumns(CTvxDataExchange& dx) override;
  float Value(int column) const { return column >= 0 && column < kMaxColumns ? m_values[column] : 0.0f; }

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
// Shear check (list 1346).
RCG_VALUES_RECORD(CSkjaerKBResult, 10)
// Crack and stress checks (lists 1347, 1348).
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

  int m_stirrupShape = 0;
  int m_mainShape = 0;
  int m_hairpinShape = 0;
  float m_limit = 0.5f;
  float m_slabWidth = 1000;
  std::string m_stirrupSteel = "B500C";
  std::string m_mainSteel = "B500C";
  std::string m_hairpinSteel = "B500C";
};

// A reinforcement section of the working drawings (list 1316); column 4 its name.
class CArmSnittRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CArmSnittRec)
 public:
  enum Column { colX = 0, colName = 4 };
  void DescribeColumns(CTvxDataExchange& dx) override;

  float m_x = 0;
  std::string m_name;
};

class CArmSnittList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CArmSnittList)
};

// The effective flange widths and lateral-stability lengths of a member (list 333).
class CKFlensKBRec : public CKFlensTvxRec {
  TVX_DECLARE_SERIAL(CKFlensKBRec)
 public:
  // T-beam members: 0.2 b_i + 0.1 l0, at most 0.2 l0 and b_i, per flange,
  // l0 the distance between the zero-moment points along the section
  // points (the span length without them); other kinds 0. 1.
  int ComputeEffectiveWidths() override;
  // Beam members: 50 b / (h/b)^(1/3) and 70 b / (h/b)^(1/3), 0 when h/b
  // exceeds 2.5 or 3.5; FLT_MAX for other kinds. 1.
  int ComputeStabilityLengths() override;
};

// The concrete beam's span deflections (list 145) and section displacement (list 144).
class CForskyFeltKBetRec : public CForskyFeltKBRec {
  TVX_DECLARE_SERIAL(CForskyFeltKBetRec)
};

class CTverrForskyKBetRec : public CTverrForskyKBRec {
  TVX_DECLARE_SERIAL(CTverrForskyKBetRec)
};
