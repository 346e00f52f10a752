#pragma once
// The strain figure of one load case of a section: the section's edges, the
// zero-strain axis, the bar levels and, when the case has results, the
// shrinkage line, the strain profile, the creep profile with their labels and
// hatching. Capacity and crack rows of every element group draw it from
// their own result columns; slabs and beams show the depth upwards, columns
// and walls turned by a quarter turn with the depth to the right.
#include <functional>

#include "framework/graphics/drawing.h"

class CKolmiru1TvxRec;

// A colour of the program's colour table by entry number.
using SectFigureColours = std::function<COLORREF(int entry)>;

struct SectStrainFigure {
  bool turned = false;  // columns and walls: depth along x
  float h = 0;          // section depth, mm
  // Bar levels from the edge at 0 and from the edge at h (0: no line).
  float d1 = 0, d0 = 0;
  bool bars = false;  // both face lists exist
  // The strains, per mille; without results only the section is drawn.
  bool results = false;
  bool compressionAtZero = true;  // the compressed edge is the one at 0
  float ec = 0, es = 0, ecs = 0, et = 0, ecc = 0, ecct = 0, dcc = 0;
};

// Colour-table entries the figure uses.
enum SectFigureColour : int {
  SECT_COLOUR_DIMENSION_TEXT = 2,
  SECT_COLOUR_AXIS = 3,
  SECT_COLOUR_AXIS_TEXT = 4,
  SECT_COLOUR_OUTLINE = 7,
  SECT_COLOUR_CURVE = 10,
  SECT_COLOUR_BARS = 12,
};

// A steel strain above this (per mille) marks a case whose capacity was
// exceeded: it is drawn without strains.
inline constexpr float kSectStrainLimit = 1000.0f;

// Begins the figure block and draws it; the caller ends the figure. False
// (nothing begun) for a section without depth.
bool SectDrawStrainFigure(CTvxDrawing& drawing, const SectStrainFigure& figure, const SectFigureColours& colours);
// The scale of the strains: two thirds of the depth for the strain range;
// 0 when the case is drawn without strains.
float SectStrainScale(const SectStrainFigure& figure);

// The depth and the bar levels of the document's section (its provided
// bars): a single-reinforced wall has one bar line.
void SectFigureSection(CKolmiru1TvxRec* root, SectStrainFigure& figure);
