#pragma once
// Ids of the beam graphic windows: the tool commands of the graphic input,
// the status-bar panes, the messages of the figures and tools, the titles of
// the envelope figures and the section-pick dialog.
#include "beam/statics_ui/beam_core_ids.h"
#include "platform/core/gdi_types.h"

// Tool commands of the graphic-input frame (2016 is also the pick tool of the
// curves frame); the cantilever, point-load and trapezoid tools are named with
// the frames' commands.
inline constexpr UINT ID_BEAM_TOOL_SELECT = 2016;
inline constexpr UINT ID_BEAM_TOOL_SIMPLE = 2018;
inline constexpr UINT ID_BEAM_TOOL_FIXED = 2019;
inline constexpr UINT ID_BEAM_TOOL_COLUMN_BELOW = 2020;
inline constexpr UINT ID_BEAM_TOOL_COLUMN_ABOVE = 2021;
inline constexpr UINT ID_BEAM_TOOL_COLUMN_BOTH = 2022;
inline constexpr UINT ID_BEAM_TOOL_SECTION = 2023;
inline constexpr UINT ID_BEAM_TOOL_MOMENT_LOAD = 2029;
inline constexpr UINT ID_BEAM_TOOL_UNIFORM_LOAD = 2030;

// The tool box of the graphic input.
inline constexpr UINT IDR_BEAM_INPUT_TOOLS = 2016;

// Status-bar panes: labels and their value panes.
inline constexpr UINT ID_BEAM_PANE_SPAN_LABEL = 5136;
inline constexpr UINT ID_BEAM_PANE_SPAN_VALUE = 5137;
inline constexpr UINT ID_BEAM_PANE_BEAM_LABEL = 5138;
inline constexpr UINT ID_BEAM_PANE_BEAM_VALUE = 5139;
inline constexpr UINT ID_BEAM_PANE_EXTENT_LABEL = 5140;
inline constexpr UINT ID_BEAM_PANE_EXTENT_VALUE = 5141;

// Messages of the figures and tools.
inline constexpr UINT IDS_BEAM_BAD_SPAN_LENGTH = 5168;     // "Ugyldig feltlengde."
inline constexpr UINT IDS_BEAM_POSITIVE_AXIS = 5169;       // "Feltet må være på positiv akse"
inline constexpr UINT IDS_BEAM_NO_SPAN_BEHIND_END = 5170;  // "Kan ikke legge til nytt felt bak ..."
inline constexpr UINT IDS_BEAM_END_TYPE_REFUSED = 5171;    // "Kan ikke ha utkrager eller fast innspent her."
inline constexpr UINT IDS_BEAM_NO_LOAD_CASE = 5172;        // "Har ikke noe lasttilfelle å legge lasten i."

// Titles of the envelope figures.
inline constexpr UINT IDS_BEAM_ULS_MOMENT_TITLE = 1840;
inline constexpr UINT IDS_BEAM_ULS_SHEAR_TITLE = 1841;
inline constexpr UINT IDS_BEAM_SLS_DISPLACEMENT_TITLE = 1842;
inline constexpr UINT IDS_BEAM_SLS_MOMENT_TITLE = 1843;
inline constexpr UINT IDS_BEAM_SLS_SHEAR_TITLE = 1844;
inline constexpr UINT IDS_BEAM_COMBINATION_MOMENT_TITLE = 1845;
inline constexpr UINT IDS_BEAM_COMBINATION_SHEAR_TITLE = 1846;
inline constexpr UINT IDS_BEAM_COMBINATION_DISPLACEMENT_TITLE = 1847;
// The legends of the curve figures.
inline constexpr UINT IDS_BEAM_LEGEND_LARGEST = 1848;      // "Største"
inline constexpr UINT IDS_BEAM_LEGEND_SMALLEST = 1849;     // "Minste"
inline constexpr UINT IDS_BEAM_LEGEND_UTILISATION = 1850;  // "Utnyttelse"

// The section-pick dialog "Snittkrefter" and its controls.
inline constexpr UINT IDD_BEAM_SECTION_PICK = 219;
inline constexpr UINT IDC_BEAM_PICK_SPAN = 1480;
inline constexpr UINT IDC_BEAM_PICK_POSITION = 1490;
inline constexpr UINT IDC_BEAM_PICK_MAX_MOMENT = 1498;
inline constexpr UINT IDC_BEAM_PICK_MIN_MOMENT = 1506;
inline constexpr UINT IDC_BEAM_PICK_MAX_SHEAR = 1510;
inline constexpr UINT IDC_BEAM_PICK_MIN_SHEAR = 1518;
inline constexpr UINT IDC_BEAM_PICK_MAX_DISPLACEMENT = 1264;
inline constexpr UINT IDC_BEAM_PICK_MIN_DISPLACEMENT = 1268;

// Help ids of the graphic views.
inline constexpr UINT IDH_BEAM_GRAPHIC_INPUT = 0x20006;
inline constexpr UINT IDH_BEAM_CURVES = 0x20013;

// Settings kinds of the graphic views.
inline constexpr int BEAM_VIEW_KIND_INPUT = 54;
inline constexpr int BEAM_VIEW_KIND_CURVES = 48;

// Options word bits that the three-pane frame gives a beam view.
inline constexpr int BEAM_VIEW_BEAM_EDITABLE = 0x80000;
inline constexpr int BEAM_VIEW_LOADS_EDITABLE = 0x40000;
inline constexpr int BEAM_VIEW_LOADS_SHOWN = 0x20000;

// Colour-table entries of the beam programs used by the figures.
enum BeamColour : int {
  BEAM_COLOUR_HELP_LINES = 1,
  BEAM_COLOUR_DIMENSION_LINES = 2,
  BEAM_COLOUR_DIMENSION_TEXT = 3,
  BEAM_COLOUR_OUTLINE = 8,
  BEAM_COLOUR_SPAN = 9,
  BEAM_COLOUR_SUPPORT = 10,
  BEAM_COLOUR_POINT_LOAD = 11,
  BEAM_COLOUR_MOMENT_LOAD = 12,
  BEAM_COLOUR_UNIFORM_LOAD = 13,
  BEAM_COLOUR_TRAPEZOID_LOAD = 14,
  BEAM_COLOUR_EXCEEDED = 19,
  BEAM_COLOUR_MAX_CURVE = 20,
  BEAM_COLOUR_MIN_CURVE = 21,
  BEAM_COLOUR_OTHER_TEXT = 22,
};
