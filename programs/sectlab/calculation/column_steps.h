#pragma once
// The last steps of a column calculation: the N-M interaction diagram and
// the section stiffness, each when the calculation choices ask for it, on
// the provided bars of the column section.
#include "programs/sectlab/model/root_record.h"

// Runs the two steps after the checks that gave `bits`; answers `bits` with
// those of the steps that made their results. A failed N-M diagram ends the
// run before the stiffness.
int SectRunColumnSteps(CKolmiru1TvxRec& root, int bits);
