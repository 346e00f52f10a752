#pragma once
// Ids of the concrete beam's lists, record types and data versions.

// Lists of the root record and of its members and section points.
enum RcgListId : int {
  RCG_LIST_TEE_GEOMETRIES = 222,
  RCG_LIST_REQUIREMENTS = 331,
  RCG_LIST_QUANTITIES = 1313,
  RCG_LIST_SPAN_PRINT_CHOICES = 1314,
  RCG_LIST_SCHEDULE_SETTINGS = 1315,
  RCG_LIST_REINFORCEMENT_SECTIONS = 1316,
  RCG_LIST_BOTTOM_BARS = 1324,
  RCG_LIST_TOP_BARS = 1325,
  RCG_LIST_STIRRUPS = 1326,
  RCG_LIST_FLANGE_BARS = 1327,
  // Result lists of a section point's statics object.
  RCG_LIST_REQUIRED_RESULT = 1341,
  RCG_LIST_SPAN_SUMMARY = 1342,
  RCG_LIST_SECTION_SUMMARY = 1343,
  RCG_LIST_MOMENT_BOTTOM = 1344,
  RCG_LIST_MOMENT_TOP = 1345,
  RCG_LIST_SHEAR = 1346,
  RCG_LIST_CRACK = 1347,
  RCG_LIST_STRESS = 1348,
};

// Data versions of rcgirder documents.
enum RcgVersion : int {
  RCG_DATA_VERSION = 624,
  // Files up to this version are older files (load flags 0x08 and 0x10);
  // the schedule settings came with it.
  RCG_VERSION_SCHEDULE = 612,
  // Flange bars and reinforcement sections came with this version.
  RCG_VERSION_FLANGE_BARS = 613,
  // The stress check of a section point came with this version.
  RCG_VERSION_STRESS = 623,
};

// The module id of rcgirder documents.
inline constexpr int RCG_MODULE_ID = 20;

// Calculation-state bits that an edit of entered reinforcement keeps.
inline constexpr int RCG_KEPT_BY_REINFORCEMENT = 0xC12;
