#pragma once
// The ids of slabpunch's model: the program's identity in its documents, the
// list ids of its record tree, its calculation state and its texts.

// Module, norm and data version of the documents (extension ".tvxo").
inline constexpr int kGjenModuleId = 24;
inline constexpr int kGjenNormId = 2;
inline constexpr int kGjenDataVersion = 624;

// Bit 1 of the calculation state: the punching results are valid. Every
// result column of the program carries it as its mask.
inline constexpr int kGjenResultsValid = 1;

// The punching formula of the plate statics (the form's choice): the inner
// column's, or the edge and corner column's by the slab edges.
inline constexpr int kGjenFormulaInner = 4;
inline constexpr int kGjenFormulaEdgeOrCorner = 5;

// Lists of the record tree that the engine's headers do not name.
enum GjenListId : int {
  GJEN_LIST_PRINT_CONTENTS = 1011,
  GJEN_LIST_SHEAR_X = 325,
  GJEN_LIST_SHEAR_Z = 1013,
  GJEN_LIST_SHEAR_OBLIQUE = 1014,
  GJEN_LIST_SUMMARY_X = 1015,
  GJEN_LIST_SUMMARY_Z = 1016,
  GJEN_LIST_SUMMARY_OBLIQUE = 1017,
  GJEN_LIST_MIN_SHEAR = 1018,
};

// Record types of the program's own result records (column formats).
enum GjenFormatType : int { GJEN_FORMATS_SHEAR = 325, GJEN_FORMATS_MIN_SHEAR = 1018 };

// Versions that changed the stored records of the program.
enum GjenVersion : int {
  GJEN_VERSION_SHEAR_COLUMNS_6_8 = 520,  // columns 6-8 of the shear result
  GJEN_VERSION_OLD_FILE = 603,           // and below: an old file
  GJEN_VERSION_SUMMARIES = 604,          // lists 1015, 1016, 1018; columns 9-15
  GJEN_VERSION_TENSION_AREA = 605,       // column 16 of the shear result
};

// Texts.
enum GjenStringId : unsigned {
  IDS_GJEN_MIN_SHEAR_FIRST = 1447,  // "X, OK", "X, UK", "Z, OK", "Z, UK"
  IDS_GJEN_STANDARD_NS = 27013,
  IDS_GJEN_STANDARD_EN = 5106,
  IDS_GJEN_STANDARD_SS = 5107,
};

// The messages of the input checks (shown by the checks themselves).
enum GjenMessage : int {
  GJEN_MSG_NO_TENSION_BARS = 20009,
  GJEN_MSG_COVERS_DISAGREE = 20055,
};
