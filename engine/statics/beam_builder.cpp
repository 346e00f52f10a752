/*
 * Fills a beam run record from code: sections, spans, supports, columns, load cases and
 * combinations go into the run's own lists, and the caller gets pointers to the appended records.
 * Geometry, supports and material go through the checked setters with the flags of typed input,
 * while load cases, loads and combination rows use the plain store calls. Supports are looked up
 * in the run's node list and not appended here, so a support can be set only once the run holds a
 * node at that index. UniformBeam chains the other methods into a complete small model.
 */
#include "engine/statics/beam_builder.h"

#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_model.h"

namespace {
// The cast is unchecked, so T has to be the class that the list makes, or the class of the record
// passed in.
template <class T>
T* Appended(CTvxRecordList* list, CTvxRecord* record = nullptr) {
  return static_cast<T*>(CTvxRecordList::GetAt(list->Append(record, 0, nullptr)));
}
// A value as a user types it: checked, then stored with what follows a store.
constexpr DWORD kTyped = TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER;
}  // namespace

CTGeomKBRec* CBeamBuilder::AddSection(const std::string& name, float area, float secondMoment) {
  auto* geometry = Appended<CTGeomKBRec>(m_run->GetGeometries());
  geometry->StoreString(name, CTGeomTvxRec::colName);
  geometry->SetFloat(area, kTyped, nullptr, CTGeomKBRec::colArea);
  geometry->SetFloat(secondMoment, kTyped, nullptr, CTGeomKBRec::colSecondMoment);
  return geometry;
}

CStavTvxElem* CBeamBuilder::AddSpan(float length) {
  auto* span = Appended<CStavTvxElem>(m_run->GetSpans());
  span->SetFloat(length, kTyped, nullptr, CStavTvxElem::colLength);
  return span;
}

// The index counts from the start of the run's list, not from the spans added through this
// builder.
CStavTvxElem* CBeamBuilder::Span(int index) const {
  return static_cast<CStavTvxElem*>(m_run->GetSpans()->GetRecord(index));
}

CKnuteOpplKBElem* CBeamBuilder::Support(int index) const {
  return static_cast<CKnuteOpplKBElem*>(m_run->GetNodes()->GetRecord(index));
}

// The spring value is used only for BEAM_SUPPORT_SPRING; with another type the argument is ignored
// and the node keeps the value it had.
void CBeamBuilder::SetSupport(int index, int type, float spring) {
  CKnuteOpplKBElem* node = Support(index);
  node->SetInt(type, kTyped, nullptr, CKnuteOpplKBElem::colType);
  if (type == BEAM_SUPPORT_SPRING) node->SetFloat(spring, kTyped, nullptr, CKnuteOpplKBElem::colSpring);
}

// The column gets its values before the node points at it, so what follows from setting the
// pointer sees a finished column. The node's type is switched first for the same reason.
CSoylOpplTvxElem* CBeamBuilder::AddColumnBelow(int supportIndex, const std::string& name, float length,
                                               float secondMoment, float modulus, float fixity) {
  auto* column = Appended<CSoylOpplTvxElem>(m_run->GetColumnGeometries());
  column->StoreString(name, CSoylOpplTvxElem::colName);
  column->SetFloat(length, kTyped, nullptr, CSoylOpplTvxElem::colLength);
  column->SetFloat(secondMoment, kTyped, nullptr, CSoylOpplTvxElem::colSecondMoment);
  column->SetFloat(modulus, kTyped, nullptr, CSoylOpplTvxElem::colModulus);
  column->SetFloat(fixity, kTyped, nullptr, CSoylOpplTvxElem::colFixity);
  CKnuteOpplKBElem* node = Support(supportIndex);
  node->SetInt(BEAM_SUPPORT_COLUMN_BELOW, kTyped, nullptr, CKnuteOpplKBElem::colType);
  node->SetPtr(column, kTyped, nullptr, CKnuteOpplKBElem::colColumnBelow);
  return column;
}

void CBeamBuilder::SetMaterial(float modulus, float density) {
  CGenMatTvxRec* material = m_run->GetMaterial();
  if (!material) return;
  material->SetFloat(modulus, kTyped, nullptr, CGenMatTvxRec::colModulus);
  material->SetFloat(density, kTyped, nullptr, CGenMatTvxRec::colDensity);
}

CLastKBRec* CBeamBuilder::AddLoadCase(const std::string& name, int category, bool dominant) {
  auto* loadCase = Appended<CLastKBRec>(m_run->GetLoadCases());
  loadCase->StoreString(name, CLastTvxRec::colName);
  loadCase->StoreInt(category, BEAM_CASE_CATEGORY);
  loadCase->StoreInt(dominant ? 1 : 0, BEAM_CASE_DOMINANT);
  return loadCase;
}

// BeamCreateLoad picks the record's class from `kind` before the append, since the class can't be
// changed by storing values afterwards. The load case is dereferenced and must not be null.
CEnkLastKBRec* CBeamBuilder::AddLoad(CLastKBRec* loadCase, int kind, CStavTvxElem* span, float x1, float extent,
                                     float value1, float value2) {
  auto* load = Appended<CEnkLastKBRec>(loadCase->GetLoads(), BeamCreateLoad(kind));
  load->StorePtr(span, CEnkLastTvxRec::colMember);
  load->StoreFloat(x1, CEnkLastTvxRec::colX1);
  load->StoreFloat(extent, CEnkLastTvxRec::colExtent);
  load->StoreFloat(value1, CEnkLastTvxRec::colValue1);
  load->StoreFloat(value2, CEnkLastTvxRec::colValue2);
  return load;
}

CKombKBRec* CBeamBuilder::AddCombination(int type, const std::string& name) {
  auto* combination = Appended<CKombKBRec>(m_run->GetCombinations());
  combination->SetString(name, TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colName);
  combination->SetInt(type, TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType);
  return combination;
}

CEnkKombTvxRec* CBeamBuilder::AddRow(CKombTvxRec* combination, CLastTvxRec* loadCase, const BeamCombinationRow& row) {
  auto* record = Appended<CEnkKombTvxRec>(combination->GetRows());
  record->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  record->StoreFloat(row.gammaMax, CEnkKombTvxRec::colGammaMax);
  record->StoreFloat(row.gammaMin, CEnkKombTvxRec::colGammaMin);
  record->StoreFloat(row.psi, CEnkKombTvxRec::colPsi);
  record->StoreInt(row.kind, CEnkKombTvxRec::colKind);
  return record;
}

// Returns 0 as well when the run's combination list is not a CKombinasjonerKBList.
int CBeamBuilder::GenerateCombinations() {
  auto* list = DynamicDowncast<CKombinasjonerKBList>(m_run->GetCombinations());
  return list ? list->Generate(true, true) : 0;
}

// The default section is a 300 by 600 rectangle: area 300 * 600 = 180000, second moment 300 *
// 600^3 / 12 = 5.4e9. It is added only when the run has no default section. Span(i) counts from
// the start of the list, so the run should hold no spans beforehand. With two spans the result is
// one load case with two loads, used by two combinations.
void CBeamBuilder::UniformBeam(int spans, float length, float q) {
  if (!m_run->GetDefaultSection()) AddSection("300x600", 180000.0f, 5.4e9f);
  for (int i = 0; i < spans; ++i) AddSpan(length);
  CLastKBRec* g = AddLoadCase("G");
  for (int i = 0; i < spans; ++i) AddLoad(g, BEAM_LOAD_UNIFORM, Span(i), 0, 0, q);
  AddRow(AddCombination(TEK_COMB_ULS, "Brudd"), g, {});
  AddRow(AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), g, {});
}
