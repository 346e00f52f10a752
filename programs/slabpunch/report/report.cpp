/*
 * Prints the punching report and keeps the record of yes/no options that choose its parts.
 * PrintReport opens a print file, walks the options in a fixed order and calls one print function
 * per chapter, then closes the file and hands it over. The table functions follow one pattern:
 * attach a presentation to the run record, add columns by view number and text id, then write.
 * Text ids lie in blocks of four per quantity, so column order and id arithmetic must stay in
 * step. The geometry drawing first computes a box around the area, slab edges and openings, then
 * lets the editor's figure draw inside it and adds the critical perimeters when results are valid.
 */
#include "programs/slabpunch/report/report.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/concrete/geometry.h"
#include "framework/graphics/drawing.h"
#include "framework/records/document.h"
#include "framework/records/program_document.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/report/gjen_figure.h"
#include "programs/slabpunch/model/result_infos.h"
#include "programs/slabpunch/calculation/run_record.h"

TVX_IMPLEMENT_SERIAL(CGjenUtsRec, CTvxRecord, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_DYNAMIC(CGjenUtsInfo, CTvxSpreadInfo)

namespace {

// Figure flags of the geometry drawing.
constexpr int kGeometryFigureFlags = 116;
// Pen style of the critical perimeter: dotted.
constexpr int kDottedPen = 2;

// Adds a table column whose label, symbol and unit follow each other.
void AddLabelled(CHvnPrintFile& file, int table, int viewColumn, UINT label, UINT enumBase = 0) {
  // The symbol is label + 2 and the unit label + 3; label + 1 is passed over. View 2 of a block
  // starting at B thus uses B + 8, B + 10 and B + 11.
  file.AddTableColumn(table, viewColumn, label, label + 2, label + 3, 0, 0, enumBase, 0);
}

// The group counterpart of AddLabelled, with the same id layout; a non-zero enumBase is the first
// text id for a column that holds a choice.
void AddGroupRow(CHvnPrintFile& file, int group, int viewColumn, UINT label, UINT enumBase = 0) {
  file.AddGroupColumn(group, viewColumn, label, label + 2, label + 3, enumBase);
}

// The perimeter lines of the plate in the drawing's world. The perimeter
// already hands its plan points over as (x, -z), the drawing's own world (the
// figure draws the slab, the area and the openings there too), and its arcs
// run counter-clockwise in that world as the drawing's arcs do: they pass as
// they come, never turned a second time.
class CPlanPerimeterDrawing : public IPunPerimeterDrawing {
 public:
  // Keeps only a reference, so the drawing must outlive this adapter.
  explicit CPlanPerimeterDrawing(CTvxDrawing& drawing) : m_drawing(drawing) {}
  void MoveTo(float x, float y) override { m_drawing.MoveTo(x, y); }
  void LineTo(float x, float y) override { m_drawing.LineTo(x, y); }
  void Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override {
    m_drawing.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
  }

 private:
  CTvxDrawing& m_drawing;
};

}  // namespace

// ---------------------------------------------------------------------------
// CGjenUtsRec

void CGjenUtsRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // Choosing what to print leaves the calculation state alone.
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  // The column number is also the index into m_options, so the option constants, the stored
  // columns and the array must keep the same order.
  for (int column = 0; column < kColumnCount; ++column)
    AddBoolCol(dx, &m_options[column], column, TVX_CF_DEFAULT, 0, 1);
}

// Files up to kVersionBeforeResults lack the later options. They are flagged so that loading asks
// IsColumnStored column by column, and the upper version limit need not be tested for them.
bool CGjenUtsRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version <= kVersionBeforeResults) {
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    return loadable;
  }
  // Data from a newer version than the program's own is refused.
  return loadable && version <= TvxDocumentApp().GetDataVersion();
}

bool CGjenUtsRec::IsColumnStored(int column) {
  // The options from colMinShear onwards do not exist in the older files; reporting them as stored
  // would make the reader expect values that are not there.
  if (column >= colMinShear && GetFileVersion() <= kVersionBeforeResults) return false;
  return CTvxRecord::IsColumnStored(column);
}

// A source that is null or not a run record gives a null main source. View columns map one to one
// onto the record's columns.
void CGjenUtsInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* run = DynamicDowncast<CTvxGjennomKjor>(source);
  SetMainSource(run ? run->GetPrintContents() : nullptr);
  for (int view = 0; view < CGjenUtsRec::kColumnCount; ++view) SetColumn(view, view);
}

// With a path the report goes to disk; with a null path it becomes a temporary file in memory. The
// file object is returned in either case, also when there is no run or opening fails, and then
// nothing has been printed into it.
std::unique_ptr<CHvnPrintFile> CGjenUtsRec::PrintReport(CTvxGjennomKjor* run, bool resultsValid, const char* path,
                                                        const GjenColourQuery& colours) {
  auto file = std::make_unique<CHvnPrintFile>(path ? CTvxPrintFile::kStorageDisk : CTvxPrintFile::kStorageByCaller);
  file->SetPageLayout(run);
  const int flags = path ? 0 : CTvxPrintFile::kMemoryFile | CTvxPrintFile::kTemporaryFile;
  if (!run || !file->Open(path, flags)) return file;

  if (GetOption(colMaterialInput) || GetOption(colMaterialComputed)) {
    TvxSetStatusText(IDS_GJEN_STATUS_MATERIAL, false);
    GjenPrintMaterial(run, GetOption(colMaterialInput), GetOption(colMaterialComputed), *file);
  }
  // Text and drawing share one geometry chapter, so its heading is written once if either is
  // chosen.
  if (GetOption(colGeometryText) || GetOption(colGeometryDrawing)) {
    TvxSetStatusText(IDS_GJEN_STATUS_GEOMETRY, false);
    file->WriteChapterId(IDS_GJEN_GEOMETRY, 0);
    file->NewLines(2);
  }
  if (GetOption(colGeometryDrawing)) {
    file->WriteChapterId(IDS_GJEN_GEOMETRY_DRAWING, 1);
    file->NewLines(1);
    GjenDrawGeometry(run, *file, resultsValid, 0, colours);
  }
  if (GetOption(colGeometryText)) {
    GjenPrintGeometry(run, *file);
    GjenPrintOpenings(run, *file);
  }
  if (GetOption(colLoads)) {
    TvxSetStatusText(IDS_GJEN_STATUS_FORCES, false);
    GjenPrintLoads(run, *file);
  }
  if (GetOption(colTensionBars)) {
    TvxSetStatusText(IDS_GJEN_STATUS_BARS, false);
    file->WriteChapterId(IDS_GJEN_REINFORCEMENT_CHAPTER, 0);
    file->NewLines(1);
    // Both presentations are declared before the first call because the x table is only added
    // there; it is written together with the z table in the second call, so x must still be alive
    // then.
    CBTArmSGjenInfo x(0), z(3);
    GjenPrintTensionBars(run, 0, *file, x);
    GjenPrintTensionBars(run, 3, *file, z);
  }
  // Result tables need both a chosen option and valid results; outdated results are left out even
  // when the option is on.
  if (resultsValid) {
    if (GetOption(colMinShear)) GjenPrintMinShearReinforcement(run, *file);
    if (GetOption(colResults)) GjenPrintResults(run, *file);
  }
  file->SelectTextFont(TVX_RF_LABEL);
  file->NewLines(file->GetBlankLines(TVX_RB_PARAGRAPH));
  file->WriteTextId(IDS_GJEN_RESULTS_NOTE);
  file->NewLines(1);
  // Id 0 clears the progress text set by the chapters above.
  TvxSetStatusText(0, false);
  file->Close();
  return file;
}

// ---------------------------------------------------------------------------
// Tables

void GjenPrintMaterial(CTvxGjennomKjor* run, bool input, bool computed, CHvnPrintFile& file) {
  CBMatGjenInfo info;
  info.AttachSource(run);
  // Label index in the material block, view column.
  struct Row {
    // The two numbers differ: label gives the place in the text block, view the presentation's
    // column. Row {2, 35} takes its texts from block offset 8 and its value from view column 35.
    int label, view;
    bool isInput;
    UINT enumBase;
  };
  // The table's order is the printed order. Input and computed rows are mixed, so printing only
  // one kind leaves gaps in the labels used but keeps the sequence.
  static const Row kRows[] = {
      {0, 0, true, 0},    {1, 1, true, 0},    {2, 35, true, 0},   {3, 3, false, 0},
      {4, 4, false, 0},   {5, 10, false, 0},  {6, 11, false, 0},  {7, 12, false, 0},
      {8, 13, false, 0},  {9, 14, false, 0},  {10, 5, false, 0},  {11, 6, false, 0},
      {12, 7, false, 0},  {13, 8, false, 0},  {14, 9, false, 0},  {15, 21, true, IDS_GJEN_STEEL_CLASS_FIRST},
      {16, 22, true, 0},  {17, 23, true, 0},  {18, 24, true, 0},  {19, 25, true, 0},
      {20, 26, false, 0}, {21, 27, false, 0}, {22, 28, false, 0}, {23, 29, false, 0},
      {24, 30, false, 0}, {25, 31, false, 0}};
  // The concrete class by its name in the material's class table.
  int first = 0, last = 0;
  // The class names' first text id depends on the material, so it is looked up here and replaces
  // the table's enumBase for view column 0. A negative first is raised to 0 before the unsigned
  // cast, which would otherwise turn it into a huge id.
  CBMatGjenRec* material = run ? run->GetMaterial() : nullptr;
  if (material) material->GetStrengthClassNameRange(first, last);
  const int group = file.AddGroup(&info, IDS_GJEN_MATERIAL, 0, 0, 0, 0, 0, 0);
  for (const Row& row : kRows)
    if (row.isInput ? input : computed)
      AddGroupRow(file, group, row.view, IDS_GJEN_LABELS_MATERIAL + 4 * static_cast<UINT>(row.label),
                  row.view == 0 ? static_cast<UINT>(std::max(first, 0)) : row.enumBase);
  file.WriteGroups();
}

void GjenPrintGeometry(CTvxGjennomKjor* run, CHvnPrintFile& file) {
  CStatGjenPlate* statics = run ? run->GetPlateStatics() : nullptr;
  if (!statics) return;
  CStatGjenPlateInfo info;
  info.AttachSource(run);
  CTvxLastflateEURec* area = statics->GetFirstLoadedArea();
  // Without a loaded area the shape is -1, which matches neither branch below, so no dimensions
  // are printed.
  const int shape = area ? area->GetShapeKind() : -1;
  const int group = file.AddGroup(&info, IDS_GJEN_GEOMETRY_TABLE, 1, 0, 0, 0, 0, 0);
  auto label = [](int k) { return IDS_GJEN_LABELS_GEOMETRY + 4 * static_cast<UINT>(k); };
  AddGroupRow(file, group, CStatGjenPlateInfo::vcShape, label(0), IDS_GJEN_SHAPE_FIRST);
  if (shape == PunSurface::kRectangle) {
    AddGroupRow(file, group, CStatGjenPlateInfo::vcHeight, label(1));
    AddGroupRow(file, group, CStatGjenPlateInfo::vcWidth, label(2));
  } else if (shape == PunSurface::kCircle) {
    AddGroupRow(file, group, CStatGjenPlateInfo::vcDiameter, label(3));
  }
  AddGroupRow(file, group, CStatGjenPlateInfo::vcThickness, label(4));
  // The order left, right, top, bottom must match the columns from vcX1 and the labels from 5.
  // Side 2, the top edge, uses column vcX1 + 2 and label 7; an unchecked edge gets no row.
  const int checked[4] = {statics->m_hasLeft, statics->m_hasRight, statics->m_hasTop, statics->m_hasBottom};
  for (int side = 0; side < 4; ++side)
    if (checked[side]) AddGroupRow(file, group, CStatGjenPlateInfo::vcX1 + side, label(5 + side));
  file.WriteGroups();
}

void GjenPrintOpenings(CTvxGjennomKjor* run, CHvnPrintFile& file) {
  CbGjenUtsparInfo info;
  info.AttachSource(run);
  const int table = file.AddTable(&info, IDS_GJEN_OPENINGS_TABLE, 1, 0, 0, 0, 0);
  // Only view 0, the form, is a choice and needs the shape names; the other five columns are plain
  // values.
  for (int view = 0; view < 6; ++view)
    AddLabelled(file, table, view, IDS_GJEN_LABELS_OPENINGS + 4 * static_cast<UINT>(view),
                view == 0 ? UINT{IDS_GJEN_OPENING_SHAPE_FIRST} : 0u);
  file.WriteTables();
}

void GjenPrintLoads(CTvxGjennomKjor* run, CHvnPrintFile& file) {
  CTGjenSnittInfo info;
  info.AttachSource(run);
  const int table = file.AddTable(&info, IDS_GJEN_FORCES, 1, 0, 0, 0, 0);
  for (int view = 0; view < 4; ++view)
    AddLabelled(file, table, view, IDS_GJEN_LABELS_LOADS + 4 * static_cast<UINT>(view));
  file.WriteTables();
}

// Call with direction 0 first, then with another direction: the first call writes the heading and
// adds its table, the second adds its own and writes both.
void GjenPrintTensionBars(CTvxGjennomKjor* run, int direction, CHvnPrintFile& file, CTvxSpreadInfo& info) {
  info.AttachSource(run);
  if (direction == 0) {
    file.WriteChapterId(IDS_GJEN_TENSION_BARS, 1);
    file.NewLines(1);
  }
  const int table = file.AddTable(&info, UINT{direction == 0 ? IDS_GJEN_BARS_X : IDS_GJEN_BARS_Z}, 1,
                                  IDS_GJEN_BAR_GROUP, 0, 0, CHvnPrintFile::kRowNumbers);
  // Diameter, spacing, cover.
  AddLabelled(file, table, 0, IDS_GJEN_LABELS_BARS + 0);
  // View columns 2 and 1 are swapped against the label order, so that spacing is printed before
  // cover.
  AddLabelled(file, table, 2, IDS_GJEN_LABELS_BARS + 4);
  AddLabelled(file, table, 1, IDS_GJEN_LABELS_BARS + 8);
  // The two directions' tables stand side by side.
  if (direction != 0) file.WriteTables();
}

void GjenPrintMinShearReinforcement(CTvxGjennomKjor* run, CHvnPrintFile& file) {
  CBTMinArmSkGjInfo info;
  info.AttachSource(run);
  const int table = file.AddTable(&info, IDS_GJEN_MIN_SHEAR, 1, 0, 0, 0, 0);
  for (int view = 0; view < 10; ++view)
    AddLabelled(file, table, view, IDS_GJEN_LABELS_MIN_SHEAR + 4 * static_cast<UINT>(view));
  file.WriteTables();
}

void GjenPrintResults(CTvxGjennomKjor* run, CHvnPrintFile& file) {
  // Together the two lists hold the views 0 to 29 once each. A new result column must be added to
  // one of them to be printed.
  static const int kPart1[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 17, 1, 10, 12, 13};
  static const int kPart2[] = {11, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
  CGjenEUResultInfo info;
  info.AttachSource(run);
  // The label follows the view number, not the place in the list, so the lists can be reordered
  // freely.
  auto label = [](int view) { return IDS_GJEN_LABELS_RESULTS + 4 * static_cast<UINT>(view); };
  int table = file.AddTable(&info, IDS_GJEN_RESULTS, 1, 0, 0, 0, 0);
  for (int view : kPart1) AddLabelled(file, table, view, label(view), view == 0 ? UINT{IDS_GJEN_FORMULA_FIRST} : 0u);
  file.WriteTables();
  file.NewLines(1);
  table = file.AddTable(&info, IDS_GJEN_RESULTS, 1, 0, 0, 0, 0);
  for (int view : kPart2) AddLabelled(file, table, view, label(view));
  file.WriteTables();
}

// ---------------------------------------------------------------------------
// The geometry drawing

GjenGeometryBox GjenGeometryBoxOf(CTvxGjennomKjor* run) {
  GjenGeometryBox box;
  CStatGjenPlate* statics = run ? run->GetPlateStatics() : nullptr;
  CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr;
  CBPlate* plate = statics ? statics->GetPlate() : nullptr;
  // Without a loaded area the box is returned as constructed.
  if (!area) return box;
  float x = 0, z = 0;
  area->GetPosition(x, z);
  // Edge indices run 0 right, 1 under, 2 left, 3 over; under has the smallest Z and over the
  // largest.
  const float right = area->GetEdgeCoordinate(0, 0), under = area->GetEdgeCoordinate(1, 0);
  const float left = area->GetEdgeCoordinate(2, 0), over = area->GetEdgeCoordinate(3, 0);
  box.left = 2 * left;
  box.right = 2 * right;
  box.bottom = 2 * under;
  box.top = 2 * over;
  // The farthest area edge from the origin, at least 0. With m = 200 and a mean depth of 170, w is
  // 2 * 170 + 200 = 540.
  const float m = std::max({0.0f, -left, right, -under, over});
  const float w = 2 * (plate ? plate->GetMeanDepthAt(x, z, plate->GetDepthLayer()) : 0.0f) + m;
  // A checked edge widens the box to its own coordinate, an unchecked side to w. With left = -200
  // the start is -400: unchecked gives -540, an edge at -1000 gives -1000, and one at -300 leaves
  // -400.
  box.left = statics->m_hasLeft ? std::min(box.left, statics->m_left) : std::min(box.left, -w);
  box.right = statics->m_hasRight ? std::max(box.right, statics->m_right) : std::max(box.right, w);
  // The slab's top edge goes with the box's bottom, since bottom here means smallest Z.
  box.bottom = statics->m_hasTop ? std::min(box.bottom, statics->m_top) : std::min(box.bottom, -w);
  box.top = statics->m_hasBottom ? std::max(box.top, statics->m_bottom) : std::max(box.top, w);
  for (CBPlateUtsparing* opening : plate ? plate->GetOpenings() : std::vector<CBPlateUtsparing*>{}) {
    box.right = std::max(box.right, opening->GetEdgeCoordinate(0, 0));
    box.bottom = std::min(box.bottom, opening->GetEdgeCoordinate(1, 0));
    box.left = std::min(box.left, opening->GetEdgeCoordinate(2, 0));
    box.top = std::max(box.top, opening->GetEdgeCoordinate(3, 0));
  }
  const float d = box.right - box.left, e = box.top - box.bottom;
  box.margin = 0.1f * std::max(d, e);
  // Seven margins are added to both sides before the ratio is taken. For d = 2000 and e = 1000 the
  // margin is 200, the ratio 3400 / 2400, and the figure becomes 1000 by 705. An empty extent
  // falls back to a square.
  const float ratio = e + 7 * box.margin > 0 ? (d + 7 * box.margin) / (e + 7 * box.margin) : 1.0f;
  if (ratio >= 1) {
    box.width = 1000;
    box.height = static_cast<int>(1000 / ratio);
  } else {
    box.width = static_cast<int>(1000 * ratio);
    box.height = 1000;
  }
  return box;
}

void GjenDrawGeometry(CTvxGjennomKjor* run, CTvxDrawing& drawing, bool results, int oblique,
                      const GjenColourQuery& colours) {
  CStatGjenPlate* statics = run ? run->GetPlateStatics() : nullptr;
  CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr;
  CBPlate* plate = statics ? statics->GetPlate() : nullptr;
  // Leaves before BeginFigure, so no figure is left open.
  if (!area || !plate) return;
  const GjenGeometryBox box = GjenGeometryBoxOf(run);
  const float m0 = box.margin;
  const float d = box.right - box.left, e = box.top - box.bottom;
  // World y is -Z: the box's top (largest Z) lies lowest.
  drawing.BeginFigure(box.width + 80, box.height, 40, 0, 4 * m0 - box.left, 3 * m0 + box.top, d + 7 * m0, e + 7 * m0,
                      kGeometryFigureFlags);
  auto colour = [&colours](int entry) { return GjenColourOf(colours, entry); };

  // The slab, its edges, the loaded area and the openings, with their
  // scales and dimension lines, as the editor's figure draws them on paper.
  GjenFigureBlock block;
  // Size, world and origin repeat the values given to BeginFigure; change them together, or the
  // objects would be laid out for another world than the one drawn in.
  block.width = box.width + 80;
  block.height = box.height;
  block.worldWidth = d + 7 * m0;
  block.worldHeight = e + 7 * m0;
  // Puts the box 4 margins from the left and 3 from the right, 3 from the top of the world and 4
  // from its end; the wider strips hold the coordinate scales.
  block.worldOrigin = {4 * m0 - box.left, 3 * m0 + box.top};
  block.drawingRect = {{box.left - m0, -(box.bottom - m0)}, {box.right + 2 * m0, -(box.top + 2 * m0)}};
  // The scales start 3 margins outside the box, which leaves one margin to the edge of the world.
  block.reference = {box.left - 3 * m0, -(box.bottom - 3 * m0)};
  CGjenFigure figure(block);
  figure.SetColours(colour);
  // The run must be attached before RebuildObjects, which makes the draw objects from its records,
  // and both must come before Draw.
  figure.AttachRun(run);
  figure.RebuildObjects();
  figure.Draw(&drawing);

  // Drawn after the figure, so the perimeters lie on top of the slab and openings, in the same
  // world.
  if (results) {
    drawing.SelectPen(kDottedPen, -1, colour(GJEN_COLOUR_CRITICAL_PERIMETER), true);
    CPlanPerimeterDrawing perimeter(drawing);
    plate->DrawPerimeters(&perimeter, oblique ? 1 : 0, 0, 0);
    drawing.RestorePen();
  }
  drawing.EndFigure();
}
