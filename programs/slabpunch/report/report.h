#pragma once
// slabpunch's report: the print-contents record that chooses its chapters,
// the report itself (material, geometry as tables and as a drawing, loads,
// tension bars, minimum shear reinforcement and the EN 1992 results), and the
// drawing of the slab around the loaded area that the report and the plan
// views share. Headless: it writes a print file; windows replay it.
#include <array>
#include <functional>
#include <memory>

#include "framework/graphics/report_writer.h"
#include "framework/records/record.h"
#include "framework/records/spread_info.h"
#include "programs/slabpunch/report/gjen_colours.h"

class CTvxDrawing;
class CTvxGjennomKjor;
class CStatGjenPlate;

// What the report holds (list 1011 of the run record); changes leave the
// calculation state alone.
class CGjenUtsRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CGjenUtsRec)
 public:
  enum Column {
    colMaterialInput = 0,
    colMaterialComputed = 1,
    colGeometryText = 2,
    colGeometryDrawing = 3,
    colTensionBars = 4,
    colLoads = 5,
    colMinShear = 6,
    colResults = 9,
    kColumnCount = 10,
  };
  // Files up to this version lack columns 6 to 9.
  static constexpr int kVersionBeforeResults = 610;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool GetOption(int column) const { return column >= 0 && column < kColumnCount && m_options[column] != 0; }

  // Writes the report of the run record into a new print file: to `path`,
  // or kept in memory when null. `resultsValid` is the document's
  // calculation-state bit; `colours` the drawing's colour table. A file that
  // cannot be opened is answered as it is, with nothing written.
  std::unique_ptr<CHvnPrintFile> PrintReport(CTvxGjennomKjor* run, bool resultsValid, const char* path,
                                             const GjenColourQuery& colours = {});

  int m_options[kColumnCount] = {};
};

// The print contents: view columns 0 to 9 are record columns 0 to 9.
class CGjenUtsInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGjenUtsInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The report's chapters of the plate statics.
// The geometry of the loaded area and the slab edges as a key and value table.
void GjenPrintGeometry(CTvxGjennomKjor* run, CHvnPrintFile& file);
// The slab around the loaded area, its openings and, with results, the
// critical control perimeter (`oblique` 1 the oblique one).
void GjenDrawGeometry(CTvxGjennomKjor* run, CTvxDrawing& drawing, bool results, int oblique,
                      const GjenColourQuery& colours = {});
void GjenPrintResults(CTvxGjennomKjor* run, CHvnPrintFile& file);
void GjenPrintMinShearReinforcement(CTvxGjennomKjor* run, CHvnPrintFile& file);
// The input tables: material, openings, loads, bars of direction 0 or 3.
void GjenPrintMaterial(CTvxGjennomKjor* run, bool input, bool computed, CHvnPrintFile& file);
void GjenPrintOpenings(CTvxGjennomKjor* run, CHvnPrintFile& file);
void GjenPrintLoads(CTvxGjennomKjor* run, CHvnPrintFile& file);
void GjenPrintTensionBars(CTvxGjennomKjor* run, int direction, CHvnPrintFile& file, CTvxSpreadInfo& info);

// The figure of the geometry drawing: the box it shows (plan X and Z) and
// the figure size in tenths of a millimetre.
struct GjenGeometryBox {
  float left = 0, right = 0, bottom = 0, top = 0;
  float margin = 0;
  int width = 0, height = 0;
};
GjenGeometryBox GjenGeometryBoxOf(CTvxGjennomKjor* run);

// Ids of the report's texts.
enum GjenReportText : unsigned {
  IDS_GJEN_TITLE = 1190,
  IDS_GJEN_GEOMETRY_TABLE = 1200,
  IDS_GJEN_OPENINGS_TABLE = 1201,
  IDS_GJEN_GEOMETRY = 1202,
  IDS_GJEN_SHAPE_FIRST = 1208,
  IDS_GJEN_OPENING_SHAPE_FIRST = 1264,
  IDS_GJEN_BARS_X = 1300,
  IDS_GJEN_BARS_Z = 1301,
  IDS_GJEN_SHEAR_X = 1302,
  IDS_GJEN_SHEAR_Z = 1303,
  IDS_GJEN_SHEAR_OBLIQUE = 1304,
  IDS_GJEN_BAR_GROUP = 1305,
  IDS_GJEN_REINFORCEMENT_CHAPTER = 1306,
  IDS_GJEN_FORCES = 1363,
  IDS_GJEN_GEOMETRY_DRAWING = 1398,
  IDS_GJEN_MIN_SHEAR = 1440,
  IDS_GJEN_TENSION_BARS = 1476,
  IDS_GJEN_RESULTS_NOTE = 1515,
  IDS_GJEN_STEEL_CLASS_FIRST = 1627,
  IDS_GJEN_RESULTS = 1792,
  IDS_GJEN_FORMULA_FIRST = 21805,  // -1 "Ikke valgt" at 21804
  IDS_GJEN_STATUS_MATERIAL = 5008,
  IDS_GJEN_STATUS_GEOMETRY = 5009,
  IDS_GJEN_STATUS_BARS = 5011,
  IDS_GJEN_STATUS_FORCES = 5012,
  IDS_GJEN_MATERIAL = 1000,
};

// Labels of the tables: a label's symbol is at label + 2, its unit at + 3.
enum GjenLabelBase : unsigned {
  IDS_GJEN_LABELS_GEOMETRY = 21000,
  IDS_GJEN_LABELS_OPENINGS = 21040,
  IDS_GJEN_LABELS_LOADS = 21070,
  IDS_GJEN_LABELS_BARS = 21090,
  IDS_GJEN_LABELS_MATERIAL = 21110,
  IDS_GJEN_LABELS_MIN_SHEAR = 21220,
  IDS_GJEN_LABELS_RESULTS = 21270,  // + 4 x view column
  IDS_GJEN_LABELS_SUMMARY = 21400,
  IDS_GJEN_LABELS_PER_SECTION = 21450,
  IDS_GJEN_LABEL_LINKS_PER_SIDE = 21482,
};
