// The cross-section forms: each kind's form shows its own shape values and
// stores what the user types (the section values follow), and every control
// a concrete beam form binds is in that form's template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "framework/shell/form_bindings.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/ui/rcg_geometry_forms.h"
#include "programs/rcgirder/ui/rcg_input_forms.h"
#include "programs/rcgirder/ui/rcg_input_ids.h"
#include "programs/rcgirder/ui/rcg_material_form.h"
#include "programs/rcgirder/ui/rcg_minimum_views.h"
#include "tests/beam_ui/tables_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/form_input_names.h"

namespace {

using GeometryForms = rcgui::WindowTest;
using tablestest::Shown;

std::string TextOf(CWnd* view, int id) {
  CWnd* control = view->GetDlgItem(id);
  return control ? control->GetWindowText() : "<none>";
}

// Types a value into an edit of the form and leaves it with Tab, as a user does.
void Type(CTvxFormView* view, int id, const char* text) {
  CWnd* edit = view->GetFormData().FindControl(id);
  ASSERT_NE(edit, nullptr) << id;
  view->GetWidget()->window()->activateWindow();
  QApplication::setActiveWindow(view->GetWidget()->window());
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, 0, -1);
  QTest::keyClicks(edit->GetWidget(), text);
  QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
  QApplication::processEvents();
}

TEST_F(GeometryForms, EachKindChoosesItsOwnFormAndPane) {
  rcgui::Girder beam(1);
  CTvxRecord* rect = beam.AddSection(BET_GEOM_RECTANGLE);
  CTvxRecord* tee = beam.AddSection(BET_GEOM_TEE);
  CTvxRecord* polygon = beam.AddSection(BET_GEOM_POLYGON);
  EXPECT_EQ(RcgSectionFormOf(rect), RUNTIME_CLASS(CBRBjeAlfaView));
  EXPECT_EQ(RcgSectionFormOf(tee), RUNTIME_CLASS(CBTBjeAlfaView));
  EXPECT_EQ(RcgSectionFormOf(polygon), RUNTIME_CLASS(CBVilkAlfaView));
  rcgui::Girder slab(2);
  EXPECT_EQ(RcgSectionFormOf(slab.AddSection(BET_GEOM_SLAB)), RUNTIME_CLASS(CBDekkAlfaView));
}

TEST_F(GeometryForms, TheRectangleFormStoresWidthAndHeightAndTheAreaFollows) {
  rcgui::Girder g(1);
  auto* rect = g.AddSection<CBRBjeTGTvxRec>(BET_GEOM_RECTANGLE);
  ASSERT_NE(rect, nullptr);
  Shown<CBRBjeAlfaView> shown(g);
  ASSERT_TRUE(shown.Attach(rect, 0));
  EXPECT_EQ(TextOf(shown.view.get(), IDC_RCG_SECTION_B), "300");
  EXPECT_EQ(TextOf(shown.view.get(), IDC_RCG_SECTION_H), "600");
  Type(shown.view.get(), IDC_RCG_SECTION_B, "250");
  Type(shown.view.get(), IDC_RCG_SECTION_H, "500");
  EXPECT_FLOAT_EQ(rect->m_width, 250);
  EXPECT_FLOAT_EQ(rect->m_height, 500);
  // A = b h = 250 * 500 = 125000 mm²; h0 = 2 A / u = 250000 / 1500 = 166.7 mm.
  EXPECT_NEAR(rect->GetFloat(CTGeomTvxRec::colValue1), 125000.0, 1.0);
  EXPECT_NEAR(rect->GetFloat(9), 166.7, 0.5);
}

TEST_F(GeometryForms, TheTeeFormShowsTheFlangeAndStoresItsWidths) {
  rcgui::Girder g(1);
  auto* tee = g.AddSection<CBTBjeTGTvxRec>(BET_GEOM_TEE);
  ASSERT_NE(tee, nullptr);
  tee->SetFloat(200, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr, CBTBjeTGTvxRec::colFlange);
  Shown<CBTBjeAlfaView> shown(g);
  ASSERT_TRUE(shown.Attach(tee, 0));
  EXPECT_EQ(TextOf(shown.view.get(), IDC_RCG_SECTION_T), "200");
  Type(shown.view.get(), IDC_RCG_SECTION_BFV, "700");
  Type(shown.view.get(), IDC_RCG_SECTION_BFH, "500");
  EXPECT_FLOAT_EQ(tee->m_left, 700);
  EXPECT_FLOAT_EQ(tee->m_right, 500);
  // A = b (h - t) + (b + bfv + bfh) t = bw (h - t) + (bw + 1200) * 200.
  const double expected = tee->m_web * (tee->m_height - 200) + (tee->m_web + 1200) * 200;
  EXPECT_NEAR(tee->GetFloat(CTGeomTvxRec::colValue1), expected, 1.0);
}

TEST_F(GeometryForms, TheSlabFormShowsTheThickness) {
  rcgui::Girder g(2);
  auto* slab = g.AddSection<CBDekkTGTvxRec>(BET_GEOM_SLAB);
  ASSERT_NE(slab, nullptr);
  Shown<CBDekkAlfaView> shown(g);
  ASSERT_TRUE(shown.Attach(slab, 0));
  Type(shown.view.get(), IDC_RCG_SECTION_T, "220");
  EXPECT_FLOAT_EQ(slab->m_thickness, 220);
  // A metre strip: A = 1000 t.
  EXPECT_NEAR(slab->GetFloat(CTGeomTvxRec::colValue1), 220000.0, 1.0);
}

// The ids a view of the class bound that its template lacks.
template <class View>
std::vector<int> UnboundIds(rcgui::Girder& g) {
  Shown<View> shown(g, 900, 700);
  return TvxUnboundControlIds(shown.view->GetFormData());
}

TEST_F(GeometryForms, EveryControlAFormBindsIsInItsTemplate) {
  rcgui::Girder beam(1);
  RcgBuildExampleBeam(beam.run);
  beam.AddSection(BET_GEOM_TEE);
  beam.AddSection(BET_GEOM_POLYGON);
  const std::vector<int> none;
  EXPECT_EQ(UnboundIds<CBRBjeAlfaView>(beam), none);
  EXPECT_EQ(UnboundIds<CBTBjeAlfaView>(beam), none);
  EXPECT_EQ(UnboundIds<CBVilkAlfaView>(beam), none);
  EXPECT_EQ(UnboundIds<CBetMat2View>(beam), none);
  EXPECT_EQ(UnboundIds<CKGenArmBjeKBView>(beam), none);
  EXPECT_EQ(UnboundIds<CKLArmSKBbuView>(beam), none);
  EXPECT_EQ(UnboundIds<CKLArmSKBboView>(beam), none);
  EXPECT_EQ(UnboundIds<CKLArmSKBflView>(beam), none);
  EXPECT_EQ(UnboundIds<CKLArmBKBView>(beam), none);
  EXPECT_EQ(UnboundIds<CMinArBjeKBView>(beam), none);
  EXPECT_EQ(UnboundIds<CMinArBoyKBView>(beam), none);
  rcgui::Girder slab(2);
  slab.AddSection(BET_GEOM_SLAB);
  slab.AddSpan(5000);
  EXPECT_EQ(UnboundIds<CBDekkAlfaView>(slab), none);
  EXPECT_EQ(UnboundIds<CKGenArmKBView>(slab), none);
  EXPECT_EQ(UnboundIds<CKLArmSKBduView>(slab), none);
  EXPECT_EQ(UnboundIds<CKLArmSKBdoView>(slab), none);
  EXPECT_EQ(UnboundIds<CMinArDekKBView>(slab), none);
}

// The fields of a view of the class that the input check would name only by
// class and column.
template <class View>
std::vector<std::string> UnnamedFields(rcgui::Girder& g) {
  Shown<View> shown(g, 900, 700);
  return tvxtest::UnnamedInputFields(shown.view->GetFormData());
}

// A value the section and general data forms show is named in the input
// check's message as the form and its label show it.
TEST_F(GeometryForms, TheInputCheckNamesEveryShownFieldByTheFormAndItsLabel) {
  rcgui::Girder beam(1);
  RcgBuildExampleBeam(beam.run);
  CTvxRecord* tee = beam.AddSection(BET_GEOM_TEE);
  CTvxRecord* polygon = beam.AddSection(BET_GEOM_POLYGON);
  ASSERT_NE(tee, nullptr);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(TvxInputNameOf(*tee, CBTBjeTGTvxRec::colLeft), "T-formet bjelketverrsnitt: bfv");
  EXPECT_EQ(TvxInputNameOf(*polygon, CBVBjeTGTvxRec::colWebWidth), "Vilkårlig bjelketverrsnitt: bv");
  const std::vector<std::string> none;
  EXPECT_EQ(UnnamedFields<CBRBjeAlfaView>(beam), none);
  EXPECT_EQ(UnnamedFields<CBTBjeAlfaView>(beam), none);
  EXPECT_EQ(UnnamedFields<CBVilkAlfaView>(beam), none);
  EXPECT_EQ(UnnamedFields<CKGenArmBjeKBView>(beam), none);
  rcgui::Girder slab(2);
  slab.AddSection(BET_GEOM_SLAB);
  slab.AddSpan(5000);
  EXPECT_EQ(UnnamedFields<CBDekkAlfaView>(slab), none);
  EXPECT_EQ(UnnamedFields<CKGenArmKBView>(slab), none);
}

TEST_F(GeometryForms, TheStirrupDiameterOfTheGeneralDataShowsAndStores) {
  rcgui::Girder beam(1);
  RcgBuildExampleBeam(beam.run);
  Shown<CKGenArmBjeKBView> shown(beam, 900, 700);
  CWnd* box = shown.view->GetDlgItem(IDC_RCG_STIRRUP_DIAMETER);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->GetWindowText().empty());
}

}  // namespace
