// The column check driven with the numbers of its forms (rectangle or ring,
// bars of each face, effective length, creep, force rows, shear, links) and
// with numbers nobody should type: the ultimate check, the shear check and
// the capacity searches must end, and every value they answer must be a
// number or the engine's "not computed".
#include <vector>

#include "engine/slabs/column_engine.h"
#include "engine/slabs/column_geometry.h"
#include "tests/fuzz/fuzz_materials.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

using tvxfuzz::RequireFiniteOr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvxfuzz::Numbers n(data, size);
  CBMatEuroRec* material = tvxfuzz::Material(n);
  BetMaterialLaws laws(*material);
  BetColumnSection section;
  section.circle = n.NextBool();
  if (section.circle) {
    const float D = n.NextFloat(150, 2000);
    BetCircleStrips(D, 0, section.section.strips);
    const BetSectionValues v = BetCircleValues(D, 0);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    // One number per statement: the order in which a call's arguments are
    // worked out differs between compilers, and an input must mean the same
    // column to the libFuzzer build (clang) and to the replay (g++).
    const float edge = n.NextFloat(30, 100);
    const int bars = n.NextInt(0, 24) & 63;
    const float diameter = n.NextFloat(8, 40);
    section.faceB = BetRingLayers(D, edge, bars, diameter);
    section.webWidth = v.area / D;
  } else {
    const float b = n.NextFloat(150, 2000), h = n.NextFloat(150, 2000);
    BetRectangleStrips(b, h, section.section.strips);
    const BetSectionValues v = BetRectangleValues(b, h);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    const int barsB = n.NextInt(0, 12) & 63, barsA = n.NextInt(0, 12) & 63;
    if (barsB) {
      const float edge = n.NextFloat(30, 100);
      section.faceB = {BetFaceLayer(h, edge, barsB, n.NextFloat(8, 40), true)};
    }
    if (barsA) {
      const float edge = n.NextFloat(30, 100);
      section.faceA = {BetFaceLayer(h, edge, barsA, n.NextFloat(8, 40), false)};
    }
    section.webWidth = b;
  }
  section.l0 = n.NextFloat(0, 20000);
  const float phi = n.NextFloat(0, 4);

  BetColumnEngine engine(*material, laws, section);
  // A force row in N and N·mm (the form's kN and kNm).
  const BetColumnLoads loads{.mg = n.NextFloat(-2e9, 2e9),
                             .ng = n.NextFloat(-2e7, 2e7),
                             .mq = n.NextFloat(-2e9, 2e9),
                             .nq = n.NextFloat(-2e7, 2e7)};
  const BetColumnCapacityResult c = engine.CheckCapacity(loads, phi);
  for (float v : {c.utilisation, c.designMoment, c.me0, c.m2, c.steelStrain, c.edgeStrain, c.neutralAxis})
    RequireFiniteOr(n, v, kBetNotComputed, "a capacity result");

  BetColumnShearInput shear{.loads = loads,
                            .vEd = n.NextFloat(0, 5e6),
                            .cotTheta = n.NextFloat(1, 2.5),
                            .providedAsw = n.NextFloat(0, 10),
                            .mode = n.NextBool() ? 1 : 2};
  const BetColumnShearResult s = engine.CheckShear(shear);
  for (float v : {s.vrdc, s.vrds, s.vrdmax, s.requiredAsw, s.providedAsw, s.utilisation})
    RequireFiniteOr(n, v, kBetNotComputed, "a shear result");

  if (n.NextBool()) {
    float m = 0;
    const float N = n.NextFloat(-2e7, 2e7);
    const float sign = n.NextBool() ? 1.0f : -1.0f;
    if (engine.FindMomentCapacity(phi, N, sign, m) == 0) RequireFiniteOr(n, m, kBetNotComputed, "a moment capacity");
  }
  return 0;
}
