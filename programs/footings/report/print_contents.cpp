#include "programs/footings/report/print_contents.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/program_document.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/model/footings_document.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/result_infos.h"
#include "programs/footings/model/footings_root.h"

TVX_IMPLEMENT_SERIAL(CRarovaUtsRec, CTvxRecord, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_DYNAMIC(CRarovaUtsInfo, CTvxSpreadInfo)

namespace {

// Files before these versions lack the columns named.
constexpr int kVersionCapacityDrawing = 520;
constexpr int kVersionCalculatedCases = 604;
constexpr int kVersionPadResults = 610;

// Texts of the report's own tables: explanation, symbol and unit follow each other.
enum : UINT {
  IDS_GEO_REPORT_MATERIAL = 22000,
  IDS_GEO_REPORT_GEOMETRY = 22001,
  IDS_GEO_REPORT_LOAD_CASES = 22002,
  IDS_GEO_REPORT_COMBINATIONS = 22003,
  IDS_GEO_REPORT_CALCULATED_CASES = 22004,
  IDS_GEO_REPORT_SOIL = 22005,
  IDS_GEO_REPORT_STABILITY = 22006,
  IDS_GEO_REPORT_BEARING = 22007,
  IDS_GEO_REPORT_CAPACITY = 22008,
  IDS_GEO_REPORT_CRACK = 22009,
  IDS_GEO_REPORT_PUNCHING = 22010,
  IDS_GEO_REPORT_COLUMN = 22011,
  IDS_GEO_REPORT_REINFORCEMENT = 22012,
  IDS_GEO_REPORT_MINIMUM_NONE = 22013,
  IDS_GEO_REPORT_NOTE = 22014,
  IDS_GEO_REPORT_STANDARD = 22015,
  IDS_GEO_REPORT_MODEL = 22016,
  // Key and value lines: "label", one each.
  IDS_GEO_LINES_MATERIAL = 22100,  // fck, fyk, gamma c, gamma s, density | Ecm, eps cu2, fctm
  IDS_GEO_LINES_WALL = 22120,      // H, D, hw, B, b, c, ct, t, tan beta
  IDS_GEO_LINES_PAD = 22140,       // B, L, X, Z, kind, bs, ts, D, depth, water, t
  IDS_GEO_LINES_STRIP = 22160,     // B, position, kind, ts, depth, water, t
  IDS_GEO_LINES_SOIL = 22180,      // kind, weight, tan phi, c, cu, a
  IDS_GEO_SOIL_BACKFILL = 22186,   // the headings of the backfill, the subsoil under the slab and under the footing
  IDS_GEO_SOIL_UNDER_SLAB = 22187,
  IDS_GEO_SOIL_UNDER_FOOTING = 22188,
  IDS_GEO_LINES_SOIL_MORE = 22189,  // r, passive, ru, then the six partial factors
  // Table columns: explanation at +0, symbol at +1, unit at +2 (4 apart).
  IDS_GEO_COLS_BARS = 22200,
  IDS_GEO_COLS_BARS_Y = 22840,      // the stem's
  IDS_GEO_COLS_PAD_BARS_X = 22920,  // the pad's, with the extent across the bars
  IDS_GEO_COLS_PAD_BARS_Z = 22960,
  IDS_GEO_COLS_LOADS = 22240,      // name, N, M, H, p (the wall's terrain load)
  IDS_GEO_COLS_PAD_LOADS = 22880,  // name, N, Mx, Mz, Hx, Hz
  IDS_GEO_COLS_COMBINATIONS = 22280,
  IDS_GEO_COLS_STABILITY = 22300,
  IDS_GEO_COLS_STABILITY_TWO_WAY = 23000,   // the pad's L0, EksZ, Svl, SmX, MvX, MsX
  IDS_GEO_COLS_CAPACITY_ACROSS = 23024,     // the pad's Svb
  IDS_GEO_COLS_SECTION_POSITION = 23100,    // a section's distance, in the capacity and crack tables
  IDS_GEO_COLS_COLUMN = 23110,              // the column check's: direction, MEdG, MEdQ, NEdG, NEdQ, Me, Mt, Us
  IDS_GEO_REPORT_COMBINATION_ROWS = 23049,  // "Faktorer i kombinasjonen", then the rows' columns
  IDS_GEO_COLS_COMBINATION_ROWS = 23050,
  IDS_GEO_ROW_KIND_FIRST = 23775,          // "Permanent", "Variabel total" (the combination form's)
  IDS_GEO_REPORT_SLIDING_DRAINED = 23030,  // which check Sh is on drained soil
  IDS_GEO_REPORT_SLIDING_JANBU = 23031,
  IDS_GEO_COLS_CAPACITY = 22360,
  IDS_GEO_COLS_CRACK = 22420,
  IDS_GEO_COLS_PUNCHING = 22460,
  // Shared with the forms: the soil kinds' names and "Nei", "Ja".
  IDS_GEO_SOIL_KIND_FIRST = 1612,
  IDS_GEO_NO_YES_FIRST = 1668,
};

// A record list as a table: view column i is record column columns[i].
class CGeoListPrintInfo : public CTvxSpreadInfo {
 public:
  CGeoListPrintInfo(CTvxRecordList* list, const std::vector<int>& columns) {
    CTvxSpreadInfo::AttachSource(list);
    SetMainSource(list);
    for (size_t i = 0; i < columns.size(); ++i) SetColumn(static_cast<int>(i), columns[i]);
  }
};

// A table column whose explanation, symbol and unit follow each other (the
// unit may be empty); an enumeration column prints the texts from `enumBase`.
void AddLabelled(CHvnPrintFile& file, int table, int view, UINT base, bool unit = true, UINT enumBase = 0) {
  file.AddTableColumn(table, view, base, base + 1, unit ? base + 2 : 0, 0, 0, enumBase, 0);
}

// A list as a table of the given record columns with the labels of
// `labels[i]` (explanation, symbol, unit following each other);
// `enumBases[i]`, when given and not 0, names the values of column i.
void PrintListLabelled(CHvnPrintFile& file, CTvxRecordList* list, UINT titleId, const std::vector<int>& columns,
                       const std::vector<UINT>& labels, const std::vector<bool>& units,
                       const std::vector<UINT>& enumBases = {}) {
  if (!list || list->GetCount() == 0) return;
  CGeoListPrintInfo info(list, columns);
  const int table = file.AddTable(&info, titleId, 1, 0, 0, 0, 0);
  for (size_t i = 0; i < columns.size() && i < labels.size(); ++i)
    AddLabelled(file, table, static_cast<int>(i), labels[i], i < units.size() && units[i],
                i < enumBases.size() ? enumBases[i] : 0);
  file.WriteTables();
}

// The same with the labels from `base` on, 4 apart.
void PrintList(CHvnPrintFile& file, CTvxRecordList* list, UINT titleId, const std::vector<int>& columns, UINT base,
               const std::vector<bool>& units, const std::vector<UINT>& enumBases = {}) {
  std::vector<UINT> labels;
  for (size_t i = 0; i < columns.size(); ++i) labels.push_back(base + 4 * static_cast<UINT>(i));
  PrintListLabelled(file, list, titleId, columns, labels, units, enumBases);
}

// Labels from `base` on, 4 apart, with `insert` at place `at`.
std::vector<UINT> LabelsWith(UINT base, size_t count, size_t at, UINT insert) {
  std::vector<UINT> labels;
  for (size_t i = 0; i < count; ++i) labels.push_back(base + 4 * static_cast<UINT>(i));
  labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(at), insert);
  return labels;
}

// The value as the tables print it: the program's decimal sign, no "-0".
std::string Number(double value, const char* format) {
  std::string text;
  TvxCountrySettings().FormatDouble(value, text, format, false, 0);
  return CHvnPrintFile::WithoutNegativeZero(text);
}

// "label: value" on a line of its own.
void WriteLine(CHvnPrintFile& file, UINT labelId, const std::string& value) {
  file.SelectTextFont(TVX_RF_LABEL);
  file.WriteText((TvxLoadString(labelId) + ": " + value).c_str());
  file.NewLines(1);
}

CRarovaProblem* ProblemOf(CTvxRarovaKjor* root) { return root ? root->GetProblem() : nullptr; }
CTvxRecordList* ListOf(CRarovaProblem* problem, int id) { return problem ? problem->GetList(id) : nullptr; }

void PrintMaterial(CTvxRarovaKjor* root, bool input, bool computed, CHvnPrintFile& file) {
  CBMatGeotRec* material = root->GetMaterialRecord();
  if (!material) return;
  file.WriteChapterId(IDS_GEO_REPORT_MATERIAL, 0);
  file.NewLines(1);
  WriteLine(file, IDS_GEO_REPORT_STANDARD, root->GetProgramName());
  if (input) {
    WriteLine(file, IDS_GEO_LINES_MATERIAL + 0, Number(material->m_fck, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_MATERIAL + 1, Number(material->m_fyk, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_MATERIAL + 2, Number(material->m_gammaC, "%.2f"));
    WriteLine(file, IDS_GEO_LINES_MATERIAL + 3, Number(material->m_gammaS, "%.2f"));
    WriteLine(file, IDS_GEO_LINES_MATERIAL + 4, Number(material->m_rho, "%.0f"));
  }
  if (computed) {
    WriteLine(file, IDS_GEO_LINES_MATERIAL + 5, Number(material->m_ecm, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_MATERIAL + 6, Number(material->m_epsCu2, "%.2f"));
  }
  file.NewLines(1);
}

void PrintGeometryTable(CRarovaProblem* problem, CHvnPrintFile& file) {
  if (auto* wall = DynamicDowncast<CGStotteProblem>(problem)) {
    const float values[] = {wall->m_height,       wall->m_terrainFront,  wall->m_water,
                            wall->m_width,        wall->m_toe,           wall->m_footThickness,
                            wall->m_topThickness, wall->m_slabThickness, wall->m_slope};
    for (UINT i = 0; i < 9; ++i) WriteLine(file, IDS_GEO_LINES_WALL + i, Number(values[i], i == 8 ? "%.3f" : "%.0f"));
  } else if (auto* pad = DynamicDowncast<CGFundProblem>(problem)) {
    const bool round = pad->m_columnKind == CGFundProblem::COLUMN_CIRCULAR;
    WriteLine(file, IDS_GEO_LINES_PAD + 0, Number(pad->m_width, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_PAD + 1, Number(pad->m_length, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_PAD + 2, Number(pad->m_columnX, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_PAD + 3, Number(pad->m_columnZ, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_PAD + 4, TvxLoadString(IDS_GEO_LINES_PAD + 11 + (round ? 1 : 0)));
    if (round) {
      WriteLine(file, IDS_GEO_LINES_PAD + 7, Number(pad->m_diameter, "%.0f"));
    } else {
      WriteLine(file, IDS_GEO_LINES_PAD + 5, Number(pad->m_columnWidth, "%.0f"));
      WriteLine(file, IDS_GEO_LINES_PAD + 6, Number(pad->m_columnThickness, "%.0f"));
    }
    WriteLine(file, IDS_GEO_LINES_PAD + 8, Number(pad->m_depth, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_PAD + 9, Number(pad->m_water, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_PAD + 10, Number(pad->m_thickness, "%.0f"));
  } else if (auto* strip = DynamicDowncast<CGStripeProblem>(problem)) {
    WriteLine(file, IDS_GEO_LINES_STRIP + 0, Number(strip->m_width, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_STRIP + 1, Number(strip->m_wallPosition, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_STRIP + 2, Number(strip->m_wallThickness, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_STRIP + 3, Number(strip->m_depth, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_STRIP + 4, Number(strip->m_water, "%.0f"));
    WriteLine(file, IDS_GEO_LINES_STRIP + 5, Number(strip->m_thickness, "%.0f"));
  }
  file.NewLines(1);
}

// The column's starter bars after the footing's: a rectangle's two pairs of
// faces, a circle's one ring.
void PrintColumnBars(CGFundProblem& pad, CHvnPrintFile& file) {
  const bool circular = pad.m_columnKind == CGFundProblem::COLUMN_CIRCULAR;
  std::vector<std::pair<int, int>> tables;  // list, kind
  if (circular)
    tables = {{GEO_LIST_COLUMN_BARS, CSArmSGeoInfo::kindCircular}};
  else
    tables = {{GEO_LIST_COLUMN_BARS, CSArmSGeoInfo::kindLeftRight},
              {GEO_LIST_COLUMN_BARS_LAST, CSArmSGeoInfo::kindUpperLower}};
  for (auto [id, kind] : tables)
    if (auto* bars = DynamicDowncast<CSArmSGeoListe>(pad.GetList(id)); bars && bars->GetCount() > 0)
      bars->PrintTable(file, kind, true);
}

void PrintReinforcement(CTvxRarovaKjor* root, CHvnPrintFile& file) {
  CRarovaProblem* problem = ProblemOf(root);
  file.WriteChapterId(IDS_GEO_REPORT_REINFORCEMENT, 0);
  file.NewLines(1);
  // Each face's list with the title of its face.
  struct Face {
    int list;
    UINT title;
    UINT labels;
  };
  constexpr UINT X = IDS_GEO_COLS_BARS, Y = IDS_GEO_COLS_BARS_Y;
  std::vector<Face> faces;
  switch (root->GetModelType()) {
    case GEO_MODEL_WALL: faces = {{1047, 1303, X}, {1048, 1304, X}, {1049, 1305, Y}, {1050, 1306, Y}}; break;
    case GEO_MODEL_PAD:
      faces = {{1041, 1307, IDS_GEO_COLS_PAD_BARS_X},
               {1042, 1308, IDS_GEO_COLS_PAD_BARS_X},
               {1043, 1309, IDS_GEO_COLS_PAD_BARS_Z},
               {1044, 1310, IDS_GEO_COLS_PAD_BARS_Z}};
      break;
    case GEO_MODEL_STRIP: faces = {{1041, 1307, X}, {1042, 1308, X}}; break;
    default: break;
  }
  // The pad's layers also run between two points across the bars.
  const bool pad = root->GetModelType() == GEO_MODEL_PAD;
  const std::vector<int> columns =
      pad ? std::vector<int>{0, 3, 2, 4, 5, 6, 11, 12, 7, 8} : std::vector<int>{0, 3, 2, 4, 5, 6, 7, 8};
  std::vector<bool> units(columns.size(), true);
  units[columns.size() - 2] = units[columns.size() - 1] = false;
  for (const Face& face : faces) PrintList(file, ListOf(problem, face.list), face.title, columns, face.labels, units);
  if (auto* pad = DynamicDowncast<CGFundProblem>(problem)) PrintColumnBars(*pad, file);
}

// The rows of a combination for its table: view column 0 the load case by
// name, 1 its kind, 2 and 3 the largest and smallest factor, 4 psi.
class CGeoCombinationRowsPrintInfo : public CTvxSpreadInfo {
 public:
  explicit CGeoCombinationRowsPrintInfo(CTvxRecordList* rows) {
    CTvxSpreadInfo::AttachSource(rows);
    SetMainSource(rows);
    SetColumn(0, CEnkKombTvxRec::colLoadCase, CLastTvxRec::colName, nullptr);
    SetColumn(1, CEnkKombTvxRec::colKind);
    SetColumn(2, CEnkKombTvxRec::colGammaMax);
    SetColumn(3, CEnkKombTvxRec::colGammaMin);
    SetColumn(4, CEnkKombTvxRec::colPsi);
  }
};

// Every combination's rows with the factors applied: the rows as entered,
// then after a run the rows the calculation added (the self weights', the
// earth pressures' and the ground pressure's).
void PrintCombinationRows(CRarovaProblem* problem, CHvnPrintFile& file) {
  for (CKombGeoRec* combination : TvxRecordsOf<CKombGeoRec>(ListOf(problem, TEK_LIST_COMBINATIONS))) {
    std::vector<CTvxRecordList*> lists;
    for (CTvxRecordList* rows : {combination->GetRows(), combination->GetCalculatedRows()})
      if (rows && rows->GetCount() > 0) lists.push_back(rows);
    if (lists.empty()) continue;
    file.WriteChapter(
        (TvxLoadString(IDS_GEO_REPORT_COMBINATION_ROWS) + " " + combination->GetString(CKombTvxRec::colName)).c_str(),
        1);
    for (CTvxRecordList* rows : lists) {
      CGeoCombinationRowsPrintInfo info(rows);
      const int table = file.AddTable(&info, 0, 2, 0, 0, 0, 0);
      for (int view = 0; view < 5; ++view)
        AddLabelled(file, table, view, IDS_GEO_COLS_COMBINATION_ROWS + 4 * static_cast<UINT>(view), false,
                    view == 1 ? UINT(IDS_GEO_ROW_KIND_FIRST) : 0u);
      file.WriteTables();
    }
  }
}

void PrintLoads(CRarovaProblem* problem, bool input, bool calculated, CHvnPrintFile& file) {
  file.WriteChapterId(IDS_GEO_PRINT_LOADS, 0);
  file.NewLines(1);
  // Each model's case has its own forces: the pad's in both directions, the
  // wall's with the terrain load behind it.
  std::vector<int> caseColumns = {CLastTvxRec::colName, CLastGeoRec::colVertical, CLastGeoRec::colMoment,
                                  CLastGeoRec::colHorizontal};
  std::vector<bool> caseUnits = {false, true, true, true};
  UINT labels = IDS_GEO_COLS_LOADS;
  switch (problem->GetModelType()) {
    case GEO_MODEL_PAD:
      caseColumns = {CLastTvxRec::colName,   CLastGeoRec::colVertical,   CLastFundRec::colMomentX,
                     CLastGeoRec::colMoment, CLastGeoRec::colHorizontal, CLastFundRec::colHorizontalZ};
      caseUnits = {false, true, true, true, true, true};
      labels = IDS_GEO_COLS_PAD_LOADS;
      break;
    case GEO_MODEL_WALL:
      caseColumns.push_back(CLastStotteRec::colTerrain);
      caseUnits.push_back(true);
      break;
    default: break;
  }
  if (input) {
    PrintList(file, problem->GetLoadCaseList(), IDS_GEO_REPORT_LOAD_CASES, caseColumns, labels, caseUnits);
    // The type by its name, as the combination form offers it.
    PrintList(file, ListOf(problem, TEK_LIST_COMBINATIONS), IDS_GEO_REPORT_COMBINATIONS,
              {CKombTvxRec::colName, CKombTvxRec::colType}, IDS_GEO_COLS_COMBINATIONS, {false, false},
              {0, IDS_GEO_COMBINATION_TYPE_FIRST});
  }
  if (calculated)
    PrintList(file, ListOf(problem, GEO_LIST_CALCULATED_CASES), IDS_GEO_REPORT_CALCULATED_CASES, caseColumns, labels,
              caseUnits);
  if (input || calculated) PrintCombinationRows(problem, file);
}

// The clay family works with the undrained shear strength, the others with friction.
bool IsClayKind(int kind) { return kind == SOIL_CLAY_JANBU || kind == SOIL_UNDRAINED_D3; }

void PrintBackfill(CGJordMatRec& soil, CHvnPrintFile& file) {
  file.WriteChapterId(IDS_GEO_SOIL_BACKFILL, 1);
  file.NewLines(1);
  WriteLine(file, IDS_GEO_LINES_SOIL + 0, TvxLoadString(IDS_GEO_SOIL_KIND_FIRST + soil.GetKind()));
  WriteLine(file, IDS_GEO_LINES_SOIL + 1, Number(soil.GetFloat(CGJordMatRec::colWeight), "%.1f"));
  // The chart and numerical kinds print as sand.
  if (IsClayKind(soil.GetKind())) {
    WriteLine(file, IDS_GEO_LINES_SOIL + 4, Number(soil.GetFloat(CGJordMatRec::colUndrained), "%.1f"));
  } else {
    WriteLine(file, IDS_GEO_LINES_SOIL + 2, Number(soil.GetFloat(CGJordMatRec::colTanPhi), "%.3f"));
    WriteLine(file, IDS_GEO_LINES_SOIL_MORE + 0, Number(soil.GetFloat(CGJordBakRec::colRoughness), "%.2f"));
  }
  WriteLine(file, IDS_GEO_LINES_SOIL_MORE + 1,
            TvxLoadString(IDS_GEO_NO_YES_FIRST + (soil.GetInt(CGJordBakRec::colPassive) == 1 ? 1 : 0)));
  file.NewLines(1);
}

// The subsoil with the fields its kind uses, then its partial factors. Rock
// under a footing carries nothing of its own to print.
void PrintSubsoil(CGJordMatRec& soil, bool underFooting, CHvnPrintFile& file) {
  const int kind = soil.GetKind();
  if (kind == SOIL_ROCK && underFooting) return;
  file.WriteChapterId(underFooting ? IDS_GEO_SOIL_UNDER_FOOTING : IDS_GEO_SOIL_UNDER_SLAB, 1);
  file.NewLines(1);
  WriteLine(file, IDS_GEO_LINES_SOIL + 0, TvxLoadString(IDS_GEO_SOIL_KIND_FIRST + kind));
  if (kind == SOIL_ROCK) {
    file.NewLines(1);
    return;
  }
  WriteLine(file, IDS_GEO_LINES_SOIL + 1, Number(soil.GetFloat(CGJordMatRec::colWeight), "%.1f"));
  if (IsClayKind(kind)) {
    WriteLine(file, IDS_GEO_LINES_SOIL + 4, Number(soil.GetFloat(CGJordMatRec::colUndrained), "%.1f"));
  } else {
    WriteLine(file, IDS_GEO_LINES_SOIL + 2, Number(soil.GetFloat(CGJordMatRec::colTanPhi), "%.3f"));
    WriteLine(file, IDS_GEO_LINES_SOIL + 5, Number(soil.GetFloat(CGJordMatRec::colAttraction), "%.1f"));
    WriteLine(file, IDS_GEO_LINES_SOIL_MORE + 2, Number(soil.GetFloat(CGJordUnderRec::colRoughness), "%.2f"));
  }
  if (CGJordMatFaktRec* factors = soil.GetFactorRecord()) {
    using F = CGJordMatFaktRec;
    const int columns[] = {F::colWeight,    F::colFriction,     F::colCohesion,
                           F::colUndrained, F::colRockPressure, F::colAttraction};
    for (UINT i = 0; i < 6; ++i)
      WriteLine(file, IDS_GEO_LINES_SOIL_MORE + 3 + i, Number(factors->GetFloat(columns[i]), "%.2f"));
  }
  file.NewLines(1);
}

void PrintSoil(CTvxRarovaKjor* root, CHvnPrintFile& file) {
  file.WriteChapterId(IDS_GEO_PRINT_SOIL, 0);
  file.NewLines(1);
  // The wall has the backfill and the subsoil under its slab, the footings the subsoil.
  const bool wall = root->GetModelType() == GEO_MODEL_WALL;
  if (wall)
    if (auto* backfill = DynamicDowncast<CGJordMatRec>(root->GetSoilRecord(GEO_MODEL_WALL)))
      PrintBackfill(*backfill, file);
  if (auto* subsoil = DynamicDowncast<CGJordMatRec>(root->GetSoilRecord(GEO_MODEL_PAD)))
    PrintSubsoil(*subsoil, !wall, file);
}

// The stability (EQU) or bearing (GEO) table of the combinations; the
// rectangular foundation's in both directions.
void PrintStability(CRarovaProblem* problem, int type, CHvnPrintFile& file) {
  CTvxRecordList* list = ListOf(problem, type == GEO_COMBINATION_EQU ? GEO_LIST_STABILITY : GEO_LIST_BEARING);
  if (!list || list->GetCount() == 0) return;
  const bool twoWay = DynamicDowncast<CGFundProblem>(problem) != nullptr;
  CStabilEnveisInfo oneWayInfo;
  CStabilToveisInfo twoWayInfo;
  CStabilEnveisInfo& info = twoWay ? twoWayInfo : oneWayInfo;
  info.AttachByType(problem, type);
  file.WriteChapterId(type == GEO_COMBINATION_EQU ? IDS_GEO_PRINT_STABILITY : IDS_GEO_PRINT_BEARING, 0);
  file.NewLines(1);
  const int table = file.AddTable(
      &info, type == GEO_COMBINATION_EQU ? IDS_GEO_REPORT_STABILITY : IDS_GEO_REPORT_BEARING, 1, 0, 0, 0, 0);
  // View columns are record columns: combination, B0, (L0,) e, qv, capacity, utilisations, moments.
  using R = CStabilToveisRec;
  std::vector<int> views;
  if (twoWay)
    views = type == GEO_COMBINATION_EQU ? std::vector<int>{0,
                                                           1,
                                                           R::colEffectiveLength,
                                                           3,
                                                           5,
                                                           R::colOverturningZ,
                                                           9,
                                                           10,
                                                           R::colDestabilisingZ,
                                                           R::colStabilisingZ}
                                        : std::vector<int>{0, 1, R::colEffectiveLength, 2, R::colEccentricityZ,
                                                           3, 4, R::colCapacityAlong,   7, 6};
  else
    views = type == GEO_COMBINATION_EQU ? std::vector<int>{0, 1, 3, 5, 9, 10} : std::vector<int>{0, 1, 2, 3, 4, 7, 6};
  for (int view : views) {
    if (view >= R::colEffectiveLength) {
      const bool ratio = view == R::colOverturningZ;
      AddLabelled(file, table, view,
                  IDS_GEO_COLS_STABILITY_TWO_WAY + 4 * static_cast<UINT>(view - R::colEffectiveLength), !ratio);
    } else if (twoWay && view == CStabilEnveisRec::colCapacity) {
      AddLabelled(file, table, view, IDS_GEO_COLS_CAPACITY_ACROSS);
    } else {
      AddLabelled(file, table, view, IDS_GEO_COLS_STABILITY + 4 * static_cast<UINT>(view),
                  view != 0 && view != 5 && view != 6 && view != 7);
    }
  }
  file.WriteTables();
}

// Which sliding check the bearing table's Sh is, and on the Janbu sand the
// roughness limit of its bearing formula beside it: the stricter one governs.
void PrintSlidingNote(CTvxRarovaKjor* root, CHvnPrintFile& file) {
  auto* subsoil = DynamicDowncast<CGJordUnderRec>(root->GetSoilRecord(GEO_MODEL_PAD));
  if (!subsoil || subsoil->GivesSlidingResistance() || !subsoil->HasBearingFormula()) return;
  file.SelectTextFont(TVX_RF_LABEL);
  file.NewLines(1);
  file.WriteTextId(IDS_GEO_REPORT_SLIDING_DRAINED);
  if (subsoil->GetKind() == SOIL_SAND_JANBU) {
    file.NewLines(1);
    std::string text = TvxLoadString(IDS_GEO_REPORT_SLIDING_JANBU);
    if (const size_t at = text.find("%s"); at != std::string::npos)
      text.replace(at, 2, Number(subsoil->m_roughness, "%.2f"));
    file.WriteText(text.c_str());
  }
  file.NewLines(1);
}

void PrintCapacity(CTvxRarovaKjor* root, bool tables, bool drawing, const GeoColourQuery& colours,
                   CHvnPrintFile& file) {
  if (drawing) {
    file.WriteChapterId(IDS_GEO_PRINT_CAPACITY_DRAWING, 1);
    file.NewLines(1);
    GeoDrawProblem(root, file, GEO_DRAW_CAPACITY, nullptr, colours);
  }
  if (tables)
    PrintListLabelled(file, root->GetConcreteResultList(GEO_COMBINATION_STR), IDS_GEO_REPORT_CAPACITY,
                      {CGeoKapBDResult::colPart, CGeoKapBDResult::colDistance, CGeoKapBDResult::colMomentPlus,
                       CGeoKapBDResult::colCapacityBottom, CGeoKapBDResult::colUtilBottom,
                       CGeoKapBDResult::colMomentMinus, CGeoKapBDResult::colCapacityTop, CGeoKapBDResult::colUtilTop,
                       CGeoKapBDResult::colShear, CGeoKapBDResult::colShearCapacity, CGeoKapBDResult::colShearUtil},
                      LabelsWith(IDS_GEO_COLS_CAPACITY, 10, 1, IDS_GEO_COLS_SECTION_POSITION),
                      {false, true, true, true, false, true, true, false, true, true, false});
}

// The beta formula's names, from "Ikke valgt" for -1 on.
constexpr UINT kFormulaNames = 4017;

void PrintPunching(CTvxRarovaKjor* root, bool results, bool drawing, const GeoColourQuery& colours,
                   CHvnPrintFile& file) {
  CTvxRecordList* list = root->GetPunchingList();
  if (!list || list->GetCount() == 0) return;
  if (drawing) {
    file.WriteChapterId(IDS_GEO_PRINT_PUNCHING_DRAWING, 1);
    file.NewLines(1);
    GeoDrawProblem(root, file, GEO_DRAW_PUNCHING, nullptr, colours);
  }
  if (!results) return;
  CBTArmSkGeoInfo info;
  info.AttachSource(root);
  const int table = file.AddTable(&info, IDS_GEO_REPORT_PUNCHING, 1, 0, 0, 0, 0);
  // View columns of the summary grid: the formula by name and d; the
  // compression check at the column face (u0, vEd,c against vRd,max, its
  // utilisation); the tension check (u, vEd,t against vRd,c). Each stress
  // stands beside the resistance it is checked against.
  struct Col {
    int view;
    bool unit;
  };
  const Col cols[] = {{0, false},  {8, true}, {1, true},  {10, true}, {12, true},
                      {13, false}, {2, true}, {11, true}, {14, true}};
  for (const Col& c : cols)
    AddLabelled(file, table, c.view, IDS_GEO_COLS_PUNCHING + 4 * static_cast<UINT>(c.view), c.unit,
                c.view == 0 ? kFormulaNames : 0);
  file.WriteTables();
}

}  // namespace

const std::array<COLORREF, GEO_COLOUR_COUNT>& GeoDefaultColours() {
  static const std::array<COLORREF, GEO_COLOUR_COUNT> colours = {
      0xC0C0C0, 0x0080FF, 0xC0C0C0, 0x800000, 0x800080, 0x000000, 0x004080, 0x808080, 0x8080FF,
      0x000000, 0x000000, 0x808080, 0x808080, 0x004080, 0x0000FF, 0x0000FF, 0x80FFFF, 0x80FFFF};
  return colours;
}

UINT GeoModelNameId(int model) {
  switch (model) {
    case GEO_MODEL_WALL: return IDS_GEO_MODEL_WALL;
    case GEO_MODEL_PAD: return IDS_GEO_MODEL_PAD;
    case GEO_MODEL_STRIP: return IDS_GEO_MODEL_STRIP;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// CRarovaUtsRec

void CRarovaUtsRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // Choosing what to print leaves the calculation state alone.
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  for (int column = 0; column < kColumnCount; ++column)
    AddBoolCol(dx, &m_options[column], column, TVX_CF_DEFAULT, 0, 1);
}

int CRarovaUtsRec::NodeOf(int column) {
  switch (column) {
    case colMaterialComputed:
    case colGeometryText:
    case colCalculatedLoads:
    case colMinimum:
    case colCapacityTables:
    case colPunchingResults: return 1;
    default: return 0;
  }
}

bool CRarovaUtsRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version <= kVersionPadResults) {
    // Columns an older file lacks take their initial value.
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    return loadable;
  }
  return loadable && version <= TvxDocumentApp().GetDataVersion();
}

bool CRarovaUtsRec::IsColumnStored(int column) {
  const int version = GetFileVersion();
  if (column == colCapacityDrawing && version < kVersionCapacityDrawing) return false;
  if ((column == colCalculatedLoads || column == colBearing || column == colCrack) && version < kVersionCalculatedCases)
    return false;
  if (column >= colColumn && version <= kVersionPadResults) return false;
  return CTvxRecord::IsColumnStored(column);
}

void CRarovaUtsInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* root = DynamicDowncast<CTvxRarovaKjor>(source);
  CTvxRecordList* list = root ? *root->GetListSlot(GEO_LIST_PRINT_CONTENTS) : nullptr;
  SetMainSource(list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr);
  for (int view = 0; view < CRarovaUtsRec::kColumnCount; ++view) SetColumn(view, view);
}

namespace {
// The minimum reinforcement of each part: the part, then the minimum values.
void GeoPrintMinimum(CTvxRarovaKjor* root, CHvnPrintFile& file) {
  constexpr UINT IDS_MINIMUM_COLS = 24640, IDS_MINIMUM_PART = 24676, IDS_NO_MINIMUM = 22013;
  file.WriteChapterId(IDS_GEO_PRINT_MINIMUM, 0);
  file.NewLines(1);
  CMinArmInfo info;
  info.AttachSource(root);
  if (info.GetRowCount() <= 0) {
    file.SelectTextFont(TVX_RF_LABEL);
    file.WriteTextId(IDS_NO_MINIMUM);
    file.NewLines(1);
    return;
  }
  // The chapter names the table.
  const int table = file.AddTable(&info, 0, 1, 0, 0, 0, 0);
  const UINT first = root->GetModelType() == GEO_MODEL_WALL ? IDS_MINIMUM_PART : IDS_MINIMUM_COLS;
  file.AddTableColumn(table, 0, first, first + 1, 0, 0, 0, 0, 0);
  for (int view = 2; view <= 9; ++view)
    AddLabelled(file, table, view, IDS_MINIMUM_COLS + 4 * static_cast<UINT>(view - 1));
  file.WriteTables();
}
}  // namespace

std::unique_ptr<CHvnPrintFile> CRarovaUtsRec::PrintReport(CTvxRarovaKjor* root, int state, const char* path,
                                                          const GeoColourQuery& colours) {
  auto file = std::make_unique<CHvnPrintFile>(path ? CTvxPrintFile::kStorageDisk : CTvxPrintFile::kStorageByCaller);
  file->SetPageLayout(root);
  const int flags = path ? 0 : CTvxPrintFile::kMemoryFile | CTvxPrintFile::kTemporaryFile;
  CRarovaProblem* problem = ProblemOf(root);
  if (!root || !problem || !file->Open(path, flags)) return file;
  auto option = [this](int column) { return GetOption(column); };
  const bool pad = root->GetModelType() == GEO_MODEL_PAD;

  file->WriteChapterId(GeoModelNameId(root->GetModelType()), 0);
  file->NewLines(1);
  if (option(colMaterialInput) || option(colMaterialComputed)) {
    TvxSetStatusText(IDS_GEO_STATUS_MATERIAL, false);
    PrintMaterial(root, option(colMaterialInput), option(colMaterialComputed), *file);
  }
  if (option(colGeometryDrawing) || option(colGeometryText)) {
    TvxSetStatusText(IDS_GEO_STATUS_GEOMETRY, false);
    file->WriteChapterId(IDS_GEO_REPORT_GEOMETRY, 0);
    file->NewLines(1);
    if (option(colGeometryText)) PrintGeometryTable(problem, *file);
    if (option(colGeometryDrawing)) {
      file->WriteChapterId(IDS_GEO_PRINT_GEOMETRY_DRAWING, 1);
      file->NewLines(1);
      GeoDrawProblem(root, *file, GEO_DRAW_GEOMETRY, nullptr, colours);
    }
  }
  if (option(colReinforcement)) {
    TvxSetStatusText(IDS_GEO_STATUS_REINFORCEMENT, false);
    PrintReinforcement(root, *file);
  }
  if (option(colLoads) || option(colCalculatedLoads)) {
    TvxSetStatusText(IDS_GEO_STATUS_LOADS, false);
    PrintLoads(problem, option(colLoads), option(colCalculatedLoads), *file);
  }
  if (option(colSoil)) {
    TvxSetStatusText(IDS_GEO_STATUS_SOIL, false);
    PrintSoil(root, *file);
  }
  if (option(colStability) && (state & FOOTING_STATE_STABILITY)) {
    TvxSetStatusText(IDS_GEO_STATUS_STABILITY, false);
    PrintStability(problem, GEO_COMBINATION_EQU, *file);
  }
  if (option(colBearing) && (state & FOOTING_STATE_BEARING)) {
    TvxSetStatusText(IDS_GEO_STATUS_STABILITY, false);
    PrintStability(problem, GEO_COMBINATION_GEO, *file);
    PrintSlidingNote(root, *file);
  }
  if (option(colMinimum) && (state & FOOTING_STATE_SECTION_CHECK)) {
    TvxSetStatusText(IDS_GEO_STATUS_MINIMUM, false);
    GeoPrintMinimum(root, *file);
  }
  const bool padResults = pad && (option(colColumn) || option(colPunchingResults) || option(colPunchingDrawing));
  if ((option(colCapacityTables) || option(colCapacityDrawing) || padResults) && (state & FOOTING_STATE_CAPACITY)) {
    file->WriteChapterId(IDS_GEO_CAPACITY_CHAPTER, 0);
    file->NewLines(1);
    TvxSetStatusText(IDS_GEO_STATUS_CAPACITY, false);
    PrintCapacity(root, option(colCapacityTables), option(colCapacityDrawing), colours, *file);
    if (pad && option(colColumn))
      PrintList(*file, root->GetColumnResultList(), IDS_GEO_REPORT_COLUMN,
                {CGeoKapSResult::colDirection, CGeoKapSResult::colMomentG, CGeoKapSResult::colMomentQ,
                 CGeoKapSResult::colNormalG, CGeoKapSResult::colNormalQ, CGeoKapSResult::colMomentE,
                 CGeoKapSResult::colMomentT, CGeoKapSResult::colUtil},
                IDS_GEO_COLS_COLUMN, {false, true, true, true, true, true, true, false});
    if (pad && (state & FOOTING_STATE_PUNCHING))
      PrintPunching(root, option(colPunchingResults), option(colPunchingDrawing), colours, *file);
  }
  if (option(colCrack) && (state & FOOTING_STATE_CRACK)) {
    TvxSetStatusText(IDS_GEO_STATUS_CAPACITY, false);
    file->WriteChapterId(IDS_GEO_PRINT_CRACK, 0);
    file->NewLines(1);
    PrintListLabelled(*file, root->GetConcreteResultList(GEO_COMBINATION_SLS), IDS_GEO_REPORT_CRACK,
                      {CGeoRissBDResult::colPart, CGeoRissBDResult::colDistance, CGeoRissBDResult::colMomentLong,
                       CGeoRissBDResult::colSpacing, CGeoRissBDResult::colWidth, CGeoRissBDResult::colUtil,
                       CGeoRissBDResult::colSteelStress},
                      LabelsWith(IDS_GEO_COLS_CRACK, 6, 1, IDS_GEO_COLS_SECTION_POSITION),
                      {false, true, true, true, true, false, true});
  }
  // Always: the warnings, each a paragraph of its own.
  for (UINT warning : GeoReportWarnings(root)) {
    file->SelectTextFont(TVX_RF_LABEL);
    file->NewLines(file->GetBlankLines(TVX_RB_PARAGRAPH));
    file->WriteTextId(warning);
    file->NewLines(1);
  }
  file->SelectTextFont(TVX_RF_LABEL);
  file->NewLines(file->GetBlankLines(TVX_RB_PARAGRAPH));
  file->WriteTextId(IDS_GEO_REPORT_NOTE);
  file->NewLines(1);
  TvxSetStatusText(0, false);
  file->Close();
  return file;
}

std::vector<UINT> GeoReportWarnings(CTvxRarovaKjor* root) {
  // Their texts are in the forms' block of the string table.
  constexpr UINT kCohesiveBackfill = 23780, kPassiveInFront = 23781, kAboveAtRest = 23782;
  std::vector<UINT> warnings;
  // The design's bars that shear, not bending, chose, as its run said.
  if (auto* doc = root ? dynamic_cast<CHvnDocument*>(root->GetDocument()) : nullptr) {
    const std::vector<unsigned>& shown = doc->GetWarningFlags();
    if ((doc->GetCalcState() & FOOTING_STATE_DESIGNED) && !shown.empty() && (shown[0] & GEO_WARN_DESIGN_SHEAR))
      warnings.push_back(GeoWarningMessageId(GEO_WARN_DESIGN_SHEAR, GEO_WARNINGS_CONCRETE));
  }
  auto* wall = DynamicDowncast<CGStotteProblem>(ProblemOf(root));
  if (!wall) return warnings;
  if (CGJordBakRec* backfill = wall->GetBackfill()) {
    if (backfill->UsesCohesion()) warnings.push_back(kCohesiveBackfill);
    if (backfill->IsPassiveUsed()) warnings.push_back(kPassiveInFront);
  }
  for (CStabilEnveisRec* r : TvxRecordsOf<CStabilEnveisRec>(wall->GetList(GEO_LIST_SOIL_PRESSURE)))
    if (r->IsEccentricityNegative()) {
      warnings.push_back(kAboveAtRest);
      break;
    }
  return warnings;
}
