// The EC2 anchorage of a bar layer, which counts with the clear spacing of
// the bars of its whole face: the face list answers that, so this part of
// the layer sits above the face lists while the rest (rebar_layer.cpp) sits
// below them.
#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"

float CBTArmSTvxRec::GetAnchoredAreaEC2(int k) {
  const float area = GetArea(k);
  if (m_endDistance < 0.0f) return area;
  CBetRebarMaterial material(GetMaterial());
  CKGenArmTvxRec* data = GetReinforcementData();
  CBetTGTvxRec* geometry = GetGeometry();
  if (!material || !geometry) return area;
  BetAnchorageInput in;
  in.h = geometry->GetHeight();
  in.phi = GetEquivalentDiameter();
  in.c = m_edgeDistance;
  in.sideCover = data ? data->m_sideCover : 0.0f;
  if (in.sideCover < 1.0f) in.sideCover = 1000.0f;
  in.bottom = IsBottom();
  in.barSpacing = CBTArmStrekk::GetLayerBarSpacing(DynamicDowncast<CBTArmeringRec>(GetParentList()), this, geometry,
                                                   in.sideCover, IsFlangeLayer(), false);
  in.fctd = material->GetBondTensileStrength();
  in.fyd = material->GetDesignYieldStrength();
  in.endFactor = m_endFactor;
  in.endDistance = m_endDistance;
  return area * BetAnchorageEC2(in).factor;
}
