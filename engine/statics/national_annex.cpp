/*
 * Answers which partial factors and psi factors apply to a load category in a given calculation
 * type. Both annexes run through the same PartialFactors table and differ only in two numbers they
 * pass in, while the psi query is inherited unchanged. The queries read no member data, so they
 * need no setup or order of calls.
 */
#include "engine/statics/national_annex.h"

TVX_IMPLEMENT_DYNCREATE(CTekNasjonalDefault, CObject)
TVX_IMPLEMENT_DYNCREATE(CTekNasjonalNorwegian, CTekNasjonalDefault)

namespace {
constexpr int kCategoryPermanent = 1;

struct PsiRow {
  float psi0, psi1, psi2;
};

// Combination factors by load category; categories 2-9 are the imposed-load
// categories A-H, 10 snow (Nordic sites), 11 wind, 12 temperature.
PsiRow PsiFactors(int category) {
  switch (category) {
    case 2:  // A: domestic
    case 3:  // B: offices
    case 8:  // G: traffic, 30 to 160 kN vehicles
      return {0.7f, 0.5f, 0.3f};
    case 4:  // C: congregation
    case 5:  // D: shopping
    case 7:  // F: traffic, vehicles up to 30 kN
      return {0.7f, 0.7f, 0.6f};
    case 6:  // E: storage
      return {1.0f, 0.9f, 0.8f};
    case 9:  // H: roofs
      return {0.0f, 0.0f, 0.0f};
    case 10:  // snow
      return {0.7f, 0.5f, 0.2f};
    case 11:  // wind
      return {0.6f, 0.2f, 0.0f};
    case 12:  // temperature
      return {0.6f, 0.5f, 0.0f};
    default: return {1.0f, 1.0f, 1.0f};
  }
}
}  // namespace

int CTekNasjonalDefault::PartialFactors(int type, int category, int dominant, float reduction, float equilibriumMax,
                                        float& gammaMax, float& gammaMin) {
  const bool permanent = category == kCategoryPermanent;
  switch (type) {
    case 0:
    case 6:  // ultimate limit state
      if (permanent) {
        // The reduction applies only when a dominant case is given: 1.35 x 0.85 = 1.1475 with the
        // default annex and 1.35 x 0.89 = 1.2015 with the Norwegian one.
        gammaMax = dominant ? 1.35f * reduction : 1.35f;
        gammaMin = 1.0f;
      } else {
        gammaMax = 1.5f;
        gammaMin = 0.0f;
      }
      return 1;
    case 1:
    case 2:
    case 3:  // serviceability
      gammaMax = 1.0f;
      gammaMin = permanent ? 1.0f : 0.0f;
      return 1;
    case 5:  // static equilibrium
      if (permanent) {
        gammaMax = equilibriumMax;
        gammaMin = 0.9f;
      } else {
        gammaMax = 1.5f;
        gammaMin = 0.0f;
      }
      return 1;
    default: return 0;
  }
}

int CTekNasjonalDefault::GetPartialFactors(int type, int category, int dominant, float& gammaMax,
                                           float& gammaMin) const {
  return PartialFactors(type, category, dominant, 0.85f, 1.1f, gammaMax, gammaMin);
}

int CTekNasjonalNorwegian::GetPartialFactors(int type, int category, int dominant, float& gammaMax,
                                             float& gammaMin) const {
  return PartialFactors(type, category, dominant, 0.89f, 1.2f, gammaMax, gammaMin);
}

// Permanent loads get 1.0 before the type is looked at, so they answer 1 even for types without
// psi. For other loads, types 0 and 1 reduce only the non-dominant ones, and type 3 ignores
// dominant. Wind in type 2 gives 0.2 when dominant and 0.0 otherwise.
int CTekNasjonalDefault::GetPsiFactor(int type, int category, int dominant, float& psi) const {
  if (category == kCategoryPermanent) {
    psi = 1.0f;
    return 1;
  }
  const PsiRow row = PsiFactors(category);
  switch (type) {
    case 0:
    case 1: psi = dominant ? 1.0f : row.psi0; return 1;
    case 2: psi = dominant ? row.psi1 : row.psi2; return 1;
    case 3: psi = row.psi2; return 1;
    default: return 0;
  }
}
