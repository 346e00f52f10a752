// The general reinforcement forms: each element type's form over the
// general data with its diameter lists, a typed cover stored as one undo
// step, and the T-beam's flange fields open only while the flange has bars.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "engine/concrete/reinforcement_data.h"
#include "platform/ui/dialog.h"
#include "programs/sectlab/ui/sect_general_views.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/form_input_names.h"

namespace sectui {
namespace {

// Runs the real form windows against the records behind them. Open makes a document for one
// element type, shows its general reinforcement in the active splitter and hands back the form.
// Data gives the record that form works on, and Type enters text as a user would, so a test can
// compare what the window shows with what the record holds. Open and Data can both return null, so
// the tests assert each result before using it.
class GeneralView : public SectUiTest {
 protected:
  CSectGeneralDataView* Open(int model) {
    CTvxKolm1Doc& doc = NewDocument(model);
    m_app->GetKolmiFrame()->GetWidget()->resize(1300, 900);
    m_app->GetKolmiFrame()->ShowWindow(SW_SHOW);
    // Lets the new frame's first selection arrive now; handled later, it could replace the view
    // asked for below.
    QApplication::processEvents();
    CKolmi3WaySplitter* frame = ActiveFrame();
    if (!frame) return nullptr;
    frame->ShowDataSource(doc.GetRoot()->GetGeneralReinforcement(), 0);
    QApplication::processEvents();
    return DynamicDowncast<CSectGeneralDataView>(frame->GetAlphaView());
  }
  // Null when the form's row source is another kind of record.
  static CKGenArmTvxRec* Data(CSectGeneralDataView& view) {
    return DynamicDowncast<CKGenArmTvxRec>(view.GetInfo().GetRowSource());
  }
  static void Type(CWnd* edit, const char* text) {
    edit->SetFocus();
    // Selects the whole text, so the keys replace the old value instead of adding to it.
    edit->SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit->GetWidget(), text);
    // Tab leaves the field, which is what stores the typed value.
    QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
};

TEST_F(GeneralView, EachElementTypeHasItsFormOverTheGeneralData) {
  // Below 1640 a cover's id is its diameter's plus 20 (1600 and 1620); the pairs 1640/1644 and
  // 1900/1904 lie 4 apart. The circular column's 1616 has no cover of its own.
  const struct {
    int model;
    const char* view;
    UINT templateId;
    std::vector<int> diameters, covers;
  } cases[] = {
      {SECT_MODEL_SLAB, "CDekkGenArmView", 185, {1600, 1604}, {1620, 1624}},
      {SECT_MODEL_RECT_BEAM, "CBjelkGenArmView", 187, {1600, 1604, 1616}, {1620, 1624, 1636}},
      {SECT_MODEL_POLYGON_BEAM, "CBjelkGenArmView", 187, {1600, 1604, 1616}, {1620, 1624, 1636}},
      {SECT_MODEL_TEE_BEAM, "CBjelkGenArmTBjeView", 191, {1600, 1604, 1616, 1900}, {1620, 1624, 1636, 1904}},
      {SECT_MODEL_RECT_COLUMN, "CRSoylGenArmView", 188, {1608, 1612, 1616}, {1628, 1632, 1636}},
      {SECT_MODEL_CIRCLE_COLUMN, "CSSoylGenArmView", 189, {1640, 1616}, {1644}},
      {SECT_MODEL_DOUBLE_WALL, "CDVeggGenArmView", 197, {1608, 1612}, {1628, 1632}},
      {SECT_MODEL_SINGLE_WALL, "CEVeggGenArmView", 198, {1640}, {1644}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    CSectGeneralDataView* view = Open(c.model);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, c.view);
    EXPECT_EQ(view->GetTemplateId(), c.templateId);
    ASSERT_NE(Data(*view), nullptr);
    for (int id : c.diameters) {
      CWnd* control = view->GetDlgItem(id);
      ASSERT_NE(control, nullptr) << id;
      auto* box = qobject_cast<QComboBox*>(control->GetWidget());
      ASSERT_NE(box, nullptr) << id;
      // 6, 8, 10, 12, 14, 16, 20, 25 and 32 mm, and typed values too.
      ASSERT_EQ(box->count(), 9) << id;
      // With the count fixed at nine, the first and last entries pin both ends of the list.
      EXPECT_EQ(box->itemText(0).toStdString(), "6");
      EXPECT_EQ(box->itemText(8).toStdString(), "32");
      EXPECT_TRUE(box->isEditable()) << id;
      // The list must be found through the form's data too, not just as a child window.
      EXPECT_NE(view->GetFormData().FindControl(id), nullptr) << id;
    }
    for (int id : c.covers) {
      CWnd* edit = view->GetFormData().FindControl(id);
      ASSERT_NE(edit, nullptr) << id;
      EXPECT_FALSE(edit->GetWindowText().empty()) << id;
    }
    // With the flag cleared, the close has no changes to ask about.
    ActiveDocument()->SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

// The input check names each value of the general data by the form's title
// and the label the element type's form gives the field: the same column is
// "ØU" in a beam, "ØV" in a column and "Ø" in a single wall.
TEST_F(GeneralView, TheInputCheckNamesEachFieldByTheLabelOfItsElementType) {
  using Names = std::vector<std::pair<int, std::string>>;
  // Some rows list only part of a form's fields; the check for unnamed fields below covers the
  // others.
  const struct {
    int model;
    Names names;  // control id and its label
  } cases[] = {
      {SECT_MODEL_SLAB, {{1600, "ØU"}, {1604, "ØO"}, {1620, "CU"}, {1624, "CO"}}},
      {SECT_MODEL_RECT_BEAM, {{1600, "ØU"}, {1604, "ØO"}, {1616, "Øb"}, {1620, "CU"}, {1624, "CO"}, {1636, "CV"}}},
      {SECT_MODEL_POLYGON_BEAM, {{1600, "ØU"}, {1616, "Øb"}, {1636, "CV"}}},
      {SECT_MODEL_TEE_BEAM, {{1600, "ØU"}, {1624, "CO"}, {1900, "ØF"}, {1904, "CF"}}},
      {SECT_MODEL_RECT_COLUMN, {{1608, "ØV"}, {1612, "ØH"}, {1616, "Øb"}, {1628, "CV"}, {1632, "CH"}, {1636, "CS"}}},
      {SECT_MODEL_CIRCLE_COLUMN, {{1640, "Ø"}, {1616, "Øb"}, {1644, "C"}}},
      {SECT_MODEL_DOUBLE_WALL, {{1608, "ØV"}, {1612, "ØH"}, {1628, "CV"}, {1632, "CH"}}},
      {SECT_MODEL_SINGLE_WALL, {{1640, "Ø"}, {1644, "C"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CSectGeneralDataView* view = Open(c.model);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(tvxtest::UnnamedInputFields(view->GetFormData()), std::vector<std::string>());
    for (const auto& [id, label] : c.names) {
      auto* wrapper = DynamicDowncast<CTvxControlWrapper>(view->GetFormData().FindControl(id));
      ASSERT_NE(wrapper, nullptr) << id;
      ASSERT_NE(wrapper->GetControlSource(), nullptr) << id;
      const CTvxDataCell cell = wrapper->GetControlSource()->GetCell();
      ASSERT_NE(cell.m_pRecord, nullptr) << id;
      // The name is looked up from the record and column, not from the control: for a slab, 1600
      // must give "Generelle armeringsdata: ØU".
      EXPECT_EQ(TvxInputNameOf(*cell.m_pRecord, cell.m_nColumn), "Generelle armeringsdata: " + label) << id;
    }
    ActiveDocument()->SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

TEST_F(GeneralView, ATypedSideCoverIsStoredAsOneUndoStep) {
  CSectGeneralDataView* view = Open(SECT_MODEL_RECT_BEAM);
  ASSERT_NE(view, nullptr);
  CKGenArmTvxRec* data = Data(*view);
  ASSERT_NE(data, nullptr);
  const float before = data->m_sideCover;
  CWnd* edit = view->GetFormData().FindControl(1636);
  ASSERT_NE(edit, nullptr);
  // The cast drops the decimals std::to_string would print for a float: 35 gives "35", not
  // "35.000000". It holds only while the starting cover is a whole number.
  EXPECT_EQ(edit->GetWindowText(), std::to_string(static_cast<int>(before)));
  Type(edit, "45");
  EXPECT_FLOAT_EQ(data->m_sideCover, 45);
  // One undo must take back both digits; had each key been a step of its own, 4 would be left.
  ActiveDocument()->UndoCommand();
  EXPECT_FLOAT_EQ(data->m_sideCover, before);
}

TEST_F(GeneralView, TheFlangeFieldsFollowTheFlangeBarsBox) {
  CSectGeneralDataView* view = Open(SECT_MODEL_TEE_BEAM);
  ASSERT_NE(view, nullptr);
  // m_designFlange is read through the T-beam's own record type, so the general one is cast down.
  auto* data = DynamicDowncast<CKGenArmBjeTvxRec>(Data(*view));
  ASSERT_NE(data, nullptr);
  CWnd* control = view->GetDlgItem(1912);
  ASSERT_NE(control, nullptr);
  auto* box = qobject_cast<QAbstractButton*>(control->GetWidget());
  ASSERT_NE(box, nullptr);
  // A click on the box's indicator, where a user ticks it.
  auto tick = [&] {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  };
  // Open and closed are tested separately, since a plain "not open" would also pass with just one
  // of the two fields disabled.
  auto open = [&] { return view->GetDlgItem(1900)->IsWindowEnabled() && view->GetDlgItem(1904)->IsWindowEnabled(); };
  auto closed = [&] {
    return !view->GetDlgItem(1900)->IsWindowEnabled() && !view->GetDlgItem(1904)->IsWindowEnabled();
  };
  // A new T-beam's flange has no bars of its own.
  ASSERT_EQ(data->m_designFlange, 0);
  // Checked before any click, so the form must set the fields' state when it is first shown.
  EXPECT_TRUE(closed());
  // A click on the box opens them at once, the next closes them again.
  tick();
  // The click alone stores the value; no Tab is needed as with a typed field.
  EXPECT_EQ(data->m_designFlange, 1);
  EXPECT_TRUE(open());
  tick();
  EXPECT_EQ(data->m_designFlange, 0);
  EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace sectui
