#pragma once
// The numbers of the sectlab program's model: its module and data version,
// the eight element types with their groups, the national-annex choices, the
// list ids of the document and the file versions its gates look at.

// Module id and data version of the program's documents.
inline constexpr int SECT_MODULE_ID = 18;
inline constexpr int SECT_NORM_ID = 2;
inline constexpr int SECT_DATA_VERSION = 624;

// Element types (root column 14).
enum SectModelType : int {
  SECT_MODEL_SLAB = 3,
  SECT_MODEL_RECT_BEAM = 5,
  SECT_MODEL_TEE_BEAM = 6,
  SECT_MODEL_POLYGON_BEAM = 7,
  SECT_MODEL_RECT_COLUMN = 9,
  SECT_MODEL_CIRCLE_COLUMN = 10,
  SECT_MODEL_DOUBLE_WALL = 13,
  SECT_MODEL_SINGLE_WALL = 14,
};
inline constexpr int kSectModelTypes[] = {3, 5, 6, 7, 9, 10, 13, 14};

// Slabs and walls: no stirrups, reinforcement per metre, general data of the slab kind.
inline bool SectIsSlabOrWall(int model) { return model == 3 || model == 13 || model == 14; }
inline bool SectIsBeam(int model) { return model >= 5 && model <= 7; }
inline bool SectIsColumn(int model) { return model == 9 || model == 10; }
inline bool SectIsWall(int model) { return model == 13 || model == 14; }
// Columns and walls: the column section forces and results.
inline bool SectIsColumnLike(int model) { return SectIsColumn(model) || SectIsWall(model); }
inline bool SectIsModelType(int model) {
  for (int m : kSectModelTypes)
    if (m == model) return true;
  return false;
}

// Lists of a sectlab document besides the statics and concrete ones.
enum SectListId : int {
  SECT_LIST_REQUIREMENTS = 331,
  SECT_LIST_CALC_CHOICES = 1011,
  SECT_LIST_REPORT_CONTENTS = 1012,
  SECT_LIST_MINIMUM = 261,
  SECT_LIST_NM = 271,
  SECT_LIST_STIFFNESS = 272,
};

// File versions the gates of the model look at.
enum SectFileVersion : int {
  SECT_VERSION_CHOICE_MODE = 520,   // calculation mode (choices column 7), report column 6
  SECT_VERSION_GENERAL_DATA = 612,  // general data of the model's class from 612 on (T-beam from 613)
  SECT_VERSION_BEAM_MINIMUM = 613,  // beam geometries' minimum lists 291, 292
  SECT_VERSION_PER_COLUMN = 616,    // read column by column up to here
  SECT_VERSION_REQUIREMENTS = 617,  // list 331 and report column 17
};

// The text shown when a clipboard payload cannot be read.
inline constexpr const char* SECT_PASTE_FAILED_TEXT = "Dette gikk til @&* @@£$!";
