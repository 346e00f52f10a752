#pragma once
// What a calculation of a program's own document came to, as the tests that
// calculate documents a program made itself report it: the refusal the input
// check showed, the boxes of a run that kept no results, or a value the run
// stored that the next check would refuse; "" when none of these.
#include <string>
#include <vector>

#include "framework/records/input_limits.h"

namespace tvxtest {

inline std::string CalculationVerdict(const std::vector<std::string>& shown, bool calculated, CTvxRecord* root) {
  for (const std::string& text : shown)
    if (text.find("utenfor grensene") != std::string::npos) return "refused: " + text;
  if (!calculated) {
    std::string said = "not calculated:";
    for (const std::string& text : shown) said += " " + text;
    return said;
  }
  if (const TvxLimitsFault fault = TvxFindValueOutsideLimits(root)) return "stored: " + TvxLimitsFaultText(fault);
  return "";
}

}  // namespace tvxtest
