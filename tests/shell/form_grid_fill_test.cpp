// A form view whose only control is one grid gives that grid its whole area:
// the grid follows the view's size messages to the view's corner and shows
// both scroll bars. A grid beside other controls, or in a dialog, keeps its
// top left corner.
#include <gtest/gtest.h>

#include <memory>

#include "framework/records/framework_messages.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/ui_resources.h"

namespace {

constexpr UINT kGridOnly = 29970;
constexpr UINT kGridAndEdit = 29971;
constexpr int kGrid = 2000;

const char kTemplates[] = R"(DIALOG 29970 0 0 200 100 ""
  CONTROL 2000 "SPR32X30_SpreadSheet" 0x50010000 "3" 10 10 100 50
END
DIALOG 29971 0 0 200 100 ""
  CONTROL 2000 "SPR32X30_SpreadSheet" 0x50010000 "3" 10 10 100 50
  CONTROL 2001 "Edit" 0x50810080 "" 10 70 60 12
END
)";

// The form's container, made and wrapped: a form view in a window of its own,
// or a dialog.
class Container {
 public:
  Container(UINT templateId, bool dialog) {
    EXPECT_TRUE(TvxRegisterResourceText(kTemplates));
    if (dialog) {
      m_dialog = std::make_unique<CTvxDialog>(templateId, true, nullptr);
      EXPECT_TRUE(m_dialog->Create(nullptr));
      return;
    }
    EXPECT_TRUE(m_top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0));
    m_view = std::make_unique<CHvnAlfaFormView>(templateId);
    EXPECT_TRUE(m_view->CreateView(&m_top, 1, {0, 0, 600, 400}));
    m_view->OnInitialUpdate();
  }
  ~Container() {
    if (m_dialog) m_dialog->DestroyWindow();
    m_view.reset();
    m_top.DestroyWindow();
  }
  CTvxFormData& Form() { return m_dialog ? m_dialog->GetFormData() : m_view->GetFormData(); }
  CSpreadControl* Grid() { return DynamicDowncast<CSpreadControl>(Form().FindSpreadControl(kGrid)); }

 private:
  CWnd m_top;
  std::unique_ptr<CHvnAlfaFormView> m_view;
  std::unique_ptr<CTvxDialog> m_dialog;
};

struct FillCase {
  const char* name;
  UINT templateId;
  bool dialog;
  bool fills;
};

const FillCase kFillCases[] = {
    {"form view with one grid", kGridOnly, false, true},
    {"form view with a grid and an edit", kGridAndEdit, false, false},
    {"dialog with one grid", kGridOnly, true, false},
};

TEST(FormGridFill, OnlyAFormViewsSoleGridIsSetToFillTheView) {
  for (const FillCase& c : kFillCases) {
    SCOPED_TRACE(c.name);
    Container container(c.templateId, c.dialog);
    CSpreadControl* grid = container.Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(container.Form().HasFlag(TVX_FORM_SINGLE_GRID), c.fills);
    EXPECT_EQ((grid->GetOptions() & TVX_GRID_FILL_VIEW) != 0, c.fills);
    EXPECT_EQ(grid->GetLong(SPR_SCROLL_BARS), c.fills ? SPR_SCROLL_BARS_BOTH : 0);
  }
}

TEST(FormGridFill, TheViewsSizeMessageMovesAFillingGridToTheCornerAndOtherGridsOnlyByTheirFarEdges) {
  for (const FillCase& c : kFillCases) {
    SCOPED_TRACE(c.name);
    Container container(c.templateId, c.dialog);
    CSpreadControl* grid = container.Grid();
    ASSERT_NE(grid, nullptr);
    const CRect before = grid->GetWindowRect();
    ASSERT_GT(before.left, 0);
    // A view stretched both ways passes its new client size.
    grid->SendMessage(TVX_MSG_FORM_RESIZED, 0, MAKELPARAM(500, 300));
    const CRect after = grid->GetWindowRect();
    const CRect expected = c.fills ? CRect{0, 0, 500, 300} : CRect{before.left, before.top, 500, 300};
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
