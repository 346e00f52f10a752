#pragma once
// The calculation of a sectlab document: the checks the calculation choices
// ask for, run in a fixed order on the document's section through the
// concrete engine, each answering the result bit of the results it made.
#include "programs/sectlab/model/root_record.h"

// Result bits of a calculation; they are also the result masks of the
// result columns, so a column shows only while the document holds its bit.
enum SectResultBit : int {
  SECT_RESULT_MINIMUM = 2,
  SECT_RESULT_DESIGN = 4,
  SECT_RESULT_CAPACITY = 8,
  SECT_RESULT_TORSION = 0x10,
  SECT_RESULT_CRACK = 0x20,
  SECT_RESULT_NM = 0x40,
  SECT_RESULT_STIFFNESS = 0x80,
};

// Runs the calculation of the document under `root` as its choices say: the
// input check, the section values of the geometry, then minimum
// reinforcement, design, capacity, torsion (beams) and crack checks, with
// the minimum and a capacity or crack check the detailing, and for columns
// the N-M diagram and the stiffness. Answers
// the result bits made: 0 when the input check or the minimum failed; when a
// later step fails (the engine has shown its message), the bits gathered
// until then.
int SectRunCalculation(CKolmiru1TvxRec& root);
