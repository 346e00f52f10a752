/*
 * Recurses through two row lists in turn, keeping just the position in the rows while the target
 * holds the loads taken in so far.
 */
#include "programs/footings/analysis/loads/factor_variants.h"

#include <cmath>

namespace {

struct Search {
  const std::vector<FactorVariantRow>& user;
  const std::vector<FactorVariantRow>& calculated;
  IFactorVariantTarget& target;

  bool Try(bool calculatedPass, size_t index) {
    const std::vector<FactorVariantRow>& rows = calculatedPass ? calculated : user;
    if (index == rows.size()) {
      if (calculatedPass) return target.EvaluateVariant();
      // The calculated rows start over for each variant of the user's rows: two differing user
      // rows and one differing calculated row give four AfterUserRows calls and eight evaluations.
      return target.AfterUserRows() && Try(true, 0);
    }
    const FactorVariantRow& row = rows[index];
    if (!row.included) return Try(calculatedPass, index + 1);
    const double variants[2] = {row.favourable, row.unfavourable};
    // Factors 1.0 and 1.004 give one pass, made with the favourable 1.0; 1.0 and 1.35 give two.
    const int count = std::fabs(row.favourable - row.unfavourable) < kFactorVariantTolerance ? 1 : 2;
    const int rowIndex = static_cast<int>(index);
    for (int i = 0; i < count; ++i) {
      const double f = variants[i];
      if (!target.AddLoad(calculatedPass, rowIndex, f)) return false;
      if (!Try(calculatedPass, index + 1)) return false;
      if (!target.RemoveLoad(calculatedPass, rowIndex, f)) return false;
    }
    return true;
  }
};

}  // namespace

bool RunFactorVariants(const std::vector<FactorVariantRow>& userRows,
                       const std::vector<FactorVariantRow>& calculatedRows, IFactorVariantTarget& target) {
  Search search{userRows, calculatedRows, target};
  return search.Try(false, 0);
}
