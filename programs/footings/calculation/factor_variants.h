#pragma once
// The search over factor variants of a geotechnical combination: every row
// whose smallest and largest factor differ is tried at both, depth first,
// each load taken in before the rows below it are tried and taken out again
// after. The user's rows come first; at their end the model may compute a
// pressure that depends on them (the wall's pressure at rest); then the
// calculated rows (ground and earth pressure of the combination), and at the
// end of those the soil check of the variant. With n rows that differ there
// are 2^n variants; a target that can prove that no variant of a branch can
// change what the search keeps lets the search pass over that branch (the
// order of the variants it does evaluate stays the same, so that of equal
// worst values the same variant keeps its companions).
#include <vector>

// One row as the search sees it: whether its load case takes part and its
// two factors (gamma min x psi, gamma max x psi).
struct FactorVariantRow {
  bool included = true;
  double favourable = 1.0;
  double unfavourable = 1.0;
};

// Rows whose factors differ by less than this are tried once.
inline constexpr double kFactorVariantTolerance = 0.005;

// A branch of the search: the row `row` of the user's rows (or, with
// `calculated`, of the calculated rows) at its favourable (choice 0) or
// unfavourable (choice 1) factor, the rows before it as they were taken in,
// the rows after it (and in the user pass every calculated row) still open.
struct FactorBranch {
  bool calculated = false;
  int row = 0;
  int choice = 0;
  // Whether the search asked about the branch above it (that of the last
  // row before it whose factors differ): not where that one holds the first
  // or the last variant (unless the target asks about those too,
  // AsksBranchesItTries), nor at the first such row.
  bool parentAsked = false;
};

// What the search drives. Each answer false ends the search with false; the
// loads taken in on the failing branch stay in.
class IFactorVariantTarget {
 public:
  virtual ~IFactorVariantTarget() = default;
  // Takes the row's load case in with the factor.
  // `calculated` tells the rows of the second pass.
  virtual bool AddLoad(bool calculated, int row, double factor) = 0;
  // Takes it out again after the rows below it were tried.
  virtual bool RemoveLoad(bool calculated, int row, double factor) { return AddLoad(calculated, row, -factor); }
  // At the end of the user's rows, before the calculated rows are tried.
  virtual bool AfterUserRows() { return true; }
  // At the end of every variant.
  virtual bool EvaluateVariant() = 0;
  // True only when it is proven that no variant of the branch changes what
  // the search keeps (its worst values with their companions, its warnings,
  // its failures); the search then evaluates none of them.
  virtual bool CanPassOver(const FactorBranch&) { return false; }
  // Whether it is asked about the branches that hold the first or the last
  // variant too, which the search tries whatever the answer: what a target
  // shows for such a branch holds for every branch below it (their
  // `parentAsked`), which need not show it again.
  virtual bool AsksBranchesItTries() const { return false; }
};

// Runs the search; false as soon as one step fails. The first and the last
// variant are always evaluated.
bool RunFactorVariants(const std::vector<FactorVariantRow>& userRows,
                       const std::vector<FactorVariantRow>& calculatedRows, IFactorVariantTarget& target);

// With false every variant is evaluated, whatever the target proves (for a
// comparison of the two searches); true by default.
void SetFactorVariantPruning(bool on);
bool IsFactorVariantPruning();

// The share of the run's calculation the next searches stand for (from and
// to, 0 to 1): each reports its progress within it as it decides its
// variants (evaluated, or passed over with their branch).
void SetFactorVariantProgress(double from, double to);
