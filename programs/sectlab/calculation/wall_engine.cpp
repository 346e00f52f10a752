// The wall section engines over the column engine: a metre of wall with its
// layers per metre, designed from the wall minimum, never slender, and (the
// single wall, whose one central layer cannot take tension at a face) with
// the whole section in compression.
#include <cmath>

#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/sectlab/model/wall_members.h"
#include "programs/sectlab/model/wall_minimum.h"

namespace {

constexpr float kKilo = 1e3f;
constexpr float kMega = 1e6f;
constexpr float kAddition = 50.0f;  // mm² per metre added per round of a row's design
constexpr int kMaxAdditions = 200;
constexpr float kCompressed = -1e-19f;

template <class Row>
std::vector<Row*> RowsOfPass(CTvxRecordList* list, CTvxRecord* row, int a) {
  if (a == 0) return TvxRecordsOf<Row>(list);
  if (a == -1)
    if (auto* given = DynamicDowncast<Row>(row)) return {given};
  return {};
}

// The row's loads in N and N·mm (the rows keep kN and kNm).
BetColumnLoads LoadsOf(CTvxRecord* row) {
  return {row->GetFloat(3) * kMega, row->GetFloat(4) * kKilo, row->GetFloat(5) * kMega, row->GetFloat(6) * kKilo};
}

// N + 6 M / h and N - 6 M / h both compress.
bool Compressed(float m, float n, float h) {
  return h > 0.0f && n + 6.0f * m / h < kCompressed && n - 6.0f * m / h < kCompressed;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared steps

void CBVeggTverr::GatherLayers(CBTArmStrekk* list, BetSolverLayers& layers) {
  layers.clear();
  CBetTGTvxRec* geometry = GetGeometry();
  if (!list || !geometry) return;
  for (CBTArmSTvxRec* layer : list->GetLayers())
    layers.push_back({.level = layer->GetDepth(geometry),
                      .edgeDistance = layer->GetEdgeDistance(),
                      .area = layer->GetAnchoredArea()});
}

int CBVeggTverr::ClassifyRows() {
  std::vector<BetColumnLoads> rows;
  for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(GetList(TEK_LIST_CAPACITY)))
    rows.push_back({r->GetFloat(3), r->GetFloat(4), r->GetFloat(5), r->GetFloat(6)});
  CBetTGTvxRec* geometry = GetGeometry();
  return BetColumnClassifyMomentSigns(rows, geometry ? geometry->GetHeight() : 0.0f);
}

int CBVeggTverr::FitBars(float area, int face) {
  for (const WallLayer& layer : DesignLayers())
    if (layer.face2 == (face != 0) || DesignLayers().size() == 1)
      return layer.list ? layer.list->AddArea(area, GetGeometry(), true, GetMaterial(), false)
                        : int(BET_STATUS_BARS_DO_NOT_FIT);
  return BET_STATUS_BARS_DO_NOT_FIT;
}

int CBVeggTverr::SetupBarLists(int classes, bool reset) {
  if (!ComputeMinimumReinforcement(classes)) return 0;
  CBTMinArmTvxRec* minimum = GetWallMinimumRecord();
  CKGenArmTvxRec* data = GetReinforcementData();
  for (const WallLayer& face : DesignLayers()) {
    if (reset) {
      CBTArmSTvxRec* layer = BetKeepOneLayer(face.list);
      if (!layer) return BET_STATUS_BARS_DO_NOT_FIT;
      // A minimum diameter of 1 mm or less is none: the layer keeps its own.
      const float phi = minimum->GetFloat(face.diameterColumn);
      if (phi > 1.0f) layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
      layer->StoreInt(0, CBTArmSTvxRec::colCount);
      layer->StoreFloat(1000.0f, CBTArmSTvxRec::colSpacing);
      layer->StoreInt(1, CBTArmSTvxRec::colBundle);
      if (data) layer->StoreFloat(data->GetFloat(face.coverColumn), CBTArmSTvxRec::colEdgeDistance);
    }
    const float missing = minimum->GetMinimumArea(m_nOwnKind, face.face2) - BetListArea(face.list);
    if (missing > 0.0f)
      if (const int status = face.list->AddArea(missing, GetGeometry(), true, GetMaterial(), false)) return status;
  }
  return 0;
}

int CBVeggTverr::CheckRows(CTvxRecordList* rows, CTvxRecord* row, int a, bool slenderness) {
  BetColumnEngine* engine = PrepareEngine();
  if (!engine) return BET_STATUS_SINGULAR;
  const float phi = GetCreep();
  for (CTvxRecord* r : RowsOfPass<CTvxRecord>(rows, row, a)) {
    if (!KeepsCompression(r)) return kNotCompressed;
    if (!slenderness) continue;
    const BetColumnLoads l = LoadsOf(r);
    const float mtot = l.mg + l.mq;
    // EN 1992-1-1 5.8.4: the effective creep ratio of the long-term moment.
    const float phiEf = std::fabs(mtot) > 1.0f ? phi * l.mg / mtot : phi;
    if (engine->CheckSlenderness(l.ng + l.nq, m_column.TotalArea(), phiEf)) return kSlender;
  }
  return 0;
}

// Solves the row; on a failure adds 50 mm² per metre to the faces and tries again.
int CBVeggTverr::DesignRow(CTvxRecord* row) {
  const float phi = GetCreep();
  const BetColumnLoads l = LoadsOf(row);
  for (int addition = 0; addition <= kMaxAdditions; ++addition) {
    BetColumnEngine* engine = PrepareEngine();
    if (!engine) return BET_STATUS_SINGULAR;
    const int status = engine->SolveStrainState(true, false, l.mg, l.ng, l.mq, l.nq, phi, true);
    if (!status) return 0;
    int fit = 0;
    const std::vector<WallLayer> layers = DesignLayers();
    // Layer 1 (the face-0 lists) first, then layer 2.
    for (auto it = layers.rbegin(); it != layers.rend() && !fit; ++it)
      fit = it->list ? it->list->AddArea(kAddition, GetGeometry(), true, GetMaterial(), false)
                     : int(BET_STATUS_BARS_DO_NOT_FIT);
    if (fit) return m_nOwnKind == SECT_WALL_SINGLE && status == BET_STATUS_SINGULAR ? BET_STATUS_WALL_SHRINKAGE : fit;
  }
  return BET_STATUS_BARS_DO_NOT_FIT;
}

int CBVeggTverr::DesignReinforcement(CTvxRecord* row, int a) {
  if (!PrepareEngine()) return 0;
  const int classes = ClassifyRows();
  const bool single = m_nOwnKind == SECT_WALL_SINGLE;
  if (const int status = SetupBarLists(single ? 0 : classes, true)) {
    Fail(status);
    return 0;
  }
  // The single wall's one layer cannot take a face in tension.
  if (single && classes != 0) {
    Fail(kNotCompressed);
    return 0;
  }
  CTvxRecordList* rows = GetList(TEK_LIST_CAPACITY);
  if (const int status = CheckRows(rows, row, a, true)) {
    Fail(status);
    return 0;
  }
  for (CTvxRecord* r : RowsOfPass<CTvxRecord>(rows, row, a))
    if (const int status = DesignRow(r)) {
      Fail(status);
      return 0;
    }
  if (const int status = SetupBarLists(single ? 0 : classes, false)) {
    Fail(status);
    return 0;
  }
  return 1;
}

int CBVeggTverr::CheckUltimate(CTvxRecord* row, int a) {
  if (const int status = CheckRows(GetList(TEK_LIST_CAPACITY), row, a, true)) {
    Fail(status);
    return 0;
  }
  return CBSoyleTverr::CheckUltimate(row, a);
}

float CBVeggTverr::GetCrackBarDiameter(CBTArmStrekk* bars) { return bars ? bars->GetMeanBarDiameter(true) : 0.0f; }

int CBVeggTverr::CheckServiceability(CTvxRecord* row, int mode) {
  if (const int status = CheckRows(GetList(TEK_LIST_CRACK), row, mode == 1 ? 0 : mode, false)) {
    Fail(status);
    return 0;
  }
  return CBSoyleTverr::CheckServiceability(row, mode);
}

// ---------------------------------------------------------------------------
// Double wall: layer 2 (the face-1 lists) is face 1 of the minimum, layer 1 face 2.

std::vector<CBVeggTverr::WallLayer> CBVeggDobbelTverr::DesignLayers() {
  return {{m_pLayer2, false, CBTMinArmVeggDobbelRec::colDiameter1, CKGenArmTvxRec::colBottomCover},
          {m_pLayer1, true, CBTMinArmVeggDobbelRec::colDiameter2, CKGenArmTvxRec::colTopCover}};
}

int CBVeggDobbelTverr::GatherSection(BetColumnSection& section) {
  section.circle = false;
  section.kind = 0;
  GatherLayers(m_pLayer1, section.faceA);
  GatherLayers(m_pLayer2, section.faceB);
  return 1;
}

// ---------------------------------------------------------------------------
// Single wall: one central layer, no second layer for the solver.

std::vector<CBVeggTverr::WallLayer> CBVeggEnkelTverr::DesignLayers() {
  return {{m_pLayer, false, CBTMinArmVeggEnkelRec::colDiameter, CKGenArmTvxRec::colBottomCover}};
}

int CBVeggEnkelTverr::GatherSection(BetColumnSection& section) {
  section.circle = false;
  section.kind = SECT_WALL_SINGLE;
  section.faceA.clear();
  GatherLayers(m_pLayer, section.faceB);
  return 1;
}

// Both the long-term and the total state of every row, with the test value N
// +- 6000 M / h (kN, kNm): 1 when only the second reaches tension, 2 only the
// first, 3 both, 0 neither.
int CBVeggEnkelTverr::ClassifyRows() {
  CBetTGTvxRec* geometry = GetGeometry();
  const float h = geometry ? geometry->GetHeight() : 0.0f;
  if (!(h > 0.0f)) return 0;
  bool first = false, second = false;
  for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(GetList(TEK_LIST_CAPACITY))) {
    const float mg = r->GetFloat(3), ng = r->GetFloat(4), mq = r->GetFloat(5), nq = r->GetFloat(6);
    for (auto [m, n] : {std::pair{mg + mq, ng + nq}, std::pair{mg, ng}}) {
      if (n + 6000.0f * m / h > kCompressed) first = true;
      if (n - 6000.0f * m / h > kCompressed) second = true;
    }
  }
  return first && second ? 3 : second ? 1 : first ? 2 : 0;
}

bool CBVeggEnkelTverr::KeepsCompression(CTvxRecord* row) {
  CBetTGTvxRec* geometry = GetGeometry();
  const float h = geometry ? geometry->GetHeight() : 0.0f;
  const BetColumnLoads l = LoadsOf(row);
  return Compressed(l.mg, l.ng, h) && Compressed(l.mg + l.mq, l.ng + l.nq, h);
}
