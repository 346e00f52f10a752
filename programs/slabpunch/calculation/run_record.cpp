/*
 * Holds the whole punching document and runs its calculation. The run record owns the lists of
 * print contents, materials, geometries and plates, decides the class of the lists and records
 * beneath them, and gives shared columns this program's formats and limits. Default records must
 * exist before a calculation, since the accessors walk from the plate to its statics object and
 * loaded area and give null where a link is absent. Calculate checks the input and designs twice,
 * the second time from the raised bars. The plate's administrator supplies its material and
 * statics object.
 */
#include "programs/slabpunch/calculation/run_record.h"

#include "engine/concrete/geometry.h"
#include "engine/concrete/material_values.h"
#include "framework/records/record_list.h"
#include "framework/records/run_undo.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/report/report.h"

// The program's string table, registered once whoever makes the first run record.
void tvx_strings_slabpunch_link();

TVX_IMPLEMENT_SERIAL(CTvxGjennomKjor, CTekKjoringRec, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_DYNAMIC(CAAStavGjen, CAppAdministrator)

namespace {

// Used as the search distance in GetTensionBars, large enough that a section is not ruled out by
// its position.
constexpr float kAnyDistance = 1e19f;
// The record type and flag under which the geometry and plate records are made.
constexpr int kNewRecordKey = 11;

CTvxRecord* FirstOf(CTvxRecordList* list) { return list && list->GetCount() ? list->GetRecord(0) : nullptr; }

// Column flags of the format table.
constexpr WORD kD = TVX_CF_DEFAULT;
// The program limits and the user limits are separate pairs. A column may have one without the
// other, and a limit's number matters only when its flag is set.
constexpr WORD kPmin = TVX_CF_PROGRAM_MIN;
constexpr WORD kPmax = TVX_CF_PROGRAM_MAX;
constexpr WORD kUser = TVX_CF_USER_MIN | TVX_CF_USER_MAX;
constexpr WORD kTxt = TVX_CF_ENUM_TEXT;
constexpr WORD kSel = TVX_CF_TYPE_SELECTOR;
constexpr WORD kRatio = TVX_CF_RATIO;
constexpr WORD kResult = kGjenResultsValid;

// Redefines columns that a record class registered, in place.
class Formats {
 public:
  // Works on the column table of the record that is being described, so the record has to register
  // its columns before it asks for formats.
  explicit Formats(CTvxDataExchange& dx) : m_info(dx.m_pInfo) {}
  void Float(int column, WORD flags, WORD mask, const char* format, float def = 0, float min = 0, float max = 0,
             float userMin = 0, float userMax = 0) {
    // A column the record lacks is skipped, as one format group can serve several record classes.
    // The offset is taken from the existing entry, so the column stays bound to the same member.
    if (m_info->FindColumn(column))
      m_info->DefineFloat(column, TvxColumnOffset(m_info, column), flags, mask, format, def, min, max, userMin,
                          userMax);
  }
  void Int(int column, WORD flags, WORD mask, const char* format, int def = 0, int min = 0, int max = 0,
           int userMin = 0, int userMax = 0) {
    if (m_info->FindColumn(column))
      m_info->DefineInt(column, TvxColumnOffset(m_info, column), flags, mask, format, def, min, max, userMin, userMax);
  }
  void String(int column, WORD flags, WORD mask) {
    if (m_info->FindColumn(column)) m_info->DefineString(column, TvxColumnOffset(m_info, column), flags, mask, "");
  }
  // A bool keeps its default (false); only its flags change.
  void Bool(int column, WORD flags) {
    if (CTvxColInfo* info = m_info->FindColumn(column)) info->SetFlags(flags);
  }

 private:
  CTvxRecordInfo* m_info;
};

}  // namespace

CTvxGjennomKjor::CTvxGjennomKjor() {
  // The call makes sure the string table is registered before a text is loaded, for whichever run
  // record is made first.
  tvx_strings_slabpunch_link();
  // The annex is shared beyond this record, so a new document makes its own choice the current one
  // at once.
  SetNationalAnnexObject(m_annex);
}

CTvxGjennomKjor::~CTvxGjennomKjor() = default;

void CTvxGjennomKjor::DescribeColumns(CTvxDataExchange& dx) {
  CTekKjoringRec::DescribeColumns(dx);
  SetInfoFlags(dx, 0);
  // The annex starts at 1 when the document does not give another.
  AddIntCol(dx, &m_annex, colAnnex, {.flags = TVX_CF_DEFAULT, .initial = 1});
}

void CTvxGjennomKjor::CreateChildLists() {
  CTekKjoringRec::CreateChildLists();
  // The four lists the run record owns itself. The same ids appear in GetListSlot, GetListId and
  // CreateRecord, and the four places have to agree.
  for (int id :
       {int{GJEN_LIST_PRINT_CONTENTS}, int{TEK_LIST_MATERIALS}, int{TEK_LIST_GEOMETRIES}, int{TEK_LIST_MEMBERS}}) {
    CTvxRecordList* list = CreateList(this, id);
    if (!list) continue;
    // Ownership is set and the slot filled before the list is added as a child, so GetListId can
    // already recognise it by its pointer.
    list->SetOwned(true);
    *GetListSlot(id) = list;
    AddChild(list);
  }
}

CTvxRecordList** CTvxGjennomKjor::GetListSlot(int listId) {
  switch (listId) {
    case GJEN_LIST_PRINT_CONTENTS: return &m_pPrintContents;
    case TEK_LIST_MATERIALS: return &m_pMaterials;
    case TEK_LIST_GEOMETRIES: return &m_pGeometries;
    case TEK_LIST_MEMBERS: return &m_pPlates;
    default: return CTekKjoringRec::GetListSlot(listId);
  }
}

// Finds the id by comparing pointers with the four slots. The null test matters: a null child
// would otherwise match a list that has not been made yet.
int CTvxGjennomKjor::GetListId(CTvxRecordList* child) {
  for (int id :
       {int{GJEN_LIST_PRINT_CONTENTS}, int{TEK_LIST_MATERIALS}, int{TEK_LIST_GEOMETRIES}, int{TEK_LIST_MEMBERS}})
    if (child && *GetListSlot(id) == child) return id;
  return CTekKjoringRec::GetListId(child);
}

// Gives each own list its record class; key and column are only passed on to the base for other
// lists.
CTvxRecord* CTvxGjennomKjor::CreateRecord(CTvxRecordList* list, int key, int column) {
  switch (GetListId(list)) {
    case GJEN_LIST_PRINT_CONTENTS: return new CGjenUtsRec;
    case TEK_LIST_MATERIALS: return new CBMatGjenRec;
    case TEK_LIST_GEOMETRIES: return new CBToveisTGTvxRec;
    case TEK_LIST_MEMBERS: return new CBEUPlate;
    default: return CTekKjoringRec::CreateRecord(list, key, column);
  }
}

// Makes the lists for the run record and also for the plate, the statics object and other records
// below, which is why the ids reach far beyond the four above. The caller takes the new list and
// sets its ownership. An unknown id gives null, and callers have to test for it.
CTvxRecordList* CTvxGjennomKjor::CreateList(CTvxRecord* owner, int listId) {
  switch (listId) {
    case TEK_LIST_MEMBERS:
    case TEK_LIST_GEOMETRIES:
    case TEK_LIST_SECTIONS:
    case TEK_LIST_MATERIALS:
    case BET_LIST_MATERIAL_VALUES:
    case BET_LIST_MINIMUM:
    case PUN_LIST_OBLIQUE_SECTIONS:
    case BET_LIST_CRACK_DATA:
    case GJEN_LIST_PRINT_CONTENTS:
    case TEK_LIST_STATICS_OBJECT:
    case PUN_LIST_GEOMETRY:
    case PUN_LIST_LOAD_AREAS:
    case PUN_LIST_BASE_RESULTS:
    case GJEN_LIST_SHEAR_X:
    case GJEN_LIST_SHEAR_Z:
    case GJEN_LIST_SHEAR_OBLIQUE:
    case GJEN_LIST_SUMMARY_X:
    case GJEN_LIST_SUMMARY_Z:
    case GJEN_LIST_SUMMARY_OBLIQUE:
    case BET_LIST_REINFORCEMENT_DATA:
    case PUN_LIST_EN_RESULTS:
    case GJEN_LIST_MIN_SHEAR: return new CTvxRecordList;
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP: {
      auto* list = new CBTArmSGjenList;
      // The flag tells the two faces apart, 1 for the bottom and 0 for the top, since both use the
      // same list class.
      list->SetFaceFlag(listId == BET_LIST_PROVIDED_BOTTOM ? 1 : 0);
      return list;
    }
    // The required bars, the EN perimeters and the links as the engine makes them.
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case PUN_LIST_WORKING:
    case PUN_LIST_KEPT:
    case PUN_LIST_REQUIRED_LINKS:
    case PUN_LIST_PROVIDED_LINKS: return PunCreatePlateList(listId, true);
    case PUN_LIST_OPENINGS: return new CbGjenUtsparList;
    case PUN_LIST_LOADS: return new CTGjenSnittList;
    case PUN_LIST_LINK_ARRANGEMENT: return new CBTArmSkjaer;
    default: (void)owner; return nullptr;
  }
}

// Only the list of plates gets an administrator of this program; other lists get none.
CAppAdministrator* CTvxGjennomKjor::CreateAdministrator(int elementListId) {
  if (elementListId == TEK_LIST_MEMBERS) return new CAAStavGjen;
  return nullptr;
}

// ---------------------------------------------------------------------------
// The annex

void CTvxGjennomKjor::ApplyAnnex(int annex, DWORD flags) {
  // The shared annex object changes before the material, so that values the material works out in
  // answer are based on the new annex.
  SetNationalAnnexObject(annex);
  if (CBMatGjenRec* material = GetMaterial()) material->SetNationalAnnex(annex, flags);
}

void CTvxGjennomKjor::OnUndo(CTvxUndoItem* item, int size) {
  // The base puts the old value back first, so m_annex already holds the restored annex when it is
  // applied.
  CTekKjoringRec::OnUndo(item, size);
  if (item && item->GetColumn() == colAnnex) ApplyAnnex(m_annex, static_cast<DWORD>(m_annex));
}

bool CTvxGjennomKjor::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  const bool answer = CTekKjoringRec::OnFieldChanged(value, code, sender, column);
  // Applies the annex only when a form has set it and the value has passed its check. A value
  // stored by the program does not get here, which is why SetAnnex applies it itself for flags 0.
  if (column == colAnnex && (code & TVX_SET_VALIDATE_AFTER) && (code & TVX_SET_FROM_CONTROL)) ApplyAnnex(m_annex, code);
  return answer;
}

void CTvxGjennomKjor::OnUpdate(bool restoring) {
  // The annex is read after the base has updated, and only for a restored document; a new one has
  // set its annex in the constructor.
  CTekKjoringRec::OnUpdate(restoring);
  // A loaded document computes with the annex it stored.
  if (restoring) SetNationalAnnexObject(m_annex);
}

void CTvxGjennomKjor::SetAnnex(int value, DWORD flags) {
  SetInt(value, flags, nullptr, colAnnex);
  // With flags 0 OnFieldChanged does not apply the annex, so it is done here. With the flags of a
  // form entry it has already happened inside SetInt, and a second call would repeat the work.
  if (flags == 0) ApplyAnnex(value, 0);
}

// Gives the part of the standard's text after its first line break: "A\nB" gives "B", and a text
// of one line is returned whole. An annex other than the three gives an empty string.
std::string CTvxGjennomKjor::GetStandardName() {
  UINT id = 0;
  switch (m_annex) {
    case TEK_ANNEX_NORWEGIAN: id = IDS_GJEN_STANDARD_NS; break;
    case TEK_ANNEX_RECOMMENDED: id = IDS_GJEN_STANDARD_EN; break;
    case TEK_ANNEX_SWEDISH: id = IDS_GJEN_STANDARD_SS; break;
    default: return {};
  }
  const std::string text = TvxLoadString(id);
  const size_t lineBreak = text.find('\n');
  return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

// ---------------------------------------------------------------------------
// Column formats of the shared records

void CTvxGjennomKjor::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  // Called through DescribeColumns of the shared records, with a number that tells which group of
  // columns is asked for. An unknown group leaves the record's own formats in place. After the
  // format come the default, the program's minimum and maximum, and the user's minimum and
  // maximum.
  Formats f(dx);
  switch (recordType) {
    case PUN_FORMATS_GEOMETRY:
      // The form's list offers a rectangle and a circle, and the check holds
      // a file's shape to them.
      f.Int(0, kD | kTxt | kSel | kPmin | kPmax, 0, "%s", PunSurface::kRectangle, PunSurface::kRectangle,
            PunSurface::kCircle);
      // Sizes start at 200 and may not be negative. The two positions after them start at 0 and
      // may lie on either side of the origin, up to 10000 away.
      for (int c = 1; c <= 3; ++c) f.Float(c, kD | kPmin | kUser, 0, "%.0f", 200, 0, 0, 0, 10000);
      for (int c = 4; c <= 5; ++c) f.Float(c, kD | kUser, 0, "%.0f", 0, 0, 0, -10000, 10000);
      break;
    case PUN_FORMATS_BAR_LAYER:
      // The layer columns of the base, then the smallest spacing.
      f.Float(0, kD | kPmin | kUser, 0, "%.1f", 12, 1, 0, 3, 40);
      // The program's minimum is wider than the user's: a value of 12 is above the hard limit of
      // 10 but outside the user's range of 15 to 500.
      f.Float(1, kD | kPmin | kUser, 0, "%.0f", 25, 10, 0, 15, 500);
      f.Float(2, kD | kPmin | kUser, 0, "%.0f", 0, 10, 0, 50, 1000);
      f.Int(3, kD | kPmin | kUser, 0, "%i", 0, 1, 0, 1, 20);
      f.Int(4, kD | kPmin | kUser, 0, "%i", 1, 1, 0, 1, 4);
      f.Float(5, kD, 0, "%.0f", -1.0f);
      f.Float(CBTArmSGjRec::colMinSpacing, kD | kPmin | kUser, 0, "%.0f", 0, 10, 0, 50, 1000);
      break;
    case PUN_FORMATS_BASE_RESULT:
      f.Float(1, 0, kResult, "%.2f");
      f.Float(2, 0, kResult, "%.0f");
      f.Float(3, 0, kResult, "%.2f");
      f.Float(4, 0, kResult, "%.2f");
      for (int c = 5; c <= 11; ++c) f.Float(c, 0, kResult, "%.0f");
      f.String(12, 0, kResult);
      break;
    case PUN_FORMATS_LOAD:
      // Forces may have either sign, so they have user limits only and no program minimum.
      for (int c = 1; c <= 3; ++c) f.Float(c, kD | kUser, 0, "%.0f", 0, 0, 0, -100000, 100000);
      f.Float(4, kD | kUser, 0, "%.1f", 0, 0, 0, -10000, 10000);
      break;
    case PUN_FORMATS_LINK:
      f.Float(0, 0, 0, "%.0f");
      f.Float(1, 0, 0, "%.1f");
      f.Float(2, 0, 0, "%.0f");
      f.Int(3, 0, kResult, "%i");
      f.Int(6, kD | kTxt, 0, "%s", 1);
      f.Int(7, kD | kTxt, 0, "%s", 1);
      break;
    case PUN_FORMATS_STATICS:
      for (int c = 0; c <= 3; ++c) f.Bool(c, kD);
      // Columns 4 and 6 may only be 0 or negative, columns 5 and 7 only 0 or positive. The origin,
      // where the loaded area is placed, therefore always lies between the two edges of a pair.
      f.Float(4, kD | kPmax | kUser, 0, "%.0f", 0, 0, 0, -100000, 0);
      f.Float(6, kD | kPmax | kUser, 0, "%.0f", 0, 0, 0, -100000, 0);
      f.Float(5, kD | kPmin | kUser, 0, "%.0f", 0, 0, 0, 0, 100000);
      f.Float(7, kD | kPmin | kUser, 0, "%.0f", 0, 0, 0, 0, 100000);
      break;
    case GJEN_FORMATS_SHEAR:
      // Count and name need their own kind of column, and the two utilisations are ratios with two
      // decimals. Column 16 meets none of the conditions and keeps the format from the record's
      // own DescribeColumns.
      for (int c = 0; c <= 16; ++c) {
        if (c == CBTArmSkGjRec::colCount)
          f.Int(c, 0, kResult, "%i");
        else if (c == CBTArmSkGjRec::colName)
          f.String(c, 0, kResult);
        else if (c == CBTArmSkGjRec::colUtilisation || c == CBTArmSkGjRec::colCompressionUtilisation)
          f.Float(c, kRatio, kResult, "%.2f");
        else if (c <= 14)
          f.Float(c, 0, kResult, "%.0f");
      }
      break;
    case PUN_FORMATS_LINK_DATA:
      f.Float(8, kD | kPmin | kUser, 0, "%.0f", 10, 1, 0, 3, 55);
      // The angle starts at 90 and is held between 10 and 90 by the program's limits as well as
      // the user's.
      f.Float(9, kD | kPmin | kPmax | kUser, 0, "%.1f", 90, 10, 90, 10, 90);
      // The kind and the placement of the links: each form's list offers two.
      f.Int(10, kD | kTxt | kPmin | kPmax, 0, "%s", 0, 0, 1);
      f.Int(11, kD | kTxt | kPmin | kPmax, 0, "%s", 0, 0, 1);
      break;
    case PUN_FORMATS_EN_RESULT:
      f.Int(1, 0, kResult, "%i");
      for (int c = 2; c <= 6; ++c) f.Float(c, 0, kResult, "%.0f");
      f.Float(7, 0, kResult, "%.2f");
      f.Float(8, 0, kResult, "%.3f");
      f.Float(9, 0, kResult, "%.0f");
      f.Float(10, 0, kResult, "%.3f");
      for (int c = 11; c <= 13; ++c) f.Float(c, 0, kResult, "%.2f");
      f.Float(14, kRatio, kResult, "%.2f");
      for (int c = 15; c <= 17; ++c) f.Float(c, 0, kResult, "%.2f");
      for (int c = 18; c <= 21; ++c) f.Float(c, 0, kResult, "%.0f");
      // Columns 22 to 25 are whole numbers and have to be redefined as such. Column 30 is left out
      // of the row below and keeps its registered format.
      for (int c = 22; c <= 25; ++c) f.Int(c, 0, kResult, "%i");
      for (int c : {26, 27, 28, 29, 31}) f.Float(c, 0, kResult, "%.0f");
      break;
    case PUN_FORMATS_EN_STATICS:
      // A new slab stands on an inner column until the user checks an edge.
      // The form's list offers the two formulas, and the program writes no other.
      f.Int(8, kD | kTxt | kPmin | kPmax, 0, "%s", kGjenFormulaInner, kGjenFormulaInner, kGjenFormulaEdgeOrCorner);
      break;
    case GJEN_FORMATS_MIN_SHEAR:
      f.String(0, 0, kResult);
      for (int c = 1; c <= 6; ++c) f.Float(c, 0, kResult, "%.0f");
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Accessors

CTvxRecord* CTvxGjennomKjor::GetPrintContents() const { return FirstOf(m_pPrintContents); }
CBMatGjenRec* CTvxGjennomKjor::GetMaterial() const { return DynamicDowncast<CBMatGjenRec>(FirstOf(m_pMaterials)); }
CBEUPlate* CTvxGjennomKjor::GetPlate() const { return DynamicDowncast<CBEUPlate>(FirstOf(m_pPlates)); }
CBDekkTGTvxRec* CTvxGjennomKjor::GetSlabGeometry() const {
  return DynamicDowncast<CBDekkTGTvxRec>(FirstOf(m_pGeometries));
}

// The values belong to the slab geometry and not to the material, so they are missing until the
// geometry has a record in that list.
CTvxRecord* CTvxGjennomKjor::GetSectionMaterialValues() const {
  CBDekkTGTvxRec* geometry = GetSlabGeometry();
  return geometry ? FirstOf(geometry->GetList(BET_LIST_MATERIAL_VALUES)) : nullptr;
}

// The statics object hangs on the plate. Most accessors below go through here, so they give null
// together when the plate has none.
CStatGjenPlate* CTvxGjennomKjor::GetPlateStatics() const {
  CBEUPlate* plate = GetPlate();
  return plate ? DynamicDowncast<CStatGjenPlate>(plate->GetStatikkObject()) : nullptr;
}

CTvxRecordList* CTvxGjennomKjor::GetOpenings() const {
  CBEUPlate* plate = GetPlate();
  return plate ? plate->GetList(PUN_LIST_OPENINGS) : nullptr;
}

CBTArmStrekk* CTvxGjennomKjor::GetTensionBars(int direction) const {
  CBEUPlate* plate = GetPlate();
  if (!plate) return nullptr;
  // Direction 0 means X and any other value means Z, so the 3 used for Z elsewhere fits. Before a
  // calculation each direction has just its first section, whose top bars are the user's input.
  CBPlateTverr* section =
      direction == 0 ? plate->FindSectionX(0.0f, kAnyDistance) : plate->FindSectionZ(0.0f, kAnyDistance);
  return section ? DynamicDowncast<CBTArmStrekk>(section->GetList(BET_LIST_PROVIDED_TOP)) : nullptr;
}

// Looks at the first loaded area only.
CTGjenSnittList* CTvxGjennomKjor::GetForces() const {
  CStatGjenPlate* statics = GetPlateStatics();
  CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr;
  return area ? DynamicDowncast<CTGjenSnittList>(area->GetLoads()) : nullptr;
}

CTvxRecordList* CTvxGjennomKjor::GetResults() const {
  CStatGjenPlate* statics = GetPlateStatics();
  CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr;
  return area ? area->GetResults() : nullptr;
}

namespace {
// The list of the plate statics that holds a kind's results (0 X, 3 Z, 4 oblique).
CTvxRecordList* ShearListOfKind(CStatGjenPlate* statics, int kind, int x, int z, int oblique) {
  // The kinds are 0, 3 and 4, not a running count. Any other kind gives null, as does a plate
  // without statics.
  if (!statics) return nullptr;
  switch (kind) {
    case 0: return statics->GetList(x);
    case 3: return statics->GetList(z);
    case 4: return statics->GetList(oblique);
    default: return nullptr;
  }
}
}  // namespace

CTvxRecordList* CTvxGjennomKjor::GetSectionShearList(int kind) const {
  return ShearListOfKind(GetPlateStatics(), kind, GJEN_LIST_SHEAR_X, GJEN_LIST_SHEAR_Z, GJEN_LIST_SHEAR_OBLIQUE);
}

// The reverse of the lookup above. The X list and every id that is not a shear list both give 0,
// so the caller must already know that it has a shear list.
int CTvxGjennomKjor::GetShearListKind(int listId) {
  switch (listId) {
    case GJEN_LIST_SHEAR_Z: return 3;
    case GJEN_LIST_SHEAR_OBLIQUE: return 4;
    default: return 0;
  }
}

CTvxRecordList* CTvxGjennomKjor::GetShearSummaryList(int kind) const {
  return ShearListOfKind(GetPlateStatics(), kind, GJEN_LIST_SUMMARY_X, GJEN_LIST_SUMMARY_Z, GJEN_LIST_SUMMARY_OBLIQUE);
}

CTvxRecordList* CTvxGjennomKjor::GetMinShearReinforcement() const {
  CStatGjenPlate* statics = GetPlateStatics();
  return statics ? statics->GetList(GJEN_LIST_MIN_SHEAR) : nullptr;
}

// Without a material or without link data the answer is false, the same as for the other kind of
// links.
bool CTvxGjennomKjor::UsesStirrups() const {
  CBMatGjenRec* material = GetMaterial();
  auto* links = material ? DynamicDowncast<CKGenArmSkjRec>(material->GetReinforcementData()) : nullptr;
  return links && links->IsColumn10Zero();
}

// ---------------------------------------------------------------------------
// Default records and the calculation

void CTvxGjennomKjor::EnsureDefaultRecords(int) {
  // Each list is filled only when it is empty, so the method can be called again, and on a loaded
  // document, without adding records.
  if (m_pPrintContents && m_pPrintContents->GetCount() == 0) m_pPrintContents->Append(nullptr, 0, nullptr);
  if (m_pGeometries && m_pGeometries->GetCount() == 0)
    m_pGeometries->Append(CreateRecord(m_pGeometries, kNewRecordKey, 1), 0, nullptr);
  // The material comes before the plate, because CAAStavGjen gives the plate the first material it
  // finds. The geometry comes before it too, as a first section stores a pointer to it.
  if (m_pMaterials) {
    if (m_pMaterials->GetCount() == 0) {
      m_pMaterials->Append(nullptr, 0, nullptr);
      if (CBMatGjenRec* material = GetMaterial()) material->SetUpNewMaterial();
    }
    // Set at each call and not only for a new material, so a loaded document gets the slab kind as
    // well.
    if (CBMatGjenRec* material = GetMaterial())
      if (auto* data = DynamicDowncast<CKGenArmTvxRec>(material->GetReinforcementData())) data->SetSlabKind(1);
  }
  if (m_pPlates && m_pPlates->GetCount() == 0) m_pPlates->Append(CreateRecord(m_pPlates, kNewRecordKey, 1), 0, nullptr);
}

// Removes from the end until one section is left in each direction. The first must stay, since it
// holds the input bars that the other sections are copied from.
void CTvxGjennomKjor::CutSectionsToFirst() {
  CBEUPlate* plate = GetPlate();
  CStatGjenPlate* statics = GetPlateStatics();
  for (CTvxRecordList* sections :
       {plate ? plate->GetList(TEK_LIST_SECTIONS) : nullptr, statics ? statics->GetSections() : nullptr})
    while (sections && sections->GetCount() > 1)
      sections->RemoveAtPosition(sections->FindIndex(sections->GetCount() - 1), 0, nullptr);
}

int CTvxGjennomKjor::CheckInput() {
  CTGjenSnittList* loads = GetForces();
  // Both checks run before the answer is formed, so a failure in the loads does not keep the
  // plate's check from running. A missing load list passes, a missing plate does not.
  const int loadsPass = loads ? loads->CheckInput() : 1;
  CBEUPlate* plate = GetPlate();
  const int platePass = plate ? plate->CheckInput() : 0;
  return loadsPass && platePass ? 1 : 0;
}

// Answers 0 when there is no plate, when the input fails or when a design pass fails; otherwise it
// gives the answer of the second pass.
int CTvxGjennomKjor::Calculate() {
  CBEUPlate* plate = GetPlate();
  if (!plate) return 0;
  if (CBDekkTGTvxRec* geometry = GetSlabGeometry())
    if (geometry->ComputeSectionValues(0)) geometry->ComputeProperties(0);
  // Sections of an earlier run go before the input is checked, so only the input sections are
  // looked at and the new run does not build on old ones.
  CutSectionsToFirst();
  if (!CheckInput()) return 0;
  // Stands after the check, so a run that is refused for its input does not reach it.
  TvxForgetUndoForRun(GetDocument());
  // Every X and Z section marks the capacity warnings its minimum suppresses.
  CStatGjenPlate* statics = GetPlateStatics();
  for (CTvxRecordList* sections : {plate->GetList(TEK_LIST_SECTIONS), statics ? statics->GetSections() : nullptr})
    for (CBPlateTverr* section : TvxRecordsOf<CBPlateTverr>(sections)) section->MarkCapacityWarnings();
  // The second pass starts from the bars the first one raised and its
  // results are the ones shown, so only it warns of them: bars the first
  // pass found too few for the crushing limit may be raised enough.
  plate->HoldWarnings(true);
  const int designed = plate->DesignSections(0, 0);
  // Released before the result is tested, so a failed first pass does not leave the plate with its
  // warnings held back.
  plate->HoldWarnings(false);
  if (!designed) return 0;
  // The first pass's sections are dropped, but bars it raised have been copied to the first
  // section by CBTArmSkGjRec::FillFromSection. If a section went from 1000 to 1200, the second
  // pass starts at 1200.
  CutSectionsToFirst();
  return plate->DesignSections(0, 0);
}

// ---------------------------------------------------------------------------
// CAAStavGjen

void CAAStavGjen::OnRecordUpdate(CTvxRecord* record, bool restoring) {
  if (record) {
    CTvxRecord* material = FirstOf(TekGetRootList(record, TEK_LIST_MATERIALS));
    // Stores the pointer only when it differs, so an update of an unchanged plate writes nothing.
    // Without a material the old pointer stays.
    if (material && record->GetPtr(CStavTvxElem::colMaterial) != material)
      record->StorePtr(material, CStavTvxElem::colMaterial);
    // Gives the plate exactly one statics object: an empty list gets one, and a list read from a
    // file keeps its own. The class is chosen in CreateRecord below.
    if (auto* plate = DynamicDowncast<CStavTvxElem>(record))
      if (CTvxRecordList* statics = plate->GetList(TEK_LIST_STATICS_OBJECT); statics && statics->GetCount() == 0)
        statics->Append(nullptr, 0, nullptr);
  }
  // The base comes last, so it meets a plate that already has its material and statics object.
  CAppAdministrator::OnRecordUpdate(record, restoring);
}

CTvxRecord* CAAStavGjen::CreateRecord(CTvxRecord*, CTvxRecordList* list, int, int) {
  auto* plate = GetRecord() ? DynamicDowncast<CStavTvxElem>(GetRecord()) : nullptr;
  // Compares the list itself with the plate's statics list, so a list of another record is not
  // taken for it. Null means that this administrator makes no record for the list.
  if (plate && list && list == plate->GetList(TEK_LIST_STATICS_OBJECT)) return new CStatGjenPlate;
  return nullptr;
}

// The sections and the statics object are plain lists and need no run record; the others give null
// when the record does not belong to a run.
CTvxRecordList* CAAStavGjen::CreateList(CTvxRecord* record, int listId) {
  if (listId == TEK_LIST_SECTIONS || listId == TEK_LIST_STATICS_OBJECT) return new CTvxRecordList;
  // The plate's other lists (openings, perimeters, links) are the run record's.
  CTekKjoringRec* run = TekGetRunRecord(record);
  return run ? run->CreateList(record, listId) : nullptr;
}
