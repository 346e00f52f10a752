#include "programs/footings/calculation/factor_variants.h"

#include <cmath>

#include "framework/records/record.h"
#include "platform/core/services.h"

namespace {

bool g_pruning = true;
// The share of the run's calculation this search stands for.
double g_progressFrom = 0, g_progressTo = 0;

struct Search {
  const std::vector<FactorVariantRow>& user;
  const std::vector<FactorVariantRow>& calculated;
  IFactorVariantTarget& target;
  // The share of all variants decided (evaluated or passed over).
  double decided = 0;

  void Decided(double share) {
    decided += share;
    TvxSetCalcProgress(g_progressFrom + (g_progressTo - g_progressFrom) * decided);
  }

  // `first` and `last`: the branch holds the first (every row favourable) or
  // the last variant (every row at its second factor). Those two are always
  // evaluated: of values that stay the same in every variant the first keeps
  // the largest's companions and the last the smallest's. `share`: the
  // branch's share of all variants. `asked`: the branch of the last row
  // above whose factors differ was asked.
  bool Try(bool calculatedPass, size_t index, bool first, bool last, double share, bool asked) {
    const std::vector<FactorVariantRow>& rows = calculatedPass ? calculated : user;
    if (index == rows.size()) {
      if (!calculatedPass) return target.AfterUserRows() && Try(true, 0, first, last, share, asked);
      const bool ok = target.EvaluateVariant();
      Decided(share);
      return ok;
    }
    const FactorVariantRow& row = rows[index];
    if (!row.included) return Try(calculatedPass, index + 1, first, last, share, asked);
    const double variants[2] = {row.favourable, row.unfavourable};
    const int count = std::fabs(row.favourable - row.unfavourable) < kFactorVariantTolerance ? 1 : 2;
    const int rowIndex = static_cast<int>(index);
    const double part = share / count;
    for (int i = 0; i < count; ++i) {
      const bool holdsFirst = first && i == 0;
      const bool holdsLast = last && i == count - 1;
      // A row whose factors are the same passes on whether the branch above was asked.
      bool branchAsked = count == 2 ? false : asked;
      // The branches that hold the first or the last variant are tried
      // whatever the answer; asked only for what it shows the branches below.
      const bool tried = holdsFirst || holdsLast;
      if (g_pruning && count == 2 && (!tried || target.AsksBranchesItTries())) {
        // A bound may take long on many rows: the progress window stays live.
        TvxPollCalculation();
        if (target.CanPassOver(FactorBranch{calculatedPass, rowIndex, i, asked}) && !tried) {
          Decided(part);
          continue;
        }
        branchAsked = true;
      }
      const double f = variants[i];
      if (!target.AddLoad(calculatedPass, rowIndex, f)) return false;
      if (!Try(calculatedPass, index + 1, holdsFirst, holdsLast, part, branchAsked)) return false;
      if (!target.RemoveLoad(calculatedPass, rowIndex, f)) return false;
    }
    return true;
  }
};

}  // namespace

bool RunFactorVariants(const std::vector<FactorVariantRow>& userRows,
                       const std::vector<FactorVariantRow>& calculatedRows, IFactorVariantTarget& target) {
  Search search{userRows, calculatedRows, target};
  return search.Try(false, 0, true, true, 1.0, false);
}

void SetFactorVariantProgress(double from, double to) { g_progressFrom = from, g_progressTo = to; }

void SetFactorVariantPruning(bool on) { g_pruning = on; }
bool IsFactorVariantPruning() { return g_pruning; }
