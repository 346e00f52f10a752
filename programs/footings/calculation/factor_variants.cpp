#include "programs/footings/calculation/factor_variants.h"

#include <cmath>

namespace {

bool g_pruning = true;

struct Search {
  const std::vector<FactorVariantRow>& user;
  const std::vector<FactorVariantRow>& calculated;
  IFactorVariantTarget& target;

  // `first` and `last`: the branch holds the first (every row favourable) or
  // the last variant (every row at its second factor). Those two are always
  // evaluated: of values that stay the same in every variant the first keeps
  // the largest's companions and the last the smallest's.
  bool Try(bool calculatedPass, size_t index, bool first, bool last) {
    const std::vector<FactorVariantRow>& rows = calculatedPass ? calculated : user;
    if (index == rows.size()) {
      if (calculatedPass) return target.EvaluateVariant();
      return target.AfterUserRows() && Try(true, 0, first, last);
    }
    const FactorVariantRow& row = rows[index];
    if (!row.included) return Try(calculatedPass, index + 1, first, last);
    const double variants[2] = {row.favourable, row.unfavourable};
    const int count = std::fabs(row.favourable - row.unfavourable) < kFactorVariantTolerance ? 1 : 2;
    const int rowIndex = static_cast<int>(index);
    for (int i = 0; i < count; ++i) {
      const bool holdsFirst = first && i == 0;
      const bool holdsLast = last && i == count - 1;
      if (g_pruning && count == 2 && !holdsFirst && !holdsLast &&
          target.CanPassOver(FactorBranch{calculatedPass, rowIndex, i}))
        continue;
      const double f = variants[i];
      if (!target.AddLoad(calculatedPass, rowIndex, f)) return false;
      if (!Try(calculatedPass, index + 1, holdsFirst, holdsLast)) return false;
      if (!target.RemoveLoad(calculatedPass, rowIndex, f)) return false;
    }
    return true;
  }
};

}  // namespace

bool RunFactorVariants(const std::vector<FactorVariantRow>& userRows,
                       const std::vector<FactorVariantRow>& calculatedRows, IFactorVariantTarget& target) {
  Search search{userRows, calculatedRows, target};
  return search.Try(false, 0, true, true);
}

void SetFactorVariantPruning(bool on) { g_pruning = on; }
bool IsFactorVariantPruning() { return g_pruning; }
