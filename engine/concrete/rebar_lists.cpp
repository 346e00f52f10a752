#include "engine/concrete/rebar_lists.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/counts.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_SERIAL(CBTArmStrekk, CBTArmeringRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmNodvStrekk, CBTArmStrekk, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr float kNoSpacing = 1e19f;
}  // namespace

// The section's record factory first; a list without one holds plain layers.
CTvxRecord* CBTArmStrekk::CreateRecord(int key, int column) {
  if (CTvxRecord* record = CBTArmeringRec::CreateRecord(key, column)) return record;
  return new CBTArmSTvxRec;
}

float CBTArmStrekk::GetTotalArea() {
  float sum = 0.0f;
  for (CBTArmSTvxRec* layer : EachLayer()) sum += layer->GetArea(-1);
  return sum;
}

float CBTArmStrekk::GetTotalPerimeter() {
  float sum = 0.0f;
  for (CBTArmSTvxRec* layer : EachLayer()) sum += layer->GetBondPerimeter(-1);
  return sum;
}

float CBTArmStrekk::GetTotalAnchoredArea() {
  float sum = 0.0f;
  for (CBTArmSTvxRec* layer : EachLayer()) sum += layer->GetAnchoredArea(-1);
  return sum;
}

int CBTArmStrekk::CopyFrom(CBTArmeringRec* other) {
  RemoveAll(0, nullptr);
  if (!other) return 1;
  for (CTvxRecord* from : other->GetRecords()) {
    TvxPosition pos = Append(nullptr, 0, nullptr);
    if (pos) GetAt(pos)->CopyColumns(from, -1, true);
  }
  return 1;
}

int CBTArmStrekk::GetTotalBarCount(bool perMetre) {
  int sum = 0;
  for (CBTArmSTvxRec* layer : EachLayer()) sum += layer->GetBarCount(perMetre);
  return sum;
}

float CBTArmStrekk::GetMeanBarDiameter(bool perMetre) {
  float weighted = 0.0f, count = 0.0f;
  for (CBTArmSTvxRec* layer : EachLayer()) {
    const float n = float(layer->GetBarCount(perMetre));
    weighted += layer->GetBarDiameter() * n;
    count += n;
  }
  return count < 1.0f ? 0.0f : weighted / count;
}

int CBTArmStrekk::AddArea(float, CBetTGTvxRec*, bool, CTvxRecord*, bool) { return IDS_BET_REINFORCEMENT_DOES_NOT_FIT; }

int CBTArmStrekk::EnsureArea(float area, CBetTGTvxRec*, bool, CTvxRecord*, bool) {
  return GetTotalArea() >= area - 1.0f ? 0 : int(IDS_BET_REINFORCEMENT_DOES_NOT_FIT);
}

int CBTArmStrekk::SortByEdgeDistance() {
  if (GetCount() > 1) Sort(CBTArmSTvxRec::colEdgeDistance, true);
  return 1;
}

float CBTArmStrekk::GetMinEdgeDistance() {
  std::vector<CBTArmSTvxRec*> layers = GetLayers();
  if (layers.empty()) return 0.0f;
  float least = layers[0]->m_edgeDistance;
  for (CBTArmSTvxRec* layer : layers) least = std::min(least, layer->m_edgeDistance);
  return least;
}

float CBTArmStrekk::GetOuterLayerCentreDistance() {
  std::vector<CBTArmSTvxRec*> layers = GetLayers();
  if (layers.empty()) return 0.0f;
  float least = layers[0]->m_edgeDistance + layers[0]->m_diameter / 2;
  for (CBTArmSTvxRec* layer : layers) least = std::min(least, layer->m_edgeDistance + layer->m_diameter / 2);
  return least;
}

std::string CBTArmStrekk::GetLayerText(CBTArmSTvxRec* layer, bool perMetre) {
  const int nb = layer->m_bundle;
  if (nb <= 1 && perMetre)
    return TvxFormatC(TvxLoadString(IDS_BET_LABEL_PER_METRE).c_str(), double(layer->m_diameter),
                      double(layer->m_spacing));
  if (nb <= 1) return TvxFormatC(TvxLoadString(IDS_BET_LABEL_BARS).c_str(), layer->m_count, double(layer->m_diameter));
  if (perMetre)
    return TvxFormatC(TvxLoadString(IDS_BET_LABEL_BUNDLES_PER_METRE).c_str(), nb, double(layer->m_diameter),
                      double(layer->m_spacing));
  return TvxFormatC(TvxLoadString(IDS_BET_LABEL_BUNDLES).c_str(), layer->m_count, nb, double(layer->m_diameter));
}

std::vector<BetLayerLabel> CBTArmStrekk::GetLayerLabels(CBetTGTvxRec* geometry) {
  std::vector<BetLayerLabel> labels;
  if (!geometry) return labels;
  // Slabs and walls are drawn per metre here.
  const int kind = geometry->GetInt(CTGeomTvxRec::colType);
  const bool perMetre = kind == 3 || kind == 13 || kind == 14;
  float groupLevel = 0.0f, groupDiameter = 0.0f;
  for (CBTArmSTvxRec* layer : GetLayers()) {
    const float level = layer->GetDepth(geometry);
    const std::string text = GetLayerText(layer, perMetre);
    if (!labels.empty() && std::fabs(level - groupLevel) < groupDiameter) {
      labels.back().text = text + " + " + labels.back().text;
      continue;
    }
    groupLevel = level;
    groupDiameter = layer->m_diameter;
    labels.push_back({level, text});
  }
  return labels;
}

float CBTArmStrekk::GetFirstLayerMinCentreDistance(CTvxRecord* material) {
  std::vector<CBTArmSTvxRec*> layers = GetLayers();
  return layers.empty() ? 0.0f : layers[0]->GetMinCentreDistance(material);
}

float CBTArmStrekk::CountBarsNearDepth(CBTArmeringRec* list, CBetTGTvxRec* geometry, float level, float tolerance,
                                       bool perMetre) {
  float sum = perMetre ? 0.0f : 0.002f;
  for (CBTArmSTvxRec* layer : TvxEachOf<CBTArmSTvxRec>(list)) {
    if (!(std::fabs(layer->GetDepth(geometry) - level) < tolerance)) continue;
    sum += perMetre ? layer->GetBarsPerMetre(true) : float(layer->GetBarCount(false));
  }
  return sum;
}

float CBTArmStrekk::GetLayerBarSpacing(CBTArmeringRec* list, CBTArmSTvxRec* layer, CBetTGTvxRec* geometry,
                                       float sideCover, bool flange, bool atBottomEdge) {
  if (!layer && list && list->GetCount() > 0) layer = DynamicDowncast<CBTArmSTvxRec>(list->GetRecord(0));
  if (!layer || !geometry) return kNoSpacing;
  const int kind = geometry->GetInt(CTGeomTvxRec::colType);
  const bool perMetre = BetIsPerMetreKind(kind);
  const bool ring = kind == 10;
  const float phiEq = layer->GetEquivalentDiameter();
  const float y = ring ? layer->GetEdgeDistance() : layer->GetDepth(geometry);
  float m;
  if (perMetre)
    m = geometry->GetWidthAtDepth(y);
  else if (ring)
    m = static_cast<float>((geometry->GetFloat(10) - 2 * sideCover) * kPi);
  else if (flange)
    m = geometry->GetWidthAtDepth(y) - geometry->GetWebWidth();
  else
    m = geometry->GetWidthAtDepth(atBottomEdge ? 0.0f : y) - phiEq - 2 * sideCover;
  float k = CountBarsNearDepth(list, geometry, y, phiEq, perMetre);
  // Bars of a face layer leave one gap fewer than there are bars.
  if (!perMetre) {
    k = std::trunc(k);
    if (!ring && !flange && k > 1.0f) k -= 1.0f;
  }
  if (k <= 0.0f) return kNoSpacing;
  const float spacing = m / k;
  return perMetre ? std::min(spacing, layer->m_spacing) : spacing;
}

// ---------------------------------------------------------------------------
// CBTArmNodvStrekk

int CBTArmNodvStrekk::AddArea(float area, CBetTGTvxRec* geometry, bool withCovers, CTvxRecord* material, bool byCount) {
  if (area <= 0.0f) return 0;
  if (!std::isfinite(area)) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
  CBetRebarMaterial rules(material);
  float phi = 0.0f, c = 0.0f;
  bool any = false;
  std::vector<CBTArmSTvxRec*> layers = GetLayers();
  for (size_t i = 0;; ++i) {
    if (i == layers.size()) {
      // A new layer one clear distance further in, while that stays below mid-height.
      const float clear = rules ? rules->GetMinClearBarDistance(phi, 0) : 0.0f;
      const float cNew = c + phi + clear;
      const float half = geometry ? geometry->GetHeight() / 2 : 0.0f;
      if (!(cNew <= half) || (any && !(cNew > c))) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
      // An absurd height leaves room for millions of layers below mid-height; no face holds more than these.
      if (layers.size() >= kBetMaxFaceLayers) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
      TvxPosition pos = Append(nullptr, 0, nullptr);
      auto* layer = pos ? DynamicDowncast<CBTArmSTvxRec>(GetAt(pos)) : nullptr;
      if (!layer) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
      if (any) layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
      layer->StoreFloat(!any && layer->m_edgeDistance > 1e-19f ? layer->m_edgeDistance : cNew,
                        CBTArmSTvxRec::colEdgeDistance);
      layers.push_back(layer);
    }
    CBTArmSTvxRec* layer = layers[i];
    phi = layer->m_diameter;
    c = layer->m_edgeDistance;
    any = true;
    if (byCount) {
      const double bar = kPi / 4 * phi * phi;
      if (!(bar > 0.0)) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
      // More bars than a count can hold never fit: the layers would pass mid-height first.
      const std::optional<int> count = BetCountInRange(area / bar + 0.99, 0, kBetMaxCount);
      if (!count) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
      const int n = std::max(*count, 1);
      area = static_cast<float>(layer->AddBars(n, geometry, withCovers, material) * bar);
    } else {
      area = layer->AddAreaBySpacing(area, geometry, withCovers, material);
    }
    if (area <= 0.0f) return 0;
  }
}

int CBTArmNodvStrekk::EnsureArea(float area, CBetTGTvxRec* geometry, bool withCovers, CTvxRecord* material,
                                 bool byCount) {
  const float present = GetTotalArea();
  if (present >= area - 1.0f) return 0;
  return AddArea(area - present, geometry, withCovers, material, byCount);
}

// ---------------------------------------------------------------------------
// Face-list helpers

float BetListArea(CBTArmStrekk* list) { return list ? list->GetTotalArea() : 0.0f; }

int BetCopyReinforcementList(CTvxRecordList* from, CTvxRecordList* to) {
  auto* source = DynamicDowncast<CBTArmeringRec>(from);
  auto* target = DynamicDowncast<CBTArmeringRec>(to);
  return source && target ? target->CopyFrom(source) : 0;
}

CBTArmSTvxRec* BetKeepOneLayer(CBTArmStrekk* list) {
  if (!list) return nullptr;
  while (list->GetCount() > 1) list->RemoveIndex(list->GetCount() - 1, 0, nullptr);
  if (list->GetCount() == 0 && !list->Append(nullptr, 0, nullptr)) return nullptr;
  return DynamicDowncast<CBTArmSTvxRec>(list->GetRecord(0));
}
