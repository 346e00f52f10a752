// The bar forms: each model's form with its grids bound to its bar lists
// (by count for beams and columns, by spacing for slabs and walls) and the
// stirrup fields only where the section has stirrups.
#include <QApplication>
#include <QWidget>

#include "engine/concrete/rebar_layer.h"
#include "programs/sectlab/app/sect_bar_views.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/sectlab_ui/sectui_fixture.h"

namespace sectui {
namespace {

using BarView = SectUiTest;

TEST_F(BarView, EachModelShowsItsBarFormOverItsLists) {
  const struct {
    int model;
    const char* view;
    int grids;
    bool stirrups;
  } cases[] = {
      {SECT_MODEL_SLAB, "CBTArmDekkOB1View", 2, false},
      {SECT_MODEL_RECT_BEAM, "CBTArmBjeOB1View", 2, true},
      {SECT_MODEL_RECT_COLUMN, "CBTArmRSoyOB1View", 2, true},
      {SECT_MODEL_CIRCLE_COLUMN, "CBTArmSSoyLB1View", 1, true},
      {SECT_MODEL_DOUBLE_WALL, "CBTArmDobbVeggView", 2, false},
      {SECT_MODEL_SINGLE_WALL, "CBTArmEnkVeggView", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    // Two layers at the bottom (or the ring) that the first grid lists.
    CBTArmStrekk* bottom = doc.GetRoot()->GetTensionBars(0);
    ASSERT_NE(bottom, nullptr);
    bottom->Append(nullptr, 0, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(Command(ID_SECT_SHOW_BARS));
    QApplication::processEvents();
    CKolmi3WaySplitter* frame = ActiveFrame();
    ASSERT_NE(frame, nullptr);
    auto* view = DynamicDowncast<CBArmB1View>(frame->GetAlphaView());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, c.view);
    ASSERT_NE(view->GetBarInfo(0), nullptr);
    EXPECT_EQ(view->GetBarInfo(0)->GetRowCount(), bottom->GetCount());
    EXPECT_EQ(view->GetBarInfo(1) != nullptr, c.grids == 2);
    EXPECT_EQ(view->GetFormData().FindControl(1232) != nullptr, c.stirrups);
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

}  // namespace
}  // namespace sectui
