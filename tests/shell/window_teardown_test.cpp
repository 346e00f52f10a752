// Windows that go free what they hold and touch nothing already gone: a form
// view deleted while its window lives, whose own spread info goes before the
// base view destroys the grids; a document's second frame closed, whose tree
// nodes leave the change views they were listed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/change_view.h"
#include "framework/records/spread_info.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

constexpr UINT kGridForm = 29975;
constexpr int kGrid = 2000;

// An info whose storage is scribbled over when it is freed, so that a grid
// reading it afterwards follows garbage instead of the cleared members.
class ScribbledInfo : public CTvxSpreadInfo {
 public:
  static void operator delete(void* p, std::size_t size) {
    std::memset(p, 0xA5, size);
    ::operator delete(p);
  }
};

// A form view that owns the info its grid shows, as the table views do.
class OwningFormView : public CHvnAlfaFormView {
 public:
  OwningFormView() : CHvnAlfaFormView(kGridForm), m_pInfo(std::make_unique<ScribbledInfo>()) {}
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pInfo.get(); }

 private:
  std::unique_ptr<ScribbledInfo> m_pInfo;
};

TEST(WindowTeardown, AFormViewDeletedWhileItsWindowLivesLeavesItsFreedInfoAlone) {
  ASSERT_TRUE(TvxRegisterResourceText(R"(DIALOG 29975 0 0 200 100 ""
  CONTROL 2000 "SPR32X30_SpreadSheet" 0x50010000 "3" 10 10 100 50
END
)"));
  CWnd top;
  ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0));
  auto view = std::make_unique<OwningFormView>();
  ASSERT_TRUE(view->CreateView(&top, 1, {0, 0, 600, 400}));
  view->OnInitialUpdate();
  auto* grid = DynamicDowncast<CSpreadControl>(view->GetFormData().FindSpreadControl(kGrid));
  ASSERT_NE(grid, nullptr);
  grid->AttachInfo(view->GetSpreadInfo());
  ASSERT_EQ(grid->GetSpreadInfo(), view->GetSpreadInfo());
  // The info (a member) goes first; the base view's window then takes the grid.
  view.reset();
  top.DestroyWindow();
}

class FrameTeardownTest : public ShellTest {};

// The nodes of a tree, each with the change view it is listed in.
std::vector<std::pair<CTvxChangeView*, CTvxTreeNodeLink*>> NodesOf(CTreeCtrlEx& tree) {
  std::vector<std::pair<CTvxChangeView*, CTvxTreeNodeLink*>> out;
  std::vector<CTreeItemRef> stack;
  for (CTreeItemRef i(tree.GetRootItem(), &tree); !i.IsEmpty(); i = i.GetNextSibling()) stack.push_back(i);
  while (!stack.empty()) {
    const CTreeItemRef item = stack.back();
    stack.pop_back();
    if (CHvnTreeNode* node = item.GetNode(); node && item.GetChangeView()) out.emplace_back(item.GetChangeView(), node);
    for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling()) stack.push_back(c);
  }
  return out;
}

TEST_F(FrameTeardownTest, ClosingADocumentsSecondFrameTakesItsTreeNodesOutOfTheChangeViews) {
  CTvxPilvoApp& app = Start({WriteDocument("to-vinduer.tvxj", 6000.0f)});
  auto* first = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
  ASSERT_NE(first, nullptr);
  CHvnDocument* doc = first->GetDocument();
  CTvxMultiDocTemplate* t = app.FindTemplateOf(doc);
  auto* second = DynamicDowncast<C3WaySplitterFrame>(t->CreateNewFrame(doc));
  ASSERT_NE(second, nullptr);
  t->InitialUpdateFrame(second, doc, true);

  const auto nodes = NodesOf(second->GetTreeView()->GetTreeCtrl());
  ASSERT_FALSE(nodes.empty());
  std::vector<CTvxChangeView*> views;
  for (const auto& [view, node] : nodes) {
    ASSERT_NE(std::find(view->GetTreeNodes().begin(), view->GetTreeNodes().end(), node), view->GetTreeNodes().end());
    views.push_back(view);
  }
  second->OnClose();
  ASSERT_EQ(t->GetFrames(doc).size(), 1u);
  // No new node was made meanwhile, so an address still listed is one of the closed frame's.
  for (const auto& [view, node] : nodes) {
    const auto& listed = view->GetTreeNodes();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), node), listed.end())
        << "a node of the closed frame is still listed";
  }
}

}  // namespace
}  // namespace shelltest
