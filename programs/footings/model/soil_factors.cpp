/*
 * Keeps the partial factors of the soil material, with an annex object as the source of their
 * starting values. Column c holds factor c for c from 0 to 5, and the same index picks the getter
 * in GetAnnexValue, so the two orders must stay aligned. SetAnnex swaps the object and then copies
 * its values into the columns, while a restore swaps the object alone.
 */
#include "programs/footings/model/soil_factors.h"

#include "framework/records/input_names.h"
#include "programs/footings/model/input_name_ids.h"

TVX_IMPLEMENT_DYNAMIC(CGeoNasjonalDefault, CObject)
TVX_IMPLEMENT_DYNAMIC(CGeoNasjonalNorwegian, CGeoNasjonalDefault)
TVX_IMPLEMENT_SERIAL(CGJordMatFaktRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {
// The soil forms' material factors, each by its prompt.
using F = CGJordMatFaktRec;
const TvxInputNames kFactorNames(RUNTIME_CLASS(CGJordMatFaktRec), IDS_GEO_FORM_SOIL,
                                 {{F::colWeight, IDS_GEO_LABEL_FACTOR_WEIGHT},
                                  {F::colFriction, IDS_GEO_LABEL_FACTOR_FRICTION},
                                  {F::colCohesion, IDS_GEO_LABEL_FACTOR_COHESION},
                                  {F::colUndrained, IDS_GEO_LABEL_FACTOR_UNDRAINED},
                                  {F::colAttraction, IDS_GEO_LABEL_FACTOR_ATTRACTION},
                                  {F::colRockPressure, IDS_GEO_LABEL_FACTOR_ROCK}});
}  // namespace

CGJordMatFaktRec::CGJordMatFaktRec() { MakeAnnexObject(GEO_ANNEX_RECOMMENDED); }

CGJordMatFaktRec::~CGJordMatFaktRec() = default;

void CGJordMatFaktRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // A temporary recommended annex supplies the initial values, so column defaults do not depend on
  // the record's own annex object.
  const CGeoNasjonalDefault defaults;
  const float initial[kFactorCount] = {defaults.GetGammaWeight(),     defaults.GetGammaFriction(),
                                       defaults.GetGammaCohesion(),   defaults.GetGammaUndrained(),
                                       defaults.GetGammaAttraction(), defaults.GetGammaRockPressure()};
  for (int c = 0; c < kFactorCount; ++c) {
    AddFloatCol(dx, &m_factors[c], c,
                {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
                 .format = "%.2f",
                 .initial = initial[c],
                 .min = 0.0f,
                 .userMin = 0.0f,
                 .userMax = 2.0f});
  }
  AddIntCol(dx, &m_annex, colAnnex, {.flags = TVX_CF_DEFAULT, .initial = GEO_ANNEX_NORWEGIAN});
}

void CGJordMatFaktRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  if (restoring) MakeAnnexObject(m_annex);
}

// Any number other than GEO_ANNEX_NORWEGIAN gives the recommended object. The assignment frees the
// previous object, so a pointer taken earlier from GetAnnexObject dangles after this.
void CGJordMatFaktRec::MakeAnnexObject(int annex) {
  if (annex == GEO_ANNEX_NORWEGIAN)
    m_pAnnex = std::make_unique<CGeoNasjonalNorwegian>(this);
  else
    m_pAnnex = std::make_unique<CGeoNasjonalDefault>(this);
}

void CGJordMatFaktRec::SetAnnex(int annex, DWORD flags) {
  // The object is replaced before the loop below, because GetAnnexValue reads from it; the other
  // order would store the former annex's factors.
  MakeAnnexObject(annex);
  SetInt(annex, flags, nullptr, colAnnex);
  for (int c = 0; c < kFactorCount; ++c) SetFloat(GetAnnexValue(c), flags, nullptr, c);
}

float CGJordMatFaktRec::GetAnnexValue(int factor) const {
  const CGeoNasjonalDefault* a = m_pAnnex.get();
  if (!a) return 0.0f;
  switch (factor) {
    case 0: return a->GetGammaWeight();
    case 1: return a->GetGammaFriction();
    case 2: return a->GetGammaCohesion();
    case 3: return a->GetGammaUndrained();
    case 4: return a->GetGammaAttraction();
    case 5: return a->GetGammaRockPressure();
    default: return 0.0f;
  }
}
