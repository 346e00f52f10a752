/*
 * Builds the record tree of one concrete cross-section and keeps it consistent, choosing the
 * record and list classes from the element type in m_model. SetModelType drives the build: it
 * fills the top lists through CreateRecord and then gives the member a section tied to the
 * geometry and the material. The bar and result accessors go through that member and section, so
 * they give null until both exist. A change of m_annex has to be passed on to the material and to
 * the geometry's minimum values. CreateChildLists must run before SetModelType, which uses the top
 * lists without testing them.
 */
#include "programs/sectlab/model/root_record.h"

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/section.h"
#include "engine/concrete/section_checks.h"
#include "engine/slabs/column_section.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_archive.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/capacity_lists.h"
#include "programs/sectlab/model/capacity_rows.h"
#include "programs/sectlab/model/crack_rows.h"
#include "programs/sectlab/model/minimum_results.h"
#include "programs/sectlab/model/nm_results.h"
#include "programs/sectlab/model/sect_geometry.h"
#include "programs/sectlab/model/sect_materials.h"
#include "programs/sectlab/model/sect_records.h"
#include "programs/sectlab/model/wall_members.h"

TVX_IMPLEMENT_SERIAL(CKolmiru1TvxRec, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

namespace {

// Sectlab's one section lies on no beam: its position along one is not set,
// in every element type (slabs and beams, columns and walls).
const TvxUnsetForNone kBeamSectionPosition(RUNTIME_CLASS(CBDekBjeTverr), CTvxTverrElem::colX);
const TvxUnsetForNone kColumnSectionPosition(RUNTIME_CLASS(CBSoyleTverr), CTvxTverrElem::colX);

// The classes of one element type.
struct ModelClasses {
  // The key that ClassesOf searches by. The numbers have gaps, so an entry's place in the table is
  // not its type.
  int model;
  const CRuntimeClass* geometry;
  const CRuntimeClass* member;
  const CRuntimeClass* barList;
  // Types 3 to 7 share the beam material class, types 9 to 14 the column one.
  const CRuntimeClass* material;
};

// The table is static, so the returned entry stays valid for the rest of the run. An unlisted
// type, such as the 0 of a root that has not been given one, yields null, and each caller chooses
// its own fallback.
const ModelClasses* ClassesOf(int model) {
  static const ModelClasses kModels[] = {
      {3, RUNTIME_CLASS(CBDekkTGB1Rec), RUNTIME_CLASS(CBDekStav), RUNTIME_CLASS(CBTArmDekkeList),
       RUNTIME_CLASS(CBMatBjelkeEuroRec)},
      {5, RUNTIME_CLASS(CBRBjeTGB1Rec), RUNTIME_CLASS(CBRBjeStav), RUNTIME_CLASS(CBTArmBjelkeList),
       RUNTIME_CLASS(CBMatBjelkeEuroRec)},
      {6, RUNTIME_CLASS(CBTBjeTGB1Rec), RUNTIME_CLASS(CBTBjeStav), RUNTIME_CLASS(CBTArmBjelkeList),
       RUNTIME_CLASS(CBMatBjelkeEuroRec)},
      {7, RUNTIME_CLASS(CBVBjeTGB1Rec), RUNTIME_CLASS(CBVBjeStav), RUNTIME_CLASS(CBTArmBjelkeList),
       RUNTIME_CLASS(CBMatBjelkeEuroRec)},
      {9, RUNTIME_CLASS(CBRSoyTGB1Rec), RUNTIME_CLASS(CBRSoyStav), RUNTIME_CLASS(CBTArmRSoylList),
       RUNTIME_CLASS(CBMatSoyleEuroRec)},
      {10, RUNTIME_CLASS(CBSSoyTGB1Rec), RUNTIME_CLASS(CBSSoyStav), RUNTIME_CLASS(CBTArmSSoylList),
       RUNTIME_CLASS(CBMatSoyleEuroRec)},
      {13, RUNTIME_CLASS(CBDVegTGB1Rec), RUNTIME_CLASS(CBVeggDobbelStav), RUNTIME_CLASS(CBTArmDVeggList),
       RUNTIME_CLASS(CBMatSoyleEuroRec)},
      {14, RUNTIME_CLASS(CBEVegTGB1Rec), RUNTIME_CLASS(CBVeggEnkelStav), RUNTIME_CLASS(CBTArmEVeggList),
       RUNTIME_CLASS(CBMatSoyleEuroRec)},
  };
  for (const ModelClasses& entry : kModels)
    if (entry.model == model) return &entry;
  return nullptr;
}

// Texts of the national annexes (root column 15): short name, line break, description.
UINT AnnexTextId(int annex) {
  // An annex that is neither of the two named here gets text 5106, so an unexpected stored value
  // still has a name to show.
  switch (annex) {
    case TEK_ANNEX_NORWEGIAN: return 27013;
    case TEK_ANNEX_SWEDISH: return 5107;
    default: return 5106;
  }
}
constexpr UINT kRecommendedValuesWarning = 1889;

bool HasRecords(CTvxRecordList* list) { return list && list->GetCount() > 0; }

// The flange of a new T-beam on each side of its web (mm).
constexpr float kNewFlangeWidth = 400;

}  // namespace

const CRuntimeClass* CKolmiru1TvxRec::GeometryClassOf(int model) {
  const ModelClasses* c = ClassesOf(model);
  return c ? c->geometry : nullptr;
}
const CRuntimeClass* CKolmiru1TvxRec::MemberClassOf(int model) {
  const ModelClasses* c = ClassesOf(model);
  return c ? c->member : nullptr;
}
// Differs from its siblings in never giving null: an unlisted type gets the general CBMatEuroRec,
// so a material can be made even before the type is known.
const CRuntimeClass* CKolmiru1TvxRec::MaterialClassOf(int model) {
  const ModelClasses* c = ClassesOf(model);
  return c ? c->material : RUNTIME_CLASS(CBMatEuroRec);
}
const CRuntimeClass* CKolmiru1TvxRec::BarListClassOf(int model) {
  const ModelClasses* c = ClassesOf(model);
  return c ? c->barList : nullptr;
}

// ---------------------------------------------------------------------------
// Columns, lists and factories

void CKolmiru1TvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTekKjoringRec::DescribeColumns(dx);
  AddIntCol(dx, &m_model, colModel, {.flags = TVX_CF_TYPE_SELECTOR});
  AddIntCol(dx, &m_annex, colAnnex, {.flags = TVX_CF_DEFAULT, .initial = TEK_ANNEX_NORWEGIAN});
}

// Each id in kCachedLists needs a case in both CreateList, which makes the list, and GetListSlot,
// which says where its pointer is kept. A list that could not be made is skipped and its slot
// stays null.
void CKolmiru1TvxRec::CreateChildLists() {
  CTekKjoringRec::CreateChildLists();
  for (int id : kCachedLists) {
    CTvxRecordList* list = CreateList(this, id);
    if (!list) continue;
    list->SetOwned(true);
    *GetListSlot(id) = list;
    AddChild(list);
  }
}

// Answers the address of the member pointer rather than the list, so that CreateChildLists can
// fill the slot and GetListId can compare against it.
CTvxRecordList** CKolmiru1TvxRec::GetListSlot(int listId) {
  switch (listId) {
    case SECT_LIST_CALC_CHOICES: return &m_pChoices;
    case SECT_LIST_REPORT_CONTENTS: return &m_pReport;
    case TEK_LIST_MATERIALS: return &m_pMaterials;
    case TEK_LIST_GEOMETRIES: return &m_pGeometries;
    case TEK_LIST_MEMBERS: return &m_pMembers;
    case SECT_LIST_REQUIREMENTS: return &m_pRequirements;
    default: return CTekKjoringRec::GetListSlot(listId);
  }
}

// Searches by pointer identity, the cached lists first and the base's afterwards. A null child
// skips the loop, since it would otherwise match the first slot that is still unfilled and be
// given that slot's id.
int CKolmiru1TvxRec::GetListId(CTvxRecordList* child) {
  if (child)
    for (int id : kCachedLists)
      if (*GetListSlot(id) == child) return id;
  return CTekKjoringRec::GetListId(child);
}

// A missing class, or one that cannot be created dynamically, gives null. The cast is unchecked,
// so the geometry, member and material classes in the table must all derive from CTvxRecord.
CTvxRecord* CKolmiru1TvxRec::CreateOfClass(const CRuntimeClass* cls) {
  return cls && cls->m_pfnCreateObject ? static_cast<CTvxRecord*>(cls->CreateObject()) : nullptr;
}

// The geometry and the member come only with the create flag (column 1, the
// type column): SetModelType makes them, nothing else.
CTvxRecord* CKolmiru1TvxRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  switch (list ? GetListId(list) : 0) {
    case SECT_LIST_CALC_CHOICES: return new CBetBerRec;
    case SECT_LIST_REPORT_CONTENTS: return new CBetUtsRec;
    // The material follows m_model and ignores `key`, unlike the next two cases, so m_model has to
    // be set before a material row is appended.
    case TEK_LIST_MATERIALS: return CreateOfClass(MaterialClassOf(m_model));
    case TEK_LIST_GEOMETRIES: return column == 1 ? CreateOfClass(GeometryClassOf(key)) : nullptr;
    case TEK_LIST_MEMBERS: return column == 1 ? CreateOfClass(MemberClassOf(key)) : nullptr;
    case SECT_LIST_REQUIREMENTS: return new CEnkMinRec;
    default: return CTekKjoringRec::CreateRecord(list, key, column);
  }
}

// The owner plays no part: the id decides the class, and for the bar, crack and capacity lists
// m_model does too. Those lists get their class when they are made, so the element type must be in
// place before a section asks for them.
CTvxRecordList* CKolmiru1TvxRec::CreateList(CTvxRecord*, int listId) {
  switch (listId) {
    case TEK_LIST_MEMBERS:
    case TEK_LIST_GEOMETRIES:
    case TEK_LIST_SECTIONS:
    case TEK_LIST_MATERIALS:
    case BET_LIST_POLYGON_POINTS:
    case BET_LIST_MATERIAL_VALUES:
    case BET_LIST_BEAM_MIN_MAIN:
    case BET_LIST_BEAM_MIN_STIRRUPS:
    case BET_LIST_SLAB_MIN:
    case 295:
    case BET_LIST_REINFORCEMENT_DATA:
    case BET_LIST_CRACK_DATA:
    case SECT_LIST_CALC_CHOICES:
    case SECT_LIST_REPORT_CONTENTS:
    // The section forces, results and minimum results; their own list
    // classes come with the checks.
    case 273:
    case 274:
    case 275:
    case 276:
    case 277: return new CTvxRecordList;
    case 251:
    case 252:
    case 253:
    case 259: return new CBTArmNodvStrekk;
    case 254:
    case 255:
    case 256: {
      const CRuntimeClass* cls = BarListClassOf(m_model);
      // Without a listed element type there is no bar class, and the caller gets null.
      return cls ? static_cast<CTvxRecordList*>(cls->CreateObject()) : nullptr;
    }
    case 257: return new CBTArmNodvBoyle;
    case 258: return new CBTArmBB1List;
    case 260: return new CBTArmFlensList;
    case SECT_LIST_REQUIREMENTS: return new CMinMangelB1Liste;
    case SECT_LIST_MINIMUM: return new CBTMinArmB1List;
    case SECT_LIST_NM: return new CBNMB1ResultList;
    case SECT_LIST_STIFFNESS: return new CBStiB1ResultList;
    case TEK_LIST_CRACK:
      if (SectIsColumnLike(m_model)) return new CTRisSB1SnittList;
      return new CTRisBDB1SnittList;
    case TEK_LIST_CAPACITY:
      // Capacity lists tell columns, walls and the rest apart, while the crack lists above are
      // split only by SectIsColumnLike.
      if (SectIsColumn(m_model)) return new CTKapSB1SnittList;
      if (SectIsWall(m_model)) return new CTKapVB1SnittList;
      return new CTKapBDB1SnittList;
    default: return nullptr;
  }
}

CAppAdministrator* CKolmiru1TvxRec::CreateAdministrator(int elementListId) {
  if (elementListId == TEK_LIST_MATERIALS) return new CAppAdmMatB1Rec;
  return nullptr;
}

int CKolmiru1TvxRec::ForwardToMaterial(CTvxRecord*, int) { return 0; }

// ---------------------------------------------------------------------------
// Element type and annex

void CKolmiru1TvxRec::SetModelType(int model) {
  // Stored before anything is created, as CreateRecord and CreateList read it to choose classes.
  m_model = model;
  NotifyChange(this, TVX_SET_VALIDATE_AFTER, nullptr, colModel, -1, false);

  if (m_pChoices->GetCount() == 0) m_pChoices->Append(nullptr, 0, nullptr);
  if (CBetBerRec* choices = GetCalcChoices()) choices->ResetChecksForModel(model);
  if (m_pReport->GetCount() == 0) m_pReport->Append(nullptr, 0, nullptr);

  if (m_pGeometries->GetCount() == 0) {
    // A geometry is made explicitly and handed to Append because CreateRecord refuses one unless
    // column 1 is asked for. The member below is made the same way.
    if (CTvxRecord* geometry = CreateRecord(m_pGeometries, model, 1)) {
      m_pGeometries->Append(geometry, 0, nullptr);
      // A new T-beam starts with a flange on both sides of its web.
      if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(geometry)) {
        tee->StoreFloat(kNewFlangeWidth, CBTBjeTGTvxRec::colLeft);
        tee->StoreFloat(kNewFlangeWidth, CBTBjeTGTvxRec::colRight);
      }
    }
  } else {
    // The existing record is kept and told its new type through column 1, the type column.
    m_pGeometries->GetRecord(0)->ChangeTypeColumn(model, 1);
  }
  // Comes after the flange widths are stored, so that whatever is worked out from the dimensions
  // includes them.
  if (CBetTGTvxRec* geometry = GetGeometry()) geometry->Recompute();

  if (m_pMaterials->GetCount() == 0) {
    m_pMaterials->Append(nullptr, 0, nullptr);
    if (CBMatEuroRec* material = GetMaterial()) material->ComputeDerivedValues(1);
  }
  // The general data is reached through the material, so this has to wait until the material has
  // been appended. Slabs and walls are kind 1, beams and columns kind 0.
  if (CKGenArmTvxRec* data = GetGeneralReinforcement()) data->SetSlabKind(SectIsSlabOrWall(model) ? 1 : 0);

  // Noted before the member is appended, when the count still tells a new section from a rebuilt
  // one. EnsureStirrupRecord needs the answer at the end.
  const bool freshSection = m_pMembers->GetCount() == 0;
  if (m_pMembers->GetCount() == 0) {
    if (CTvxRecord* member = CreateRecord(m_pMembers, model, 1)) m_pMembers->Append(member, 0, nullptr);
  } else {
    m_pMembers->GetRecord(0)->ChangeTypeColumn(model, 1);
  }
  if (CStavTvxElem* member = GetMember()) {
    // Both the geometry and the material must exist by now: the section is handed the one, the
    // member's material column the other.
    member->InsertSection(kBetNotComputed, GetGeometry());
    member->StorePtr(GetMaterial(), CStavTvxElem::colMaterial);
  }
  // The geometry came before the material: its minimum values follow now,
  // as they do when the document is opened.
  if (CBetTGTvxRec* geometry = GetGeometry()) geometry->ComputeMinimumReinforcement(GetMaterial());
  // This call and the next fill lists that belong to the section, so they do nothing if no section
  // was inserted above.
  EnsureMinimumRecord();
  EnsureStirrupRecord(freshSection);
}

// Slabs and walls leave at the first test, because GetStirrups gives null for them. A stirrup that
// was already there keeps its diameter and cover unless `fresh` is set, so reopening a document
// does not overwrite what was entered.
void CKolmiru1TvxRec::EnsureStirrupRecord(bool fresh) {
  CBTArmBoyleRec* stirrups = GetStirrups();
  if (!stirrups) return;
  const bool made = stirrups->GetCount() == 0;
  if (made && !stirrups->Append(nullptr, 0, nullptr)) return;
  CBTArmBTvxRec* stirrup = stirrups->GetStirrup();
  if (!stirrup || !(made || fresh)) return;
  CKGenArmTvxRec* data = GetGeneralReinforcement();
  // Without a positive general diameter the stirrup is left as it was made, with neither value
  // written.
  if (!data || data->m_stirrupDiameter <= 0.0f) return;
  // The general side cover is measured to the main bars, which lie inside the stirrup.
  stirrup->StoreFloat(data->m_stirrupDiameter, CBTArmBTvxRec::colDiameter);
  // With a general side cover of 35 mm and an 8 mm stirrup, the stirrup's own cover becomes 27 mm.
  stirrup->StoreFloat(data->m_sideCover - data->m_stirrupDiameter, CBTArmBTvxRec::colCover);
}

// Can be called repeatedly: a list that already holds a record is left alone, and without a
// section there is no list to fill.
void CKolmiru1TvxRec::EnsureMinimumRecord() {
  CTvxRecordList* list = GetSectionList(SECT_LIST_MINIMUM);
  if (list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
}

// With flags 0 the member is written directly and the material told here. Otherwise SetInt stores
// the value and the material follows only through OnFieldChanged, which wants both the validation
// flag and the from-control flag.
void CKolmiru1TvxRec::SetNationalAnnex(int annex, DWORD flags) {
  if (flags == 0) {
    m_annex = annex;
    TellMaterialAnnex();
    return;
  }
  SetInt(annex, flags, nullptr, colAnnex);
}

// The geometry's minimum values follow the annex's rules.
void CKolmiru1TvxRec::TellMaterialAnnex() {
  // The annex object is switched first, so that the material and the minimum reinforcement are
  // worked out after it. It is also switched when there is no material yet.
  SetNationalAnnexObject(m_annex);
  CBMatEuroRec* material = GetMaterial();
  if (!material) return;
  material->SetNationalAnnex(m_annex, 0);
  if (CBetTGTvxRec* geometry = GetGeometry()) geometry->ComputeMinimumReinforcement(material);
}

bool CKolmiru1TvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // Both flags are required; a change lacking either goes to the base alone. When both are set,
  // the material and the minimum values are brought up to date before the base handles the change.
  if (column == colAnnex && (code & TVX_SET_VALIDATE_AFTER) && (code & TVX_SET_FROM_CONTROL)) TellMaterialAnnex();
  return CTekKjoringRec::OnFieldChanged(value, code, sender, column);
}

void CKolmiru1TvxRec::OnUndo(CTvxUndoItem* item, int kind) {
  CTekKjoringRec::OnUndo(item, kind);
  // Follows the base hook because TellMaterialAnnex reads m_annex, which must hold the restored
  // value by then.
  if (item && item->GetColumn() == colAnnex) TellMaterialAnnex();
}

void CKolmiru1TvxRec::OnUpdate(bool restoring) {
  CTekKjoringRec::OnUpdate(restoring);
  // A loaded document's annex object is the one of the annex it stored.
  if (restoring) SetNationalAnnexObject(m_annex);
}

std::string CKolmiru1TvxRec::GetStandardName() const {
  const std::string text = TvxLoadString(AnnexTextId(m_annex));
  // For a text "A\nB" this gives "A". When there is no line break, find answers npos and substr
  // returns the whole text.
  return text.substr(0, text.find('\n'));
}

void CKolmiru1TvxRec::GetNormDisplayName(std::string& out) {
  const std::string text = TvxLoadString(AnnexTextId(m_annex));
  const size_t lineBreak = text.find('\n');
  // The text "A\nB" gives "B" here; one without a line break serves as both short name and
  // description.
  out = lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

std::string CKolmiru1TvxRec::GetStandardWarning() const {
  return m_annex == TEK_ANNEX_RECOMMENDED ? TvxLoadString(kRecommendedValuesWarning) : std::string();
}

bool CKolmiru1TvxRec::CheckInput() {
  // Slot 0 takes the first material fault and slot 1 the first geometry fault. Both lists are
  // searched before a box is shown, so a faulty material does not hide a faulty geometry, and the
  // user sees at most two boxes.
  UINT faults[2] = {0, 0};
  for (CTvxRecord* record : m_pMaterials->GetRecords())
    if (auto* material = DynamicDowncast<CBMatTvxRec>(record))
      if (int id = material->ValidateStrength()) {
        faults[0] = static_cast<UINT>(id);
        break;
      }
  for (CTvxRecord* record : m_pGeometries->GetRecords())
    if (auto* geometry = DynamicDowncast<CTGeomTvxRec>(record))
      if (int id = geometry->CheckInput()) {
        faults[1] = static_cast<UINT>(id);
        break;
      }
  for (UINT id : faults)
    if (id) TvxMessageBox(true, TvxLoadString(id));
  return !faults[0] && !faults[1];
}

int CKolmiru1TvxRec::PrepareCalculation() {
  if (!CheckInput()) return 0;
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  if (!geometry || !material) return 0;
  // The order counts: the properties are computed first, then both creep curves are rebuilt with
  // the material, and only then are they lent to it. Lending earlier would hand over the curves of
  // the previous input.
  geometry->ComputeProperties(0);
  geometry->RebuildCreepCurves(1, material);
  geometry->RebuildCreepCurves(2, material);
  geometry->LendCreepCurves(material);
  return 0;
}

// ---------------------------------------------------------------------------
// Versions and opening

bool CKolmiru1TvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTekKjoringRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Older files are asked list by list which lists they hold.
  if (version <= SECT_VERSION_PER_COLUMN) {
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    return loadable;
  }
  // A file newer than the data version of the running program is refused, even when the base would
  // accept it.
  return version <= TvxDocumentApp().GetDataVersion() && loadable;
}

bool CKolmiru1TvxRec::IsListStored(CTvxRecordList* child) {
  // Answering false keeps the loader from expecting a list that such a file does not hold. The
  // null test matters because a null child would otherwise equal an m_pRequirements that is not
  // yet set.
  if (child && child == m_pRequirements && GetFileVersion() < SECT_VERSION_REQUIREMENTS) return false;
  return CTekKjoringRec::IsListStored(child);
}

void CKolmiru1TvxRec::OnOpenDocument(const std::string& path) {
  CTekKjoringRec::OnOpenDocument(path);
  // Missing records are added before the reinforcement is reapplied, so a stirrup made here takes
  // part in that step too.
  EnsureMinimumRecord();
  EnsureStirrupRecord(false);
  ReapplyReinforcement();
}

// Every diameter first: a diameter written works out the general covers
// again, which would undo a cover that an earlier record raised.
void CKolmiru1TvxRec::ReapplyReinforcement() {
  CBTArmBTvxRec* stirrup = GetStirrups() ? GetStirrups()->GetStirrup() : nullptr;
  // Holds the first record of each tension layer that has one. A circular column answers the same
  // list for both layers, so its record is held, and rewritten, twice; a single wall contributes
  // layer 0 only.
  std::vector<CBTArmSTvxRec*> layers;
  for (int layer : {0, 1})
    if (CBTArmStrekk* bars = GetTensionBars(layer))
      if (auto* first = DynamicDowncast<CBTArmSTvxRec>(bars->GetRecord(0))) layers.push_back(first);
  if (stirrup) stirrup->ReapplyDiameter();
  for (CBTArmSTvxRec* layer : layers) layer->ReapplyDiameter();
  if (stirrup) stirrup->ReapplyCover();
  for (CBTArmSTvxRec* layer : layers) layer->ReapplyCover();
}

// ---------------------------------------------------------------------------
// Accessors

CBMatEuroRec* CKolmiru1TvxRec::GetMaterial() {
  return m_pMaterials ? DynamicDowncast<CBMatEuroRec>(m_pMaterials->GetRecord(0)) : nullptr;
}

CBetTGTvxRec* CKolmiru1TvxRec::GetGeometry() {
  return m_pGeometries ? DynamicDowncast<CBetTGTvxRec>(m_pGeometries->GetRecord(0)) : nullptr;
}

CStavTvxElem* CKolmiru1TvxRec::GetMember() {
  return m_pMembers ? DynamicDowncast<CStavTvxElem>(m_pMembers->GetRecord(0)) : nullptr;
}

CBetongTverr* CKolmiru1TvxRec::GetSection() {
  CStavTvxElem* member = GetMember();
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  return sections ? DynamicDowncast<CBetongTverr>(sections->GetRecord(0)) : nullptr;
}

// The common way to the bar, result and minimum lists. It gives null as long as there is no member
// or the member has no section, so callers have to test the answer.
CTvxRecordList* CKolmiru1TvxRec::GetSectionList(int listId) {
  CBetongTverr* section = GetSection();
  return section ? section->GetList(listId) : nullptr;
}

CKGenArmTvxRec* CKolmiru1TvxRec::GetGeneralReinforcement() {
  CBMatEuroRec* material = GetMaterial();
  return material ? DynamicDowncast<CKGenArmTvxRec>(material->GetReinforcementData()) : nullptr;
}

CBTArmStrekk* CKolmiru1TvxRec::GetTensionBars(int layer) {
  // Any layer other than 1 means the bottom. A circular column ignores the layer, having one list
  // all round, and a single wall has no top layer to give.
  int id = layer == 1 ? BET_LIST_PROVIDED_TOP : BET_LIST_PROVIDED_BOTTOM;
  if (m_model == SECT_MODEL_CIRCLE_COLUMN)
    id = BET_LIST_PROVIDED_ALL_ROUND;
  else if (m_model == SECT_MODEL_SINGLE_WALL && layer == 1)
    return nullptr;
  return DynamicDowncast<CBTArmStrekk>(GetSectionList(id));
}

CBTArmStrekk* CKolmiru1TvxRec::GetFlangeBars() {
  return DynamicDowncast<CBTArmStrekk>(GetSectionList(BET_LIST_PROVIDED_FLANGE));
}

CBTArmBoyleRec* CKolmiru1TvxRec::GetStirrups() {
  if (SectIsSlabOrWall(m_model)) return nullptr;
  return DynamicDowncast<CBTArmBoyleRec>(GetSectionList(BET_LIST_PROVIDED_STIRRUPS));
}

CTvxRecord* CKolmiru1TvxRec::GetMinReinforcement() {
  CTvxRecordList* list = GetSectionList(SECT_LIST_MINIMUM);
  return list ? list->GetRecord(0) : nullptr;
}

CTvxRecordList* CKolmiru1TvxRec::GetCapacitySections() { return GetSectionList(TEK_LIST_CAPACITY); }
CTvxRecordList* CKolmiru1TvxRec::GetCrackSections() { return GetSectionList(TEK_LIST_CRACK); }
// The ordinary member list behind a filter: null for slabs, walls and columns.
CTvxRecordList* CKolmiru1TvxRec::GetBeamMembers() { return SectIsBeam(m_model) ? m_pMembers : nullptr; }
// CreateList makes the N-M and stiffness lists whatever the element type, so the test here and in
// GetStiffnessResults is what limits them to columns.
CTvxRecordList* CKolmiru1TvxRec::GetNMResults() {
  return SectIsColumn(m_model) ? GetSectionList(SECT_LIST_NM) : nullptr;
}
CTvxRecordList* CKolmiru1TvxRec::GetStiffnessResults() {
  return SectIsColumn(m_model) ? GetSectionList(SECT_LIST_STIFFNESS) : nullptr;
}
CBetBerRec* CKolmiru1TvxRec::GetCalcChoices() {
  return m_pChoices ? DynamicDowncast<CBetBerRec>(m_pChoices->GetRecord(0)) : nullptr;
}
CTvxRecord* CKolmiru1TvxRec::GetReportContents() { return m_pReport ? m_pReport->GetRecord(0) : nullptr; }

bool CKolmiru1TvxRec::HasTensionBars() {
  if (m_model == SECT_MODEL_SLAB || m_model == SECT_MODEL_SINGLE_WALL)
    return HasRecords(GetSectionList(BET_LIST_PROVIDED_BOTTOM));
  if (m_model == SECT_MODEL_CIRCLE_COLUMN) return HasRecords(GetSectionList(BET_LIST_PROVIDED_ALL_ROUND));
  // A beam is checked with the bars of its tension face alone: the other face may be bare.
  if (SectIsBeam(m_model))
    return HasRecords(GetSectionList(BET_LIST_PROVIDED_BOTTOM)) || HasRecords(GetSectionList(BET_LIST_PROVIDED_TOP));
  // The sections left here need bars on both faces: a filled bottom list with an empty top list
  // gives false, where a beam would pass.
  return HasRecords(GetSectionList(BET_LIST_PROVIDED_BOTTOM)) && HasRecords(GetSectionList(BET_LIST_PROVIDED_TOP));
}

bool CKolmiru1TvxRec::HasEnteredBars() {
  // These lists are asked for whatever the element type, and one the section lacks counts as
  // empty. Stirrups are not among them, so the stirrup that EnsureStirrupRecord makes does not
  // count as entered bars.
  constexpr int kBarLists[] = {BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP, 256, BET_LIST_PROVIDED_FLANGE};
  for (int id : kBarLists)
    if (HasRecords(GetSectionList(id))) return true;
  return false;
}

CKolmiru1TvxRec* SectNewDocument(CTvxDocument& doc, int model, int annex) {
  auto* root = new CKolmiru1TvxRec;
  doc.SetRootRecord(root);
  // The lists must exist before SetModelType fills them, and the annex comes last because it is
  // passed on to the material and geometry made there. Until then m_annex holds its Norwegian
  // default.
  root->CreateChildLists();
  root->SetModelType(model);
  root->SetNationalAnnex(annex, 0);
  return root;
}

// `bit` is the mask value, not the bit's number: 0x20 gives 20021, while 5 gives 0. Only single
// bits match, so a combined mask such as 0x420 also gives 0 and callers must ask bit by bit.
UINT SectWarningMessageId(UINT bit, int index) {
  if (index != 0) return 0;
  switch (bit) {
    case 0x20: return 20021;
    case 0x400: return 20022;
    case 0x800: return 20023;
    case 0x1000: return 20024;
    case 0x8000: return 20043;
    case 0x200000: return 20026;
    case 0x400000: return 20027;
    case 0x800000: return 20031;
    case 0x2000000: return 20058;
    case 0x4000000: return 20033;
    case 0x20000000: return 20034;
    case 0x40000000: return 20035;
    default: return 0;
  }
}
