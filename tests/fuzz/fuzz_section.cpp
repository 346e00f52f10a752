// The concrete section engine driven with the numbers of the cross-section
// forms (rectangle, bars of both faces, creep, moments and axial forces,
// shear, crack data) and with numbers nobody should type: the strain-state
// solver's capacity, the bending design, the shear requirement and the crack
// width must end, and each value they answer must be a number or the
// engine's "not computed".
#include <cmath>
#include <vector>

#include "engine/concrete/geometry_shapes.h"
#include "engine/concrete/section_checks.h"
#include "engine/concrete/strain_solver.h"
#include "tests/fuzz/fuzz_materials.h"
#include "tests/fuzz/fuzz_support.h"

// Builds one rectangular section with a bar layer at each face and takes it through the moment
// capacity, an optional bending design, the shear checks and the crack width. The steps share
// state: the design can enlarge the bar areas, and the shear and crack steps then use the bottom
// area as it stands. Once a number beyond its range has been drawn, the result checks let every
// value pass for the rest of the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

using tvxfuzz::RequireFiniteOr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvxfuzz::Numbers n(data, size);
  CBMatEuroRec* material = tvxfuzz::Material(n);
  BetMaterialLaws laws(*material);
  const float b = n.NextFloat(100, 3000), h = n.NextFloat(100, 3000);
  BetSolverSection section;
  BetRectangleStrips(b, h, section.strips);
  const BetSectionValues v = BetRectangleValues(b, h);
  section.area = v.area;
  section.secondMoment = v.secondMoment;
  section.centroidLevel = v.centroidLevel;
  const float edgeB = n.NextFloat(20, 150), edgeA = n.NextFloat(20, 150);
  // Levels count from the bottom edge: with h = 500 and edgeA = 40 the top layer lies at level
  // 460.
  BetSolverLayers bottom{{.level = edgeB, .edgeDistance = edgeB, .area = n.NextFloat(0, 20000)}};
  BetSolverLayers top{{.level = h - edgeA, .edgeDistance = edgeA, .area = n.NextFloat(0, 20000)}};
  const BetSolverBinding binding{.laws = &laws, .section = &section, .bottom = &bottom, .top = &top};

  CBTToynTvxRec solver;
  float mrd = 0;
  unsigned warnings = 0;
  if (BetComputeMomentCapacity(solver, binding, n.NextFloat(-5e9, 5e9), mrd, warnings) == 0)
    RequireFiniteOr(n, mrd, kBetNotComputed, "a moment capacity");
  // The design below uses the same solver object again, so it is released between the two.
  solver.Release();

  if (n.NextBool()) {
    BetDesignRowResult design;
    const float fyk = material->m_fyk;
    const int status = BetDesignBendingRow(
        solver, binding, n.NextFloat(-5e9, 5e9), [] {},
        [&](float dM, float) {
          // Each call adds the same steel area to both faces. The binding points at these layers,
          // so the solver can see the new areas once the callback returns.
          bottom[0].area += BetAreaForMoment(dM, h, fyk);
          top[0].area += BetAreaForMoment(dM, h, fyk);
          return 0;
        },
        design);
    if (status == 0) RequireFiniteOr(n, design.mrd, kBetNotComputed, "a designed capacity");
    solver.Release();
  }

  const float vStrut = n.NextFloat(0, 1e7), vEd = n.NextFloat(0, 1e7);
  // The depth can be negative with both numbers inside their ranges: h = 100 and edgeB = 150 give
  // -50, and the answer must still be finite or "not computed".
  const float vrdc = BetComputeVRdc(*material, 0, v.area, b, h - edgeB, bottom[0].area);
  RequireFiniteOr(n, vrdc, kBetNotComputed, "VRd,c");
  const BetShearInput shear{.vStrut = vStrut,
                            .vEd = vEd,
                            .bw = b,
                            .d = h - edgeB,
                            .vrdc = vrdc,
                            .cotTheta = n.NextFloat(1, 2.5),
                            .plainNu = n.NextBool()};
  BetShearResult s;
  // The shear values are worked out and checked only after a zero status; a refused input goes
  // straight on to the crack width.
  if (BetShearRequirement(*material, shear, s) == 0) {
    BetShearResistances(*material, shear, n.NextFloat(0, 10), s);
    for (float value : {s.vrdc, s.vrds, s.vrdmax, s.requiredAsw, s.utilisation, s.ratioC, s.ratioS})
      RequireFiniteOr(n, value, kBetNotComputed, "a shear result");
  }

  const BetCrackInput crack{.h = h,
                            .ec = n.NextFloat(-0.0035, 0.001),
                            .et = n.NextFloat(-0.001, 0.01),
                            .sigmaS = n.NextFloat(0, 600),
                            .c = n.NextFloat(15, 100),
                            .s = n.NextFloat(0, 400),
                            .phi = n.NextFloat(6, 40),
                            .as = bottom[0].area,
                            .d = h - edgeB,
                            .b = b,
                            .c2 = edgeA};
  const BetCrackResult c = BetCrackWidth(*material, crack);
  for (float value : {c.x, c.k2, c.acEff, c.rhoPEff, c.srMax, c.wk})
    RequireFiniteOr(n, value, kBetNotComputed, "a crack result");
  return 0;
}
