/*
 * Keeps the concrete material of a beam document consistent after edits, tabulates and draws its
 * stress-strain curves, and moves its values to the clipboard and the report. A stored change
 * passes through OnFieldChanged, which refreshes the self-weight, the annex object or the curve
 * tables. DrawDiagram reads those tables and builds them first if they are not valid. The two
 * layouts at the end map view columns to the material, its crack data and the values kept for each
 * geometry; copy, paste and printout all go through them.
 */
#include "programs/rcgirder/model/rcg_material.h"

#include "engine/concrete/crack_data.h"
#include "engine/concrete/geometry.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/statics/beam_run_record.h"
#include "framework/graphics/drawing.h"
#include "framework/graphics/report_writer.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/model/rcg_clipboard.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "engine/concrete/material_names.h"
#include "beam/statics_ui/beam_core_ids.h"

TVX_IMPLEMENT_SERIAL(CBMatKBRec, CBMatEuroRec, VERSIONABLE_SCHEMA | 510)

namespace {
const BetMaterialInputNames kMaterialNames(RUNTIME_CLASS(CBMatKBRec), IDS_BET_MATERIAL_FORM);
}  // namespace
TVX_IMPLEMENT_DYNAMIC(CBMatKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBSniMatKBInfo, CTvxSpreadInfo)

namespace {

bool IsAfterStore(DWORD code) { return (code & TVX_SET_VALIDATE_AFTER) != 0; }

CTvxRecordList* GeometriesOf(CTvxRecord* record) { return TekGetRootList(record, TEK_LIST_GEOMETRIES); }

}  // namespace

void CBMatKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CBMatEuroRec::DescribeColumns(dx);
  SetInfoFlags(dx, 0);
  // Both upper limits are 0.15, so the user's limit is no narrower than the column's own.
  AddFloatCol(dx, &m_momentReduction, colMomentReduction,
              {.flags = 31, .format = "%.2f", .max = 0.15f, .userMax = 0.15f});
}

CTvxRecord* CBMatKBRec::CreateReinforcementDataRecord() { return new CKGenArmKBRec; }

bool CBMatKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (column == colDensity) {
    // A density change is answered here without asking the base class. The self-weight waits until
    // the value is stored, since before that it would be computed from the old density.
    if (IsAfterStore(code))
      if (CStatBjelkTvxRec* run = BeamGetRunRecord(this)) run->RecomputeSelfWeight();
    return true;
  }
  const bool accepted = CBMatEuroRec::OnFieldChanged(value, code, sender, column);
  // Before the store only the base class's answer counts; the refreshes below need the new value
  // in the record.
  if (!IsAfterStore(code)) return accepted;
  // Whatever wrote the annex column (a typed value or a pasted row), the
  // annex object must be the one the column names, or the material shows
  // one annex and computes with another.
  if (column == colAnnex) {
    const int annex = GetInt(colAnnex);
    const bool norwegian = DynamicDowncast<CBetNasjonalNorwegian>(GetNationalAnnex()) != nullptr;
    // The object is replaced when there is none, or when it is Norwegian and the column is not, or
    // the reverse. The derived values follow at once, as they were computed with the previous
    // annex.
    if (!GetNationalAnnex() || norwegian != (annex == BET_ANNEX_NORWEGIAN)) {
      CreateNationalAnnex(annex);
      ComputeDerivedValues(0);
    }
  }
  if (column == colStrengthClass || column == colGammaC || column == colCurve || column == colHumidity ||
      column == colLoadingAge)
    ComputeDiagramTables();
  return accepted;
}

// The order matters: the material's own derived values come first, then the long-term factor, and
// last the values that each geometry holds for this material. Those are told of a finished store
// with column -1, as no single column of theirs was edited.
void CBMatKBRec::UpdateSectionValues() {
  ComputeDerivedValues(0);
  UpdateLongTermFactor();
  for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(GeometriesOf(this)))
    if (auto* values = DynamicDowncast<CBMatSniRec>(geometry->FindMaterialValues(this)))
      values->OnFieldChanged(nullptr, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, -1);
}

bool CBMatKBRec::ComputeDiagramTables() {
  // Cleared first, so that an early return leaves the tables marked invalid and the next
  // DrawDiagram tries again.
  m_tablesValid = false;
  CTvxRecordList* geometries = GeometriesOf(this);
  if (!geometries || geometries->GetCount() == 0 || !RebuildCreepCurves()) return false;
  float phi = 0;
  if (auto* first = DynamicDowncast<CBetTGTvxRec>(geometries->GetRecord(0)))
    if (CTvxRecord* values = first->FindMaterialValues(this)) {
      // The creep factor comes from the first geometry only, so the diagram reflects that section
      // when the document has several. Without values for this material phi stays 0.
      phi = values->GetFloat(CBMatSniRec::colCreep);
      SetCreepCurves(values);
    }
  ApplyCreep(phi, 1);
  const bool curve1 = GetInt(colCurve) == 1;
  // One step is a twentieth of the ultimate strain of the chosen curve, in per mille. With -3.5
  // stored the step is -0.175, and point 2 lies at -0.175 * 2 / 1000 = -0.00035.
  const float step = GetFloat(curve1 ? static_cast<int>(colEpsCu1) : static_cast<int>(colEpsCu2)) * 0.05f;
  for (int i = 0; i < kDiagramPoints; ++i) {
    const float eps = static_cast<float>(i) * step / 1000.0f;
    float creep = 0, creepStrain = 0, stress = 0;
    int error = 0;
    m_eps[i] = eps;
    m_sigMean[i] = ConcreteStressDiagram(eps, 0.0f, 0, creep, error, 0);
    // Reset so that the strain added below comes from the design call alone and not from the mean
    // curve before it.
    creep = 0;
    m_sigDesign[i] = ConcreteStressDiagram(eps, phi, 1, creep, error, 0);
    m_epsCreep[i] = m_epsCreep2[i] = eps + creep;
    // The section law is evaluated at the strain with creep included, so it can be laid over the
    // design curve drawn at the same strains.
    m_sigSection[i] = ConcreteStress(m_epsCreep[i], phi, 1, 0, creepStrain, stress, error, 0, 0);
  }
  m_tablesValid = true;
  return true;
}

void CBMatKBRec::DrawDiagram(CTvxDrawing& drawing, int options, const RcgColourTable& colours) {
  if (!m_tablesValid && !ComputeDiagramTables()) return;
  if (!(options & 4)) return;
  // Colour entries of the table: axis lines, axis text, the curves, the section law.
  enum : int { kAxis = 4, kAxisText = 5, kCurve = 11, kSectionLaw = 15 };
  auto colour = [&colours](int entry) { return colours ? colours(entry) : COLORREF(0); };
  const float fcm = GetFloat(colFcm);
  float epsMax = 0;
  for (int i = 0; i < kDiagramPoints; ++i) epsMax = std::max({epsMax, -1000 * m_epsCreep[i], -1000 * m_epsCreep2[i]});
  if (epsMax < 0.01f) {
    // Scale 0 tells Print that no figure was begun. The return also avoids dividing by a strain
    // close to zero.
    m_diagramScale = 0;
    return;
  }
  // Stretches the strains until the concrete diagram is as wide as it is high. With fcm 40 and a
  // largest strain of 10 per mille s is 4, so 3.5 per mille is drawn at x = 14.
  const float s = fcm / epsMax;
  m_diagramScale = s;
  const float m = 0.1f * fcm;
  const bool device = drawing.IsDeviceDrawing();
  drawing.BeginFigure(device ? 1000 : 1500, device ? 500 : 750, 40, 40, m, m, 2 * (fcm + 4 * m), fcm + 3 * m, 52);

  const float w = 0.1f * std::max(epsMax, fcm);
  // Origin of the steel diagram, to the right of the concrete one. With fcm 40 and a largest
  // strain of 10, w is 4 and a is 40 + 16 = 56.
  const float a = epsMax * s + 4 * w;
  const float fyk = GetFloat(colFyk), es = GetFloat(colEs), epsUk = GetFloat(colEpsUk), ftk = GetFloat(colFtk);
  const float epsUd = GetFloat(colEpsUd), gammaS = GetFloat(colGammaS);
  const float epsY = es != 0 ? 1000 * fyk / es : 0.0f;
  // ky and kx fit the steel diagram to the concrete one's height and width: ftk is drawn at height
  // fcm, and epsUk at epsMax * s from a. Zero inputs give factor 0 instead of a division by zero.
  const float ky = ftk != 0 ? fcm / ftk : 0.0f;
  const float kx = epsUk != 0 ? epsMax * s / epsUk : 0.0f;
  auto concrete = [&](const std::array<float, kDiagramPoints>& eps, const std::array<float, kDiagramPoints>& sig) {
    CTvxPoint points[kDiagramPoints];
    // Compression is negative in the tables; both signs are turned so that the curves rise to the
    // right.
    for (int i = 0; i < kDiagramPoints; ++i) points[i] = CTvxPoint(-1000 * eps[i] * s, -sig[i]);
    drawing.Polyline(points, kDiagramPoints);
  };
  auto steel = [&](float gamma, float ftkShown) {
    // Gamma divides both the yield strain and the yield stress, so the elastic slope stays the
    // same. With fyk 500 and Es 200000 yield is at 2.5 per mille; gamma 1.15 moves it to about
    // 2.17 and 435.
    const CTvxPoint points[3] = {CTvxPoint(a, 0), CTvxPoint(a + kx * epsY / gamma, ky * fyk / gamma),
                                 CTvxPoint(a + kx * epsUk, ky * ftkShown)};
    drawing.Polyline(points, 3);
  };
  drawing.SelectPen(PS_DOT, -1, colour(kCurve), true);
  concrete(m_eps, m_sigMean);
  steel(1, ftk);
  drawing.SelectPen(PS_SOLID, 2, colour(kCurve), true);
  concrete(m_eps, m_sigDesign);
  concrete(m_epsCreep, m_sigDesign);
  steel(gammaS != 0 ? gammaS : 1, gammaS != 0 ? ftk / gammaS : ftk);
  drawing.RestorePen();
  drawing.SelectPen(PS_SOLID, 2, colour(kSectionLaw), true);
  concrete(m_epsCreep2, m_sigSection);
  drawing.RestorePen();
  // Takes back the dotted pen selected first, which was still in place under the two solid ones.
  drawing.RestorePen();

  const std::string perMille = TvxLoadString(4515), mpa = TvxLoadString(4527);
  drawing.SelectPen(PS_SOLID, -1, colour(kAxis), true);
  drawing.SetTextColor(colour(kAxisText), true);
  drawing.ArrowLineText(0, 0, epsMax * s + w, 0, perMille.c_str(), 256);
  drawing.ArrowLineText(0, 0, 0, fcm + w, mpa.c_str(), 256);
  drawing.ScaleLine(0, 0, 0, fcm, 0, fcm, nullptr, 110);
  drawing.ScaleLine(0, 0, epsMax * s, 0, 0, epsMax, "%.1f", 110);
  drawing.ArrowLineText(a, 0, a + kx * epsUk + w, 0, perMille.c_str(), 256);
  drawing.ArrowLineText(a, 0, a, ky * ftk + w, mpa.c_str(), 256);
  drawing.ScaleLine(a, 0, a, ky * ftk, 0, ftk, nullptr, 110);
  drawing.ScaleLine(a, 0, a + kx * epsUk, 0, 0, epsUk, "%.0f", 110);
  drawing.RestorePen();

  const bool curve2 = GetInt(colCurve) == 2;
  // The sign is turned here as for the curves, so that the marker lines meet them at the right
  // strain.
  const float epsC = -GetFloat(curve2 ? static_cast<int>(colEpsC2) : static_cast<int>(colEpsC1));
  const float epsCu = -GetFloat(curve2 ? static_cast<int>(colEpsCu2) : static_cast<int>(colEpsCu1));
  drawing.SelectPen(PS_DOT, -1, colour(kAxis), true);
  const std::string c = TvxLoadString(curve2 ? 3078 : 4538), cu = TvxLoadString(curve2 ? 3082 : 4542);
  const std::string ud = TvxLoadString(4530);
  drawing.ArrowLineText(s * epsC, fcm + w, s * epsC, 0, c.c_str(), 16640);
  drawing.ArrowLineText(s * epsCu, fcm + w, s * epsCu, 0, cu.c_str(), 16640);
  drawing.ArrowLineText(a + kx * epsUd, fcm + w, a + kx * epsUd, 0, ud.c_str(), 16640);
  drawing.RestorePen();
  drawing.RestoreTextColor();
}

std::unique_ptr<CTvxDataObject> CBMatKBRec::CreateClipboardData() {
  // The material row goes first and the geometry values second, the latter without names. Paste
  // attaches the same layouts in the same order and must change together with this method.
  CBMatKBInfo material;
  material.AttachSource(this);
  CBSniMatKBInfo values(true);
  values.AttachSource(this);
  return RcgRowsData(RCG_CF_MATERIAL, {&material, &values});
}

void CBMatKBRec::Paste(const CTvxDataObject& data) {
  std::string bytes;
  // Without a payload in the material format nothing is changed.
  if (!RcgGetPayload(data, RCG_CF_MATERIAL, bytes)) return;
  CBMatKBInfo material;
  material.AttachSource(this);
  CBSniMatKBInfo values(true);
  values.AttachSource(this);
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(),
                  {{&material, TVX_PASTE_REPLACE_ALL}, {&values, TVX_PASTE_OVERWRITE}});
}

// ---------------------------------------------------------------------------
// Printout

namespace {

// A row of the material group: view column, prompt id (symbol two on, unit
// three on unless the row has none) and the first text of an enumeration.
struct MaterialRow {
  int view;
  UINT prompt;
  bool unit = true;
  UINT enumBase = 0;
};

enum : int { kOptionAll = 2, kOptionDiagram = 4 };

void AddRows(CHvnPrintFile& file, int group, std::initializer_list<MaterialRow> rows) {
  // The other text ids follow from the prompt: 1004 takes its symbol from 1006 and its unit from
  // 1007. A row without a unit passes 0.
  for (const MaterialRow& r : rows)
    file.AddGroupColumn(group, r.view, r.prompt, r.prompt + 2, r.unit ? r.prompt + 3 : 0, r.enumBase);
}

}  // namespace

void CBMatKBRec::Print(CObject* printFile) {
  auto* file = DynamicDowncast<CHvnPrintFile>(printFile);
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  if (!file || !run) return;
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(run->GetPrintoutContents());
  // Without printout contents the options stay 1, which gives the basic rows and no diagram. All
  // data and diagrams together give 3 | 4 = 7.
  int options = 1;
  if (contents && contents->GetInt(CBetBjeUtsRec::colAllData)) options = 3;
  if (contents && contents->GetInt(CBetBjeUtsRec::colDiagrams)) options |= kOptionDiagram;
  const bool all = (options & kOptionAll) != 0;
  CBMatKBInfo info;
  info.AttachSource(this);
  const int group = file->AddGroup(&info, IDS_BEAM_TREE_MATERIAL, 1, 0, 0, 0, 0, CHvnPrintFile::kNumberedHeading);
  int first = 0, last = 0;
  GetStrengthClassNameRange(first, last);
  AddRows(*file, group, {{0, 4496, true, static_cast<UINT>(first)}, {1, 3004, false}, {2, 1004}, {44, 4504}});
  if (all)
    AddRows(*file, group,
            {{3, 3012},
             {4, 4508},
             {11, 3076},
             {12, 3080},
             {13, 4536},
             {14, 4540},
             {6, 3068},
             {7, 3064},
             {8, 3072},
             {9, 3084},
             {10, 3088}});
  AddRows(*file, group, {{16, 3040, false, 3043}, {17, 3028}, {18, 3032}});
  int cind = 0, m = 0, s = 0, life = 0;
  // The flags decide which optional inputs are printed. Those for cind and m also need the full
  // printout, while s and life appear in the short one too.
  GetShownMaterialInputs(cind, m, s, life);
  AddRows(*file, group, {{22, 4468, false, 4472}});
  if (s) AddRows(*file, group, {{25, 4560, false, 4564}});
  if (life) AddRows(*file, group, {{26, 4492}});
  AddRows(*file, group, {{27, 3048}});
  if (all) {
    AddRows(*file, group, {{23, 4400}, {24, 4408}});
    if (cind) AddRows(*file, group, {{28, 4572}});
    if (m) AddRows(*file, group, {{29, 4500, false}});
  }
  AddRows(*file, group, {{30, 3056, false, 3059}, {31, 3008, false}, {32, 3020}, {33, 3024}, {34, 3100}});
  if (all) AddRows(*file, group, {{35, 4532, false}, {36, 4512}, {37, 4516}, {38, 4520}, {39, 4524}, {40, 4528}});
  file->WriteGroups();
  CTvxRecordList* geometries = GeometriesOf(this);
  if (all && geometries && geometries->GetCount() > 0) {
    CBSniMatKBInfo values;
    // Attached to the geometry list, the layout gives one table row for each geometry.
    values.AttachSource(geometries);
    const int table = file->AddTable(&values, 0, 2, 0, 0, 0, 0);
    file->AddTableColumn(table, 0, 3120, 3122, 0, 0, 0, 0, 0);
    file->AddTableColumn(table, 2, 3124, 3126, 3127, 0, 0, 0, 0);
    file->AddTableColumn(table, 1, 3128, 3130, 0, 0, 0, 0, 0);
    file->WriteTables();
  }
  if (!(options & kOptionDiagram) || !geometries || geometries->GetCount() == 0) return;
  // With no colour table every pen and text gets colour 0, which is black.
  DrawDiagram(*file, options, nullptr);
  if (GetDiagramScale() > 0) file->EndFigure();
}

// ---------------------------------------------------------------------------
// Layouts

void CBMatKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* record = DynamicDowncast<CTvxRecord>(source);
  CStatBjelkTvxRec* run = record ? BeamGetRunRecord(record) : nullptr;
  // From a record that has a run the material is taken from the run, so another record of the
  // document will do as source. Otherwise the source must itself be the material.
  auto* material = run ? DynamicDowncast<CBMatTvxRec>(run->GetMaterial()) : DynamicDowncast<CBMatTvxRec>(source);
  if (!material) return;
  SetMainSource(material);
  // Pairs of view column and record column. View columns 23, 24, 28 and 29 are left out because
  // they belong to the crack data and are set below, when the material has such a record.
  static const int kColumns[][2] = {
      {0, 31},  {1, 3},   {2, 6},   {3, 23},  {4, 5},   {5, 14},  {6, 16},  {7, 32},  {8, 33},  {9, 34},
      {10, 35}, {11, 18}, {12, 19}, {13, 43}, {14, 44}, {15, 36}, {16, 37}, {17, 9},  {18, 10}, {21, 26},
      {22, 29}, {25, 46}, {26, 30}, {27, 47}, {30, 38}, {31, 4},  {32, 7},  {33, 8},  {34, 27}, {35, 39},
      {36, 25}, {37, 40}, {38, 24}, {39, 41}, {40, 42}, {41, 45}, {43, 48}, {44, 49},
  };
  for (const auto& column : kColumns) SetColumn(column[0], column[1]);
  if (CTvxRecord* crack = material->GetCrackData()) {
    SetColumnOfSource(23, CRissdataEuroRec::colWmax, crack);
    SetColumnOfSource(24, 1, crack);
    SetColumnOfSource(28, 4, crack);
    SetColumnOfSource(29, 5, crack);
  }
}

void CBSniMatKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* record = DynamicDowncast<CTvxRecord>(source);
  CTvxRecordList* geometries = record ? GeometriesOf(record) : DynamicDowncast<CTvxRecordList>(source);
  if (!geometries) return;
  SetMainSource(geometries);
  // The name is left out for the clipboard, but the values keep view columns 1 to 3 either way.
  if (!m_bWithoutName) SetColumn(0, CTGeomTvxRec::colName);
  SetColumn(1, -1, CBMatSniRec::colCreep);
  SetColumn(2, -1, CBMatSniRec::colLongTermModulus);
  SetColumn(3, -1, CBMatSniRec::colShrinkage);
}

// Supplies the record behind the value columns: the first in the row geometry's material values
// list. A row that is no concrete geometry, or has no list, gives null.
CTvxRecord* CBSniMatKBInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  auto* geometry = DynamicDowncast<CBetTGTvxRec>(rowRecord);
  CTvxRecordList* values = geometry ? geometry->GetMaterialValuesList() : nullptr;
  return values ? values->GetRecord(0) : nullptr;
}
