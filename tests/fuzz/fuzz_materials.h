#pragma once
// The EN materials of the engine targets: one per strength class and annex,
// made once in a document of their own (a document per run would take most
// of the run's time), chosen by the input's numbers.
#include "engine/concrete/material.h"
#include "tests/fuzz/fuzz_support.h"

namespace tvxfuzz {
CBMatEuroRec* Material(Numbers& n);
}  // namespace tvxfuzz
