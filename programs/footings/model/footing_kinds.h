#pragma once
// The kinds of the footings' members and sections: which footing part a
// member or section is, and so which records its administrators, bar layers
// and punching plate make for it.

// Member and section kinds of the footings (member column 1, section column 2).
enum GeoElementKind : int {
  GEO_KIND_SLAB = 3,
  GEO_KIND_RECT_COLUMN = 9,
  GEO_KIND_CIRCLE_COLUMN = 10,
  GEO_KIND_PLATE = 11,
};
