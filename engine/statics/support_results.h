#pragma once
// Results that every support of the continuous beam keeps per load case, per
// combination and as extremes: the support reactions with the parts taken by
// the spring and the columns, and the node displacements. Load-case
// reactions hold N and Nmm, combination and extreme reactions kN and kNm.
#include "engine/statics/loads.h"
#include "engine/statics/results.h"

// Support reactions of one load case (list 137): 1 moment, 2 force, 3-5 the
// parts of the moment taken by the spring, the column below and above.
class COpplLKreftKBRec : public COpplLKreftRec {
  TVX_DECLARE_SERIAL(COpplLKreftKBRec)
 public:
  static constexpr int kValueCount = 5;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  // Adds factor(0, 0) x the end-action row (moment, force) and splits the
  // moment by the node's stiffness shares.
  int AddEndAction(int count, const CTvxMatrise& actions, const CTvxMatrise& factors) override;

  float m_values[kValueCount] = {};
};

// Offsets of the four groups of a combination's reactions: greatest moment
// (M, V, parts), least moment, greatest force (V, M, parts), least force.
enum BeamReactionGroup : int {
  BEAM_REACTION_MAX_MOMENT = 0,
  BEAM_REACTION_MIN_MOMENT = 5,
  BEAM_REACTION_MAX_FORCE = 10,
  BEAM_REACTION_MIN_FORCE = 15,
};

// Support reactions of one combination (list 138): columns 1-20 in four groups.
class COpplKKreftKBRec : public COpplKKreftRec {
  TVX_DECLARE_SERIAL(COpplKKreftKBRec)
 public:
  static constexpr int kValueCount = 20;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  int AddCombinationScaled(COpplKKreftRec* other, float factor) override;
  int AddLoadCaseScaled(COpplLKreftRec* source, int mode, float factor) override;
  int AddCombinationByRow(COpplKKreftRec* other, CEnkKombTvxRec* row) override;
  int AddLoadCaseByRow(COpplLKreftRec* source, CEnkKombTvxRec* row) override;

  float m_values[kValueCount] = {};
};

// Support-reaction extremes (list 142: 0 ULS, 1 SLS).
class COpplExtKreftKBRec : public COpplExtKreftRec {
  TVX_DECLARE_SERIAL(COpplExtKreftKBRec)
 public:
  static constexpr int kValueCount = 20;

  void DescribeColumns(CTvxDataExchange& dx) override;
  // Lead values of the greatest groups to -1e20, of the least to 1e20.
  void Reset() override;
  int UpdateExtreme(COpplKKreftRec* combination) override;

  float m_values[kValueCount] = {};
};

// Node displacements of one load case (list 139): 1 the rotation, 2 a second
// value the continuous beam leaves at 0.
class CKnutLForskyKBRec : public CKnutLForskyRec {
  TVX_DECLARE_SERIAL(CKnutLForskyKBRec)
 public:
  enum Column { colRotation = 1, colSecond = 2 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  float GetDisplacement(int kind) override { return kind == 2 ? m_second : m_rotation; }

  float m_rotation = 0;
  float m_second = 0;
};

// Node displacements of one combination (list 140): 1-2 greatest value 1
// (with value 2), 3-4 least value 1, 5-6 greatest value 2 (with value 1),
// 7-8 least value 2.
class CKnutKForskyKBRec : public CKnutKForskyRec {
  TVX_DECLARE_SERIAL(CKnutKForskyKBRec)
 public:
  static constexpr int kValueCount = 8;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  int AddCombinationScaled(CKnutKForskyRec* other, float factor) override;
  int AddLoadCaseScaled(CKnutLForskyRec* source, int mode, float factor) override;
  int AddCombinationByRow(CKnutKForskyRec* other, CEnkKombTvxRec* row) override;
  int AddLoadCaseByRow(CKnutLForskyRec* source, CEnkKombTvxRec* row) override;

  float m_values[kValueCount] = {};
};

// Node displacement extremes (list 143: 0 ULS, 1 SLS).
class CKnutExtForskyKBRec : public CKnutExtForskyRec {
  TVX_DECLARE_SERIAL(CKnutExtForskyKBRec)
 public:
  static constexpr int kValueCount = 8;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  int UpdateExtreme(CKnutKForskyRec* combination) override;

  float m_values[kValueCount] = {};
};

// The node records' arithmetic over plain values, which the records and the
// solver's span-by-span superposition share. A member end's moment and shear
// (with the node's spring, below and above shares of the moment) into a load
// case's five reaction values; a load case's reactions and node values (the
// rotation and the second value) by row into a combination's 20 and 8 values
// with factors g1 (unfavourable) and g2 (favourable); another combination's
// values with the factors it takes by row (a for a positive lead value, c
// otherwise; both 1 for a span-by-span row).
void BeamReactionAddEndAction(float* values, double moment, double shear, double spring, double below, double above);
void BeamReactionsAddCaseByRow(float* values, const float* reaction, double g1, double g2);
void BeamReactionsAddCombinationByRow(float* values, const float* other, double a, double c);
void BeamNodeAddCaseByRow(float* values, float rotation, float second, double g1, double g2);
void BeamNodeAddCombinationByRow(float* values, const float* other, double a, double c);
