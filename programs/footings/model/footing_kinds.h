#pragma once
// The kinds of the footings' members and sections: which footing part a
// member or section is, and so which records its administrators, bar layers
// and punching plate make for it; and the two groups of warnings a
// calculation shows once per document.

// Member and section kinds of the footings (member column 1, section column 2).
enum GeoElementKind : int {
  GEO_KIND_SLAB = 3,
  GEO_KIND_RECT_COLUMN = 9,
  GEO_KIND_CIRCLE_COLUMN = 10,
  GEO_KIND_PLATE = 11,
};

// The warning groups of a footings document: the bits of the concrete checks
// (the group the shared concrete sections warn in) and those of the soil
// checks overlap, so each group keeps its own once-per-document record.
enum GeoWarningGroup : int {
  GEO_WARNINGS_CONCRETE = 0,
  GEO_WARNINGS_SOIL = 1,
};
