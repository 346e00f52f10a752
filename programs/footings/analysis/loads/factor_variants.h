#pragma once
// The search over factor variants of a geotechnical combination: every row
// whose smallest and largest factor differ is tried at both, depth first,
// each load taken in before the rows below it are tried and taken out again
// after. The user's rows come first; at their end the model may compute a
// pressure that depends on them (the wall's pressure at rest); then the
// calculated rows (ground and earth pressure of the combination), and at the
// end of those the soil check of the variant. With n rows that differ,
// 2^n variants are evaluated.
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
};

// Runs the search; false as soon as one step fails.
bool RunFactorVariants(const std::vector<FactorVariantRow>& userRows,
                       const std::vector<FactorVariantRow>& calculatedRows, IFactorVariantTarget& target);
