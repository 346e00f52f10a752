/*
 * Keeps one slab geometry per concrete part of a footing in step with the design and supplies the
 * bar diameters for the minimum-reinforcement rules. GeoUpdateMinimum drives the parts: it reuses
 * or rebuilds the geometries in the root's problem, refreshes them and has the engine compute
 * their values, which CMinArmInfo shows beside each part's name and distance. The records made by
 * GeoCreateSectionMinimum serve the calculated sections instead, through the Take hooks. Both look
 * first at provided bars and then at general reinforcement data. For parts, that data is found by
 * the bar list id, so the name stored in a geometry steers the lookup.
 */
#include "programs/footings/model/footing_minimum.h"

#include <algorithm>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/slabs/column_geometry.h"
#include "engine/slabs/plate_statics.h"
#include "engine/statics/elements.h"
#include "engine/statics/list_ids.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_kinds.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"

TVX_IMPLEMENT_SERIAL(CBDekkGeoGeoRec, CBDekkTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmGeoRec, CMinArmDekEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CMinArmInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGeoChangeViewMinArm, CTvxChangeView)
TVX_IMPLEMENT_SERIAL(CBTMinArmGeoRec, CBTMinArmTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmDekkeGeoRec, CBTMinArmDekEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmPlateGeoRec, CBTMinArmPlateEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmRSoylGeoRec, CBTMinArmR_SoyEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmSSoylGeoRec, CBTMinArmS_SoyEURec, VERSIONABLE_SCHEMA | 510)

void CBDekkGeoGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CBDekkTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_distance, colDistance,
              {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.0f",
               .initial = 0,
               .min = 0,
               .userMin = 0,
               .userMax = 10000});
}

// The name must match exactly, letter case included. "Mur" and "Vegg" share one pair of lists, so
// a change to those bars reaches both. Example: "X" with `first` false gives 1042, the list of its
// top face.
int CBDekkGeoGeoRec::GetBarListId(bool first) const {
  const struct {
    const char* name;
    int first, second;
  } parts[] = {{"Såle", 1047, 1048}, {"Mur", 1049, 1050}, {"X", 1041, 1042}, {"Z", 1043, 1044}, {"Vegg", 1049, 1050}};
  for (const auto& p : parts)
    if (m_name == p.name) return first ? p.first : p.second;
  return 0;
}

// GeoUpdateMinimum calls this after storing the thickness and before computing the minimum values,
// so that the engine doesn't work with the shape of an earlier thickness.
void CBDekkGeoGeoRec::Refresh() {
  RecomputeShape();
  RecomputeMaterialValues(true);
}

// Gives the part a CMinArmGeoRec instead of the engine's own record type, which is what makes the
// diameter getters below available on its minimum values.
CTvxRecord* CBDekkGeoGeoRec::CreateMinimumRecord() { return new CMinArmGeoRec; }

void CMinArmGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CMinArmDekEURec::DescribeColumns(dx);
  // Shown whole millimetres while the section checks hold.
  for (int column = 0; column <= 7; ++column) {
    // The exchange may come without column info, and a column may not be found in it; both cases
    // leave the formatting as the base class set it.
    CTvxColInfo* col = dx.m_pInfo ? dx.m_pInfo->FindColumn(column) : nullptr;
    if (!col) continue;
    col->SetResultMask(FOOTING_STATE_SECTION_CHECK);
    // OR keeps the flags the base class gave the column; a plain assignment would drop them.
    col->SetFlags(static_cast<WORD>(col->GetFlags() | TVX_CF_DEFAULT));
    if (auto* numeric = DynamicDowncast<CTvxNumColInfo>(col)) numeric->SetFormat("%.0f", "%.0f");
  }
}

float CMinArmGeoRec::GetBottomBarDiameter() { return Diameter(true); }
float CMinArmGeoRec::GetTopBarDiameter() { return Diameter(false); }

// Searches in two steps: the first layer of the part's bar list, then the general reinforcement
// data of the root's material. Example: the top of "Såle" reads list 1048; a first layer of 16
// gives 16 whatever layers follow, and an empty list gives the data's top diameter.
float CMinArmGeoRec::Diameter(bool bottom) {
  // The part's name is known to the owning geometry alone, so a record without such an owner can't
  // choose a list and answers 0.
  auto* geometry = DynamicDowncast<CBDekkGeoGeoRec>(GetOwnerRecord());
  if (!geometry) return 0;
  const int listId = geometry->GetBarListId(bottom);
  CTekKjoringRec* run = TekGetRunRecord(this);
  auto* root = dynamic_cast<CTvxRarovaKjor*>(run);
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  CTvxRecordList* layers = problem && listId ? problem->GetList(listId) : nullptr;
  // A first record of another type doesn't end the search; it falls through to the general data
  // below.
  if (layers && layers->GetCount() > 0)
    if (auto* layer = DynamicDowncast<CLArmSGeoRec>(layers->GetRecord(0))) return layer->m_diameter;
  CBMatGeotRec* material = root ? root->GetMaterialRecord() : nullptr;
  // The top diameter of a part's data is its column 1; a part of no list
  // reads column 0.
  auto* data = material ? DynamicDowncast<CKGenArmTvxRec>(material->GetGenArmRecord(listId)) : nullptr;
  if (!data) return 0;
  return bottom || listId == 0 ? data->m_bottomDiameter : data->m_topDiameter;
}

void CMinArmInfo::AttachSource(CTvxDataSource* source) {
  // Read before the base call and the SetColumn calls, since these give the table its columns and
  // would change the answer.
  const bool first = !HasColumns();
  if (first) CTvxSpreadInfo::AttachSource(source);
  auto* root = dynamic_cast<CTvxRarovaKjor*>(source);
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  // Renewed on each attach, unlike the columns, so that the table follows the geometries of the
  // new source. A source that isn't a footing root clears it.
  SetMainSource(problem ? problem->GetList(TEK_LIST_GEOMETRIES) : nullptr);
  if (!first) return;
  SetColumn(0, CTGeomTvxRec::colName);
  SetColumn(1, CBDekkGeoGeoRec::colDistance);
  // The -1 stands where the two columns above name a column of the row itself; the third argument
  // is the column of the record that GetSubRecord returns. View column 5 thus shows column 3 of
  // the minimum values.
  for (int column = 0; column <= 7; ++column) SetColumn(column + 2, -1, column);
}

// The same record serves all view columns. Null is the answer for a row that is no footing part,
// such as a column geometry, and for a part whose minimum values aren't there yet.
CTvxRecord* CMinArmInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  auto* geometry = DynamicDowncast<CBDekkGeoGeoRec>(rowRecord);
  CTvxRecordList* values = geometry ? geometry->GetList(BET_LIST_SLAB_MIN) : nullptr;
  return values && values->GetCount() > 0 ? values->GetRecord(0) : nullptr;
}

// Works in two passes: first the list is made to match `parts`, then each geometry gets its
// distance, is refreshed and computes its minimum values. The first part that fails ends the run
// with false, and the parts before it keep their new values.
bool GeoUpdateMinimum(CTvxRarovaKjor& root, const std::vector<GeoPart>& parts) {
  CRarovaProblem* problem = root.GetProblem();
  CBMatGeotRec* material = root.GetMaterialRecord();
  CTvxRecordList* geometries = problem ? problem->GetList(TEK_LIST_GEOMETRIES) : nullptr;
  if (!geometries || !material) return false;
  // Geometries of other parts or thicknesses are made anew.
  // The column's geometries (made with its sections) are not the parts'.
  std::vector<CBDekkGeoGeoRec*> kept = TvxRecordsOf<CBDekkGeoGeoRec>(geometries);
  // Column geometries are counted so that the total can be checked as well: three parts and two
  // columns must make a list of five. A sixth geometry of some other kind makes the lists differ
  // and forces a rebuild.
  const std::vector<CTvxRecord*> all = geometries->GetRecords();
  const auto columns =
      std::count_if(all.begin(), all.end(), [](CTvxRecord* g) { return DynamicDowncast<CBSoyTGTvxRec>(g) != nullptr; });
  bool same = kept.size() == parts.size() && int(kept.size() + columns) == geometries->GetCount();
  // Parts are compared by position, so the same parts in another order count as changed. The
  // thickness is narrowed to float before the comparison because the geometry holds a float;
  // comparing with the double would find a difference for a value such as 250.1. The distance is
  // left out, since it is stored anew below in either case.
  for (size_t i = 0; same && i < parts.size(); ++i)
    same = kept[i]->m_name == parts[i].name && kept[i]->m_thickness == float(parts[i].thickness);
  if (!same) {
    // Runs backwards because each removal shifts the later records down; a forward loop would skip
    // the neighbour of a removed one.
    for (int i = geometries->GetCount() - 1; i >= 0; --i)
      if (!DynamicDowncast<CBSoyTGTvxRec>(geometries->GetRecord(i))) geometries->RemoveAt(i, 0, nullptr);
    // These pointers refer to geometries just taken out of the list and must not be used again.
    kept.clear();
    for (const GeoPart& part : parts) {
      auto* geometry =
          DynamicDowncast<CBDekkGeoGeoRec>(CTvxRecordList::GetAt(geometries->Append(new CBDekkGeoGeoRec, 0, nullptr)));
      if (!geometry) return false;
      // The name has to be in place before the minimum values are computed, because GetBarListId
      // picks the bar lists by it.
      geometry->StoreString(part.name, CTGeomTvxRec::colName);
      geometry->StoreFloat(float(part.thickness), CBDekkTGTvxRec::colThickness);
      kept.push_back(geometry);
    }
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    // The order matters: the distance is written, then shape and material values are renewed, and
    // the minimum computation comes last because it builds on them.
    kept[i]->StoreFloat(float(parts[i].distance), CBDekkGeoGeoRec::colDistance);
    kept[i]->Refresh();
    if (!kept[i]->ComputeMinimumReinforcement(material)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Minimum results of the sections

namespace {
// General-reinforcement columns: diameters of the bottom and top bars and of the stirrups.
enum { kGenBottom = 0, kGenTop = 1, kGenStirrup = 2 };

CKGenArmTvxRec* GenArmOfList(CTvxRecord* record, int listId) {
  CRarovaProblem* problem = FindProblem(record);
  return problem ? DynamicDowncast<CKGenArmTvxRec>(problem->GetGenArmRecord(listId)) : nullptr;
}

// The data of the bar list that feeds a side of the section's part.
CKGenArmTvxRec* PartGenArm(CTvxRecord* record, int side) {
  // The way leads from the result record to its section and on to the section's geometry. Side 1
  // is the bottom face and any other value counts as the top. A section whose geometry isn't a
  // footing part gives null, and the diameter then depends on the face list alone.
  auto* section = DynamicDowncast<CTvxTverrElem>(record->GetOwnerRecord());
  auto* geometry = section ? DynamicDowncast<CBDekkGeoGeoRec>(section->GetGeometry()) : nullptr;
  return geometry ? GenArmOfList(record, geometry->GetBarListId(side == 1)) : nullptr;
}

// The first layer's diameter of a face list, else the data's column; false
// when neither exists (the column then stays as it is).
bool FaceDiameter(CBTArmStrekk* face, CKGenArmTvxRec* data, int column, float& phi) {
  // Column 0 of the first layer counts, so a face with layers of 12 and 16 gives 12. `column`
  // applies to the general data, not to the layer.
  if (face && face->GetCount() > 0) {
    phi = face->GetRecord(0)->GetFloat(0);
    return true;
  }
  if (!data) return false;
  phi = data->GetFloat(column);
  return true;
}

CBTArmStrekk* Face(CBetongTverr* section, int side) { return section ? section->GetFaceList(side) : nullptr; }
}  // namespace

CKGenArmTvxRec* CBTMinArmDekkeGeoRec::GetGenArmRecord(int side) { return PartGenArm(this, side); }
// Side 1 goes with kGenBottom here, and side 0 with kGenTop in the next method. The side selects
// both the face list and the data record, so the two must be changed together.
void CBTMinArmDekkeGeoRec::TakeBottomDiameter(CBetongTverr* section) {
  if (float phi = 0; FaceDiameter(Face(section, 1), GetGenArmRecord(1), kGenBottom, phi)) SetBottomDiameter(phi);
}
void CBTMinArmDekkeGeoRec::TakeTopDiameter(CBetongTverr* section) {
  if (float phi = 0; FaceDiameter(Face(section, 0), GetGenArmRecord(0), kGenTop, phi)) SetTopDiameter(phi);
}

CKGenArmTvxRec* CBTMinArmPlateGeoRec::GetGenArmRecord(int side) { return PartGenArm(this, side); }
void CBTMinArmPlateGeoRec::TakeBottomDiameter(CBetongTverr* section) {
  if (float phi = 0; FaceDiameter(Face(section, 1), GetGenArmRecord(1), kGenBottom, phi)) SetBottomDiameter(phi);
}
void CBTMinArmPlateGeoRec::TakeTopDiameter(CBetongTverr* section) {
  if (float phi = 0; FaceDiameter(Face(section, 0), GetGenArmRecord(0), kGenTop, phi)) SetTopDiameter(phi);
}
// A section that isn't a plate, or a plate without links, uses the stirrup column of the bottom
// list's data. With neither source the record keeps the link diameter it has.
void CBTMinArmPlateGeoRec::TakeStirrupDiameter(CBetongTverr* section) {
  auto* plate = DynamicDowncast<CBPlateTverr>(section);
  CTvxRecordList* links = plate ? plate->GetCurrentShearList() : nullptr;
  if (links && links->GetCount() > 0) {
    SetShearDiameter(links->GetRecord(0)->GetFloat(0));
  } else if (CKGenArmTvxRec* data = GetGenArmRecord(1)) {
    SetShearDiameter(data->GetFloat(kGenStirrup));
  }
}
void CBTMinArmPlateGeoRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                          int tensionFaces) {
  // Must come before the base computation, which would otherwise run with the link diameter left
  // from earlier.
  TakeStirrupDiameter(section);
  CBTMinArmPlateEURec::ComputeMinimum(geometry, material, section, tensionFaces);
}

namespace {
// Columns have a single data record for both faces, which is why the GetGenArmRecord methods of
// the column records ignore their side; the faces differ just in the data column read.
CKGenArmTvxRec* ColumnGenArm(CTvxRecord* record) { return GenArmOfList(record, GEO_LIST_COLUMN_BARS); }
}  // namespace

CKGenArmTvxRec* CBTMinArmRSoylGeoRec::GetGenArmRecord(int) { return ColumnGenArm(this); }
// Sets the stirrup diameter despite the method's name: the section's first stirrup if there is
// one, else the data's stirrup column. Don't match these three overrides to their names, or the
// values end up in the wrong fields.
void CBTMinArmRSoylGeoRec::TakeBottomDiameter(CBetongTverr* section) {
  CBTArmBoyleRec* stirrups = section ? section->GetStirrupList() : nullptr;
  if (stirrups && stirrups->GetCount() > 0)
    SetStirrupDiameter(stirrups->GetRecord(0)->GetFloat(0));
  else if (CKGenArmTvxRec* data = GetGenArmRecord(1))
    SetStirrupDiameter(data->GetFloat(kGenStirrup));
}
void CBTMinArmRSoylGeoRec::TakeTopDiameter(CBetongTverr* section) {
  if (float phi = 0; FaceDiameter(Face(section, 1), GetGenArmRecord(1), kGenBottom, phi)) SetFaceBDiameter(phi);
}
// Completes the rectangle's set with side 0 as face A. The circular column below has no such
// override and sets just the stirrup and face B.
void CBTMinArmRSoylGeoRec::TakeStirrupDiameter(CBetongTverr* section) {
  if (float phi = 0; FaceDiameter(Face(section, 0), GetGenArmRecord(0), kGenTop, phi)) SetFaceADiameter(phi);
}

CKGenArmTvxRec* CBTMinArmSSoylGeoRec::GetGenArmRecord(int) { return ColumnGenArm(this); }
void CBTMinArmSSoylGeoRec::TakeBottomDiameter(CBetongTverr* section) {
  CBTArmBoyleRec* stirrups = section ? section->GetStirrupList() : nullptr;
  if (stirrups && stirrups->GetCount() > 0)
    SetStirrupDiameter(stirrups->GetRecord(0)->GetFloat(0));
  else if (CKGenArmTvxRec* data = GetGenArmRecord(1))
    SetStirrupDiameter(data->GetFloat(kGenStirrup));
}
void CBTMinArmSSoylGeoRec::TakeTopDiameter(CBetongTverr* section) {
  if (float phi = 0; FaceDiameter(Face(section, 1), GetGenArmRecord(1), kGenBottom, phi)) SetFaceBDiameter(phi);
}

// The caller receives a new record and has to put it under an owner. An unknown kind still yields
// a record, never null.
CTvxRecord* GeoCreateSectionMinimum(int kind) {
  switch (kind) {
    case GEO_KIND_SLAB: return new CBTMinArmDekkeGeoRec;
    case GEO_KIND_RECT_COLUMN: return new CBTMinArmRSoylGeoRec;
    case GEO_KIND_CIRCLE_COLUMN: return new CBTMinArmSSoylGeoRec;
    case GEO_KIND_PLATE: return new CBTMinArmPlateGeoRec;
    default: return new CBTMinArmGeoRec;
  }
}

// ---------------------------------------------------------------------------
// CGeoChangeViewMinArm

int CGeoChangeViewMinArm::GetCalcState() {
  CTvxDataSource* source = GetSource();
  CTvxDocument* doc = source ? source->GetDocument() : nullptr;
  // Returns the bit itself rather than 1, so callers should test for non-zero.
  return doc ? doc->GetCalcState() & FOOTING_STATE_SECTION_CHECK : 0;
}
