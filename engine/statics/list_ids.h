#pragma once
// Ids of the record lists of the structural model: the run record's own lists,
// the child lists of members, sections and nodes, and those of load cases and
// combinations. Every program of the family uses the same numbers.

enum TekListId : int {
  TEK_LIST_MEMBERS = 111,
  TEK_LIST_GEOMETRIES = 112,
  TEK_LIST_SECTIONS = 113,
  TEK_LIST_MATERIALS = 114,
  TEK_LIST_NODES = 115,
  TEK_LIST_LOAD_CASES = 117,
  TEK_LIST_LOADS = 118,
  TEK_LIST_COMBINATIONS = 119,
  TEK_LIST_COMBINATION_ROWS = 120,
  TEK_LIST_SEGMENTS = 121,
  TEK_LIST_SECTION_DIVISION = 123,
  TEK_LIST_SPAN_FORCES = 124,
  TEK_LIST_NODE_LOADS = 125,
  TEK_LIST_STIFFNESS = 131,
  TEK_LIST_END_FORCES = 132,
  TEK_LIST_CASE_SECTION_FORCES = 133,
  TEK_LIST_COMBINATION_SECTION_FORCES = 134,
  TEK_LIST_CAPACITY = 135,
  TEK_LIST_CRACK = 136,
  TEK_LIST_CASE_REACTIONS = 137,
  TEK_LIST_COMBINATION_REACTIONS = 138,
  TEK_LIST_CASE_NODE_RESULTS = 139,
  TEK_LIST_COMBINATION_NODE_RESULTS = 140,
  TEK_LIST_SECTION_EXTREMES = 141,
  TEK_LIST_REACTION_EXTREMES = 142,
  TEK_LIST_NODE_EXTREMES = 143,
  TEK_LIST_SLS_DISPLACEMENTS = 144,
  TEK_LIST_SPAN_DEFLECTIONS = 145,
  TEK_LIST_STATICS_OBJECT = 146,
  TEK_LIST_SECTION_DISPLACEMENT = 147,
  TEK_LIST_LOAD_PIECES = 151,
  TEK_LIST_CALC_REQUEST = 1211,
  TEK_LIST_OUTPUT_CONTENTS = 1212,
  TEK_LIST_COLUMN_SUPPORTS = 1235,
  TEK_LIST_SCRATCH_LOAD_CASES = 1261,
  TEK_LIST_SCRATCH_COMBINATIONS = 1262,
};

// Combination calculation types.
enum TekCombinationType : int {
  TEK_COMB_NOT_CALCULATED = -2,
  TEK_COMB_ULS = 0,
  TEK_COMB_CHARACTERISTIC = 1,
  TEK_COMB_FREQUENT = 2,
  TEK_COMB_QUASI_PERMANENT = 3,
  TEK_COMB_EQUILIBRIUM = 5,
  TEK_COMB_ULS_ALTERNATIVE = 6,
};

// Serviceability types get displacement records.
inline bool TekIsServiceabilityType(int type) { return type >= 1 && type <= 3; }
// Types whose results enter the ultimate extremes (8 is ultimate as well).
inline bool TekIsUltimateExtremeType(int type) { return type == TEK_COMB_ULS || type == 8; }

// Kinds of the extreme records (their position in the extreme lists).
enum TekExtremeKind : int { TEK_EXTREME_ULS = 0, TEK_EXTREME_SLS = 1 };
