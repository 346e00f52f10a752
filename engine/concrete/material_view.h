#pragma once
// The concrete material as the records below it see it: the material's list
// ids, messages, data versions and column ids, and the few operations the
// national annex, the crack data, the material values and the reinforcement
// records call on it. The material (material.h) owns these records and offers
// the views; they read and ask through this header only, so that none of them
// needs the whole material class.
#include "engine/concrete/rebar_material.h"

class CTvxRecord;

// Lists of the concrete material.
enum BetMaterialListId : int { BET_LIST_REINFORCEMENT_DATA = 334, BET_LIST_CRACK_DATA = 338 };

// Engine messages of the material laws (string ids).
enum BetMaterialMessage : int {
  BET_MSG_CONCRETE_STRAIN = 20000,  // "For stor betongtøyning"
  BET_MSG_STEEL_STRAIN = 20001,     // "For stor ståltøyning"
  BET_MSG_LIGHTWEIGHT_STRENGTH = 20044,
};

// Data versions that changed the stored material.
enum BetMaterialVersion : int {
  BET_VERSION_TOLERANCE = 600,   // column 27 came after this version
  BET_VERSION_CRACK_DATA = 613,  // list 338 from this version
  BET_VERSION_EXPOSURE = 615,    // columns 28-30 from this version
};

// Column ids of the material record.
struct BetMaterialColumns {
  // Columns 3-30 of every concrete material.
  enum Column : int {
    colGammaC = 3,
    colGammaS = 4,
    colFckCube = 5,
    colRho = 6,
    colFyk = 7,
    colFywk = 8,
    colHumidity = 9,
    colLoadingAge = 10,
    colEnvironment = 11,
    colCorrosionSensitive = 12,
    colBondClass = 13,
    colLongTermShare = 14,
    colEc = 15,
    colEcm = 16,
    colEpsC0 = 17,
    colEpsC2 = 18,
    colEpsCu2 = 19,
    colTensile1 = 20,
    colTensile2 = 21,
    colFcn = 22,
    colFck = 23,
    colEs = 24,
    colEpsUk = 25,
    colLongTermFactor = 26,
    colTolerance = 27,
    colByExposure = 28,
    colExposure = 29,
    colDesignLife = 30,
  };
  // Columns 31-49 of the EN 1992-1-1 material.
  enum EuroColumn : int {
    colStrengthClass = 31,
    colFcm = 32,
    colFcd = 33,
    colFctm = 34,
    colFctd = 35,
    colExponent = 36,
    colCementClass = 37,
    colDuctilityClass = 38,
    colDuctilityRatio = 39,
    colEpsLim = 40,
    colFtk = 41,
    colEpsUd = 42,
    colEpsC1 = 43,
    colEpsCu1 = 44,
    colCurve = 45,
    colStructuralClass = 46,
    colDeltaCdur = 47,
    colAnnex = 48,
    colDmax = 49,
  };
  // Cement classes (column 37).
  enum CementClass : int { cementS = 0, cementN = 1, cementR = 2, cementOwn = 3 };
  // Creep curves in the order the material-values record hands them.
  enum CreepCurve : int { curve1Design = 0, curve2Design = 1, curve1Characteristic = 2, curve2Characteristic = 3 };
};

// Every concrete material (CBMatTvxRec): the reinforcement records' view of
// it. A record that offers this view is a concrete material record, whose
// columns are read by the ids above; the material classes name them as their
// own through this base (CBMatTvxRec::colFck, CBMatEuroRec::colFcd).
class IBetConcreteMaterial : public IBetRebarMaterial, public BetMaterialColumns {
 public:
  ~IBetConcreteMaterial() override = default;
};

// What the annex, the crack data and the material values ask of the
// EN 1992-1-1 material (CBMatEuroRec).
class IBetEuroMaterial {
 public:
  virtual ~IBetEuroMaterial() = default;
  // cmin,dur of the material's own exposure, structural class and design life.
  virtual float GetMaterialMinCover() = 0;
  // The annex's values by exposure class, as the material forwards them.
  virtual float GetMaxCrackWidth(int exposure) = 0;
  virtual float GetMinCoverDurability(int exposure, int structuralClass, float designLife) = 0;
  virtual int GetIndicativeStrengthClassName(int exposure) = 0;
  virtual int GetDurabilityClassName(int exposure) = 0;
  // Creep and shrinkage factors of the material.
  virtual float GetLightweightCreepFactor() = 0;
  virtual float GetLightweightShrinkageFactor() = 0;
  virtual float GetShrinkageAlpha1() = 0;
  virtual float GetShrinkageAlpha2() = 0;
  // The plain curve for the diagram and the creep curves (unshifted strains).
  virtual float ConcreteStressDiagram(float eps, float phi, int design, float& creepStrain, int& error, int curve) = 0;
  // Whether the material borrows its creep curves from `provider`, and
  // letting go of them.
  virtual bool HasCreepCurves(CTvxRecord* provider) = 0;
  virtual void ForgetCreepCurves() = 0;
};
