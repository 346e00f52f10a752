// The bar layers of each part and the general reinforcement data on the
// clipboard as a user reaches them from the tree: both faces of a part copied
// in the documented layout and pasted together as one undo step, the general
// data of each model written back into the material's own records, and a
// damaged payload changing nothing.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/concrete/reinforcement_data.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tree_view.h"
#include "platform/core/data_object.h"
#include "platform/ui/clipboard_formats.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/ui/geo_reinforcement_views.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "tests/footings_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

struct Layer {
  float diameter, cover, spacing, start, end, length, f1, f2;
  int origin;
  float acrossStart = 0, acrossEnd = 0;
  bool across = false;  // read from a foundation's layer, which has the extent across
};

CLArmSGeoListe* Bars(CTvxHemsyWinDoc& doc, int list) {
  return DynamicDowncast<CLArmSGeoListe>(doc.GetProblem()->GetList(list));
}

void Fill(CLArmSGeoListe* list, const std::vector<Layer>& layers) {
  list->RemoveAll(0, nullptr);
  for (const Layer& l : layers) {
    auto* r = DynamicDowncast<CLArmSGeoRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    r->StoreFloat(l.diameter, CLArmSGeoRec::colDiameter);
    r->StoreInt(0, CLArmSGeoRec::colCount);
    r->StoreFloat(l.cover, CLArmSGeoRec::colCover);
    r->StoreFloat(l.spacing, CLArmSGeoRec::colSpacing);
    r->StoreFloat(l.start, CLArmSGeoRec::colStart);
    r->StoreFloat(l.end, CLArmSGeoRec::colEnd);
    r->StoreFloat(l.length, CLArmSGeoRec::colLength);
    r->StoreFloat(l.f1, CLArmSGeoRec::colAnchorStart);
    r->StoreFloat(l.f2, CLArmSGeoRec::colAnchorEnd);
    r->StoreInt(l.origin, CLArmSGeoRec::colOrigin);
    if (auto* f = DynamicDowncast<CLArmFGeoRec>(r)) {
      f->StoreFloat(l.acrossStart, CLArmFGeoRec::colAcrossStart);
      f->StoreFloat(l.acrossEnd, CLArmFGeoRec::colAcrossEnd);
    }
  }
}

std::vector<Layer> Layers(CLArmSGeoListe* list) {
  std::vector<Layer> out;
  for (CLArmSGeoRec* r : TvxRecordsOf<CLArmSGeoRec>(list)) {
    Layer l{r->m_diameter, r->m_cover,       r->m_spacing,   r->m_start, r->m_end,
            r->m_length,   r->m_anchorStart, r->m_anchorEnd, r->m_origin};
    if (auto* f = DynamicDowncast<CLArmFGeoRec>(r)) {
      l.acrossStart = f->m_acrossStart;
      l.acrossEnd = f->m_acrossEnd;
      l.across = true;
    }
    out.push_back(l);
  }
  return out;
}

::testing::AssertionResult Same(const std::vector<Layer>& got, const std::vector<Layer>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " layers, not " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    const Layer &g = got[i], &w = want[i];
    const float a[] = {g.diameter, g.cover, g.spacing, g.start,       g.end,
                       g.length,   g.f1,    g.f2,      g.acrossStart, g.acrossEnd};
    const float b[] = {w.diameter, w.cover, w.spacing, w.start,       w.end,
                       w.length,   w.f1,    w.f2,      w.acrossStart, w.acrossEnd};
    for (size_t k = 0; k < (g.across ? std::size(a) : std::size(a) - 2); ++k)
      if (a[k] != b[k]) return ::testing::AssertionFailure() << "layer " << i << " value " << k << ": " << a[k];
    if (g.origin != w.origin) return ::testing::AssertionFailure() << "layer " << i << " origin " << g.origin;
  }
  return ::testing::AssertionSuccess();
}

// Little-endian values as the payload holds them.
class Bytes {
 public:
  Bytes& Int(std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& Float(float f) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    return Int(static_cast<std::int32_t>(v));
  }
  // A list's rows as the bar-layer binding writes them: the row count, then
  // per row the view columns in the binding's map order, the last bound
  // first: (the foundation's across end and start,) column 9, F2, F1,
  // length, end, start, spacing, cover, diameter. The count is not written.
  Bytes& Rows(const std::vector<Layer>& layers, bool foundation) {
    Int(static_cast<std::int32_t>(layers.size()));
    for (const Layer& l : layers) {
      if (foundation) Float(l.acrossEnd).Float(l.acrossStart);
      Int(l.origin).Float(l.f2).Float(l.f1).Float(l.length).Float(l.end).Float(l.start).Float(l.spacing);
      Float(l.cover).Float(l.diameter);
    }
    return *this;
  }
  std::string bytes;
};

std::string Clipboard(const char* format) {
  CTvxDataObject data;
  std::string bytes;
  if (!TvxGetClipboardData(data) || !data.GetData(TvxFindClipboardFormat(format), bytes)) return "(none)";
  return bytes;
}

// The pairs of each model with the command that selects their tree item.
struct PairCase {
  const char* example;
  UINT command;
  int first, second;
  const char* format;
  bool foundation;
};

const PairCase kPairs[] = {
    {"footings-stottemur.tvxp", ID_GEO_SHOW_BARS_ACROSS, 1047, 1048, "HVNW Rarova StrekkArmering StøttemurSal", false},
    {"footings-stottemur.tvxp", ID_GEO_SHOW_COLUMN_BARS, 1049, 1050, "HVNW Rarova StrekkArmering StøttemurMur", false},
    {"footings-fundament.tvxp", ID_GEO_SHOW_BARS_ACROSS, 1041, 1042, "HVNW Rarova StrekkArmering FundamentBre", true},
    {"footings-fundament.tvxp", ID_GEO_SHOW_BARS_ALONG, 1043, 1044, "HVNW Rarova StrekkArmering FundamentLen", true},
    {"footings-stripefundament.tvxp", ID_GEO_SHOW_BARS_ACROSS, 1041, 1042, "HVNW Rarova StrekkArmering Stripe", false},
};

const std::vector<Layer> kFirst = {{16, 50, 200, 0, 2000, 2000, 0.5f, 1, -1, 0, 3000},
                                   {12, 45, 150, 300, 1700, 1400, 1, 0.25f, 0, 500, 2500}};
const std::vector<Layer> kSecond = {{10, 40, 250, -100, 1900, 2000, 0, 0.75f, -1, 100, 2900}};
const std::vector<Layer> kOther = {{25, 60, 300, 100, 900, 800, 1, 1, 0, 200, 800}};

// The cells of the general data that the model's descriptor shows, each as
// a number (floats as they are, bools and ints as whole numbers).
std::vector<double> Fields(CGeoGenArmInfo& info) {
  std::vector<double> out;
  for (int view : info.GetColumnOrder()) {
    CTvxSpreadInfoColData* col = info.GetColumn(view);
    auto* record = col ? dynamic_cast<CTvxRecord*>(col->m_pSubSource) : nullptr;
    if (!record) continue;
    const int column = col->GetCellColumn();
    out.push_back(record->GetColumnType(column) == TVX_COL_FLOAT ? record->GetFloat(column) : record->GetInt(column));
  }
  return out;
}

// Every field of the descriptor changed past what a paste could leave by chance.
void ChangeFields(CGeoGenArmInfo& info) {
  for (int view : info.GetColumnOrder()) {
    CTvxSpreadInfoColData* col = info.GetColumn(view);
    auto* record = col ? dynamic_cast<CTvxRecord*>(col->m_pSubSource) : nullptr;
    if (!record) continue;
    const int column = col->GetCellColumn();
    if (record->GetColumnType(column) == TVX_COL_FLOAT)
      record->StoreFloat(record->GetFloat(column) + 7, column);
    else
      record->StoreInt(record->GetInt(column) == 0 ? 1 : 0, column);
  }
}

struct GenArmCase {
  const char* example;
  const char* format;
  int model;
};

const GenArmCase kGenArm[] = {
    {"footings-stottemur.tvxp", "HVNW-EU Rarova Generell Armering Støttemur", GEO_MODEL_WALL},
    {"footings-fundament.tvxp", "HVNW-EU Rarova Generell Armering Fundament", GEO_MODEL_PAD},
    {"footings-stripefundament.tvxp", "HVNW-EU Rarova Generell Armering Stripe", GEO_MODEL_STRIP},
};

// The model's own descriptor, bound to the document.
std::unique_ptr<CGeoGenArmInfo> Descriptor(const GenArmCase& c, CTvxHemsyWinDoc& doc) {
  std::unique_ptr<CGeoGenArmInfo> info;
  if (c.model == GEO_MODEL_WALL) info = std::make_unique<CGeoGenArmStoInfo>();
  if (c.model == GEO_MODEL_PAD) info = std::make_unique<CGeoGenArmFunInfo>();
  if (c.model == GEO_MODEL_STRIP) info = std::make_unique<CGeoGenArmStriInfo>();
  info->AttachSource(doc.GetRoot());
  return info;
}

}  // namespace

class BarClipboardTest : public FootingsAppTest {
 protected:
  CTreeViewEx* Tree() const { return Frame()->GetTreeView(); }
};

// Copy from the part's tree item writes both faces, first list first; paste
// puts both back as one undo step, whatever the user did to either since.
TEST_F(BarClipboardTest, BothFacesOfAPartAreCopiedAndPastedFromTheTreeAsOneUndoStep) {
  for (const PairCase& c : kPairs) {
    SCOPED_TRACE(c.format);
    Start();
    CTvxHemsyWinDoc& doc = Open(c.example);
    Fill(Bars(doc, c.first), kFirst);
    Fill(Bars(doc, c.second), kSecond);
    ASSERT_TRUE(Frame()->ExecuteCommand(c.command));
    ASSERT_NE(Tree(), nullptr);
    ASSERT_TRUE(Tree()->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(Clipboard(c.format), Bytes().Rows(kFirst, c.foundation).Rows(kSecond, c.foundation).bytes);

    Fill(Bars(doc, c.first), kOther);
    Fill(Bars(doc, c.second), {});
    CTvxUndoList* undo = doc.GetUndoList();
    undo->Clear();
    ASSERT_TRUE(Tree()->ExecuteCommand(ID_EDIT_PASTE));
    // The pasted rows keep their values as they were copied: no coupling of
    // start, end and length, no defaults of a new layer over them.
    EXPECT_TRUE(Same(Layers(Bars(doc, c.first)), kFirst));
    EXPECT_TRUE(Same(Layers(Bars(doc, c.second)), kSecond));
    EXPECT_EQ(undo->GetUndoCount(), 1);
    undo->Undo();
    EXPECT_TRUE(Same(Layers(Bars(doc, c.first)), kOther));
    EXPECT_TRUE(Same(Layers(Bars(doc, c.second)), {}));
    doc.OnCloseDocument();
  }
}

// Only the lists that head a pair copy (the strip's from either list); the
// second face of the wall's and the foundation's pairs copy and paste
// nothing.
TEST_F(BarClipboardTest, OnlyTheListThatHeadsAPairCopiesAndPastes) {
  struct Case {
    const char* example;
    int list;
    const char* format;  // null: none
  };
  for (const Case& c :
       {Case{"footings-stripefundament.tvxp", 1042, "HVNW Rarova StrekkArmering Stripe"},
        Case{"footings-stottemur.tvxp", 1048, nullptr}, Case{"footings-stottemur.tvxp", 1050, nullptr},
        Case{"footings-fundament.tvxp", 1042, nullptr}, Case{"footings-fundament.tvxp", 1044, nullptr}}) {
    SCOPED_TRACE(std::string(c.example) + " " + std::to_string(c.list));
    Start();
    CTvxHemsyWinDoc& doc = Open(c.example);
    const bool foundation = DynamicDowncast<CLArmFGeoListe>(Bars(doc, c.list)) != nullptr;
    const int first = c.list - 1;
    Fill(Bars(doc, first), kFirst);
    Fill(Bars(doc, c.list), kSecond);
    std::unique_ptr<CTvxDataObject> copied = Bars(doc, c.list)->CreateClipboardData();
    if (c.format) {
      ASSERT_NE(copied, nullptr);
      std::string bytes;
      ASSERT_TRUE(copied->GetData(TvxFindClipboardFormat(c.format), bytes));
      EXPECT_EQ(bytes, Bytes().Rows(kFirst, foundation).Rows(kSecond, foundation).bytes);
      continue;
    }
    EXPECT_EQ(copied, nullptr);
    // The head's payload offered to the second list changes neither.
    std::unique_ptr<CTvxDataObject> head = Bars(doc, first)->CreateClipboardData();
    ASSERT_NE(head, nullptr);
    Fill(Bars(doc, first), kOther);
    Bars(doc, c.list)->Paste(*head);
    EXPECT_TRUE(Same(Layers(Bars(doc, first)), kOther));
    EXPECT_TRUE(Same(Layers(Bars(doc, c.list)), kSecond));
    doc.OnCloseDocument();
  }
}

// A payload is read whole before anything changes: the second group cut
// short, a count beyond the rows, or one group only leave both faces as they
// were and say so; another pair's format does nothing and says nothing.
TEST_F(BarClipboardTest, ADamagedPayloadChangesNeitherFace) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-stottemur.tvxp");
  Fill(Bars(doc, 1047), kFirst);
  Fill(Bars(doc, 1048), kSecond);
  const char* format = "HVNW Rarova StrekkArmering StøttemurSal";
  const std::string whole = Bytes().Rows(kOther, false).Rows(kOther, false).bytes;
  std::string countTooLarge = Bytes().Rows(kOther, false).bytes;
  countTooLarge += Bytes().Rows(kOther, false).bytes.replace(0, 1, 1, '\x05');
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"second group cut short", whole.substr(0, whole.size() - 3)},
                        Case{"a count beyond the rows", countTooLarge},
                        Case{"the first group only", Bytes().Rows(kOther, false).bytes}}) {
    SCOPED_TRACE(c.name);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Dette gikk til @&* @@£$!");
    CTvxDataObject data;
    data.SetData(TvxRegisterClipboardFormat(format), c.bytes);
    Bars(doc, 1047)->Paste(data);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(Same(Layers(Bars(doc, 1047)), kFirst));
    EXPECT_TRUE(Same(Layers(Bars(doc, 1048)), kSecond));
  }
  tvxtest::ScriptedMessageBox none;
  CTvxDataObject other;
  other.SetData(TvxRegisterClipboardFormat("HVNW Rarova StrekkArmering StøttemurMur"), whole);
  Bars(doc, 1047)->Paste(other);
  EXPECT_TRUE(none.Shown().empty());
  EXPECT_TRUE(Same(Layers(Bars(doc, 1047)), kFirst));
  // The whole payload replaces both.
  CTvxDataObject good;
  good.SetData(TvxRegisterClipboardFormat(format), whole);
  Bars(doc, 1047)->Paste(good);
  EXPECT_TRUE(Same(Layers(Bars(doc, 1047)), kOther));
  EXPECT_TRUE(Same(Layers(Bars(doc, 1048)), kOther));
}

// The foundation's grids show the extent across the bars in their Z1 and Z2
// columns (the binding once showed the layer's link and the across start
// there).
TEST_F(BarClipboardTest, TheFoundationsGridShowsTheExtentAcrossTheBars) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  Fill(Bars(doc, 1041), kFirst);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_BARS_ACROSS));
  auto* form = DynamicDowncast<CLArmSGeoFundBreView>(Frame()->GetAlphaView());
  ASSERT_NE(form, nullptr);
  CSpreadControl* grid = form->GetGrid(0);
  ASSERT_NE(grid, nullptr);
  QImage image(grid->GetWidget()->size(), QImage::Format_ARGB32_Premultiplied);
  grid->GetWidget()->render(&image);
  auto cell = [&](int column, int row) {
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    return grid->GetText(SPR_TEXT);
  };
  EXPECT_EQ(cell(7, 0), "Z1\nmm");
  EXPECT_EQ(cell(7, 2), "500");
  EXPECT_EQ(cell(8, 2), "2500");
  EXPECT_EQ(cell(4, 2), "300");
}

// The general data of each model: copied from its tree item with the model's
// descriptor, pasted back into the material's own records as one undo step,
// covers and all (a pad's directions stay stacked).
TEST_F(BarClipboardTest, TheGeneralDataOfEachModelAreCopiedAndPastedFromTheTree) {
  for (const GenArmCase& c : kGenArm) {
    SCOPED_TRACE(c.format);
    Start();
    CTvxHemsyWinDoc& doc = Open(c.example);
    auto* root = DynamicDowncast<CTvxRarovaKjor>(doc.GetRoot());
    ASSERT_NE(root, nullptr);
    CTvxRecordList* list = root->GetGenArmList();
    ASSERT_NE(list, nullptr);
    const std::vector<CTvxRecord*> records = list->GetRecords();
    std::unique_ptr<CGeoGenArmInfo> info = Descriptor(c, doc);
    // Values as a user may enter them: covers other than those the
    // diameters would give.
    ChangeFields(*info);
    const std::vector<double> copied = Fields(*info);
    ASSERT_FALSE(copied.empty());
    ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEN_ARM));
    ASSERT_TRUE(Tree()->ExecuteCommand(ID_EDIT_COPY));
    ASSERT_NE(Clipboard(c.format), "(none)");

    ChangeFields(*info);
    const std::vector<double> changed = Fields(*info);
    ASSERT_NE(changed, copied);
    CTvxUndoList* undo = doc.GetUndoList();
    undo->Clear();
    ASSERT_TRUE(Tree()->ExecuteCommand(ID_EDIT_PASTE));
    EXPECT_EQ(Fields(*info), copied);
    EXPECT_EQ(list->GetRecords(), records);
    EXPECT_EQ(undo->GetUndoCount(), 1);
    undo->Undo();
    EXPECT_EQ(Fields(*info), changed);
    doc.OnCloseDocument();
  }
}

// The wall's payload as its descriptor writes it: one row per record of the
// list, each the nine fields in map order, the last bound first: the stem's
// front cover and diameter, back cover and diameter, the slab's top cover
// and diameter, bottom cover and diameter, the compression switch.
TEST_F(BarClipboardTest, TheWallsGeneralDataAreWrittenInTheDocumentedLayout) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-stottemur.tvxp");
  auto* root = DynamicDowncast<CTvxRarovaKjor>(doc.GetRoot());
  ASSERT_NE(root, nullptr);
  CBMatGeotRec* material = root->GetMaterialRecord();
  auto* slab = DynamicDowncast<CKGenArmTvxRec>(material->GetGenArmRecord(1047));
  auto* stem = DynamicDowncast<CKGenArmTvxRec>(material->GetGenArmRecord(1049));
  ASSERT_NE(slab, nullptr);
  ASSERT_NE(stem, nullptr);
  slab->StoreFloat(16, CKGenArmTvxRec::colBottomDiameter);
  slab->StoreFloat(55, CKGenArmTvxRec::colBottomCover);
  slab->StoreFloat(12, CKGenArmTvxRec::colTopDiameter);
  slab->StoreFloat(45, CKGenArmTvxRec::colTopCover);
  slab->StoreInt(0, CKGenArmTvxRec::colCompressionBars);
  stem->StoreFloat(20, CKGenArmTvxRec::colBottomDiameter);
  stem->StoreFloat(60, CKGenArmTvxRec::colBottomCover);
  stem->StoreFloat(10, CKGenArmTvxRec::colTopDiameter);
  stem->StoreFloat(40, CKGenArmTvxRec::colTopCover);
  std::unique_ptr<CTvxDataObject> data = root->GetGenArmList()->CreateClipboardData();
  ASSERT_NE(data, nullptr);
  std::string bytes;
  ASSERT_TRUE(data->GetData(TvxFindClipboardFormat("HVNW-EU Rarova Generell Armering Støttemur"), bytes));
  Bytes want;
  want.Int(2);
  for (int row = 0; row < 2; ++row)
    want.Float(40).Float(10).Float(60).Float(20).Float(45).Float(12).Float(55).Float(16).Int(0);
  EXPECT_EQ(bytes, want.bytes);
}

// A damaged payload of the general data changes no field and says so: cut
// short, a count beyond the rows, rows of another model's fields (bytes
// left over); another model's format does nothing.
TEST_F(BarClipboardTest, ADamagedGeneralPayloadChangesNoField) {
  Start();
  CTvxHemsyWinDoc& pad = Open("footings-fundament.tvxp");
  auto* padRoot = DynamicDowncast<CTvxRarovaKjor>(pad.GetRoot());
  std::unique_ptr<CTvxDataObject> padData = padRoot->GetGenArmList()->CreateClipboardData();
  ASSERT_NE(padData, nullptr);
  std::string padBytes;
  ASSERT_TRUE(padData->GetData(TvxFindClipboardFormat("HVNW-EU Rarova Generell Armering Fundament"), padBytes));

  CTvxHemsyWinDoc& wall = Open("footings-stottemur.tvxp");
  auto* root = DynamicDowncast<CTvxRarovaKjor>(wall.GetRoot());
  CTvxRecordList* list = root->GetGenArmList();
  std::unique_ptr<CTvxDataObject> own = list->CreateClipboardData();
  std::string whole;
  ASSERT_TRUE(own->GetData(TvxFindClipboardFormat("HVNW-EU Rarova Generell Armering Støttemur"), whole));
  CGeoGenArmStoInfo info;
  info.AttachSource(root);
  ChangeFields(info);
  const std::vector<double> before = Fields(info);
  std::string countTooLarge = whole;
  countTooLarge[0] = '\x09';
  const char* format = "HVNW-EU Rarova Generell Armering Støttemur";
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"cut short", whole.substr(0, whole.size() - 5)},
                        Case{"a count beyond the rows", countTooLarge}, Case{"the pad's fields", padBytes}}) {
    SCOPED_TRACE(c.name);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Dette gikk til @&* @@£$!");
    CTvxDataObject data;
    data.SetData(TvxRegisterClipboardFormat(format), c.bytes);
    list->Paste(data);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(Fields(info), before);
  }
  tvxtest::ScriptedMessageBox none;
  list->Paste(*padData);
  EXPECT_TRUE(none.Shown().empty());
  EXPECT_EQ(Fields(info), before);
  // The wall's own payload brings its fields back.
  list->Paste(*own);
  EXPECT_NE(Fields(info), before);
}
