#include "tests/fuzz/fuzz_materials.h"

#include <algorithm>
#include <array>

#include "tests/concrete/material_fixture.h"

namespace tvxfuzz {

CBMatEuroRec* Material(Numbers& n) {
  // Kept to the end of the process: destroyed at exit it would outlive the
  // static record descriptors its records ask on their way out.
  static auto* doc = new matfix::MaterialDocument;
  static std::array<std::array<CBMatEuroRec*, 2>, 16> made{};
  const int strengthClass = std::clamp(n.NextInt(0, 15), 0, 15);
  const bool norwegian = n.NextBool();
  CBMatEuroRec*& m = made[strengthClass][norwegian ? 1 : 0];
  if (!m) m = doc->AddMaterial(strengthClass, norwegian ? BET_ANNEX_NORWEGIAN : BET_ANNEX_RECOMMENDED);
  return m;
}

}  // namespace tvxfuzz
