/*
 * Gives the geometry records of the element types their grid, clipboard, report and file-version
 * behaviour. Copy, paste and print each attach a local CSectGeometryInfo first; it finds the
 * root's geometry and maps view columns by its type, so the view columns in PrintedRowsOf must
 * agree with that mapping. The polygon goes to helpers of its own, chosen at compile time by the
 * Base class. The tables near the end tie record columns to form labels, and the single wall
 * passes a change of thickness on to the reinforcement covers.
 */
#include "programs/sectlab/model/sect_geometry.h"

#include "engine/concrete/geometry_beam.h"
#include "engine/slabs/column_section.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"
#include "framework/records/input_names.h"
#include "programs/sectlab/model/polygon_points.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"
#include "programs/sectlab/model/wall_members.h"

TVX_IMPLEMENT_DYNAMIC(CSectGeometryInfo, CTvxSpreadInfo)

// ---------------------------------------------------------------------------
// The grid of a geometry

void CSectGeometryInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CKolmiru1TvxRec* root = CKolmiru1TvxRec::FromObject(source ? source->GetRootRecord() : nullptr);
  CBetTGTvxRec* geometry = root ? root->GetGeometry() : nullptr;
  // Without a root or a geometry no column is bound; Print looks at GetRowSource before it adds a
  // group.
  if (!geometry) return;
  SetMainSource(geometry);
  CStavTvxElem* member = root->GetMember();
  // The length lives in the member's record, not in the geometry, so it is bound with its own
  // source. Without a member that view column stays unbound and the ones after it keep their
  // numbers.
  auto length = [&](int viewColumn) {
    if (member) SetColumnOfSource(viewColumn, CStavTvxElem::colLength, member);
  };
  switch (geometry->GetGeometryType()) {
    case SECT_MODEL_SLAB:
      SetColumn(0, 10);
      SetColumn(1, 9);
      break;
    case SECT_MODEL_RECT_BEAM:
      SetColumn(0, 10);
      SetColumn(1, 11);
      SetColumn(2, 9);
      break;
    case SECT_MODEL_TEE_BEAM:
      // View columns 0 to 4 take record columns 10 to 14, so view column 3 is record column 13,
      // the left flange; record column 9 follows as view column 5.
      for (int c = 0; c < 5; ++c) SetColumn(c, 10 + c);
      SetColumn(5, 9);
      break;
    case SECT_MODEL_POLYGON_BEAM:
      SetColumn(0, 9);
      SetColumn(1, 10);
      break;
    case SECT_MODEL_RECT_COLUMN:
    case SECT_MODEL_CIRCLE_COLUMN:
      SetColumn(0, 10);
      SetColumn(1, 11);
      length(2);
      SetColumn(3, 9);
      break;
    case SECT_MODEL_DOUBLE_WALL:
    case SECT_MODEL_SINGLE_WALL:
      SetColumn(0, 10);
      length(1);
      SetColumn(2, 9);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// What every geometry class adds

template <class Base>
bool CSectGeometry<Base>::IsLoadableVersion(DWORD& loadFlags) {
  // The base is asked before the version is looked at, so it can set its load flags in both
  // branches, and its refusal stands in both.
  const bool loadable = Base::IsLoadableVersion(loadFlags);
  const int version = this->GetFileVersion();
  // Older files are read list by list, asking which lists they hold.
  if (version <= SECT_VERSION_GENERAL_DATA) {
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    return loadable;
  }
  // Reached from version 613 on: such a file may not be newer than the program's own data version.
  return version <= TvxDocumentApp().GetDataVersion() && loadable;
}

template <class Base>
bool CSectGeometry<Base>::IsListStored(CTvxRecordList* child) {
  if constexpr (std::is_base_of_v<CBBjeTGTvxRec, Base>) {
    const bool beamMinimum =
        child && (child == this->GetList(BET_LIST_BEAM_MIN_MAIN) || child == this->GetList(BET_LIST_BEAM_MIN_STIRRUPS));
    // The two minimum lists count as absent in files before 613, so a file of version 612 is not
    // searched for them. Every other list, and a null child, is left to the base.
    if (beamMinimum && this->GetFileVersion() < SECT_VERSION_BEAM_MINIMUM) return false;
  }
  return Base::IsListStored(child);
}

// A model change puts a record of the new shape in this one's place: the
// columns both shapes share come along (a rectangle and a T-beam also share
// width and height), then the material values, then the shape is worked out.
template <class Base>
void CSectGeometry<Base>::CopyFrom(CTvxRecord* other) {
  auto* from = DynamicDowncast<CTGeomTvxRec>(other);
  if (from) {
    const int mine = this->GetGeometryType(), theirs = from->GetGeometryType();
    const bool beams = (mine == SECT_MODEL_RECT_BEAM && theirs == SECT_MODEL_TEE_BEAM) ||
                       (mine == SECT_MODEL_TEE_BEAM && theirs == SECT_MODEL_RECT_BEAM);
    // Between a rectangle and a T-beam the limit 12 takes in columns 10 and 11, width and height.
    // For other pairs it stops at 10, because from there on a number changes meaning with the
    // shape: column 10 is a slab's thickness but a circular column's outer diameter.
    this->CopyColumns(from, beams ? 12 : 10, true);
  }
  Base::CopyFrom(other);
  // Raised last, so that the handler works from the copied values. The call is virtual and also
  // reaches a class's own override, such as the single wall's.
  this->OnFieldChanged(nullptr, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, 10);
}

template <class Base>
void CSectGeometry<Base>::Recompute() {
  // The polygon's values come from its editor.
  if constexpr (std::is_same_v<Base, CBVBjeTGTvxRec>) return;
  if (this->ComputeSectionValues(0)) this->ComputeProperties(0);
}

template <class Base>
CTvxChangeView* CSectGeometry<Base>::GetChangeView(int index, bool existingOnly) {
  // Must be asked before the base call, which may create the view. Asked afterwards, a new view
  // would pass for an old one and never get its clipboard format.
  const bool existed = CTvxDataSource::GetChangeView(index, true) != nullptr;
  CTvxChangeView* view = Base::GetChangeView(index, existingOnly);
  if (view && !existed) {
    view->AddClipboardFormat(SectFormatId(GetClipboardFormat()));
    view->SetExtraFlags(0);
  }
  return view;
}

template <class Base>
std::unique_ptr<CTvxDataObject> CSectGeometry<Base>::CreateClipboardData() {
  // The descriptor is reached through the root: it binds to the geometry the root returns,
  // starting from this record.
  CSectGeometryInfo info;
  info.AttachSource(this);
  // The polygon's corners travel with its values.
  if constexpr (std::is_same_v<Base, CBVBjeTGTvxRec>) return SectCopyPolygon(this, info, GetClipboardFormat());
  return SectCreatePayload(GetClipboardFormat(), {&info});
}

template <class Base>
void CSectGeometry<Base>::Paste(const CTvxDataObject& data) {
  CSectGeometryInfo info;
  info.AttachSource(this);
  // The branch not taken is discarded at compile time, so `this` need only suit the polygon helper
  // in the polygon class.
  if constexpr (std::is_same_v<Base, CBVBjeTGTvxRec>)
    SectPastePolygon(this, info, data, GetClipboardFormat());
  else
    SectPastePayload(this, data, GetClipboardFormat(), {&info});
}

namespace {
// A printed row: the view column of the geometry's grid and its heading;
// symbol and unit strings follow the heading's id.
struct PrintedRow {
  int viewColumn;
  UINT heading;
};
constexpr UINT kGeometryTitle = 1120, kNotionalSize = 1132;

// The order of the entries is the order of printing, not that of the grid. A rectangular beam
// prints view column 1 (record column 11, height) before view column 0 (record column 10, width).
std::vector<PrintedRow> PrintedRowsOf(int type) {
  switch (type) {
    case SECT_MODEL_SLAB: return {{0, 1128}, {1, kNotionalSize}};
    case SECT_MODEL_RECT_BEAM: return {{1, 1136}, {0, 1140}, {2, kNotionalSize}};
    case SECT_MODEL_TEE_BEAM: return {{1, 1136}, {2, 1128}, {0, 1140}, {3, 1144}, {4, 1148}, {5, kNotionalSize}};
    case SECT_MODEL_RECT_COLUMN: return {{1, 1164}, {0, 1168}, {3, kNotionalSize}, {2, 1172}};
    case SECT_MODEL_CIRCLE_COLUMN: return {{0, 1176}, {1, 1180}, {3, kNotionalSize}, {2, 1172}};
    case SECT_MODEL_DOUBLE_WALL:
    case SECT_MODEL_SINGLE_WALL: return {{0, 1188}, {2, kNotionalSize}, {1, 1172}};
    default: return {};  // the polygon prints with its points
  }
}
}  // namespace

template <class Base>
void CSectGeometry<Base>::Print(CObject* printFile) {
  auto* file = DynamicDowncast<CHvnPrintFile>(printFile);
  if constexpr (std::is_same_v<Base, CBVBjeTGTvxRec>) {
    CSectGeometryInfo info;
    info.AttachSource(this);
    if (file) SectPrintPolygon(this, info, *file);
    return;
  }
  const std::vector<PrintedRow> rows = PrintedRowsOf(this->GetGeometryType());
  if (!file || rows.empty()) return;
  CSectGeometryInfo info;
  info.AttachSource(this);
  // Tested before AddGroup, so that a record whose geometry cannot be reached leaves no titled but
  // empty group behind.
  if (!info.GetRowSource()) return;
  const int group = file->AddGroup(&info, kGeometryTitle, 1, 0, 0, 0, 0, 0);
  // Heading 1136 takes its symbol from 1138 and its unit from 1139; 1138 is the same string that
  // kBeamHeight names for the form.
  for (const PrintedRow& row : rows)
    file->AddGroupColumn(group, row.viewColumn, row.heading, row.heading + 2, row.heading + 3, 0);
  // AddGroup was given the address of `info`, so the descriptor has to stay alive up to this call.
  file->WriteGroups();
}

// The engine shape is named as the runtime base, because the CSectGeometry template in between
// declares no runtime class of its own.
TVX_IMPLEMENT_SERIAL(CBDekkTGB1Rec, CBDekkTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRBjeTGB1Rec, CBRBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTBjeTGB1Rec, CBTBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVBjeTGB1Rec, CBVBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)

int CBVBjeTGB1Rec::CheckInput() {
  // A missing outline is reported first, as the id of its message; the base's checks then do not
  // run.
  if (!HasOutline()) return static_cast<int>(IDS_SECT_POLYGON_WITHOUT_CORNERS);
  return CSectGeometry<CBVBjeTGTvxRec>::CheckInput();
}
TVX_IMPLEMENT_SERIAL(CBRSoyTGB1Rec, CBRSoyTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBSSoyTGB1Rec, CBSSoyTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBDVegTGB1Rec, CBVeggDobbGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBEVegTGB1Rec, CBVeggEnkGTvxRec, VERSIONABLE_SCHEMA | 510)

namespace {
// Each element type's geometry form, titled by the type, names its fields by
// their symbols: t, h0, b, h, bfv, bfh, dy, di, bw, and the buckling length
// lk, which is the member's; the arbitrary beam's corner table by its
// headers, z and y.
constexpr UINT kThickness = 1130, kEffective = 1134, kBeamHeight = 1138, kBeamWidth = 1142, kLeftFlange = 1146,
               kRightFlange = 1150, kColumnHeight = 1166, kColumnWidth = 1170, kOuterDiameter = 1178,
               kInnerDiameter = 1182, kWallThickness = 1190, kWebWidth = 1186, kBucklingLength = 1174, kCornerZ = 1156,
               kCornerY = 1160;
constexpr UINT kRectColumnForm = 1125, kCircleColumnForm = 1126, kDoubleWallForm = 1116, kSingleWallForm = 1117,
               kPolygonBeamForm = 1124;
// Each pair is a record column, not a view column, and the id of its label. The same column can
// differ by class: 10 is the thickness here and the width in the next table.
const TvxInputNames kSlabNames(RUNTIME_CLASS(CBDekkTGB1Rec), 1121, {{10, kThickness}, {9, kEffective}});
const TvxInputNames kRectBeamNames(RUNTIME_CLASS(CBRBjeTGB1Rec), 1122,
                                   {{10, kBeamWidth}, {11, kBeamHeight}, {9, kEffective}});
const TvxInputNames kTeeBeamNames(
    RUNTIME_CLASS(CBTBjeTGB1Rec), 1123,
    {{10, kBeamWidth}, {11, kBeamHeight}, {12, kThickness}, {13, kLeftFlange}, {14, kRightFlange}, {9, kEffective}});
const TvxInputNames kPolygonBeamNames(RUNTIME_CLASS(CBVBjeTGB1Rec), kPolygonBeamForm,
                                      {{9, kEffective}, {CBVBjeTGTvxRec::colWebWidth, kWebWidth}});
// The pairing is crossed: colY is shown under kCornerZ and colZ under kCornerY, so the column's
// name does not tell its heading on the form.
const TvxInputNames kCornerNames(RUNTIME_CLASS(CBTGPunktTvxRec), kPolygonBeamForm,
                                 {{CBTGPunktTvxRec::colY, kCornerZ}, {CBTGPunktTvxRec::colZ, kCornerY}});
const TvxInputNames kRectColumnNames(RUNTIME_CLASS(CBRSoyTGB1Rec), kRectColumnForm,
                                     {{10, kColumnWidth}, {11, kColumnHeight}, {9, kEffective}});
const TvxInputNames kCircleColumnNames(RUNTIME_CLASS(CBSSoyTGB1Rec), kCircleColumnForm,
                                       {{10, kOuterDiameter}, {11, kInnerDiameter}, {9, kEffective}});
const TvxInputNames kDoubleWallNames(RUNTIME_CLASS(CBDVegTGB1Rec), kDoubleWallForm,
                                     {{10, kWallThickness}, {9, kEffective}});
const TvxInputNames kSingleWallNames(RUNTIME_CLASS(CBEVegTGB1Rec), kSingleWallForm,
                                     {{10, kWallThickness}, {9, kEffective}});
// The columns' and walls' forms show the member's buckling length.
const TvxInputNames kRectColumnLength(RUNTIME_CLASS(CBRSoyStav), kRectColumnForm,
                                      {{CStavTvxElem::colLength, kBucklingLength}});
const TvxInputNames kCircleColumnLength(RUNTIME_CLASS(CBSSoyStav), kCircleColumnForm,
                                        {{CStavTvxElem::colLength, kBucklingLength}});
const TvxInputNames kDoubleWallLength(RUNTIME_CLASS(CBVeggDobbelStav), kDoubleWallForm,
                                      {{CStavTvxElem::colLength, kBucklingLength}});
const TvxInputNames kSingleWallLength(RUNTIME_CLASS(CBVeggEnkelStav), kSingleWallForm,
                                      {{CStavTvxElem::colLength, kBucklingLength}});
}  // namespace

bool CBEVegTGB1Rec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // When the base refuses the change, the covers are left as they are.
  if (!CSectGeometry<CBVeggEnkGTvxRec>::OnFieldChanged(value, code, sender, column)) return false;
  // Needs the validate flag together with a control or the clipboard as the origin, so a change
  // without these flags leaves the covers alone. The flags CopyFrom passes meet this test as well.
  const bool userEdit = (code & TVX_SET_VALIDATE_AFTER) && (code & (TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD));
  if (column == colThickness && userEdit)
    if (CKolmiru1TvxRec* root = CKolmiru1TvxRec::FromObject(GetRootRecord()))
      if (CKGenArmTvxRec* data = root->GetGeneralReinforcement()) data->RecomputeCoversFromOwner();
  return true;
}
