#pragma once
// The strain-state solver of a reinforced-concrete cross-section: the plane
// strain state (strain eps0 at the centroid level and curvature kappa) under
// which the concrete of the 40 strips and the reinforcement layers balance a
// bending moment. Two searches use it: the strain-state run (Newton on strain
// and curvature for a long-term moment with creep, then a short-term run on
// top of the stored long-term state) and the capacity run (the ultimate plane
// of pure bending, pinned at the concrete or the steel strain limit).
//
// The solver works on plain values: the strips and section values of the
// geometry, layers as {level, edge distance, area, stored stress} and the
// material laws behind a small interface. The records gather these inputs
// and read the results; the solver raises no messages and answers statuses
// (string ids, 0 for success).
//
// Units: mm, N, N·mm, N/mm²; strains plain (compression negative); kappa 1/mm.
// Levels run upwards from the underside (y = 0) to the top (y = h). A positive
// moment compresses the underside; a zero or negative one the top. All sums
// are in single precision, as the section engine has always computed them.
#include <array>
#include <vector>

#include "engine/concrete/geometry_shapes.h"
#include "engine/concrete/parabola_law.h"
#include "platform/core/object.h"

class CBMatTvxRec;

// Statuses of the section engine (string ids).
enum BetEngineStatus : int {
  BET_STATUS_OK = 0,
  BET_STATUS_CONCRETE_STRAIN = 20000,       // "For stor betongtøyning"
  BET_STATUS_STEEL_STRAIN = 20001,          // "For stor ståltøyning"
  BET_STATUS_SINGULAR = 20002,              // "Flyting i hele tverrsnittet"
  BET_STATUS_NO_CONVERGENCE = 20003,        // "Iterasjonen konvergerer ikke"
  BET_STATUS_NO_TENSION_STEEL = 20004,      // "Strekkarmering mangler"
  BET_STATUS_STEEL_OUTSIDE = 20008,         // "Strekkarmeringen ligger delvis utenfor bjelken"
  BET_STATUS_MEAN_STRAIN = 20025,           // "For stor midlere tøyning i tverrsnittet ..."
  BET_STATUS_SMALL_SINGULAR = 20041,        // "Determinanten er lik null for beskjedne krefter"
  BET_STATUS_SMALL_NO_CONVERGENCE = 20042,  // "Iterasjonen konvergerer ikke for beskjedne krefter"
};

// Once-per-document warnings of the capacity run (bits of the document's warning word).
enum BetCapacityWarning : unsigned {
  BET_WARN_NEEDS_COMPRESSION_STEEL = 0x20000000u,  // 20034 "Tverrsnittet må regnes med trykkarmering."
  BET_WARN_MORE_COMPRESSION_STEEL = 0x40000000u,   // 20035 "Tverrsnittet trenger mer trykkarmering."
};

struct BetElasticConcrete;

// The material laws as the solver sees them. Strains are plain numbers.
class BetSectionLaws {
 public:
  virtual ~BetSectionLaws() = default;
  // Creep coefficient and free-strain shift of the following evaluations.
  virtual void ApplyCreep(float phi, bool design, float strainShift) = 0;
  virtual float ConcreteStrainLimit() = 0;  // eps_cu, negative, with creep and shift
  virtual float MeanStrainLimit() = 0;
  virtual float SteelStrainLimit() = 0;  // eps_su
  // Load kind 0 answers the stress and stores the strip's stress and creep
  // strain; load kind 1 evaluates at eps less the stored creep strain and
  // answers the increment over the stored stress.
  virtual float ConcreteStress(float eps, float phi, bool design, int loadKind, float& creepStrain, float& stress) = 0;
  virtual float ConcreteTangent(float eps, bool design, int loadKind, float creepStrain) = 0;
  virtual float SteelStress(float eps, bool design) = 0;
  virtual float SteelTangent(float eps, bool design) = 0;
  virtual bool AllowsCompressionReinforcement() = 0;
  // The concrete modulus of the elastic start estimate.
  virtual float ElasticModulus(bool design) = 0;
  // 2 fyd / Es.
  virtual float TwiceYieldStrain() = 0;
  // True when ConcreteStress and ConcreteTangent of this load kind are the
  // plain parabola-rectangle `law` (the strip loops then evaluate it inline).
  virtual bool PlainConcreteLaw(float /*phi*/, bool /*design*/, int /*loadKind*/, BetParabolaLaw& /*law*/) {
    return false;
  }
  // The concrete of the serviceability checks (see BetElasticConcrete), for
  // laws that have it; others keep their own.
  virtual void SetElasticConcrete(bool /*on*/) {}
  virtual bool IsElasticConcrete() const { return false; }
  // True when ConcreteStress and ConcreteTangent are the elastic concrete
  // `law` for the creep last applied (the strip loops then evaluate it inline).
  virtual bool ElasticConcreteLaw(BetElasticConcrete& /*law*/) { return false; }
  // True when ConcreteStress and ConcreteTangent of this creep and load kind
  // are the fitted creep curve `law` (the strip loops then evaluate it inline).
  virtual bool CreepCurveLaw(float /*phi*/, bool /*design*/, int /*loadKind*/, BetCreepCurveLaw& /*law*/) {
    return false;
  }
};

// The concrete of the serviceability checks: the stresses of EN 1992-1-1 7.2
// and the steel stress of the crack width (7.3.4) are those of the cracked
// section worked out linear-elastically, so the concrete is linear in
// compression and carries no tension. Its modulus is Ecm under short-term
// load and the effective modulus Ec,eff = Ecm / (1 + phi) under creep
// (7.4.3 (7.20)); a fibre under long-term stress sigma keeps the creep strain
// sigma phi / Ecm, from which a later short-term load starts.
struct BetElasticConcrete {
  float ecm = 0;
  float phi = 0;  // creep coefficient of the load being applied

  float Modulus() const { return ecm / (1.0f + phi); }
  // The stress of a load strain (total strain less creep and shrinkage).
  float Stress(float eps) const { return eps <= BetParabolaLaw::kTiny ? Modulus() * eps : 0.0f; }
  float Tangent(float eps) const { return eps <= BetParabolaLaw::kTiny ? Modulus() : 0.0f; }
  float StressAndTangent(float eps, float& tangent) const {
    tangent = Tangent(eps);
    return Stress(eps);
  }
  float CreepStrain(float stress) const { return ecm != 0.0f ? stress * phi / ecm : 0.0f; }
};

// Makes laws the serviceability checks' elastic concrete for a scope.
class BetElasticConcreteScope {
 public:
  explicit BetElasticConcreteScope(BetSectionLaws& laws) : m_laws(laws), m_previous(laws.IsElasticConcrete()) {
    m_laws.SetElasticConcrete(true);
  }
  ~BetElasticConcreteScope() { m_laws.SetElasticConcrete(m_previous); }
  BetElasticConcreteScope(const BetElasticConcreteScope&) = delete;
  BetElasticConcreteScope& operator=(const BetElasticConcreteScope&) = delete;

 private:
  BetSectionLaws& m_laws;
  bool m_previous;
};

// The laws of a concrete material record, through one curve selector.
class BetMaterialLaws : public BetSectionLaws {
 public:
  explicit BetMaterialLaws(CBMatTvxRec& material, int curve = 2) : m_material(material), m_curve(curve) {}
  void ApplyCreep(float phi, bool design, float strainShift) override;
  float ConcreteStrainLimit() override;
  float MeanStrainLimit() override;
  float SteelStrainLimit() override;
  float ConcreteStress(float eps, float phi, bool design, int loadKind, float& creepStrain, float& stress) override;
  float ConcreteTangent(float eps, bool design, int loadKind, float creepStrain) override;
  float SteelStress(float eps, bool design) override;
  float SteelTangent(float eps, bool design) override;
  bool AllowsCompressionReinforcement() override;
  float ElasticModulus(bool design) override;
  float TwiceYieldStrain() override;
  bool PlainConcreteLaw(float phi, bool design, int loadKind, BetParabolaLaw& law) override;
  bool ElasticConcreteLaw(BetElasticConcrete& law) override;
  bool CreepCurveLaw(float phi, bool design, int loadKind, BetCreepCurveLaw& law) override;
  // Under creep, the strips take the parabola stretched by the creep (as
  // without fitted creep curves) instead of the material's fitted creep curve.
  void SetCreepParabola(bool on) { m_creepParabola = on; }
  // The concrete becomes BetElasticConcrete with the material's Ecm; the
  // strain limits stay the material's.
  void SetElasticConcrete(bool on) override;
  bool IsElasticConcrete() const override { return m_elastic; }

 private:
  BetElasticConcrete ElasticConcrete() const;

  CBMatTvxRec& m_material;
  int m_curve;
  bool m_creepParabola = false;
  bool m_elastic = false;
  float m_ecm = 0;  // the material's Ecm, read once when the concrete becomes elastic
  float m_phi = 0;  // the creep coefficient last applied
};

// One reinforcement layer.
struct BetSolverLayer {
  float level = 0;         // centre above the underside
  float edgeDistance = 0;  // centre from the nearer face
  float area = 0;          // anchored area, mm²
  float storedStress = 0;  // steel stress of the last long-term run
};
using BetSolverLayers = std::vector<BetSolverLayer>;

// The geometry values the solver integrates over.
struct BetSolverSection {
  BetStrips strips;
  float centroidLevel = 0;
  float area = 0;
  float secondMoment = 0;
  int geometryType = 5;
};

// What one run binds: none of it is owned. `top` and `extra` may be null.
struct BetSolverBinding {
  BetSectionLaws* laws = nullptr;
  const BetSolverSection* section = nullptr;
  BetSolverLayers* bottom = nullptr;
  BetSolverLayers* top = nullptr;
  BetSolverLayers* extra = nullptr;
};

class CBTToynTvxRec : public CObject {
  TVX_DECLARE_DYNCREATE(CBTToynTvxRec)
 public:
  enum Mode : int { modeNone = 0, modeLimits = 1, modeElastic = 2, modeEdgePivot = 3, modeSteelPivot = 4 };

  CBTToynTvxRec() = default;
  ~CBTToynTvxRec() override = default;
  CBTToynTvxRec(const CBTToynTvxRec&) = delete;

  int Init(const BetSolverBinding& binding, int loadKind, bool design, float M, float N, float phi, float initialStrain,
           int startMode, float M2, int valueIndex);
  int Restart(int loadKind, float M, float N, float phi, float initialStrain, int startMode);
  void Release();
  // Takes the state another solver's last run left (its plane, strips,
  // limits, laws and results) as if this solver had made the same run on
  // `binding`: the edge bound only where that run's Init set it, as Init
  // leaves it alone elsewhere.
  void TakeRunOf(const CBTToynTvxRec& other, const BetSolverBinding& binding);

  virtual int IntegrateForces(float& moment, float& axial);
  // 1 when a step was taken; 0 when converged (status 0) or failed.
  int NewtonStep(float dN, float dM, int& status);
  int IterateUltimateState(float dN, float dM, int& status);
  int CheckStrainLimits();

  float StrainAt(float y, bool lessInitial) const;
  float GetCompressionEdgeStrain(bool lessInitial) const;
  float GetTensionEdgeStrain(bool lessInitial) const;
  float GetTensionSteelStrain(bool lessInitial) const;
  float GetCurvature() const;
  float GetCreepStrainAtCompressedEdge() const { return m_longTerm[0]; }
  float GetCreepStrainAtTensionEdge() const { return m_longTerm[1]; }
  float GetLongTermNeutralAxisDepth() const { return m_longTerm[2]; }
  float GetInitialStrain() const { return m_initialStrain; }
  // The most compressive concrete stress of the last integration: at the
  // extreme fibres or, where the law peaks inside, at a strip centre.
  float GetMinConcreteStress() const { return m_minConcreteStress; }
  float GetMaxSteelStress() const { return m_maxSteelStress; }

  float GetReferenceStrain() const { return m_eps0; }
  float GetCurvatureValue() const { return m_kappa; }
  float GetConcreteLimit() const { return m_concreteLimit; }
  float GetSteelLimit() const { return m_steelLimit; }
  float GetEdgeBound() const { return m_edgeBound; }
  float GetBottomLayerLevel() const { return m_bottomLevel; }
  float GetTopLayerLevel() const { return m_topLevel; }
  float GetHeight() const { return m_h; }
  bool IsTopCompressed() const { return m_topCompressed; }
  int GetMode() const { return m_mode; }
  int GetCorrections() const { return m_corrections; }
  bool IsBound() const { return m_bound; }
  float GetStripStress(int i) const { return m_stripStress[i]; }
  float GetStripCreepStrain(int i) const { return m_stripCreep[i]; }
  BetSectionLaws* GetLaws() const { return m_binding.laws; }

  virtual float StripForce(int i, int& status);
  virtual float LayerForce(BetSolverLayer& layer, int faceFlag, int& status);
  virtual float LayerStiffness(const BetSolverLayer& layer, int faceFlag, int& status);

  // Stiffness sums of the current plane about the centroid level.
  struct Stiffness {
    float ea = 0, es = 0, ei = 0;
  };
  Stiffness AssembleStiffness();

 private:
  int EstimateStrainState(float M, float N);
  void StartAtStrainLimits();
  int SetStartValues(float M, float N);
  bool IsCompressedLayerActive(int faceFlag) const;
  float StripLevel(int i) const { return (static_cast<float>(i) + 0.5f) * kBetStripShare * m_h; }
  float StripConcreteStress(int i);
  // The total stress of the edge fibre at level y of the outermost strip i.
  float EdgeConcreteStress(int edge, float y);
  // Takes the stresses of both edge fibres into the most compressive stress.
  void FoldEdgeStresses();
  // The plane through strain a at level ya and strain b at level yb.
  void SetPlane(float ya, float a, float yb, float b);
  float CompressedEdgeLevel() const { return m_topCompressed ? m_h : 0.0f; }
  float TensionSteelLevel() const { return m_topCompressed ? m_bottomLevel : m_topLevel; }

  // Chooses the inline law for the current creep and load kind.
  void ChooseStripLaw();
  float StripTangent(int i);
  // The strip's stress by the inline law at its strain eps (stores the
  // long-term state for load kind 0).
  template <class Law>
  float PlainStripStress(const Law& law, int i, float eps);
  // The strips' forces by the inline law, with their stiffness sums for the
  // same plane kept for the next AssembleStiffness.
  template <class Law>
  void IntegratePlainStrips(const Law& law, float& moment, float& axial);

  // The whole state, for TakeRunOf alone: a solver is not copied otherwise.
  CBTToynTvxRec& operator=(const CBTToynTvxRec&) = default;

  std::array<float, kBetStripCount> m_stripStress{};
  std::array<float, kBetStripCount> m_stripCreep{};
  // The long-term stress and creep strain of the two extreme fibres (the
  // first strip's edge, the last strip's edge), kept as the strips keep theirs.
  std::array<float, 2> m_edgeStress{}, m_edgeCreep{};
  bool m_bound = false;  // the strip arrays exist (between Init and Release)
  float m_concreteLimit = 0;
  float m_edgeBound = 1e19f;
  bool m_edgeBoundSet = false;  // the last Init set m_edgeBound
  float m_steelLimit = 0;
  float m_eps0 = 0;
  float m_kappa = 0;
  float m_bottomLevel = 0;
  float m_topLevel = 0;
  float m_phi = 0;
  float m_initialStrain = 0;
  float m_h = 0;
  float m_ref = 0;
  float m_pivotLever = 0;
  float m_stepLimit = 0;
  int m_mode = modeNone;
  int m_loadKind = 0;
  bool m_design = false;
  bool m_topCompressed = true;
  int m_corrections = 0;
  BetSolverBinding m_binding;
  bool m_type14 = false;
  bool m_circle = false;
  bool m_alwaysActive = false;
  // The laws' AllowsCompressionReinforcement, asked once per run: every
  // layer force and stiffness asks it.
  bool m_compressionSteel = false;
  int m_valueIndex = 2;
  std::array<float, 3> m_longTerm{};
  float m_minConcreteStress = 0;
  float m_maxSteelStress = 0;
  BetParabolaLaw m_law;
  BetElasticConcrete m_elasticLaw;
  BetCreepCurveLaw m_creepLaw;
  // The strips evaluate m_law (or m_elasticLaw, m_creepLaw) instead of asking the laws.
  enum StripLaw : int { stripLawAsked = 0, stripLawParabola = 1, stripLawElastic = 2, stripLawCreepCurve = 3 };
  int m_stripLaw = stripLawAsked;
  // The strips' forces and stiffness sums of the plane (m_keptEps0,
  // m_keptKappa), valid until the solver is bound or restarted again.
  bool IsKeptPlane() const { return m_keptValid && m_keptEps0 == m_eps0 && m_keptKappa == m_kappa; }
  Stiffness m_keptStrips;
  float m_keptAxial = 0, m_keptMoment = 0, m_keptLeast = 0;
  float m_keptEps0 = 0, m_keptKappa = 0;
  bool m_keptValid = false;
};

// The strain-state run: long-term moment M1 with creep, then the short-term
// moment M2 on top of it. On success the solver is released; on an error it
// stays bound for the caller's strain-error handling.
int BetComputeStrainState(CBTToynTvxRec& solver, const BetSolverBinding& binding, float M1, float M2, bool design,
                          float phi, float initialStrain);

// The moment capacity of pure bending; the sign of M chooses the compressed
// edge and MRd is signed like M. `warnings` receives the once-per-document
// warning bit the caller raises (0 for none).
int BetComputeMomentCapacity(CBTToynTvxRec& solver, const BetSolverBinding& binding, float M, float& MRd,
                             unsigned& warnings);
