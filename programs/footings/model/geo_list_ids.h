#pragma once
// The list ids of a footings document's root and problem records: the
// options, print contents and problem lists of the root and the result and
// soil-factor lists of the problem, which the records that bind to them name.

// List ids of the root (1011, 1012, 1021) and of the problem.
enum GeoListId : int {
  GEO_LIST_SOIL_PRESSURE = 911,
  GEO_LIST_BEARING = 913,
  GEO_LIST_STABILITY = 914,
  GEO_LIST_CAPACITY = 1025,
  GEO_LIST_CALCULATED_CASES = 1029,
  GEO_LIST_CRACK = 1032,
  GEO_LIST_SOIL_FACTORS = 900,
  GEO_LIST_CALC_OPTIONS = 1011,
  GEO_LIST_PRINT_CONTENTS = 1012,
  GEO_LIST_PROBLEM = 1021,
};
