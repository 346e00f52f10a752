/*
 * Sets up the plate's sections before a design run and turns the checked perimeters into result
 * tables afterwards. A new plate gets a loaded area and one section per direction; later sections
 * copy their bars from the first one, so that first section holds the input. Once the perimeters
 * are checked, OnPerimetersChecked empties the result lists and RecordDirection walks the X and
 * then the Z sections, sending each to the minimum table or to the shear table and its side's
 * summary. Filling a shear row can also write raised bars back to the first section, where a
 * following design pass starts from them.
 */
#include "programs/slabpunch/calculation/plate_results.h"

#include <cmath>

#include "engine/concrete/geometry.h"
#include "engine/slabs/perimeter_records.h"
#include "engine/slabs/plate_statics.h"
#include "engine/slabs/punching_links.h"
#include "engine/concrete/material_view.h"
#include "engine/slabs/punching_records.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/model/input_records.h"

TVX_IMPLEMENT_SERIAL(CBTArmSkGjRec, CTvxRecord, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_SERIAL(CBTMinArmSkGjRec, CTvxRecord, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_SERIAL(CStatGjenPlate, CBStatikkEUPlate, VERSIONABLE_SCHEMA | 624)

namespace {
// The geometry form ("Geometri") names the loaded area's sizes and the
// slab's edge distances and the choice of formula by their prompts.
constexpr UINT IDS_GEOMETRY_FORM = 1202;
const TvxInputNames kAreaNames(RUNTIME_CLASS(CTvxGeoFlate), IDS_GEOMETRY_FORM,
                               {{CTvxGeoFlate::colKind, 21000},
                                {CTvxGeoFlate::colSizeZ, 21004},
                                {CTvxGeoFlate::colSizeX, 21008},
                                {CTvxGeoFlate::colDiameter, 21012}});
// The openings table of the same form shows each opening's shape, sizes and
// place by its headings: the user places an opening, whereas the program
// places the loaded area, whose place no form shows.
const TvxListInputNames kOpeningNames(RUNTIME_CLASS(CTvxGeoFlate), RUNTIME_CLASS(CBPlateUtsparing), PUN_LIST_GEOMETRY,
                                      IDS_GEOMETRY_FORM,
                                      {{CTvxGeoFlate::colKind, 21042},
                                       {CTvxGeoFlate::colSizeZ, 21046},
                                       {CTvxGeoFlate::colSizeX, 21050},
                                       {CTvxGeoFlate::colDiameter, 21054},
                                       {CTvxGeoFlate::colX, 21058},
                                       {CTvxGeoFlate::colZ, 21062}});
const TvxInputNames kEdgeNames(RUNTIME_CLASS(CStatGjenPlate), IDS_GEOMETRY_FORM,
                               {{CBStatikkEUPlate::colLeft, 21900},
                                {CBStatikkEUPlate::colRight, 21901},
                                {CBStatikkEUPlate::colTop, 21902},
                                {CBStatikkEUPlate::colBottom, 21903},
                                {CBStatikkEUPlate::colFormula, 21904}});
// The slab's geometry is the shared engine record itself: the other programs
// show theirs through their own subclasses, which name it on their forms.
const TvxInputNames kSlabNames(RUNTIME_CLASS(CBDekkTGTvxRec), IDS_GEOMETRY_FORM,
                               {{CBDekkTGTvxRec::colThickness, 21016}});
// The forces table ("Krefter") names the forces on the loaded area by its
// column headings; the engine's support forces they derive from are shown
// by no form of slabpunch.
constexpr UINT IDS_FORCES_TABLE = 21910;
const TvxInputNames kForceNames(
    RUNTIME_CLASS(CTGPLastRec), IDS_FORCES_TABLE,
    {{CTGPLastRec::colN, 21911}, {CTGPLastRec::colM2, 21912}, {CTGPLastRec::colM3, 21913}, {CTGPLastRec::colQ, 21914}});
// The tension bars of the two directions are one class in a list of each
// direction's section, shown by the reinforcement form ("Armering"): named
// by it before the bar tables of the other programs' slab sections.
constexpr UINT IDS_BARS_FORM = 21915;
const TvxListInputNames kTensionBarNames(RUNTIME_CLASS(CBTArmSGjRec), RUNTIME_CLASS(CBPlateTverr),
                                         BET_LIST_PROVIDED_TOP, IDS_BARS_FORM,
                                         {{CBTArmSTvxRec::colDiameter, 21916},
                                          {CBTArmSTvxRec::colSpacing, 21917},
                                          {CBTArmSTvxRec::colEdgeDistance, 21918},
                                          {CBTArmSGjRec::colMinSpacing, 21919}});
// The same form shows the shear links of the material's reinforcement data
// by their prompts (the data record's class is the footings' too, where a
// form shows one for each group of bars).
const TvxListInputNames kLinkNames(RUNTIME_CLASS(CKGenArmSkjRec), RUNTIME_CLASS(CBMatGjenRec),
                                   BET_LIST_REINFORCEMENT_DATA, IDS_BARS_FORM,
                                   {{CKGenArmSkjRec::colLinkDiameter, 21920},
                                    {CKGenArmSkjRec::colLinkAngle, 21921},
                                    {CKGenArmSkjRec::colLinkOption, 21922},
                                    {CKGenArmSkjRec::colLinkOption2, 21923}});

// The material form ("Materialdata") names each field of the material by its
// prompt, the design values the program works out from the others too: the
// form shows them, and a user may type over them.
constexpr UINT IDS_MATERIAL_FORM = 21930;
// Each pair is a column index of CBMatGjenRec and the string id of its prompt. The columns are
// given as plain indices here, so a renumbering of the material's columns has to be carried over
// by hand.
const TvxInputNames kMaterialNames(RUNTIME_CLASS(CBMatGjenRec), IDS_MATERIAL_FORM,
                                   {{31, 21931}, {3, 21932},  {6, 21933},  {23, 21934}, {5, 21935},  {16, 21936},
                                    {32, 21937}, {33, 21938}, {34, 21939}, {35, 21940}, {18, 21941}, {19, 21942},
                                    {43, 21943}, {44, 21944}, {36, 21945}, {29, 21946}, {49, 21947}, {38, 21948},
                                    {4, 21949},  {7, 21950},  {8, 21951},  {27, 21952}, {39, 21953}, {25, 21954},
                                    {40, 21955}, {24, 21956}, {41, 21957}, {42, 21958}});

// A section this close to the loaded area's edge, or closer inside it,
// belongs to the area (mm).
constexpr float kEdgeTolerance = 1.0f;
// Required areas closer than this count as equal (mm²).
constexpr float kAreaTolerance = 0.01f;

// Appending a null record leaves it to the list to provide one, and Append answers with a position
// that GetAt turns into the record. A null list gives null, so callers cast and test the answer in
// one step.
CTvxRecord* AppendTo(CTvxRecordList* list) {
  return list ? CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)) : nullptr;
}

// A null list and an empty list both give null, which lets the lookups below be chained without a
// test at each step.
CTvxRecord* FirstOf(CTvxRecordList* list) { return list && list->GetCount() ? list->GetRecord(0) : nullptr; }

// The slab geometry of the document (first record of the root's list 112).
CTvxRecord* SlabGeometryOf(CTvxRecord* record) { return FirstOf(TekGetRootList(record, TEK_LIST_GEOMETRIES)); }

// A missing section, a missing list and a list of another class all count as area 0, so the
// comparisons of areas below need no null checks.
float AnchoredArea(CBPlateTverr* section, int listId) {
  auto* bars = section ? DynamicDowncast<CBTArmStrekk>(section->GetList(listId)) : nullptr;
  return bars ? bars->GetTotalAnchoredArea() : 0.0f;
}

// The first section of the list that holds `section`.
CBPlateTverr* FirstSectionOf(CBPlateTverr* section) {
  // Goes through the parent list, so a section that is not in a list yet gives null, and the first
  // section gives itself. InitSection and FillFromSection test for both cases.
  auto* list = section ? DynamicDowncast<CTvxRecordList>(section->GetParentList()) : nullptr;
  return DynamicDowncast<CBPlateTverr>(FirstOf(list));
}

}  // namespace

// ---------------------------------------------------------------------------
// CBTArmSkGjRec

void CBTArmSkGjRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, 0);
  // The columns are registered in index order. Count and name are bound to their own members, so
  // slots 4 and 15 of m_values stay unused; the array keeps them so that a column number is also
  // its index.
  for (int column = 0; column < kFloatColumns; ++column) {
    if (column == colCount) {
      AddIntCol(dx, &m_count, colCount, {.format = "%i"});
    } else if (column == colName) {
      AddStringCol(dx, &m_name, colName, 0, 0, "");
    } else {
      AddFloatCol(dx, &m_values[column], column, {.format = "%.0f"});
    }
  }
  // Comes after the columns are registered, because the run record's SetColumnFormats redefines
  // only columns it can find.
  PunAskColumnFormats(this, dx, GJEN_FORMATS_SHEAR);
}

// A file older than GJEN_VERSION_TENSION_AREA gets load flag 2 and the base class's answer. From
// that version on, the file must also be no newer than the data version of the running program.
bool CBTArmSkGjRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version < GJEN_VERSION_TENSION_AREA) {
    loadFlags |= 2;
    return loadable;
  }
  return loadable && version <= TvxDocumentApp().GetDataVersion();
}

// Keeps an older file from being read for columns it does not hold. The three groups came in
// steps: a file of exactly GJEN_VERSION_SUMMARIES can hold columns 9 to 15 but not the tension
// area, hence the "<=" in the last test.
bool CBTArmSkGjRec::IsColumnStored(int column) {
  const int version = GetFileVersion();
  if (column >= colCompressionUtilisation && column <= colCapacityWith && version < GJEN_VERSION_SHEAR_COLUMNS_6_8)
    return false;
  if (column >= colCapacityWithout && column <= colName && version < GJEN_VERSION_SUMMARIES) return false;
  if (column == colTensionArea && version <= GJEN_VERSION_SUMMARIES) return false;
  return CTvxRecord::IsColumnStored(column);
}

void CBTArmSkGjRec::FillFromSection(CBPlateTverr* section, CBTArmSkGjRec* summary) {
  if (!section) return;
  // The governing row: the largest required area, a tie (within 0.01)
  // decided by the larger tension utilisation; apart from it the row with
  // the largest compression utilisation.
  CTGPResult* governing = nullptr;
  // Everything starts at 0, so a section without result rows, or with only zero areas and
  // utilisations, has no governing row and stores zeros.
  float maxArea = 0, maxUtilisation = 0, maxCompression = 0, compressionForce = 0, lastCompressionCapacity = 0;
  std::string compressionName;
  for (CTGPResult* row : TvxRecordsOf<CTGPResult>(section->GetList(PUN_LIST_BASE_RESULTS))) {
    const float area = row->GetFloat(CTGPResult::colLinkArea);
    const float utilisation = row->GetFloat(CTGPResult::colUtilisation);
    const float compression = row->GetFloat(CTGPResult::colFaceUtilisation);
    // With rows of area 100 at utilisation 0.9 and then 200 at 0.5, the second governs and
    // maxUtilisation falls to 0.5: it is the governing row's value, not the largest of the
    // section. With 100 at 0.8 and then 100.005 at 0.9 the areas count as equal, and the second
    // governs by its utilisation.
    if (area > maxArea + kAreaTolerance ||
        (std::fabs(area - maxArea) <= kAreaTolerance && utilisation > maxUtilisation)) {
      governing = row;
      maxUtilisation = utilisation;
    }
    // Stands after the comparison, which needs the largest area of the earlier rows only.
    maxArea = std::max(maxArea, area);
    // Tracked apart from the governing row, since the row with the highest compression need not be
    // the one that needs most links. A strict comparison keeps the first of equal rows.
    if (compression > maxCompression) {
      maxCompression = compression;
      compressionForce = row->GetFloat(CTGPResult::colForcePerLength);
      compressionName = row->GetString(CTGPResult::colName);
    }
    lastCompressionCapacity = row->GetFloat(CTGPResult::colVmaxFace);
  }
  // Reads a column of the governing row, or 0 when no row governs, so that the stores below
  // overwrite every old value.
  auto value = [governing](int column) { return governing ? governing->GetFloat(column) : 0.0f; };

  CBTArmSkjaer* links = section->GetShearList(PUN_LIST_PROVIDED_LINKS);
  auto* firstLink = DynamicDowncast<CBTArmSkjaerRec>(FirstOf(links));
  // Only the first link record decides. A missing record and a count below 1 both give 0, which
  // also keeps the link's diameter and angle out of the summary further down.
  const int count = firstLink && firstLink->m_count >= 1 ? firstLink->m_count : 0;
  StoreFloat(section->GetX(), colPosition);
  StoreInt(count, colCount);
  StoreFloat(maxArea, colArea);
  StoreFloat(value(CTGPResult::colForcePerLength), colForce);
  StoreFloat(maxUtilisation, colUtilisation);
  StoreFloat(value(CTGPResult::colWidth), colPerimeter);
  StoreFloat(value(CTGPResult::colLinkAreaPerMetre), colAreaPerLength);
  SetString(governing ? governing->GetString(CTGPResult::colName) : std::string(), 0, nullptr, colName);
  auto* plate = dynamic_cast<CBPlate*>(section->GetMember());
  // Depth layer 0 takes the tension area from the top bars, any other layer from the bottom bars.
  // Without a plate the layer is taken as 0.
  const int layer = plate ? plate->GetDepthLayer() : 0;
  StoreFloat(AnchoredArea(section, layer == 0 ? BET_LIST_PROVIDED_TOP : BET_LIST_PROVIDED_BOTTOM), colTensionArea);

  // The summary gathers several sections of one side, so it is updated and not simply overwritten.
  // It may be null, in which case only this row is filled.
  if (summary) {
    if (maxCompression > kAreaTolerance) {
      // Keeps the worst section of the side: with a stored 0.6, a section at 0.5 changes nothing,
      // while one at 0.7 replaces utilisation, force and name together.
      if (summary->GetFloat(colCompressionUtilisation) < maxCompression) {
        summary->StoreFloat(maxCompression, colCompressionUtilisation);
        summary->StoreFloat(lastCompressionCapacity, colCompressionCapacity);
        summary->StoreFloat(compressionForce, colForce);
        summary->SetString(compressionName, 0, nullptr, colName);
      }
    } else {
      // Without noticeable compression the governing row's five values from colVc1 on go to
      // summary columns 8 to 12, from colCapacityWith to colCapacityMaxBars. This relies on both
      // runs of columns being consecutive and in the same order.
      for (int k = 0; k < 5; ++k) summary->StoreFloat(value(CTGPResult::colVc1 + k), colCapacityWith + k);
    }
    // A section without links leaves the diameter and angle that an earlier section of the side
    // wrote. A count above 0 also guarantees that firstLink is not null.
    if (count > 0) {
      summary->StoreFloat(firstLink->m_diameter, colDiameter);
      summary->StoreFloat(firstLink->m_angle, colAngle);
    }
  }

  // Bars the design raised in a section become the input bars of its direction.
  if (layer == 0) {
    // The first section is left out, as it would only be compared with itself. The areas are
    // compared so that bars are only ever raised: a section with fewer bars than the first leaves
    // the input alone.
    CBPlateTverr* first = FirstSectionOf(section);
    if (first && first != section &&
        AnchoredArea(first, BET_LIST_PROVIDED_TOP) < AnchoredArea(section, BET_LIST_PROVIDED_TOP)) {
      // This copy is what links the two passes of CTvxGjennomKjor::Calculate: the sections after
      // the first are removed between them, so bars raised elsewhere survive only in the first
      // section.
      auto* from = DynamicDowncast<CBTArmStrekk>(section->GetList(BET_LIST_PROVIDED_TOP));
      if (auto* to = DynamicDowncast<CBTArmStrekk>(first->GetList(BET_LIST_PROVIDED_TOP))) to->CopyFrom(from);
    }
  }
}

// ---------------------------------------------------------------------------
// CBTMinArmSkGjRec

namespace {
// The table copies the plate's minimum links: not set where the plate is too
// thin to take links.
const TvxUnsetForNone kNoLinkArea(RUNTIME_CLASS(CBTMinArmSkGjRec), CBTMinArmSkGjRec::colMinShearArea);
const TvxUnsetForNone kNoRadialSpacing(RUNTIME_CLASS(CBTMinArmSkGjRec), CBTMinArmSkGjRec::colRadialSpacing);
const TvxUnsetForNone kNoSpacingInside(RUNTIME_CLASS(CBTMinArmSkGjRec), CBTMinArmSkGjRec::colTangentialInside);
const TvxUnsetForNone kNoSpacingOutside(RUNTIME_CLASS(CBTMinArmSkGjRec), CBTMinArmSkGjRec::colTangentialOutside);
}  // namespace

void CBTMinArmSkGjRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddStringCol(dx, &m_name, colName, 0, 0, "");
  // Column 0 is the name, so the number columns start at 1 and slot 0 of m_values stays unused.
  for (int column = colDiameter; column <= colTangentialOutside; ++column)
    AddFloatCol(dx, &m_values[column], column, {.format = "%.0f"});
  PunAskColumnFormats(this, dx, GJEN_FORMATS_MIN_SHEAR);
}

// Takes what the section's minimum record and its bars on one face hold. Without a minimum record
// the required values become 0, while the spacing and area of the actual bars are still filled in.
void CBTMinArmSkGjRec::FillFromSection(CBPlateTverr* section, int face, int direction) {
  if (!section) return;
  // The four row titles follow each other in the string table: X top at +0, X bottom at +1, Z top
  // at +2, Z bottom at +3. For the bottom in Z this gives 1 + 2 * 1 = 3.
  SetString(TvxLoadString(IDS_GJEN_MIN_SHEAR_FIRST + static_cast<UINT>(face + 2 * direction)), 0, nullptr, colName);
  CBTMinArmTvxRec* minimum = section->GetMinimumRecord();
  auto min = [minimum](int column) { return minimum ? minimum->GetFloat(column) : 0.0f; };
  const bool bottom = face == 1;
  // The minimum record keeps the two faces side by side: columns 1, 6 and 0 for the bottom, 3, 7
  // and 2 for the top.
  StoreFloat(min(bottom ? 1 : 3), colDiameter);
  StoreFloat(min(bottom ? 6 : 7), colMaxSpacing);
  StoreFloat(min(bottom ? 0 : 2), colMinArea);
  CBTArmStrekk* bars = section->GetFaceList(face);
  float spacing = 0;
  // The spacing is asked for only when the face has bars; otherwise it is stored as 0.
  if (bars && bars->GetCount() > 0)
    spacing = CBTArmStrekk::GetLayerBarSpacing(bars, nullptr, section->GetGeometry(), 0.0f, false, false);
  StoreFloat(spacing, colSpacing);
  StoreFloat(bars ? bars->GetTotalArea() : 0.0f, colArea);
  // Copies four neighbouring columns, from the minimum link area to the outside tangential
  // spacing, into columns 6 to 9. Both enumerations must keep these four in the same order. They
  // belong to the section and not to a face, so both face rows carry the same values.
  for (int k = 0; k < 4; ++k) StoreFloat(min(CBTMinArmPlateEURec::colLinkArea + k), colMinShearArea + k);
}

// ---------------------------------------------------------------------------
// CStatGjenPlate

namespace {
// The lists this class adds to the base's. The same array drives their creation, their lookup and
// their emptying before new results, so an id added here also needs a case in the run record's
// CreateList, which otherwise gives null.
const int kOwnLists[] = {GJEN_LIST_SHEAR_X, GJEN_LIST_SHEAR_Z, GJEN_LIST_SUMMARY_X, GJEN_LIST_SUMMARY_Z,
                         GJEN_LIST_MIN_SHEAR};
bool IsOwnList(int id) {
  for (int own : kOwnLists)
    if (own == id) return true;
  return false;
}
}  // namespace

// The cast drops const because GetMember is called on a non-const object; nothing is changed here.
CBPlate* CStatGjenPlate::GetPlate() const {
  return DynamicDowncast<CBPlate>(const_cast<CStatGjenPlate*>(this)->GetMember());
}

CTvxLastflateEURec* CStatGjenPlate::GetFirstLoadedArea() const {
  return DynamicDowncast<CTvxLastflateEURec>(FirstOf(GetAreas()));
}

// A new object gets its starting records here. A restored one is left as it was read, since
// appending would add a second loaded area to the stored one.
void CStatGjenPlate::OnUpdate(bool restoring) {
  if (!restoring) {
    AppendTo(GetAreas());
    CBPlate* plate = GetPlate();
    // The X sections belong to the plate and the Z sections to this object, so both lists are
    // looked at. The first section is made only in an empty list, and InitSection places it at 0.
    for (CTvxRecordList* sections : {plate ? plate->GetList(TEK_LIST_SECTIONS) : nullptr, GetSections()})
      if (sections && sections->GetCount() == 0)
        if (auto* section = DynamicDowncast<CBPlateTverr>(AppendTo(sections))) InitSection(section, 0.0f);
  }
  CBStatikkEUPlate::OnUpdate(restoring);
}

bool CStatGjenPlate::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // The base goes first, and the edge flags are read after it. When it turns the change down, the
  // formula stays as it is.
  const bool answer = CBStatikkEUPlate::OnFieldChanged(value, code, sender, column);
  const bool edgeTicked = column >= colHasLeft && column <= colHasBottom;
  // Follows only a validated change of an edge tick. A change made while restoring is left out, so
  // the formula that is being restored is not overwritten by a derived one.
  if (answer && edgeTicked && (code & TVX_SET_VALIDATE_AFTER) && !(code & TVX_SET_RESTORING)) {
    const bool anyEdge = m_hasLeft || m_hasRight || m_hasTop || m_hasBottom;
    const int formula = anyEdge ? kGjenFormulaEdgeOrCorner : kGjenFormulaInner;
    // Set with flags 0, so the nested call of OnFieldChanged fails the test above and the chain
    // ends there. Clearing one of two ticked edges changes nothing, because the formula already
    // matches.
    if (m_formula != formula) SetInt(formula, 0, sender, colFormula);
  }
  return answer;
}

bool CStatGjenPlate::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CBStatikkEUPlate::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // A file up to GJEN_VERSION_OLD_FILE is marked with load flag 0x10 and skips the upper limit
  // below, which it could not exceed in any sensible case.
  if (version <= GJEN_VERSION_OLD_FILE) {
    loadFlags |= 0x10;
    return loadable;
  }
  return loadable && version <= TvxDocumentApp().GetDataVersion();
}

bool CStatGjenPlate::IsListStored(CTvxRecordList* child) {
  const int id = GetListId(child);
  // The summaries and the minimum table came with GJEN_VERSION_SUMMARIES. The two per-section
  // lists are older and are left to the base.
  if ((id == GJEN_LIST_SUMMARY_X || id == GJEN_LIST_SUMMARY_Z || id == GJEN_LIST_MIN_SHEAR) &&
      GetFileVersion() < GJEN_VERSION_SUMMARIES)
    return false;
  return CBStatikkEUPlate::IsListStored(child);
}

// The run record decides the class of each list, while this object owns it. Without a run record
// the own lists are not made, so later uses of GetList test for null.
void CStatGjenPlate::CreateChildLists() {
  CBStatikkEUPlate::CreateChildLists();
  CTekKjoringRec* run = TekGetRunRecord(this);
  for (int id : kOwnLists) {
    CTvxRecordList* list = run ? run->CreateList(this, id) : nullptr;
    if (!list) continue;
    list->SetOwned(true);
    m_lists[id] = list;
    AddChild(list);
  }
}

CTvxRecord* CStatGjenPlate::CreateRecord(CTvxRecordList* list, int key, int column) {
  const int id = GetListId(list);
  // Has to be tested before IsOwnList, which also answers true for this id and would give the row
  // the wrong class. The casts in RecordDirection would then fail and the minimum table would stay
  // empty.
  if (id == GJEN_LIST_MIN_SHEAR) return new CBTMinArmSkGjRec;
  if (IsOwnList(id)) return new CBTArmSkGjRec;
  return CBStatikkEUPlate::CreateRecord(list, key, column);
}

CTvxRecordList** CStatGjenPlate::GetListSlot(int listId) {
  if (IsOwnList(listId)) return &m_lists[listId];
  return CBStatikkEUPlate::GetListSlot(listId);
}

int CStatGjenPlate::GetListId(CTvxRecordList* child) { return CBStatikkEUPlate::GetListId(child); }

// The first section of a direction stands at 0 and takes the slab's geometry; its bars are the
// user's input and are not touched. A section outside any list is treated the same way. Later ones
// take their reinforcement from the first at the given position.
void CStatGjenPlate::InitSection(CBPlateTverr* section, float position) {
  if (!section) return;
  CBPlateTverr* first = FirstSectionOf(section);
  if (!first || first == section) {
    section->StoreFloat(0.0f, CTvxTverrElem::colX);
    section->StorePtr(SlabGeometryOf(this), CTvxTverrElem::colGeometry);
    return;
  }
  section->TakeReinforcementFrom(first, position);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
}

void CStatGjenPlate::InitObliqueSection(CBPlateTverr* section, float position, float angle) {
  if (!section) return;
  // The later oblique sections copy the first one, so the combining of X and Z bars further down
  // is done once for each list of oblique sections.
  CBPlateTverr* first = FirstSectionOf(section);
  if (first && first != section) {
    section->TakeReinforcementFrom(first, position);
    CBTArmSkjaer* links = section->GetShearList(PUN_LIST_PROVIDED_LINKS);
    // Only the last link record has its count set to 0; the records before it keep theirs. This
    // comes before the provided set is copied, so the required set gets the same count.
    if (links && links->GetCount() > 0) links->GetRecord(links->GetCount() - 1)->StoreInt(0, CBTArmSkjaerRec::colCount);
    section->CopyProvidedToRequired();
    return;
  }
  section->StoreFloat(0.0f, CTvxTverrElem::colX);
  section->StorePtr(SlabGeometryOf(this), CTvxTverrElem::colGeometry);
  CBPlate* plate = GetPlate();
  auto* sx = DynamicDowncast<CBPlateTverr>(FirstOf(plate ? plate->GetList(TEK_LIST_SECTIONS) : nullptr));
  auto* sz = DynamicDowncast<CBPlateTverr>(FirstOf(GetSections()));
  const float ax = AnchoredArea(sx, BET_LIST_PROVIDED_TOP), az = AnchoredArea(sz, BET_LIST_PROVIDED_TOP);
  // Starts from the direction with the smaller top area, since bars can then be added but never
  // have to be taken away. Equal areas choose the Z section.
  section->TakeReinforcementFrom(ax >= az ? sz : sx, position);
  const float amin = std::min(ax, az);
  // The provided bars are copied to the required set first, because the extra area is added to the
  // required top list. The copy back at the end makes both sets equal.
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  section->CopyProvidedToRequired();
  const double s = std::sin(angle), c = std::cos(angle);
  // The sine and cosine squares add up to 1, so the sum is a weighted mean of the two areas and
  // never falls below the smaller, apart from rounding. With 1000 in X, 600 in Z and 45 degrees:
  // 500 + 300 - 600 = 200 is added, which gives 800.
  const auto extra = static_cast<float>(ax * s * s + az * c * c - amin);
  section->AddAreaToFace(extra, DynamicDowncast<CBTArmStrekk>(section->GetList(BET_LIST_REQUIRED_TOP)));
  section->CopyRequiredToProvided();
}

// Looks at the first top layer of the first section in each direction and answers 0 when the input
// can be used, otherwise the id of the message.
int CStatGjenPlate::CheckReinforcementInput() {
  CBPlate* plate = GetPlate();
  auto* sx = DynamicDowncast<CBPlateTverr>(FirstOf(plate ? plate->GetList(TEK_LIST_SECTIONS) : nullptr));
  auto* sz = DynamicDowncast<CBPlateTverr>(FirstOf(GetSections()));
  auto* lx = DynamicDowncast<CBTArmSTvxRec>(FirstOf(sx ? sx->GetList(BET_LIST_PROVIDED_TOP) : nullptr));
  auto* lz = DynamicDowncast<CBTArmSTvxRec>(FirstOf(sz ? sz->GetList(BET_LIST_PROVIDED_TOP) : nullptr));
  // Both directions need bars: one empty direction is enough to stop here, and the comparison of
  // covers below can rely on both records.
  if (!lx || !lz) return GJEN_MSG_NO_TENSION_BARS;
  const float cx = lx->m_edgeDistance, cz = lz->m_edgeDistance, dx = lx->m_diameter, dz = lz->m_diameter;
  // The inner layer lies at least one bar of the outer one deeper (0.2 mm tolerance).
  if (cx < cz) return cz + 0.2f < cx + dx ? GJEN_MSG_COVERS_DISAGREE : 0;
  // Covers of 25 and 25 with 12 mm bars fail, since 25.2 < 37: the two layers would lie in each
  // other. Covers of 37 in X and 25 in Z pass. Equal covers also end up in this line.
  return cx + 0.2f < cz + dz ? GJEN_MSG_COVERS_DISAGREE : 0;
}

// Rebuilds the tables from nothing each time, so rows of an earlier area or pass do not mix with
// the new ones.
void CStatGjenPlate::OnPerimetersChecked() {
  for (int id : kOwnLists)
    if (CTvxRecordList* list = GetList(id)) list->RemoveAll(0, nullptr);
  CBPlate* plate = GetPlate();
  CTvxFlateRec* area = plate ? plate->GetCurrentLoadArea() : nullptr;
  // When the plate names no current area the first one is used. With no area at all the edge is 0,
  // and then no section can count as lying inside.
  if (!area) area = GetFirstLoadedArea();
  const float a = area ? area->GetEdgeCoordinate(kPunRight, kPunTrueSize) : 0.0f;
  const float b = area ? area->GetEdgeCoordinate(kPunUnder, kPunTrueSize) : 0.0f;
  RecordDirection(plate ? plate->GetList(TEK_LIST_SECTIONS) : nullptr, a, 0, GetList(GJEN_LIST_SHEAR_X),
                  GetList(GJEN_LIST_SUMMARY_X), GetList(GJEN_LIST_MIN_SHEAR));
  RecordDirection(GetSections(), b, 1, GetList(GJEN_LIST_SHEAR_Z), GetList(GJEN_LIST_SUMMARY_Z),
                  GetList(GJEN_LIST_MIN_SHEAR));
}

// Sorts the sections by their distance from the origin against the loaded area's edge. For an edge
// at 150: up to 149 a section goes to the minimum table, between 149 and 151 to the summary only,
// and from 151 to both the summary and the per-section list.
void CStatGjenPlate::RecordDirection(CTvxRecordList* sections, float edge, int direction, CTvxRecordList* perSection,
                                     CTvxRecordList* summaries, CTvxRecordList* minimum) {
  // The first summary stands even when no section lies outside the area.
  auto* first = DynamicDowncast<CBTArmSkGjRec>(AppendTo(summaries));
  CBTArmSkGjRec* second = nullptr;
  float sign = 0;
  for (CBPlateTverr* section : TvxRecordsOf<CBPlateTverr>(sections)) {
    const float p = section->GetX();
    if (std::fabs(p) <= edge - kEdgeTolerance) {
      // Bottom before top, so each section inside the area gives two rows in that order.
      for (int face : {1, 0})
        if (auto* row = DynamicDowncast<CBTMinArmSkGjRec>(AppendTo(minimum)))
          row->FillFromSection(section, face, direction);
      continue;
    }
    if (!second) {
      // The first section outside fixes which sign belongs to the first summary, as sign is still
      // 0 and the product is not negative. With sections at 300, 500, -300 and -500 the first two
      // go to the first summary, and -300 creates the second one. From then on sign stays as it
      // is.
      if (p * sign >= 0)
        sign = p;
      else
        second = DynamicDowncast<CBTArmSkGjRec>(AppendTo(summaries));
    }
    auto* row = DynamicDowncast<CBTArmSkGjRec>(AppendTo(perSection));
    if (!row) continue;
    // The row has to be filled even for a section on the edge, since this call is also what
    // updates the summary; the row is taken out again afterwards. A null summary is accepted.
    row->FillFromSection(section, p * sign >= 0 ? first : second);
    // A section on the area's edge counts in the summary only.
    if (std::fabs(p) < edge + kEdgeTolerance)
      perSection->RemoveAtPosition(perSection->FindIndex(perSection->GetCount() - 1), 0, nullptr);
  }
}
