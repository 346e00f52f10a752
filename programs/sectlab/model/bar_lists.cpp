/*
 * Gives a section's bar layers and stirrups their input labels, edit grids, clipboard exchange,
 * report tables and the undo of a design. File-scope objects register the labels during static
 * initialisation. A grid reaches its rows through the root record: it finds the list by id and
 * binds view columns to record columns. When the list is absent it returns unbound, so the
 * clipboard and report code test the row source before going on. Copy and paste build their grids
 * the same way, while undo bypasses the grids and copies the records directly.
 */
#include "programs/sectlab/model/bar_lists.h"

#include <memory>

#include "framework/graphics/report_writer.h"
#include "engine/concrete/section.h"
#include "engine/concrete/stirrup.h"
#include "engine/slabs/column_section.h"
#include "framework/records/change_view.h"
#include "framework/records/input_names.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"
#include "programs/sectlab/model/wall_members.h"

TVX_IMPLEMENT_DYNAMIC(CBTArmSB1Info, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTArmBB1Info, CTvxSpreadInfo)
TVX_IMPLEMENT_SERIAL(CBTArmSB1List, CBTArmStrekk, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmDekkeList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmBjelkeList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmRSoylList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmSSoylList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmFlensList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmDVeggList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmEVeggList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmBB1List, CBTArmBoyleRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CSectEnteredBarsItem, CTvxUndoItem)

namespace {
// The bar form shows each list of the section in a table of its own, titled
// by the face; the layers of every face are one class, named by the table
// of the list they stand in. Slabs and walls give a face's bars by their
// spacing, the others by their count.
enum : UINT {
  IDS_BOTTOM = 23200,
  IDS_TOP = 23201,
  IDS_LEFT_EDGE = 23202,
  IDS_RIGHT_EDGE = 23203,
  IDS_TENSION = 23204,
  IDS_FLANGE = 23205,
  IDS_LEFT_SIDE = 23206,
  IDS_RIGHT_SIDE = 23207,
  IDS_BARS = 23208,
  IDS_STIRRUPS = 23209,
  IDS_HEAD_DIAMETER = 23210,
  IDS_HEAD_COUNT = 23211,
  IDS_HEAD_SPACING = 23212,
  IDS_HEAD_BUNDLE = 23213,
  IDS_HEAD_COVER = 23214,
  IDS_HEAD_STIRRUP_DIAMETER = 23215,
  IDS_HEAD_STIRRUP_COVER = 23216,
  IDS_HEAD_STIRRUP_SPACING = 23217,
};

// Registers four fields for one pair of section class and list id. `spacing` puts either the
// spacing or the count in the second place, so a table never offers both.
void RegisterBarTable(const CRuntimeClass* section, int listId, UINT title, bool spacing) {
  TvxRegisterListInputNames(RUNTIME_CLASS(CBTArmSTvxRec), section, listId, title,
                            {{CBTArmSTvxRec::colDiameter, IDS_HEAD_DIAMETER},
                             spacing ? TvxInputLabel{CBTArmSTvxRec::colSpacing, IDS_HEAD_SPACING}
                                     : TvxInputLabel{CBTArmSTvxRec::colCount, IDS_HEAD_COUNT},
                             {CBTArmSTvxRec::colBundle, IDS_HEAD_BUNDLE},
                             {CBTArmSTvxRec::colEdgeDistance, IDS_HEAD_COVER}});
}

// The constructor of this one constant does the registering, so the labels are in place before
// main runs. The spacing flags must agree with ShowsSpacing, or the form would name a different
// field from the one the grid and the report show.
const struct BarTableNames {
  BarTableNames() {
    RegisterBarTable(RUNTIME_CLASS(CBDekkeTverr), BET_LIST_PROVIDED_BOTTOM, IDS_BOTTOM, true);
    RegisterBarTable(RUNTIME_CLASS(CBDekkeTverr), BET_LIST_PROVIDED_TOP, IDS_TOP, true);
    RegisterBarTable(RUNTIME_CLASS(CBBjelkeTverr), BET_LIST_PROVIDED_BOTTOM, IDS_BOTTOM, false);
    RegisterBarTable(RUNTIME_CLASS(CBBjelkeTverr), BET_LIST_PROVIDED_TOP, IDS_TOP, false);
    RegisterBarTable(RUNTIME_CLASS(CBBjelkeTverr), BET_LIST_PROVIDED_FLANGE, IDS_FLANGE, false);
    RegisterBarTable(RUNTIME_CLASS(CBRSoylTverr), BET_LIST_PROVIDED_BOTTOM, IDS_LEFT_EDGE, false);
    RegisterBarTable(RUNTIME_CLASS(CBRSoylTverr), BET_LIST_PROVIDED_TOP, IDS_RIGHT_EDGE, false);
    RegisterBarTable(RUNTIME_CLASS(CBSSoylTverr), BET_LIST_PROVIDED_ALL_ROUND, IDS_TENSION, false);
    RegisterBarTable(RUNTIME_CLASS(CBVeggDobbelTverr), BET_LIST_PROVIDED_BOTTOM, IDS_LEFT_SIDE, true);
    RegisterBarTable(RUNTIME_CLASS(CBVeggDobbelTverr), BET_LIST_PROVIDED_TOP, IDS_RIGHT_SIDE, true);
    RegisterBarTable(RUNTIME_CLASS(CBVeggEnkelTverr), BET_LIST_PROVIDED_BOTTOM, IDS_BARS, true);
  }
} kBarTableNames;
// The stirrups of a beam or column: the fields of the same form.
const TvxInputNames kStirrupNames(RUNTIME_CLASS(CBTArmBTvxRec), IDS_STIRRUPS,
                                  {{CBTArmBTvxRec::colDiameter, IDS_HEAD_STIRRUP_DIAMETER},
                                   {CBTArmBTvxRec::colCover, IDS_HEAD_STIRRUP_COVER},
                                   {CBTArmBTvxRec::colSpacing, IDS_HEAD_STIRRUP_SPACING}});

// A null source is passed on as a null object, so callers test the result before using it.
CKolmiru1TvxRec* RootOf(CTvxDataSource* source) {
  return CKolmiru1TvxRec::FromObject(source ? source->GetRootRecord() : nullptr);
}
}  // namespace

// ---------------------------------------------------------------------------
// Grids

bool CBTArmSB1Info::ShowsSpacing(int listId, int model) {
  // Both the list and the model must qualify: the bottom list of a slab gives spacing, the same
  // list of a beam gives count, and the all-round list gives count whatever the model.
  const bool face =
      listId == BET_LIST_PROVIDED_BOTTOM || listId == BET_LIST_PROVIDED_TOP || listId == BET_LIST_PROVIDED_FLANGE;
  return face && SectIsSlabOrWall(model);
}

// Returns before binding any rows when the id is not a bar list, the root is null or the section
// lacks the list. Callers learn of this from GetRowSource, not from a return value.
void CBTArmSB1Info::AttachBarList(int listId, int model, CKolmiru1TvxRec* root) {
  CTvxSpreadInfo::AttachSource(root);
  const bool known = listId == BET_LIST_PROVIDED_BOTTOM || listId == BET_LIST_PROVIDED_TOP ||
                     listId == BET_LIST_PROVIDED_FLANGE || listId == BET_LIST_PROVIDED_ALL_ROUND;
  // The id is checked first because the columns bound below are those of a bar layer; the stirrup
  // list holds records with other columns.
  CTvxRecordList* list = known && root ? root->GetSectionList(listId) : nullptr;
  if (!list) return;
  SetMainSource(list);
  SetColumn(vcDiameter, CBTArmSTvxRec::colDiameter);
  SetColumn(vcBundle, CBTArmSTvxRec::colBundle);
  SetColumn(vcCover, CBTArmSTvxRec::colEdgeDistance);
  // Only one of the two view columns gets a record column. PrintTable makes the same test, so it
  // prints the one that is bound here.
  if (ShowsSpacing(listId, model))
    SetColumn(vcSpacing, CBTArmSTvxRec::colSpacing);
  else
    SetColumn(vcCount, CBTArmSTvxRec::colCount);
}

void CBTArmBB1Info::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CKolmiru1TvxRec* root = RootOf(source);
  // The list of its one record: a paste into a section without stirrups makes the record.
  CTvxRecordList* stirrups = root ? root->GetSectionList(BET_LIST_PROVIDED_STIRRUPS) : nullptr;
  if (!stirrups) return;
  SetMainSource(stirrups);
  // View columns carry the same numbers as the record columns, which lets PrintGroup name its
  // columns by the record's constants.
  for (int c : {CBTArmBTvxRec::colDiameter, CBTArmBTvxRec::colCover, CBTArmBTvxRec::colSpacing}) SetColumn(c, c);
}

// ---------------------------------------------------------------------------
// Bar lists

CTvxChangeView* CBTArmSB1List::GetChangeView(int index, bool existingOnly) {
  // Must be asked before the base call, which may make the view; afterwards a new view could not
  // be told from an old one, and the additions below would be made again on each request.
  const bool existed = CTvxDataSource::GetChangeView(index, true) != nullptr;
  CTvxChangeView* view = CBTArmStrekk::GetChangeView(index, existingOnly);
  if (!view || existed || existingOnly) return view;
  // The format name is read through its first character, so it must not be null. An empty name
  // adds no format here and also stops copy and paste below.
  if (*GetClipboardFormat()) view->AddClipboardFormat(SectFormatId(GetClipboardFormat()));
  // The form view takes the node the tree hands over.
  if (index == 1) view->SetAlphaFlags(2, true);
  return view;
}

namespace {

// The grids of everything a copy of `list` carries, bound to its document's section.
struct BarPayload {
  // Owns the grids that `infos` points to, in the same order. Growth of this vector moves the
  // pointers and not the grids, so the addresses in `infos` hold for the life of the payload.
  std::vector<std::unique_ptr<CTvxSpreadInfo>> owned;
  std::vector<CTvxSpreadInfo*> infos;
  bool complete = true;

  // Bar grids come first, in the order of GetCopiedLists, then the stirrups. Copy and paste both
  // build through here, which keeps that order the same for both.
  explicit BarPayload(CBTArmSB1List& list) {
    CKolmiru1TvxRec* root = RootOf(&list);
    if (!root) {
      complete = false;
      return;
    }
    for (int id : list.GetCopiedLists()) {
      auto info = std::make_unique<CBTArmSB1Info>();
      info->AttachBarList(id, root->GetModelType(), root);
      // One missing list spoils the whole payload: the callers then do nothing rather than
      // exchange some of the lists.
      if (!info->GetRowSource()) complete = false;
      infos.push_back(info.get());
      owned.push_back(std::move(info));
    }
    if (list.CopiesStirrups()) {
      auto info = std::make_unique<CBTArmBB1Info>();
      info->AttachSource(root);
      if (!info->GetRowSource()) complete = false;
      infos.push_back(info.get());
      owned.push_back(std::move(info));
    }
  }
};

}  // namespace

std::unique_ptr<CTvxDataObject> CBTArmSB1List::CreateClipboardData() {
  BarPayload payload(*this);
  if (!payload.complete || !*GetClipboardFormat()) return nullptr;
  // The grids are destroyed with `payload` on return, so the data object must not depend on them
  // afterwards.
  return SectCreatePayload(GetClipboardFormat(), payload.infos);
}

// The grids are bound to the lists of the section pasted into. With no root, a missing list or an
// empty format name nothing is changed and nothing is reported.
void CBTArmSB1List::Paste(const CTvxDataObject& data) {
  BarPayload payload(*this);
  if (!payload.complete || !*GetClipboardFormat()) return;
  SectPastePayload(this, data, GetClipboardFormat(), payload.infos);
}

// ---------------------------------------------------------------------------
// Report

namespace {

// Title of a bar table by list and element type; 0 for none.
UINT BarTableTitle(int listId, int model) {
  const bool slab = model == SECT_MODEL_SLAB, beam = SectIsBeam(model), rect = model == SECT_MODEL_RECT_COLUMN;
  switch (listId) {
    case BET_LIST_PROVIDED_BOTTOM:
      if (slab) return 1200;
      if (beam) return 1202;
      if (rect) return 1204;
      if (model == SECT_MODEL_DOUBLE_WALL) return 1209;
      if (model == SECT_MODEL_SINGLE_WALL) return 1211;
      return 0;
    case BET_LIST_PROVIDED_TOP:
      if (slab) return 1201;
      if (beam) return 1203;
      if (rect) return 1205;
      if (model == SECT_MODEL_DOUBLE_WALL) return 1210;
      return 0;
    // This list and the flange list have one title each, whatever the model.
    case 256: return 1206;
    case BET_LIST_PROVIDED_FLANGE: return 1245;
    default: return 0;
  }
}

// A printed column: explanation, symbol and unit strings follow one another.
void AddColumn(CHvnPrintFile& file, int table, int viewColumn, UINT explanation) {
  // With 1216 the explanation is 1216, the symbol 1218 and the unit 1219. The id after the
  // explanation is not used, so a column takes a block of four and the next one starts at 1220.
  file.AddTableColumn(table, viewColumn, explanation, explanation + 2, explanation + 3, 0, 0, 0, 0);
}

}  // namespace

// The table keeps the address of `info`, and a bottom list's table may still be unwritten on
// return. The caller therefore owns `info` and must keep it alive until the tables are written,
// with a separate one for each pending table.
void CBTArmSB1List::PrintTable(int listId, int model, CHvnPrintFile& file, CBTArmSB1Info& info) {
  // The root comes from the print file's page layout, not from this list.
  CKolmiru1TvxRec* root = CKolmiru1TvxRec::FromObject(file.GetPageLayout());
  info.AttachBarList(listId, model, root);
  if (!info.GetRowSource()) return;
  const int table = file.AddTable(&info, BarTableTitle(listId, model), 1, 1208, 0, 0, CHvnPrintFile::kRowNumbers);
  AddColumn(file, table, CBTArmSB1Info::vcDiameter, 1216);
  if (CBTArmSB1Info::ShowsSpacing(listId, model))
    AddColumn(file, table, CBTArmSB1Info::vcSpacing, 1220);
  else
    AddColumn(file, table, CBTArmSB1Info::vcCount, 1224);
  AddColumn(file, table, CBTArmSB1Info::vcBundle, 1212);
  AddColumn(file, table, CBTArmSB1Info::vcCover, 1228);
  // A bottom table waits so that the call for a later list writes both: for a double wall, bottom
  // adds its table, then top adds its own and writes. A single wall has no top list to follow, so
  // its table is written at once.
  if (listId != BET_LIST_PROVIDED_BOTTOM || model == SECT_MODEL_SINGLE_WALL) file.WriteTables();
}

void CBTArmBB1List::PrintGroup(int, CHvnPrintFile& file) {
  // A local grid is enough here, unlike in PrintTable, because the group is written before the
  // function returns.
  CBTArmBB1Info info;
  info.AttachSource(this);
  if (!info.GetRowSource()) return;
  const int group = file.AddGroup(&info, 1207, 1, 0, 0, 0, 0, 0);
  file.AddGroupColumn(group, CBTArmBTvxRec::colDiameter, 1232, 1234, 1235, 0);
  file.AddGroupColumn(group, CBTArmBTvxRec::colCover, 1236, 1238, 1239, 0);
  file.AddGroupColumn(group, CBTArmBTvxRec::colSpacing, 1240, 1242, 1243, 0);
  file.WriteGroups();
}

// ---------------------------------------------------------------------------
// Undo of a design

CSectEnteredBarsItem::CSectEnteredBarsItem(CKolmiru1TvxRec& root) {
  // The rows are copied as they stand now, so the item must be made before the design changes the
  // lists. Lists the section does not have are skipped.
  constexpr int kLists[] = {BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP, 256, BET_LIST_PROVIDED_FLANGE,
                            BET_LIST_PROVIDED_STIRRUPS};
  for (int id : kLists) {
    CTvxRecordList* list = root.GetSectionList(id);
    if (!list) continue;
    Saved saved{list, {}};
    for (CTvxRecord* row : list->GetRecords()) {
      // Made through the row's own runtime class, since bar layers and stirrups are different
      // record types handled by one loop.
      auto copy = std::unique_ptr<CTvxRecord>(static_cast<CTvxRecord*>(row->GetRuntimeClass()->CreateObject()));
      if (!copy) continue;
      copy->CopyColumns(row, -1, false);
      saved.rows.push_back(std::move(copy));
    }
    m_lists.push_back(std::move(saved));
  }
}

// Replaces the rows and merges nothing: if two layers were saved and the design left five, the
// five are removed and the two appended. The saved rows are only read, so they remain in the item
// afterwards.
void CSectEnteredBarsItem::Undo() {
  for (Saved& saved : m_lists) {
    // Null once Forget has been told that the list is gone.
    if (!saved.list) continue;
    saved.list->RemoveAll(0, nullptr);
    for (const auto& row : saved.rows)
      if (TvxPosition pos = saved.list->Append(nullptr, 0, nullptr))
        if (CTvxRecord* made = saved.list->GetAt(pos)) made->CopyColumns(row.get(), -1, true);
  }
}

const CRuntimeClass* CSectEnteredBarsItem::GetRecordClass() const { return RUNTIME_CLASS(CBTArmSTvxRec); }

// Names the lists this item points to but does not own. An entry is null for a list already
// forgotten.
std::vector<const CObject*> CSectEnteredBarsItem::GetNamedObjects() const {
  std::vector<const CObject*> named;
  for (const Saved& saved : m_lists) named.push_back(saved.list);
  return named;
}

// Compares addresses only and never reads through `gone`. The saved rows stay, but Undo passes
// over their list from now on.
void CSectEnteredBarsItem::Forget(const CObject* gone) {
  for (Saved& saved : m_lists)
    if (saved.list == gone) saved.list = nullptr;
}
