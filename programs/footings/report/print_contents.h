#pragma once
// The report of a footings document: the print-contents record (list 1012)
// that chooses its chapters, its binding for the contents dialog, the report
// written from it in a fixed order, and the drawing of the foundation that
// the report and the graphic panes share. Headless: it writes a print file
// or draws on any drawing surface.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "framework/graphics/report_writer.h"
#include "framework/records/record.h"
#include "framework/records/spread_info.h"

class CTvxDrawing;
class CTvxRarovaKjor;

// The program's colour table: entries and their defaults.
enum GeoColour : int {
  GEO_COLOUR_GRID = 0,
  GEO_COLOUR_CUT_CONCRETE = 1,
  GEO_COLOUR_CONCRETE_BEYOND = 2,
  GEO_COLOUR_LOADED_AREAS = 3,
  GEO_COLOUR_FORCES = 4,
  GEO_COLOUR_CONCRETE_OUTLINE = 5,
  GEO_COLOUR_SOIL_OUTLINE = 6,
  GEO_COLOUR_GUIDES = 7,
  GEO_COLOUR_OVERRUN = 8,
  GEO_COLOUR_DIMENSION_LINES = 9,
  GEO_COLOUR_DIMENSION_TEXT = 10,
  GEO_COLOUR_AXIS_LINES = 11,
  GEO_COLOUR_AXIS_TEXT = 12,
  GEO_COLOUR_BARS = 13,
  GEO_COLOUR_HIGHLIGHT = 14,
  GEO_COLOUR_CHECK_SECTIONS = 15,
  GEO_COLOUR_HELP_WINDOW = 16,
  GEO_COLOUR_RESULT_FIELDS = 17,
  GEO_COLOUR_COUNT = 18,
};
inline constexpr unsigned IDS_GEO_COLOUR_NAME_FIRST = 5056;
const std::array<COLORREF, GEO_COLOUR_COUNT>& GeoDefaultColours();
// The colour of an entry as the drawing takes it (the program's current table).
using GeoColourQuery = std::function<COLORREF(int)>;

// What the graphic panes and the report draw.
enum GeoDrawingKind : int {
  GEO_DRAW_GEOMETRY = 0,
  GEO_DRAW_PUNCHING = 1,
  GEO_DRAW_CAPACITY = 3,
  GEO_DRAW_CRACK = 4,
  GEO_DRAW_STABILITY = 6,
};

// The foundation in section (with the pad also in plan), its dimensions and
// the soil line; the result kinds add their governing utilisation and the
// stability kind the ground pressure of the chosen record (a stability
// result or a ground-pressure load case; none: the governing one).
void GeoDrawProblem(CTvxRarovaKjor* root, CTvxDrawing& drawing, int kind, CTvxRecord* record,
                    const GeoColourQuery& colours = {});

// What the report holds; changes leave the calculation state alone.
class CRarovaUtsRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CRarovaUtsRec)
 public:
  enum Column {
    colMaterialInput = 0,
    colMaterialComputed = 1,
    colGeometryText = 2,
    colGeometryDrawing = 3,
    colReinforcement = 4,
    colLoads = 5,
    colCalculatedLoads = 6,
    colSoil = 7,
    colStability = 8,
    colBearing = 9,
    colMinimum = 10,
    colCapacityTables = 11,
    colCapacityDrawing = 12,
    colCrack = 13,
    colColumn = 14,
    colPunchingResults = 15,
    colPunchingDrawing = 16,
    kColumnCount = 17,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool GetOption(int column) const { return column >= 0 && column < kColumnCount && m_options[column] != 0; }
  // 0: the item belongs to the short report, 1: to the details.
  static int NodeOf(int column);

  // Writes the report of the document's root into a new print file: to
  // `path`, or kept in memory when null. `calcState` is the document's
  // calculation-state word; chapters without valid results are left out.
  std::unique_ptr<CHvnPrintFile> PrintReport(CTvxRarovaKjor* root, int calcState, const char* path,
                                             const GeoColourQuery& colours = {});

  int m_options[kColumnCount] = {};
};

// The print contents: view column i is record column i.
class CRarovaUtsInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CRarovaUtsInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// Texts of the report.
enum GeoReportText : unsigned {
  IDS_GEO_MODEL_WALL = 1136,
  IDS_GEO_MODEL_PAD = 1137,
  IDS_GEO_MODEL_STRIP = 1138,
  IDS_GEO_CAPACITY_CHAPTER = 1780,
  IDS_GEO_PRINT_MATERIAL_INPUT = 1962,
  IDS_GEO_PRINT_MATERIAL_COMPUTED = 1958,
  IDS_GEO_PRINT_GEOMETRY_TEXT = 1966,
  IDS_GEO_PRINT_GEOMETRY_DRAWING = 1970,
  IDS_GEO_PRINT_REINFORCEMENT = 1974,
  IDS_GEO_PRINT_LOADS = 1978,
  IDS_GEO_PRINT_CALCULATED_LOADS = 3214,
  IDS_GEO_PRINT_SOIL = 1982,
  IDS_GEO_PRINT_STABILITY = 1986,
  IDS_GEO_PRINT_BEARING = 3218,
  IDS_GEO_PRINT_MINIMUM = 1990,
  IDS_GEO_PRINT_CAPACITY_TABLES = 1994,
  IDS_GEO_PRINT_CAPACITY_DRAWING = 3259,
  IDS_GEO_PRINT_CRACK = 3222,
  IDS_GEO_PRINT_COLUMN = 1878,
  IDS_GEO_PRINT_PUNCHING_RESULTS = 3260,
  IDS_GEO_PRINT_PUNCHING_DRAWING = 3261,
  IDS_GEO_STATUS_MATERIAL = 5008,
  IDS_GEO_STATUS_GEOMETRY = 5009,
  IDS_GEO_STATUS_REINFORCEMENT = 5011,
  IDS_GEO_STATUS_LOADS = 1943,
  IDS_GEO_STATUS_SOIL = 1944,
  IDS_GEO_STATUS_STABILITY = 1945,
  IDS_GEO_STATUS_MINIMUM = 1946,
  IDS_GEO_STATUS_CAPACITY = 1947,
};

// The string id of a model's name, 0 for none.
UINT GeoModelNameId(int model);

// The report's closing warnings (string ids, in order): a retaining wall's
// cohesive backfill, its passive pressure in front, and an earth pressure
// above at rest (a combination whose resultant lies behind the centre);
// before them, for any model, the design's bottom bars that shear chose
// (when the run that designed them said so).
std::vector<UINT> GeoReportWarnings(CTvxRarovaKjor* root);
