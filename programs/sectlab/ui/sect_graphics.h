#pragma once
// The section of a sectlab document drawn on a drawing surface: the figure
// around it, its outline, its dimension lines and, when asked, its bars. The
// graphic panes, the sketches and the report draw through these.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/types.h"

class CKolmiru1TvxRec;
class CTvxDrawing;

// The colour of a colour-table entry of the program.
using SectColours = std::function<COLORREF(int entry)>;
// The colour table: 16 entries named from string 5088.
inline constexpr int SECT_COLOUR_COUNT = 16;
// The table's colours before the user changes them.
const std::array<COLORREF, SECT_COLOUR_COUNT>& SectDefaultColours();
// Colour-table entries the section uses.
enum SectColourEntry : int {
  SECT_COLOUR_DIMENSION_LINE = 1,
  SECT_COLOUR_DIMENSION_TEXT = 2,
  SECT_COLOUR_OUTLINE = 7,
  SECT_COLOUR_CUT_CONCRETE = 8,
  SECT_COLOUR_REINFORCEMENT = 12,
};

// The section's extent in millimetres (y across, z up): false without a
// geometry of a known shape.
struct SectExtent {
  float left = 0, bottom = 0, right = 0, top = 0;
};
bool SectSectionExtent(CKolmiru1TvxRec& root, SectExtent& extent);

// Begins the figure of the section with room for its dimension lines; false
// without a section to draw.
bool SectBeginSection(CTvxDrawing& drawing, CKolmiru1TvxRec& root);
// The outline (the polygon's corners numbered) and the dimension lines.
void SectDrawGeometry(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectColours& colours);
// The outline and the bars of each face, with the stirrup of beams and columns.
void SectDrawSectionWithBars(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectColours& colours);
// The bar centres of a face (0, 1 ... as the section's face lists) in the
// section's millimetres; each bar's diameter beside it.
struct SectBar {
  float y = 0, z = 0, diameter = 0;
};
std::vector<SectBar> SectBarsOfFace(CKolmiru1TvxRec& root, int face);

// The stress-strain diagram of the document's material: the concrete without
// and with creep, and the steel's characteristic and design lines beside it
// (the material's derived values worked out again first when asked, a creep
// number, long-term modulus or shrinkage strain the user typed kept). False
// when the strains are too small to draw.
bool SectDrawMaterialDiagram(CTvxDrawing& drawing, CKolmiru1TvxRec& root, bool recompute, bool print,
                             const SectColours& colours);
