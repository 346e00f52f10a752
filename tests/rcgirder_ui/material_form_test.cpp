// The material form: its controls bound to the material, the section values
// in a grid, and the rules that make the derived and crack fields editable
// only where the user's own values apply.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/ui/rcg_input_ids.h"
#include "programs/rcgirder/ui/rcg_material_form.h"
#include "tests/beam_ui/tables_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/form_input_names.h"

namespace {

using MaterialForm = rcgui::WindowTest;
using tablestest::Shown;

template <class T>
T* Control(CWnd* view, int id) {
  CWnd* control = view->GetDlgItem(id);
  return control ? qobject_cast<T*>(control->GetWidget()) : nullptr;
}

bool ReadOnly(CWnd* view, int id) {
  auto* edit = Control<QLineEdit>(view, id);
  return edit && edit->isReadOnly();
}

// Chooses the first or last entry of a drop-down list as a user does with the keyboard.
void Choose(QComboBox* box, Qt::Key key) {
  box->setFocus();
  QTest::keyClick(box, key);
}

TEST_F(MaterialForm, OnlyTheUsersOwnClassesMakeTheirValuesEditable) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  Shown<CBetMat2View> shown(g, 900, 700);
  CWnd* view = shown.view.get();
  // A class of the standard: its values are derived.
  for (int id : {3012, 4508, 4536, 4540, 3076, 3080, 3104, 3068, 3064, 3072, 3084, 3088})
    EXPECT_TRUE(ReadOnly(view, id)) << id;
  EXPECT_TRUE(ReadOnly(view, 4400));
  EXPECT_TRUE(ReadOnly(view, 4408));
  EXPECT_FALSE(ReadOnly(view, 3004));

  auto* exposure = Control<QComboBox>(view, 4468);
  ASSERT_NE(exposure, nullptr);
  EXPECT_EQ(exposure->count(), 20);
  Choose(exposure, Qt::Key_End);
  EXPECT_EQ(exposure->currentText().toStdString(), "XSA");
  EXPECT_FALSE(ReadOnly(view, 4400));
  EXPECT_FALSE(ReadOnly(view, 4408));
  Choose(exposure, Qt::Key_Home);
  EXPECT_TRUE(ReadOnly(view, 4400));

  auto* strength = Control<QComboBox>(view, 4496);
  ASSERT_NE(strength, nullptr);
  Choose(strength, Qt::Key_Home);
  EXPECT_EQ(g.run->GetConcreteMaterial()->GetInt(31), 0);
  for (int id : {3012, 3068, 3088}) EXPECT_FALSE(ReadOnly(view, id)) << id;
  Choose(strength, Qt::Key_End);
  for (int id : {3012, 3068, 3088}) EXPECT_TRUE(ReadOnly(view, id)) << id;
  if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
    view->GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath("rcg-material.png"));
}

// A new strength class gives new fck, Ecm and fcd: the form shows them as
// soon as the class is chosen, not when the form is next opened.
TEST_F(MaterialForm, ANewStrengthClassShowsItsValuesAtOnce) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  Shown<CBetMat2View> shown(g, 900, 700);
  CWnd* view = shown.view.get();
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  auto* strength = Control<QComboBox>(view, 4496);
  ASSERT_NE(strength, nullptr);
  const int classBefore = material->GetInt(31);
  const std::string fckBefore = Control<QLineEdit>(view, 3012)->text().toStdString();
  const std::string ecmBefore = Control<QLineEdit>(view, 3068)->text().toStdString();
  const std::string fcdBefore = Control<QLineEdit>(view, 3072)->text().toStdString();
  // One class up: C35/45 after C30/37 (fck 35 MPa, Ecm 22 (fcm/10)^0.3 = 34 077 MPa).
  strength->setFocus();
  QTest::keyClick(strength, Qt::Key_Down);
  ASSERT_NE(material->GetInt(31), classBefore);
  for (auto [id, before] : {std::pair{3012, fckBefore}, {3068, ecmBefore}, {3072, fcdBefore}}) {
    auto* edit = Control<QLineEdit>(view, id);
    ASSERT_NE(edit, nullptr) << id;
    EXPECT_NE(edit->text().toStdString(), before) << id;
  }
  // The fields show the material's own new values.
  const double fck = Control<QLineEdit>(view, 3012)->text().replace(',', '.').toDouble();
  EXPECT_GT(fck, std::stod(fckBefore));
}

// The steel's ductility class gives k = (ft/fy)k, eps_uk and eps_ud
// (EN 1992-1-1 Annex C): another class shows its values as soon as it is
// chosen, as a new strength class does.
TEST_F(MaterialForm, ANewSteelClassShowsItsValuesAtOnce) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  Shown<CBetMat2View> shown(g, 900, 700);
  CWnd* view = shown.view.get();
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  auto* steel = Control<QComboBox>(view, 3056);
  ASSERT_NE(steel, nullptr);
  const int classBefore = material->GetInt(38);
  const int fields[] = {4532, 4512, 4528};  // k, eps_uk, eps_ud
  std::vector<std::string> before;
  for (int id : fields) {
    auto* edit = Control<QLineEdit>(view, id);
    ASSERT_NE(edit, nullptr) << id;
    before.push_back(edit->text().toStdString());
  }
  Choose(steel, classBefore == 0 ? Qt::Key_End : Qt::Key_Home);
  ASSERT_NE(material->GetInt(38), classBefore);
  for (size_t i = 0; i < std::size(fields); ++i)
    EXPECT_NE(Control<QLineEdit>(view, fields[i])->text().toStdString(), before[i]) << fields[i];
  // The fields show the material's own new k, for either end of the list.
  for (Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
    Choose(steel, key);
    const double k = Control<QLineEdit>(view, 4532)->text().replace(',', '.').toDouble();
    EXPECT_NEAR(k, material->GetFloat(39), 0.006);
  }
}

TEST_F(MaterialForm, TheGridShowsEveryCrossSectionsValues) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  Shown<CBetMat2View> shown(g, 900, 700);
  const int grid = IDC_RCG_MATERIAL_VALUES;
  EXPECT_EQ(shown.Text(grid, 1, 0), "Id");
  EXPECT_EQ(shown.Text(grid, 2, 0), "EcL \nMPa");
  EXPECT_EQ(shown.Text(grid, 4, 0), "Eps.cs\nPromille");
  EXPECT_EQ(shown.view->GetFormData().FindSpreadControl(grid) != nullptr, true);
  EXPECT_FALSE(shown.Text(grid, 1, 1).empty());
}

// A value the form shows is named in the input check's message as the form
// and its label show it; a field bound without a name fails here.
TEST_F(MaterialForm, TheInputCheckNamesEveryShownFieldByTheFormAndItsLabel) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  Shown<CBetMat2View> shown(g, 900, 700);
  EXPECT_EQ(tvxtest::UnnamedInputFields(shown.view->GetFormData()), std::vector<std::string>());
  CTvxRecord* material = g.run->GetConcreteMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(TvxInputNameOf(*material, 33), "Materialdata: fcd");
}

}  // namespace
