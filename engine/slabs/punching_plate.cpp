#include "engine/slabs/punching_plate.h"

#include "framework/records/record_list.h"

PunEnMaterial PunEnMaterialOf(CBMatEuroRec* material) {
  PunEnMaterial m;
  if (!material) return m;
  m.cRdc = material->GetCRdc();
  m.fckShear = material->GetShearFck();
  m.fck = material->m_fck;
  m.fywk = material->m_fywk;
  m.gammaS = material->m_gammaS;
  m.punchingFactor = material->GetPunchingFactor();
  m.vMin = [material](double k) { return material->GetVMin(static_cast<float>(k)); };
  // The annex reads u0, u1, beta and vRd,c from a result record.
  m.vRdMax = [material](double vRdc, double u1, double beta, double u0) {
    CTGPResultEURec scratch;
    scratch.m_floats[2] = static_cast<float>(u0);
    scratch.m_floats[3] = static_cast<float>(u1);
    scratch.m_floats[8] = static_cast<float>(beta);
    scratch.m_floats[15] = static_cast<float>(vRdc);
    return material->GetPunchingVRdMax(&scratch);
  };
  return m;
}

int PunCheckLoadedArea(CTvxLastflateEURec* area, PunEnInput plate, const PunEnMaterial& material,
                       const PunEnRules& rules, unsigned& warnings) {
  if (!area) return 0;
  plate.area = area->ToSurface();
  plate.loads.clear();
  std::vector<CTGPLastEURec*> loads;
  if (CTvxRecordList* list = area->GetLoads())
    for (CTvxRecord* record : list->GetRecords())
      if (auto* load = DynamicDowncast<CTGPLastEURec>(record)) {
        loads.push_back(load);
        plate.loads.push_back(load->ToLoad());
      }
  const PunEnOutcome out = PunCheckEn(plate, material, rules);
  warnings |= out.warnings;
  if (out.message) return out.message;
  for (size_t i = 0; i < loads.size() && i < out.results.size(); ++i)
    if (CTGPResultEURec* result = loads[i]->GetResult()) result->StoreResult(out.results[i]);
  return 0;
}
