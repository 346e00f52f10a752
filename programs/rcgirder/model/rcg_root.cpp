/*
 * Implements the root record of a girder document, which is both the owner of the entered
 * reinforcement and the factory for the lists and records below it. CreateChildLists builds the
 * lists through CreateList and files them by GetListSlot, and records made later pass through
 * CreateRecord, which picks the class from the list id, the kind and the model type (0 statics, 1
 * beam, 2 slab). SetModelType converts existing spans and cross-sections so that they fit the
 * model. After an edit, the reinforcement is placed in the sections first, then the section
 * results are updated, and last the chosen checks run and put their bits back into the document's
 * calculation state.
 */
#include "programs/rcgirder/model/rcg_span_list.h"
#include "programs/rcgirder/model/rcg_root.h"

#include "engine/concrete/geometry.h"
#include <algorithm>

#include "engine/statics/beam_solver.h"
#include "framework/records/document.h"
#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/concrete/stirrup.h"
#include "engine/statics/combinations.h"
#include "programs/rcgirder/model/rcg_admin.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_clipboard.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_results.h"

TVX_IMPLEMENT_SERIAL(CBetBjelkeTvxRec, CStatBjelkTvxRec, VERSIONABLE_SCHEMA | 510)

namespace {

// The root's own lists, in the order the document stores them.
constexpr int kOwnLists[] = {RCG_LIST_TEE_GEOMETRIES, RCG_LIST_BOTTOM_BARS,       RCG_LIST_TOP_BARS,
                             RCG_LIST_FLANGE_BARS,    RCG_LIST_STIRRUPS,          RCG_LIST_REQUIREMENTS,
                             RCG_LIST_QUANTITIES,     RCG_LIST_SCHEDULE_SETTINGS, RCG_LIST_REINFORCEMENT_SECTIONS};

// Leaves out the slab kind and kind 0, so a beam model converts or refuses both.
bool IsBeamKind(int kind) { return kind == BET_GEOM_RECTANGLE || kind == BET_GEOM_TEE || kind == BET_GEOM_POLYGON; }

// Kind 0 has no case here, unlike in GeometryOfKind. A null answer tells CreateRecord to choose
// the class from the model type instead.
CTvxRecord* MemberOfKind(int kind) {
  switch (kind) {
    case BET_GEOM_SLAB: return new CBDekStav;
    case BET_GEOM_RECTANGLE: return new CBRBjeStav;
    case BET_GEOM_TEE: return new CBTBjeStav;
    case BET_GEOM_POLYGON: return new CBVBjeStav;
    default: return nullptr;
  }
}

CTvxRecord* GeometryOfKind(int kind) {
  switch (kind) {
    case 0: return new CTGeomKBRec;
    case BET_GEOM_SLAB: return new CBDekkTGKBRec;
    case BET_GEOM_RECTANGLE: return new CBRBjeTGKBRec;
    case BET_GEOM_TEE: return new CBTBjeTGKBRec;
    case BET_GEOM_POLYGON: return new CBVBjeTGKBRec;
    default: return nullptr;
  }
}

// The kind a record of list 111 or 112 must take in a model kind, or -1 when it fits.
int FittingKind(int modelKind, int kind, bool members) {
  // Examples: in model 1 a slab becomes a rectangle while a T-section stays (-1); in model 2 a
  // rectangle becomes a slab. In model 0 members go back to kind 0, but geometries keep the kind
  // they have.
  switch (modelKind) {
    case 0: return members && kind != 0 ? 0 : -1;
    case 1: return IsBeamKind(kind) ? -1 : BET_GEOM_RECTANGLE;
    case 2: return kind != BET_GEOM_SLAB ? BET_GEOM_SLAB : -1;
    default: return -1;
  }
}

}  // namespace

// The call in the constructor refers to this function, so the linker has to bring in the code that
// defines it.
void tvx_strings_rcgirder_model_link();

// Wherever the root is used (the program, the tools, the tests) its texts are there.
CBetBjelkeTvxRec::CBetBjelkeTvxRec() { tvx_strings_rcgirder_model_link(); }

void CBetBjelkeTvxRec::Serialize(CArchive& ar) {
  CStatBjelkTvxRec::Serialize(ar);
  // Runs after the base has read or written the record, so that GetQuantities finds a record even
  // when the list came out empty.
  EnsureQuantities();
  if (ar.IsLoading()) {
    // Files from before RCG_VERSION_SCHEDULE hold no schedule settings (see IsListStored), so the
    // record is made here after loading.
    EnsureScheduleSettings();
    // The bars take their face from the list that holds them, which is why this waits until the
    // lists are filled. The lists got their bottom and flange marks in CreateChildLists.
    for (CKLArmSKBListe* bars : {m_pBottomBars, m_pTopBars, m_pFlangeBars})
      for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(bars)) bar->TakeFaceFromList();
  }
}

void CBetBjelkeTvxRec::CreateChildLists() {
  CStatBjelkTvxRec::CreateChildLists();
  for (int id : kOwnLists) {
    CTvxRecordList* list = CreateList(this, id);
    // A list that could not be made leaves its slot null. This is why the other methods test these
    // pointers before use.
    if (!list) continue;
    list->SetOwned(true);
    *GetListSlot(id) = list;
    AddChild(list);
  }
  // The marks tell apart three lists of the same class: bottom bars are 1/no flange, top bars 0/no
  // flange, and flange bars 0 with the flange mark, since they lie on the top side.
  if (m_pBottomBars) m_pBottomBars->SetBottom(1);
  if (m_pTopBars) m_pTopBars->SetBottom(0);
  if (m_pFlangeBars) {
    m_pFlangeBars->SetBottom(0);
    m_pFlangeBars->SetFlange(1);
  }
}

// Gives the address of the member that holds a list, so that one loop can fill and search them
// all. CreateChildLists and GetListId dereference the answer untested, so every id in kOwnLists
// needs a case here. The casts store a plain list pointer in a typed member, so CreateList must
// make exactly that member's class for the same id.
CTvxRecordList** CBetBjelkeTvxRec::GetListSlot(int listId) {
  switch (listId) {
    case RCG_LIST_TEE_GEOMETRIES: return &m_pTeeGeometries;
    case RCG_LIST_BOTTOM_BARS: return reinterpret_cast<CTvxRecordList**>(&m_pBottomBars);
    case RCG_LIST_TOP_BARS: return reinterpret_cast<CTvxRecordList**>(&m_pTopBars);
    case RCG_LIST_FLANGE_BARS: return reinterpret_cast<CTvxRecordList**>(&m_pFlangeBars);
    case RCG_LIST_STIRRUPS: return reinterpret_cast<CTvxRecordList**>(&m_pStirrups);
    case RCG_LIST_REQUIREMENTS: return reinterpret_cast<CTvxRecordList**>(&m_pRequirements);
    case RCG_LIST_QUANTITIES: return &m_pQuantities;
    case RCG_LIST_SCHEDULE_SETTINGS: return &m_pSchedule;
    case RCG_LIST_REINFORCEMENT_SECTIONS: return &m_pSections;
    default: return CStatBjelkTvxRec::GetListSlot(listId);
  }
}

// Finds the id by comparing the pointer with each own slot, then leaves the lists of the base to
// the base. CreateRecord relies on this to know what kind of record a list wants.
int CBetBjelkeTvxRec::GetListId(CTvxRecordList* child) {
  if (child)
    for (int id : kOwnLists)
      if (*GetListSlot(id) == child) return id;
  return CStatBjelkTvxRec::GetListId(child);
}

// Files newer than RCG_VERSION_SCHEDULE load only up to RCG_DATA_VERSION. Files of that version or
// older get two more load flags, which are OR-ed in so that those set by the base remain.
bool CBetBjelkeTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CStatBjelkTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version > RCG_VERSION_SCHEDULE) return loadable && version <= RCG_DATA_VERSION;
  loadFlags |= 0x08 | 0x10;
  return loadable;
}

// Keeps reading in step with the file: a list that did not exist in the file's version must be
// skipped, or the data after it would be read as its content. The test for a null child matters
// because it would otherwise equal a member that is still null.
bool CBetBjelkeTvxRec::IsListStored(CTvxRecordList* child) {
  const int version = GetFileVersion();
  if (child && child == m_pSchedule && version < RCG_VERSION_SCHEDULE) return false;
  if (child && (child == m_pFlangeBars || child == m_pSections) && version < RCG_VERSION_FLANGE_BARS) return false;
  return CStatBjelkTvxRec::IsListStored(child);
}

// Serves the whole record tree, not only the root's own lists: the lists of members, sections and
// results are made here as well. An id that needs no special behaviour gets a plain
// CTvxRecordList, and an unknown id goes to the base with its owner.
CTvxRecordList* CBetBjelkeTvxRec::CreateList(CTvxRecord* owner, int listId) {
  switch (listId) {
    case TEK_LIST_MEMBERS: return new CBetStavKBList;  // the statics span list with the section stepping
    case TEK_LIST_GEOMETRIES: return new CTverrGeomKBetList;
    case TEK_LIST_SECTIONS: return new CTverrKBList;
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case 253:
    case BET_LIST_REQUIRED_FLANGE: return new CBTArmNodvStrekk;
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP:
    case 256:
    case BET_LIST_PROVIDED_FLANGE: return new CBTArmStrekk;
    case BET_LIST_REQUIRED_STIRRUPS: return new CBTArmNodvBoyle;
    case BET_LIST_PROVIDED_STIRRUPS: return new CBTArmBoyleRec;
    case BET_LIST_MEMBER_BOTTOM_BARS:
    case BET_LIST_MEMBER_TOP_BARS:
    case BET_LIST_MEMBER_FLANGE_BARS: {
      auto* list = new CKLArmSTvxListe;
      // The three kinds of member bar list share one class and differ only in these flags: bottom
      // gives 1 and 0, top 0 and 0, flange 0 and 1.
      list->SetFaceFlag(listId == BET_LIST_MEMBER_BOTTOM_BARS ? 1 : 0);
      list->SetFlangeFlag(listId == BET_LIST_MEMBER_FLANGE_BARS ? 1 : 0);
      return list;
    }
    case RCG_LIST_REQUIREMENTS: return new CMinMangelKBListe;
    case RCG_LIST_REINFORCEMENT_SECTIONS: return new CArmSnittList;
    case RCG_LIST_BOTTOM_BARS:
    case RCG_LIST_TOP_BARS:
    case RCG_LIST_FLANGE_BARS: return new CKLArmSKBListe;
    case RCG_LIST_STIRRUPS: return new CKLArmBKBListe;
    case TEK_LIST_CAPACITY:
    case TEK_LIST_CRACK:
    case BET_LIST_POLYGON_POINTS:
    case RCG_LIST_TEE_GEOMETRIES:
    case BET_LIST_MATERIAL_VALUES:
    case BET_LIST_MINIMUM:
    case BET_LIST_CAPACITY_RESULTS:
    case BET_LIST_CRACK_RESULTS:
    case BET_LIST_TORSION_RESULTS:
    case BET_LIST_BEAM_MIN_MAIN:
    case BET_LIST_BEAM_MIN_STIRRUPS:
    case BET_LIST_SLAB_MIN:
    case BET_LIST_MEMBER_STIRRUPS:
    case BET_LIST_MEMBER_FLANGES:
    case 334:
    case 338:
    case RCG_LIST_QUANTITIES:
    case RCG_LIST_SPAN_PRINT_CHOICES:
    case RCG_LIST_SCHEDULE_SETTINGS:
    case 1322:
    case 1323:
    case RCG_LIST_REQUIRED_RESULT:
    case RCG_LIST_SPAN_SUMMARY:
    case RCG_LIST_SECTION_SUMMARY:
    case RCG_LIST_MOMENT_BOTTOM:
    case RCG_LIST_MOMENT_TOP:
    case RCG_LIST_SHEAR:
    case RCG_LIST_CRACK:
    case RCG_LIST_STRESS: return new CTvxRecordList;
    default: return CStatBjelkTvxRec::CreateList(owner, listId);
  }
}

CAppAdministrator* CBetBjelkeTvxRec::CreateAdministrator(int elementListId) {
  if (elementListId == TEK_LIST_MEMBERS) return new CAppAdmKBetStav;
  if (elementListId == TEK_LIST_SECTIONS) return new CAppAdmKBetTverr;
  return CStatBjelkTvxRec::CreateAdministrator(elementListId);
}

// Chooses the class of a new record. For spans and geometries the key is the wanted kind, and a
// key without a class of its own falls back on the model type. The other lists decide by id alone,
// and what is not handled here goes to the base.
CTvxRecord* CBetBjelkeTvxRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  const int id = list ? GetListId(list) : 0;
  const int model = GetModelType();
  // Comes before the tests of the model type, so this list gets the same class in every model.
  if (id == RCG_LIST_TEE_GEOMETRIES) return new CBTBjeTGTvxRec;
  if (model == 1 || model == 2) {
    if (id == TEK_LIST_MATERIALS) return new CBMatKBRec;
    if (id == TEK_LIST_OUTPUT_CONTENTS) return new CBetBjeUtsRec;
  }
  // A key that names a kind wins. Otherwise a beam model copies the kind of the default
  // cross-section, or of the first span when there is no default, or takes a rectangle. Example:
  // key -1 in model 1 without a default section and with a T-beam as first span makes a
  // CBTBjeStav.
  if (id == TEK_LIST_MEMBERS) {
    if (CTvxRecord* member = MemberOfKind(key)) return member;
    if (model == 0) return new CStavTvxElem;
    if (model == 2) return new CBDekStav;
    int kind = BET_GEOM_RECTANGLE;
    if (CTGeomTvxRec* section = GetDefaultSection())
      kind = section->GetInt(CTGeomTvxRec::colType);
    else if (CTvxRecord* first = GetSpans() ? GetSpans()->GetRecord(0) : nullptr)
      kind = first->GetInt(CStavTvxElem::colKind);
    // A default section that is not of a beam kind, such as a slab, must not decide the class in a
    // beam model; the base then makes the record.
    if (CTvxRecord* member = IsBeamKind(kind) ? MemberOfKind(kind) : nullptr) return member;
    return CStatBjelkTvxRec::CreateRecord(list, key, column);
  }
  if (id == TEK_LIST_GEOMETRIES) {
    // A new geometry without a kind takes the model's.
    const int kind = key >= 0 ? key : model == 2 ? BET_GEOM_SLAB : model == 1 ? BET_GEOM_RECTANGLE : 0;
    // Key 0 is a real kind here and is kept in every model; only a negative key is replaced by the
    // model's kind.
    if (CTvxRecord* geometry = GeometryOfKind(kind)) return geometry;
    return CStatBjelkTvxRec::CreateRecord(list, key, column);
  }
  switch (id) {
    case RCG_LIST_BOTTOM_BARS:
    case RCG_LIST_TOP_BARS:
    case RCG_LIST_FLANGE_BARS: return new CKLArmSKBRec;
    case RCG_LIST_STIRRUPS: return new CKLArmBKBRec;
    case RCG_LIST_REQUIREMENTS: return new CEnkMinRec;
    case RCG_LIST_QUANTITIES: return new CKMengdeKBRec;
    case RCG_LIST_SCHEDULE_SETTINGS: return new CBoyeListeKonvRec;
    case RCG_LIST_REINFORCEMENT_SECTIONS: return new CArmSnittRec;
    case TEK_LIST_CALC_REQUEST: return new CBetBjeBerRec;
    default: return CStatBjelkTvxRec::CreateRecord(list, key, column);
  }
}

bool CBetBjelkeTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // Only a validated edit from a control is passed on here. The material gets the annex before the
  // base handles the change, and it is read from the record, not from the value argument.
  if (column == colNationalAnnex && (code & TVX_SET_VALIDATE_AFTER) && (code & TVX_SET_FROM_CONTROL))
    if (auto* material = GetConcreteMaterial()) material->SetNationalAnnex(GetNationalAnnex(), 0);
  return CStatBjelkTvxRec::OnFieldChanged(value, code, sender, column);
}

void CBetBjelkeTvxRec::SetNationalAnnex(int value, DWORD flags) {
  CStatBjelkTvxRec::SetNationalAnnex(value, flags);
  // Only a plain set without flags reaches the material from here; an edit in a control gets there
  // through OnFieldChanged.
  if (flags == 0)
    if (auto* material = GetConcreteMaterial()) material->SetNationalAnnex(value, 0);
}

// Changes the model type and makes the existing data fit it. From slab to beam, for example, slab
// spans and slab geometries turn into rectangles. The quantities are emptied on every call, even
// when the type stays the same.
void CBetBjelkeTvxRec::SetModelType(int type) {
  CStatBjelkTvxRec::SetModelType(type);
  if (type == 1 || type == 2)
    if (CBMatKBRec* material = GetConcreteMaterial()) {
      material->UpdateSectionValues();
      if (auto* general = DynamicDowncast<CKGenArmTvxRec>(material->GetReinforcementData()))
        general->SetSlabKind(type == 2 ? 1 : 0);
    }
  for (CTvxRecord* member : TvxRecordsOf<CTvxRecord>(GetSpans())) {
    const int kind = FittingKind(type, member->GetInt(CStavTvxElem::colKind), true);
    if (kind >= 0) member->ChangeTypeColumn(kind, CStavTvxElem::colKind);
  }
  // Going to the statics model leaves the geometries as they are; only the spans are changed back
  // to kind 0.
  if (type != 0)
    for (CTvxRecord* geometry : TvxRecordsOf<CTvxRecord>(GetGeometries())) {
      const int kind = FittingKind(type, geometry->GetInt(CTGeomTvxRec::colType), false);
      if (kind >= 0) geometry->ChangeTypeColumn(kind, CTGeomTvxRec::colType);
    }
  EnsureQuantities();
  if (CKMengdeKBRec* quantities = GetQuantities()) quantities->Clear();
  EnsureScheduleSettings();
}

// The list is meant to hold one record, which GetQuantities reads at index 0. Calling this again
// does nothing once the record is there.
void CBetBjelkeTvxRec::EnsureQuantities() {
  if (m_pQuantities && m_pQuantities->GetCount() == 0) m_pQuantities->Append(nullptr, 0, nullptr);
}

CKMengdeKBRec* CBetBjelkeTvxRec::GetQuantities() {
  return m_pQuantities ? DynamicDowncast<CKMengdeKBRec>(m_pQuantities->GetRecord(0)) : nullptr;
}

CBoyeListeKonvRec* CBetBjelkeTvxRec::GetScheduleSettings() {
  return m_pSchedule ? DynamicDowncast<CBoyeListeKonvRec>(m_pSchedule->GetRecord(0)) : nullptr;
}

CBoyeListeKonvRec* CBetBjelkeTvxRec::EnsureScheduleSettings() {
  if (m_pSchedule && m_pSchedule->GetCount() == 0) m_pSchedule->Append(nullptr, 0, nullptr);
  return GetScheduleSettings();
}

CBMatKBRec* CBetBjelkeTvxRec::GetConcreteMaterial() { return DynamicDowncast<CBMatKBRec>(GetMaterial()); }

CTvxRecord* CBetBjelkeTvxRec::GetGeneralReinforcement() {
  CBMatKBRec* material = GetConcreteMaterial();
  return material ? material->GetReinforcementData() : nullptr;
}

bool CBetBjelkeTvxRec::IsStaticsDone() {
  CTvxDocument* doc = GetDocument();
  return doc && (doc->GetCalcState() & 2) != 0;
}

// Needs both bits, 0x200 for the design and 0x002 for the statics: a state of 0x200 alone answers
// false.
bool CBetBjelkeTvxRec::IsDesignDone() {
  CTvxDocument* doc = GetDocument();
  return doc && (doc->GetCalcState() & 0x202) == 0x202;
}

void CBetBjelkeTvxRec::ResetMemberExtremes(CKombTvxRec* combination, int index) {
  for (CStavTvxElem* member : TvxRecordsOf<CStavTvxElem>(GetSpans())) member->ResetCombination(combination, index);
}

int CBetBjelkeTvxRec::CollectExtremes() {
  const int result = CStatBjelkTvxRec::CollectExtremes();
  // The call stands on the left so that it runs even when the base failed; the other way round, &&
  // would skip it and leave old envelopes 2 and 3.
  return CollectFurtherExtremes() && result;
}

int CBetBjelkeTvxRec::CollectFurtherExtremes() {
  // Reset before the test of the model, so a statics model ends with both envelopes empty instead
  // of keeping those of an earlier concrete model.
  ResetMemberExtremes(nullptr, 2);
  ResetMemberExtremes(nullptr, 3);
  if (!IsConcreteModel()) return 1;
  // Extreme 3 envelops the frequent and quasi-permanent combinations, 2 the quasi-permanent ones.
  int result = 1;
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(GetCombinations())) {
    const int type = combination->GetInt(0);
    if (type != TEK_COMB_FREQUENT && type != TEK_COMB_QUASI_PERMANENT) continue;
    // With one frequent and one quasi-permanent combination, extreme 3 takes in both and extreme 2
    // only the second. A failed update lowers the result but does not stop the loop, so the other
    // members are still enveloped.
    for (CStavTvxElem* member : TvxRecordsOf<CStavTvxElem>(GetSpans())) {
      if (!member->UpdateExtreme(3, combination)) result = 0;
      if (type == TEK_COMB_QUASI_PERMANENT && !member->UpdateExtreme(2, combination)) result = 0;
    }
  }
  return result;
}

bool CBetBjelkeTvxRec::HasQuasiPermanentCombination() {
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(GetCombinations()))
    if (combination->GetInt(0) == TEK_COMB_QUASI_PERMANENT) return true;
  return false;
}

// Judges by the class of the cross-section at position 0 of the member, not by the member's own
// kind column. The first cast that matches decides, and 0 means no member, no section or another
// class.
int CBetBjelkeTvxRec::GetMemberSectionKind(CStavTvxElem* member) {
  CTGeomTvxRec* geometry = member ? member->FindSegmentAt(0, true) : nullptr;
  if (DynamicDowncast<CBDekkTGTvxRec>(geometry)) return BET_GEOM_SLAB;
  if (DynamicDowncast<CBTBjeTGTvxRec>(geometry)) return BET_GEOM_TEE;
  if (DynamicDowncast<CBVBjeTGTvxRec>(geometry)) return BET_GEOM_POLYGON;
  if (DynamicDowncast<CBRBjeTGTvxRec>(geometry)) return BET_GEOM_RECTANGLE;
  return 0;
}

UINT CBetBjelkeTvxRec::GetClipboardFormat() {
  switch (GetModelType()) {
    case 0: return RcgClipboardFormatId(RCG_CF_ALL_SECTIONS_STATICS);
    case 1: return RcgClipboardFormatId(RCG_CF_ALL_BEAM_SECTIONS);
    case 2: return RcgClipboardFormatId(RCG_CF_ALL_SLAB_SECTIONS);
    default: return 0;
  }
}

// The format for the whole list must stay first in each case, since FindPasteFormat sets `all`
// from index 0.
std::vector<UINT> CBetBjelkeTvxRec::GetAcceptedSectionFormats() {
  switch (GetModelType()) {
    case 0: return {BeamGetClipboardFormatId(BEAM_CF_ALL_SECTIONS), BeamGetClipboardFormatId(BEAM_CF_ONE_SECTION)};
    case 1:
      return {RcgClipboardFormatId(RCG_CF_ALL_BEAM_SECTIONS), RcgClipboardFormatId(RCG_CF_RECTANGLE_SECTION),
              RcgClipboardFormatId(RCG_CF_TEE_SECTION), RcgClipboardFormatId(RCG_CF_POLYGON_SECTION)};
    case 2: return {RcgClipboardFormatId(RCG_CF_ALL_SLAB_SECTIONS), RcgClipboardFormatId(RCG_CF_SLAB_SECTION)};
    default: return {};
  }
}

UINT CBetBjelkeTvxRec::FindPasteFormat(const std::vector<UINT>& available, bool& all) {
  const std::vector<UINT> accepted = GetAcceptedSectionFormats();
  // The outer loop runs over the accepted formats, so their order decides and not that of the
  // clipboard. In model 1, with a T-section and the whole beam list both available, the whole list
  // is taken and `all` becomes true. Format 0 never matches.
  for (size_t i = 0; i < accepted.size(); ++i)
    for (UINT format : available)
      if (format != 0 && format == accepted[i]) {
        all = i == 0;
        return format;
      }
  all = false;
  return 0;
}

void CBetBjelkeTvxRec::FillSectionKinds(std::vector<std::pair<int, std::string>>& choices) {
  switch (GetModelType()) {
    case 1:
      choices.emplace_back(BET_GEOM_RECTANGLE, "Rekt. bjelke");
      choices.emplace_back(BET_GEOM_TEE, "T-bjelke");
      choices.emplace_back(BET_GEOM_POLYGON, "Vilk. bjelke");
      break;
    case 2: choices.emplace_back(BET_GEOM_SLAB, "Dekke"); break;
    default: CStatBjelkTvxRec::FillSectionKinds(choices); break;
  }
}

namespace {
// The text of the annex's standard: its short name, a line break, its full name.
std::string StandardText(int annex) {
  UINT id = 27013;
  if (annex == TEK_ANNEX_RECOMMENDED) id = 5198;
  if (annex == TEK_ANNEX_SWEDISH) id = 5199;
  return TvxLoadString(id);
}
}  // namespace

std::string CBetBjelkeTvxRec::GetStandardName() {
  const std::string text = StandardText(GetNationalAnnex());
  // Without a line break, find gives npos and substr returns the whole text.
  return text.substr(0, text.find('\n'));
}

void CBetBjelkeTvxRec::GetNormDisplayName(std::string& out) {
  const std::string text = StandardText(GetNationalAnnex());
  const size_t lineBreak = text.find('\n');
  out = lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

void CBetBjelkeTvxRec::GetExtraTitle(std::string& out) {
  out = GetNationalAnnex() == TEK_ANNEX_RECOMMENDED ? TvxLoadString(3872) : std::string();
}

// Records where a requirement failed. Spans are counted from 1 here: a section at x 2500 in the
// member with index 1 is entered as span 2, position 2500. A record that is not a section, or
// null, gives span 0 and position 0.
int CBetBjelkeTvxRec::AddUnfulfilledRequirement(UINT messageId, CTvxRecord* record) {
  if (!m_pRequirements) return 0;
  int span = 0;
  float position = 0;
  if (auto* section = DynamicDowncast<CTvxTverrElem>(record)) {
    position = section->GetX();
    if (CStavTvxElem* member = section->GetMember()) span = member->GetIndex() + 1;
  }
  // Counts the calls, whatever AddRequirement answers; ResetRequirementCount sets it back to 0.
  ++m_requirementCount;
  return m_pRequirements->AddRequirement(static_cast<int>(messageId), span, position, 0.0f);
}

bool CBetBjelkeTvxRec::PlaceReinforcement(bool rebuild, int zone) {
  bool ok = true;
  // The placing call stands before `&& ok` in each line, so one list that fails does not keep the
  // next from being placed. A list that does not exist is not a failure, and an unknown zone
  // places nothing and answers true.
  if ((zone == 0 || zone == 4) && m_pBottomBars) ok = m_pBottomBars->PlaceInSections(rebuild) && ok;
  if ((zone == 0 || zone == 5) && m_pTopBars) ok = m_pTopBars->PlaceInSections(rebuild) && ok;
  if ((zone == 0 || zone == 10) && m_pFlangeBars) ok = m_pFlangeBars->PlaceInSections(rebuild) && ok;
  if ((zone == 0 || zone == 8) && m_pStirrups && GetModelType() == BEAM_MODEL_CONCRETE_BEAM)
    ok = m_pStirrups->PlaceInSections(rebuild) && ok;
  return ok;
}

// ---------------------------------------------------------------------------
// Automatic recalculation and bar ends

void CBetBjelkeTvxRec::SetAutoRecalc(bool on) {
  // Asking for it without statics turns it off. When it does go on, the reinforcement is
  // recalculated at once, so the results match the bars from the start.
  m_autoRecalc = on && IsStaticsDone() ? 1 : 0;
  if (m_autoRecalc) RecalcReinforcement();
}

bool CBetBjelkeTvxRec::IsAutoRecalc() {
  // Asking has a lasting effect: once the statics are gone the flag is cleared, and it stays off
  // after a new calculation until SetAutoRecalc is called again.
  if (!IsStaticsDone()) m_autoRecalc = 0;
  return m_autoRecalc != 0;
}

void CBetBjelkeTvxRec::RecalcReinforcement() {
  if (!IsAutoRecalc()) return;
  CTvxDocument* doc = GetDocument();
  CTvxUndoList* undo = doc ? doc->GetUndoList() : nullptr;
  CTvxUndoLock lock(undo);
  CTvxUndoSuppression suppression(undo);
  // The order matters: the sections must hold the new bars before their results are updated, and
  // the chosen checks come last since they build on both.
  PlaceEnteredReinforcement(0);
  CheckSectionResults();
  RunChosenChecks();
}

// The narrower form of RecalcReinforcement: one zone is placed and the section stresses are worked
// out between `from` and `to` only. It does not ask IsAutoRecalc itself, so the caller must have
// done so.
void CBetBjelkeTvxRec::RecalcAfterEdit(int zone, float from, float to) {
  CTvxDocument* doc = GetDocument();
  CTvxUndoSuppression suppression(doc ? doc->GetUndoList() : nullptr);
  PlaceEnteredReinforcement(zone);
  CalcSectionStresses(from, to, zone);
  RunChosenChecks();
}

void CBetBjelkeTvxRec::RunChosenChecks() {
  CTvxDocument* doc = GetDocument();
  CTvxRecordList* requests = GetModelList(TEK_LIST_CALC_REQUEST);
  auto* choices = requests ? DynamicDowncast<CBetBjeBerRec>(requests->GetRecord(0)) : nullptr;
  // Without a record of calculation choices there is nothing to run, and the state is left as it
  // is.
  if (!doc || !choices) return;
  int bits = 0;
  {
    // The checks store into the sections (a T-beam's flange width, put back
    // after): as in a run, those stores leave the state and the panes that
    // follow it alone.
    CTvxChangeTrackingScope tracking(false);
    // A section that fails would ask at every point after every edit; a
    // check that fails leaves its results out, and the next run tells why.
    // A capacity passed is not told either: the tables and curves show it
    // while the user drags, and the next run warns.
    struct Quiet {
      bool& flag;
      bool previous;
      CHvnDocument* document;
      bool warnings;
      // Puts both settings back however the block is left, also by an exception. The earlier value
      // is restored instead of false, so a call inside another quiet stretch does not end it too
      // soon.
      ~Quiet() {
        flag = previous;
        if (document) document->EnableWarnings(warnings);
      }
    } quiet{m_bQuietChecks, m_bQuietChecks, DynamicDowncast<CHvnDocument>(doc), false};
    // Must follow the construction of `quiet`, which has copied the earlier value by then.
    m_bQuietChecks = true;
    if (quiet.document) {
      quiet.warnings = quiet.document->WarningsEnabled();
      quiet.document->EnableWarnings(false);
    }
    bits = choices->RunChecksAgain();
  }
  // The edit cut the state to what bars leave standing: the checks done come back.
  const int state = doc->GetCalcState();
  // Bits are only added. A state of 0x002 with 0x200 from the checks becomes 0x202, which
  // IsDesignDone accepts. When nothing is new, no state is set.
  if ((state | bits) != state) doc->SetCalcState(state | bits);
}

bool CBetBjelkeTvxRec::PlaceEnteredReinforcement(int zone) {
  CTvxDocument* doc = GetDocument();
  bool placed = false;
  {
    // Stores into the sections would otherwise cut the state to nothing:
    // the statics would count as gone and automatic recalculation with them.
    CTvxChangeTrackingScope tracking(false);
    placed = PlaceReinforcement(true, zone);
  }
  // Done after the tracking scope has ended, and also when placing failed, since some of the lists
  // may have been written by then.
  if (doc) doc->SetModifiedFlag(true);
  return placed;
}

void CBetBjelkeTvxRec::RecalcAfterUndo() {
  if (!m_reinforcementChanged) return;
  RecalcReinforcement();
  // Cleared even when automatic recalculation is off and the call above did nothing, so the change
  // is not picked up later.
  m_reinforcementChanged = 0;
}

// Works out the bar end from the span to the right of the support found, its first cross-section
// and the general reinforcement data. When it answers 0 the output arguments are left untouched,
// so callers must test the result first.
int CBetBjelkeTvxRec::GetBarEndData(float x, bool bottom, int& endKind, float& diameter, float& length, float& level,
                                    bool flangeDiameter) {
  CTvxRecordList* nodes = GetModelList(TEK_LIST_NODES);
  if (!nodes || nodes->GetCount() == 0) return 0;
  // The last support before x, the first when none is.
  CTvxRecord* support = nodes->GetRecord(0);
  // Searches from the far end and so relies on nodes sorted by rising x. With supports at 0, 5000
  // and 9000, x 6000 finds 5000, but x 5000 finds 0 because the comparison is strict.
  for (int i = nodes->GetCount() - 1; i >= 0; --i)
    if (nodes->GetRecord(i)->GetFloat(CKnuteTvxElem::colX) < x) {
      support = nodes->GetRecord(i);
      break;
    }
  // A support without a span on its right, such as the last one of a beam without a cantilever,
  // ends here with 0.
  auto* member = DynamicDowncast<CStavTvxElem>(support->GetPtr(CKnuteOpplKBElem::colSpanRight));
  if (!member) return 0;
  auto* geometry = DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
  if (!geometry) return 0;
  auto* statics = DynamicDowncast<CStatikkStavKB>(member->GetStatikkObject());
  const float offset = statics ? statics->GetFloat(CStatikkStavKB::colValue) : 0.0f;
  auto* material = DynamicDowncast<CBMatTvxRec>(member->GetPtr(CStavTvxElem::colMaterial));
  // The span's own material goes first; the model's is used only when the span has none of this
  // class.
  if (!material) material = GetConcreteMaterial();
  CTvxRecord* general = material ? material->GetReinforcementData() : nullptr;
  // Gives 0 for a column the record does not have, as slab and beam data need not share all
  // columns.
  auto value = [general](int column) {
    return general && general->GetColInfo(column) ? general->GetFloat(column) : 0.0f;
  };
  const float h = geometry->GetSectionHeight();
  if (bottom) {
    diameter = value(CKGenArmTvxRec::colBottomDiameter);
    // Levels are measured downwards to the bar's centre. With offset 0, height 500, cover 35 and
    // diameter 20, a bottom bar lies at 500 - 35 - 10 = 455 and a top bar at 35 + 10 = 45.
    level = offset + h - value(CKGenArmTvxRec::colBottomCover) - diameter / 2;
  } else {
    diameter = flangeDiameter ? value(CKGenArmBjeTvxRec::colFlangeDiameter) : value(CKGenArmTvxRec::colTopDiameter);
    level = offset + value(CKGenArmTvxRec::colTopCover) + diameter / 2;
  }
  if (geometry->GetInt(CTGeomTvxRec::colType) == BET_GEOM_SLAB) {
    endKind = 0;
    // Twice the slab thickness, at most 300: a 120 slab gives 240, a 200 slab gives 300.
    length = std::min(2 * h, 300.0f);
  } else {
    endKind = 2;
    length = 0;
  }
  return 1;
}

void CBetBjelkeTvxRec::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  CStatBjelkTvxRec::SetColumnFormats(dx, recordType);
  // Only the table of unmet requirements is changed, on top of the formats the base has set.
  if (recordType != CEnkMinRec::kRecordType) return;
  SetInfoFlags(dx, 2);
  RedefineIntCol(dx, CEnkMinRec::colSpan, {.format = "%i"});
  RedefineFloatCol(dx, CEnkMinRec::colPosition, {.format = "%.0f"});
  // The requirement id shows as its text.
  RedefineIntCol(dx, CEnkMinRec::colRequirement, {.flags = 129, .format = "%s", .initial = kRcgDefaultRequirement});
  RedefineFloatCol(dx, CEnkMinRec::colValue, {.format = "%.0f"});
}

UINT RcgWarningMessageId(UINT bit, int index) {
  // The bit must match exactly: 0x400 gives 20022, but a mask of several bits such as 0x420 gives
  // 0, so callers ask for one bit at a time.
  if (index != 0) return 0;
  switch (bit) {
    case 0x20: return 20021;
    case 0x400: return 20022;
    case 0x800: return 20023;
    case 0x1000: return 20024;
    case 0x8000: return 20043;
    case 0x400000: return 20027;
    case 0x4000000: return 20033;
    case 0x20000000: return 20034;
    case 0x40000000: return 20035;
    default: return 0;
  }
}
