// The material form and its diagram pane: the strength class decides which
// concrete values can be typed, the exposure class XSA lets the crack limit
// and cover be typed, the curve type shows only for columns, the spin
// buttons step by 100, the diagram is drawn from the material, and a typed
// shrinkage strain is the one stored and calculated with.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/section_rows.h"
#include "beam/concrete_ui/material_diagram_view.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/tvx_edit.h"
#include "programs/sectlab/app/sect_calc_dialogs.h"
#include "programs/sectlab/ui/sect_graphics.h"
#include "programs/sectlab/ui/sect_material_view.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/form_input_names.h"
#include "tests/support/scripted_message_box.h"

namespace sectui {
namespace {

class MaterialView : public SectUiTest {
 protected:
  CBUtvMatB1View* Open(int model) {
    NewDocument(model);
    m_app->GetKolmiFrame()->GetWidget()->resize(1300, 900);
    m_app->GetKolmiFrame()->ShowWindow(SW_SHOW);
    // The new frame's first selection arrives before the user's.
    QApplication::processEvents();
    EXPECT_TRUE(Command(ID_SECT_SHOW_MATERIAL));
    QApplication::processEvents();
    CKolmi3WaySplitter* frame = ActiveFrame();
    return frame ? DynamicDowncast<CBUtvMatB1View>(frame->GetAlphaView()) : nullptr;
  }
  // A user's choice in the form: stored through the material grid's cell.
  static void Choose(CBUtvMatB1View& view, int viewColumn, int value) {
    CTvxDataCell cell = view.GetSpreadInfo()->GetCell(viewColumn, 0);
    ASSERT_NE(cell.m_pRecord, nullptr);
    cell.m_pRecord->StoreInt(value, cell.m_nColumn);
  }
};

constexpr int kDerived[] = {1012, 1992, 2523, 2526, 1084, 1088, 2780, 1072, 1068, 1080, 1092, 1096};

TEST_F(MaterialView, AMaterialOfItsOwnLetsTheConcreteValuesBeTyped) {
  CBUtvMatB1View* view = Open(SECT_MODEL_RECT_BEAM);
  ASSERT_NE(view, nullptr);
  for (int id : kDerived) EXPECT_TRUE(view->IsFieldReadOnly(id)) << id;
  Choose(*view, 0, 0);  // "Egendefinert materiale"
  view->ApplyReadOnlyRule();
  for (int id : kDerived) EXPECT_FALSE(view->IsFieldReadOnly(id)) << id;
  Choose(*view, 0, 4);  // C25/30
  view->ApplyReadOnlyRule();
  for (int id : kDerived) EXPECT_TRUE(view->IsFieldReadOnly(id)) << id;
  // The input fields stay typed.
  for (int id : {1004, 1020, 1024}) EXPECT_FALSE(view->IsFieldReadOnly(id)) << id;
}

TEST_F(MaterialView, OnlyExposureXSALetsTheCrackLimitAndCoverBeTyped) {
  CBUtvMatB1View* view = Open(SECT_MODEL_SLAB);
  ASSERT_NE(view, nullptr);
  const struct {
    int exposure;
    bool typed;
  } cases[] = {{19, true}, {3, false}, {0, false}, {18, false}};
  for (const auto& c : cases) {
    Choose(*view, 22, c.exposure);
    view->ApplyCrackDataRule();
    EXPECT_EQ(view->IsFieldReadOnly(1700), !c.typed) << c.exposure;
    EXPECT_EQ(view->IsFieldReadOnly(1708), !c.typed) << c.exposure;
  }
}

TEST_F(MaterialView, TheCurveTypeShowsForColumnsOnly) {
  const struct {
    int model;
    bool shown;
  } cases[] = {{SECT_MODEL_RECT_BEAM, false}, {SECT_MODEL_CIRCLE_COLUMN, true}, {SECT_MODEL_RECT_COLUMN, true}};
  for (const auto& c : cases) {
    CBUtvMatB1View* view = Open(c.model);
    ASSERT_NE(view, nullptr) << c.model;
    EXPECT_EQ(view->IsFieldShown(1036), c.shown) << c.model;
    EXPECT_EQ(view->IsFieldShown(2111), c.shown) << c.model;
    Command(ID_FILE_CLOSE);
  }
}

TEST_F(MaterialView, TheSteelsSpinButtonsStepTheirEditsBy100) {
  CBUtvMatB1View* view = Open(SECT_MODEL_RECT_BEAM);
  ASSERT_NE(view, nullptr);
  for (int id : {1021, 1025}) {
    auto* spin = DynamicDowncast<CSpinButton>(view->GetFormData().FindControl(id));
    ASSERT_NE(spin, nullptr) << id;
    EXPECT_DOUBLE_EQ(spin->m_dStep, 100) << id;
    EXPECT_EQ(static_cast<CWnd*>(spin->GetBuddy()), view->GetFormData().FindControl(id - 1)) << id;
  }
}

// C25/30: fcm = 33 MPa; the diagram's figure is 3 fcm by 1.3 fcm with the
// origin a tenth of fcm in, and its concrete curves end at the design
// stress of curve 2 (the parabola-rectangle tops out at fcd = 14.17 MPa,
// drawn without the design factors as fck's law gives it).
TEST_F(MaterialView, TheDiagramIsDrawnToTheMaterialsStrength) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  sketchtest::SketchRecorder r;
  ASSERT_TRUE(SectDrawMaterialDiagram(r, *doc.GetRoot(), true, false, nullptr));
  ASSERT_EQ(r.figures.size(), 1u);
  EXPECT_NEAR(r.figures[0].worldWidth, 3 * 33.0, 0.5);
  EXPECT_NEAR(r.figures[0].worldHeight, 1.3 * 33.0, 0.2);
  EXPECT_NEAR(r.figures[0].x0, 3.3, 0.05);
  EXPECT_EQ(r.figures[0].width, 1000);
  EXPECT_EQ(r.OpenPens(), 0);
  // Both diagrams have their scales; curve 2 marks eps_c2 = 2.0 and eps_cu2
  // = 3.5 per mille on the concrete's axis, the steel its eps_ud.
  const std::vector<std::string> labels = r.Labels();
  int scales = 0;
  for (const sketchtest::Stroke& stroke : r.strokes) scales += stroke.what.rfind("scale ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(scales, 4);
  for (const char* mark : {"Eps.c2", "Eps.cu2", "Eps.ud"})
    EXPECT_EQ(std::count(labels.begin(), labels.end(), mark), 1) << mark;
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Eps.c1"), 0);
  // The marks stand at the strains' ratio 2.0 : 3.5 from the axis.
  auto markAt = [&](const std::string& label) {
    float x = -1;
    for (const sketchtest::Stroke& stroke : r.strokes)
      if (stroke.text == label) std::sscanf(stroke.what.c_str(), "arrow %f", &x);
    return x;
  };
  ASSERT_GT(markAt("Eps.cu2"), 0);
  EXPECT_NEAR(markAt("Eps.c2") / markAt("Eps.cu2"), 2.0 / 3.5, 0.01);
  sketchtest::SketchRecorder printed;
  ASSERT_TRUE(SectDrawMaterialDiagram(printed, *doc.GetRoot(), false, true, nullptr));
  EXPECT_EQ(printed.figures[0].width, 1500);
}

// A value the form shows is named in the input check's message as the form
// and its label show it; a field bound without a name fails here.
TEST_F(MaterialView, TheInputCheckNamesEveryShownFieldByTheFormAndItsLabel) {
  for (int model : {SECT_MODEL_RECT_BEAM, SECT_MODEL_RECT_COLUMN}) {
    CBUtvMatB1View* view = Open(model);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(tvxtest::UnnamedInputFields(view->GetFormData()), std::vector<std::string>()) << model;
    CTvxDataCell fcd = view->GetSpreadInfo()->GetCell(8, 0);  // the field 1080 "fcd"
    ASSERT_NE(fcd.m_pRecord, nullptr);
    EXPECT_EQ(TvxInputNameOf(*fcd.m_pRecord, fcd.m_nColumn), "Materialdata: fcd");
  }
}

// A shrinkage strain typed into the material form, as a user types it, is
// the strain stored and the one the calculation takes: every capacity and
// crack case of the example beam reports it as its initial strain, in either
// mode, after saving and opening the document again too. Only an edit the
// strain follows from (t0 here) works it out again.
TEST_F(MaterialView, ATypedShrinkageStrainIsStoredAndCalculatedWith) {
  Start();
  const std::string path = (m_work / "svinn.tvxi").string();
  std::filesystem::copy_file(std::string(TVX_EXAMPLES_DIR) + "/sectlab-bjelke.tvxi", path);
  auto* doc = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  const auto values = [&] {
    return BetFindMaterialValues(doc->GetRoot()->GetGeometry(), doc->GetRoot()->GetMaterial());
  };
  ASSERT_NE(values(), nullptr);
  const float computed = values()->m_shrinkage;
  ASSERT_LT(computed, -0.1f);
  const auto type = [&](int id, const char* text) {
    m_app->GetKolmiFrame()->GetWidget()->resize(1300, 900);
    m_app->GetKolmiFrame()->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    ASSERT_TRUE(Command(ID_SECT_SHOW_MATERIAL));
    QApplication::processEvents();
    auto* view = DynamicDowncast<CBUtvMatB1View>(ActiveFrame()->GetAlphaView());
    ASSERT_NE(view, nullptr);
    auto* edit = DynamicDowncast<CTvxEdit>(view->GetFormData().FindControl(id));
    ASSERT_NE(edit, nullptr);
    ASSERT_FALSE(view->IsFieldReadOnly(id));
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit->GetWidget(), text);
    QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  };
  // The initial strain of every case after a run in the mode; a run that
  // reports no case fails.
  const auto initialStrains = [&](int mode) {
    ModeChoice script(mode);
    tvxtest::AnyMessageBox boxes;
    doc->OnCalculate();
    std::vector<float> strains;
    for (CTvxRecord* row : doc->GetRoot()->GetCapacitySections()->GetRecords())
      if (auto* capacity = DynamicDowncast<CTKapBDSnittRec>(row); capacity && capacity->GetResult())
        strains.push_back(capacity->GetResult()->GetFloat(BET_KAP_INITIAL_STRAIN));
    for (CTvxRecord* row : doc->GetRoot()->GetCrackSections()->GetRecords())
      if (auto* crack = DynamicDowncast<CTRisBDSnittRec>(row); crack && crack->GetResult())
        strains.push_back(crack->GetResult()->GetFloat(BET_RIS_INITIAL_STRAIN));
    EXPECT_GE(strains.size(), 3u);
    return strains;
  };
  const auto expectAll = [](const std::vector<float>& strains, float strain, const char* when) {
    for (float s : strains) EXPECT_NEAR(s, strain, 1e-5f) << when;
  };

  type(1488, "-0,45");
  EXPECT_FLOAT_EQ(values()->m_shrinkage, -0.45f);
  expectAll(initialStrains(IDC_SECT_MODE_CHECK), -0.45f, "check");
  expectAll(initialStrains(IDC_SECT_MODE_DESIGN), -0.45f, "design");
  EXPECT_FLOAT_EQ(values()->m_shrinkage, -0.45f);
  ASSERT_TRUE(doc->OnSaveDocument(path));
  Command(ID_FILE_CLOSE);
  doc = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  EXPECT_FLOAT_EQ(values()->m_shrinkage, -0.45f);
  expectAll(initialStrains(IDC_SECT_MODE_CHECK), -0.45f, "reopened");

  // t0 typed again (its own value) works the strain out from the material.
  type(1032, "28");
  EXPECT_FLOAT_EQ(values()->m_shrinkage, computed);
  expectAll(initialStrains(IDC_SECT_MODE_CHECK), computed, "worked out");
  doc->SetModifiedFlag(false);
  Command(ID_FILE_CLOSE);
}

// A drawn shrinkage strain (-1.50 to 0.00 per mille, with the comma a user
// types) typed into the form of each element type as File New makes it is
// stored as typed and kept when the document is saved and opened again.
TEST_F(MaterialView, EveryElementTypeKeepsADrawnTypedShrinkageStrain) {
  std::mt19937 rng(96);
  for (int model : kSectModelTypes) {
    CBUtvMatB1View* view = Open(model);
    ASSERT_NE(view, nullptr);
    auto* edit = DynamicDowncast<CTvxEdit>(view->GetFormData().FindControl(1488));
    ASSERT_NE(edit, nullptr);
    const int hundredths = std::uniform_int_distribution<int>(0, 150)(rng);
    char text[16];
    std::snprintf(text, sizeof text, "-%d,%02d", hundredths / 100, hundredths % 100);
    SCOPED_TRACE(std::to_string(model) + ": " + text);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit->GetWidget(), text);
    QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    CTvxKolm1Doc* doc = ActiveDocument();
    const float typed = -static_cast<float>(hundredths) / 100.0f;
    const auto stored = [&] {
      return BetFindMaterialValues(doc->GetRoot()->GetGeometry(), doc->GetRoot()->GetMaterial())->m_shrinkage;
    };
    EXPECT_FLOAT_EQ(stored(), typed);
    const std::string path = (m_work / ("svinn" + std::to_string(model) + ".tvxi")).string();
    ASSERT_TRUE(doc->OnSaveDocument(path));
    Command(ID_FILE_CLOSE);
    doc = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_FLOAT_EQ(stored(), typed) << "reopened";
    doc->SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

// After an undo or a redo the diagram pane works the material's values out
// again before it draws: a shrinkage strain and a creep number the user
// typed stay as typed (the undo took back only the material factor typed
// after them); a strain the user typed nothing into follows the material.
TEST_F(MaterialView, AnUndoLeavesTheTypedShrinkageAndCreepAsTyped) {
  CBUtvMatB1View* view = Open(SECT_MODEL_RECT_BEAM);
  ASSERT_NE(view, nullptr);
  CTvxKolm1Doc* doc = ActiveDocument();
  CBMatSniRec* values = BetFindMaterialValues(doc->GetRoot()->GetGeometry(), doc->GetRoot()->GetMaterial());
  ASSERT_NE(values, nullptr);
  auto* pane = DynamicDowncast<CArbetsDiagramGrafView>(ActiveFrame()->GetGraphicView());
  ASSERT_NE(pane, nullptr);
  const auto type = [&](int id, const char* text) {
    auto* edit = DynamicDowncast<CTvxEdit>(view->GetFormData().FindControl(id));
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit->GetWidget(), text);
    QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  };
  // What an undo tells the document's views, and the pane's next drawing.
  const auto undo = [&] {
    doc->UndoCommand();
    pane->OnUpdate(nullptr, TVX_HINT_UNDO, nullptr);
    const int drawn = pane->GetDrawCount();
    pane->Invalidate();
    pane->UpdateWindow();
    QApplication::processEvents();
    EXPECT_GT(pane->GetDrawCount(), drawn);
  };
  const float gammaC = doc->GetRoot()->GetMaterial()->m_gammaC;
  type(1488, "-0,45");
  type(1104, "2,5");
  type(1004, "1,4");
  EXPECT_FLOAT_EQ(doc->GetRoot()->GetMaterial()->m_gammaC, 1.4f);
  undo();
  EXPECT_FLOAT_EQ(doc->GetRoot()->GetMaterial()->m_gammaC, gammaC);
  EXPECT_FLOAT_EQ(values->m_shrinkage, -0.45f);
  EXPECT_FLOAT_EQ(values->m_creep, 2.5f);
  EXPECT_EQ(values->m_userValues, 1);

  // Without typed values the strain is the material's, after an undo too.
  CTvxKolm1Doc& fresh = NewDocument(SECT_MODEL_RECT_BEAM);
  CBMatSniRec* own = BetFindMaterialValues(fresh.GetRoot()->GetGeometry(), fresh.GetRoot()->GetMaterial());
  ASSERT_NE(own, nullptr);
  const float computed = own->m_shrinkage;
  sketchtest::SketchRecorder r;
  ASSERT_TRUE(SectDrawMaterialDiagram(r, *fresh.GetRoot(), true, false, nullptr));
  EXPECT_FLOAT_EQ(own->m_shrinkage, computed);
  EXPECT_EQ(own->m_userValues, 0);
  doc->SetModifiedFlag(false);
  fresh.SetModifiedFlag(false);
}

}  // namespace
}  // namespace sectui
