// Change views: their tree links, removal in owned and plain trees, the image
// pair handed to tree nodes, and the clipboard and selection questions they
// pass to their data source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/records/change_view.h"
#include "framework/records/data_source.h"
#include "tests/records/records_fixtures.h"

namespace {

// Counts destructions, so a test sees which change views a removal deleted.
class CountedView : public CTvxChangeView {
 public:
  explicit CountedView(int* deaths) : m_pDeaths(deaths) {}
  ~CountedView() override { ++*m_pDeaths; }

 private:
  // Borrowed, not owned. The counter must outlive each view holding it, so tests declare it before
  // their views: locals die in reverse order, and destructors still write through this pointer at
  // scope end.
  int* m_pDeaths;
};

// Stands in for a real tree control item by logging each call in order, so a test can check how
// often a node was told something as well as what it was told.
class FakeNode : public CTvxTreeNodeLink {
 public:
  void SetItemImages(int image, int selected) override { pairs.push_back({image, selected}); }
  void SetImageState(bool up) override { states.push_back(up); }
  std::vector<std::pair<int, int>> pairs;
  std::vector<bool> states;
};

// A source whose answers the test sets, and which remembers the view it was asked about.
class AnsweringSource : public CTvxDataSource {
 public:
  bool CanCopy(CObject* view) override { return Asked(view, copy); }
  bool CanCut(CObject* view) override { return Asked(view, cut); }
  bool CanPaste(CObject* view) override { return Asked(view, paste); }
  bool CanSelect(CObject* view) override { return Asked(view, select); }
  // Asked gets a constant true here just to record the view; the value itself comes from
  // calcState.
  int GetViewCalcState(CObject* view) override { return Asked(view, true) ? calcState : 0; }
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override {
    askedBy = view;
    // Ownership passes out with the raw pointer. The tests wrap the node they get from AddTreeNode
    // in a unique_ptr, so the view must not delete it.
    return new FakeNode;
  }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override {
    auto data = std::make_unique<CTvxDataObject>();
    data->SetData(0xC123, "rows");
    return data;
  }
  // Keeps the format ids and drops the contents, which is enough to show that the data object
  // arrived.
  void Paste(const CTvxDataObject& data) override { pasted = data.GetFormats(); }

  // The source agrees to everything by default, so a test sets an answer only when it wants a
  // refusal.
  bool copy = true, cut = true, paste = true, select = true;
  int calcState = 0;
  CObject* askedBy = nullptr;
  std::vector<UINT> pasted;

 private:
  bool Asked(CObject* view, bool answer) {
    askedBy = view;
    return answer;
  }
};

// The children of a change view, walked forwards, and checked backwards.
std::vector<const CTvxChangeView*> Children(const CTvxChangeView& parent) {
  // Walking both ways catches an insert or removal that repairs one sibling pointer and forgets
  // the other. The backward walk prepends each item, so both lists end up in forward order and
  // compare directly.
  std::vector<const CTvxChangeView*> forward, backward;
  for (const CTvxChangeView* c = parent.GetFirstChild(); c; c = c->GetNextSibling()) forward.push_back(c);
  for (const CTvxChangeView* c = parent.GetLastChild(); c; c = c->GetPrevSibling())
    backward.insert(backward.begin(), c);
  EXPECT_EQ(forward, backward) << "sibling links disagree";
  for (const CTvxChangeView* c : forward) EXPECT_EQ(c->GetParent(), &parent);
  return forward;
}

}  // namespace

TEST(ChangeViewLinks, InsertFirstLastAndBehindAnItem) {
  CTvxChangeView root, a, b, c, d;
  // The second argument picks the position: null means last, the parent itself means first, and
  // another item means directly behind it. The order grows as a; a b; c a b; c d a b.
  ASSERT_TRUE(root.InsertChild(&a, nullptr));
  EXPECT_EQ(root.GetFirstChild(), &a);
  EXPECT_EQ(root.GetLastChild(), &a);
  ASSERT_TRUE(root.InsertChild(&b, nullptr));  // last
  ASSERT_TRUE(root.InsertChild(&c, &root));    // first
  ASSERT_TRUE(root.InsertChild(&d, &c));       // behind c
  EXPECT_EQ(Children(root), (std::vector<const CTvxChangeView*>{&c, &d, &a, &b}));
}

TEST(ChangeViewLinks, BehindADeeperItemGoesUnderThatItemsParent) {
  CTvxChangeView root, group, x, y;
  root.InsertChild(&group, nullptr);
  group.InsertChild(&x, nullptr);
  // The call is made on root, but x sits under group, so y becomes a child of group and not of
  // root.
  ASSERT_TRUE(root.InsertChild(&y, &x));
  EXPECT_EQ(y.GetParent(), &group);
  EXPECT_EQ(Children(group), (std::vector<const CTvxChangeView*>{&x, &y}));
  EXPECT_TRUE(y.IsDescendantOf(&root));
  EXPECT_FALSE(root.IsDescendantOf(&y));
  EXPECT_EQ(y.GetRoot(), &root);
}

TEST(ChangeViewLinks, AfterOutsideTheTreeChangesNothing) {
  CTvxChangeView root, a, stranger, other;
  root.InsertChild(&a, nullptr);
  // An anchor outside the tree makes the insert fail before anything is linked: other keeps a null
  // parent and root still has just a.
  EXPECT_FALSE(root.InsertChild(&other, &stranger));
  EXPECT_EQ(other.GetParent(), nullptr);
  EXPECT_EQ(Children(root), (std::vector<const CTvxChangeView*>{&a}));
  EXPECT_FALSE(root.RemoveChild(&stranger));
}

TEST(ChangeViewRemoval, OwnedTreeDeletesTheChildWithItsSubtree) {
  int deaths = 0;
  CTvxChangeView root;
  // Ownership is set on the root alone, yet it governs the levels below as well. Views put into
  // such a tree must come from new, because removal deletes them.
  root.SetTreeOwner(true);
  auto* keep = new CountedView(&deaths);
  auto* gone = new CountedView(&deaths);
  root.InsertChild(keep, nullptr);
  root.InsertChild(gone, nullptr);
  gone->InsertChild(new CountedView(&deaths), nullptr);
  gone->GetFirstChild()->InsertChild(new CountedView(&deaths), nullptr);
  ASSERT_TRUE(root.RemoveChild(gone));
  // The three are gone, its child and its grandchild. The sibling keep is still alive here and is
  // deleted later, together with root.
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(Children(root), (std::vector<const CTvxChangeView*>{keep}));
}

TEST(ChangeViewRemoval, KeepFlagOnTheParentLeavesTheChildUnlinkedAndWhole) {
  int deaths = 0;
  CTvxChangeView root;
  root.SetTreeOwner(true);
  // The keep flag overrides tree ownership for this parent's children. The test therefore holds
  // the child in a unique_ptr; if removal deleted it too, it would be freed twice.
  root.SetKeepChildren(true);
  auto child = std::make_unique<CountedView>(&deaths);
  CTvxChangeView grandChild;
  root.InsertChild(child.get(), nullptr);
  child->InsertChild(&grandChild, nullptr);
  ASSERT_TRUE(root.RemoveChild(child.get()));
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(root.GetFirstChild(), nullptr);
  // The removed child keeps its own subtree, unlike removal in a plain tree, which unlinks the
  // levels below as well.
  EXPECT_EQ(child->GetFirstChild(), &grandChild);
}

TEST(ChangeViewRemoval, PlainTreeTakesTheChildApartWithoutDeleting) {
  int deaths = 0;
  CTvxChangeView root;
  // These views live on the stack, so a removal that tried to delete them would be an invalid
  // free.
  CountedView child(&deaths), grandChild(&deaths), greatGrandChild(&deaths);
  root.InsertChild(&child, nullptr);
  child.InsertChild(&grandChild, nullptr);
  grandChild.InsertChild(&greatGrandChild, nullptr);
  ASSERT_TRUE(root.RemoveChild(&child));
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_EQ(child.GetFirstChild(), nullptr);
  // Removal unlinks every level, not just the top one: grandChild loses both its parent and its
  // child.
  EXPECT_EQ(grandChild.GetParent(), nullptr);
  EXPECT_EQ(grandChild.GetFirstChild(), nullptr);
  EXPECT_EQ(greatGrandChild.GetParent(), nullptr);
}

TEST(ChangeViewRemoval, DestroyingAnOwnedRootDeletesEveryChild) {
  int deaths = 0;
  auto* root = new CountedView(&deaths);
  root->SetTreeOwner(true);
  auto* a = new CountedView(&deaths);
  root->InsertChild(a, nullptr);
  root->InsertChild(new CountedView(&deaths), nullptr);
  a->InsertChild(new CountedView(&deaths), nullptr);
  delete root;
  // Four counts the root itself, its two children and the one grandchild under a.
  EXPECT_EQ(deaths, 4);
}

TEST(ChangeViewRemoval, DestroyedChangeViewLeavesItsSourceAndTree) {
  recfix::ItemRecord record;
  CTvxChangeView* view = record.GetChangeView(1, false);
  EXPECT_EQ(view->GetViewIndex(), 1);
  CTvxChangeView parent;
  parent.InsertChild(view, nullptr);
  delete view;
  // Passing true asks only for an existing view, so null shows that the source dropped its entry
  // when the view was deleted. With false, as above, the view is supplied on demand.
  EXPECT_EQ(record.GetChangeView(1, true), nullptr);
  EXPECT_EQ(parent.GetFirstChild(), nullptr);
  EXPECT_EQ(parent.GetLastChild(), nullptr);
}

// Deleting the parent of a plain tree leaves its children as roots that
// never point back at it.
TEST(ChangeViewRemoval, DeletedPlainParentLeavesItsChildrenAsRoots) {
  // On the heap so that it can die before its children, which the scope order of locals would not
  // allow.
  auto* parent = new CTvxChangeView;
  CTvxChangeView a, b;
  parent->InsertChild(&a, nullptr);
  parent->InsertChild(&b, nullptr);
  delete parent;
  EXPECT_EQ(a.GetParent(), nullptr);
  EXPECT_EQ(b.GetParent(), nullptr);
  EXPECT_EQ(a.GetRoot(), &a);
  EXPECT_EQ(b.GetRoot(), &b);
}

TEST(ChangeViewNodes, NodesComeFromTheSourceAndForgetTheViewWhenItGoes) {
  AnsweringSource source;
  CTvxChangeView* view = source.GetChangeView(0, false);
  std::unique_ptr<CTvxTreeNodeLink> first(view->AddTreeNode());
  std::unique_ptr<CTvxTreeNodeLink> second(view->AddTreeNode());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(source.askedBy, view);
  EXPECT_EQ(first->GetChangeView(), view);
  EXPECT_EQ(view->GetTreeNodeCount(), 2);
  EXPECT_TRUE(view->RemoveTreeNode(second.get()));
  // The node is already unhooked, so a second removal reports false. Removal does not free it; the
  // unique_ptr still does.
  EXPECT_FALSE(view->RemoveTreeNode(second.get()));
  EXPECT_EQ(view->GetTreeNodeCount(), 1);
  // The view is gone after this call and must not be used. The node first was still attached, so
  // its back pointer has to be cleared.
  source.ReleaseChangeView(view, true);
  EXPECT_EQ(first->GetChangeView(), nullptr);
}

TEST(ChangeViewNodes, NewImageGoesToEveryNodeAndTheSameImageToNone) {
  AnsweringSource source;
  CTvxChangeView* view = source.GetChangeView(0, false);
  std::unique_ptr<CTvxTreeNodeLink> a(view->AddTreeNode()), b(view->AddTreeNode());
  view->SetImage(7);
  view->SetImage(7);
  for (auto* node : {a.get(), b.get()})
    EXPECT_EQ(static_cast<FakeNode*>(node)->pairs, (std::vector<std::pair<int, int>>{{6, 7}}));
  source.RefreshChangeViews(1);
  EXPECT_EQ(static_cast<FakeNode*>(a.get())->states, (std::vector<bool>{true}));
  source.ReleaseChangeViews(true);
}

TEST(ChangeViewQuestions, ClipboardAnswersNeedASourceAndAcceptedFormats) {
  struct Case {
    const char* name;
    bool withSource;
    bool withFormat;
    bool sourceSays;
    bool expected;
  };
  // Each refusing row has a single cause. "No source", for instance, has a format and a willing
  // answer, so only the missing source can explain the false.
  const Case cases[] = {
      {"no formats", true, false, true, false},
      {"formats, source agrees", true, true, true, true},
      {"formats, source refuses", true, true, false, false},
      {"no source", false, true, true, false},
  };
  for (const Case& c : cases) {
    AnsweringSource source;
    source.copy = source.cut = source.paste = c.sourceSays;
    CTvxChangeView own;
    CTvxChangeView* view = c.withSource ? source.GetChangeView(0, false) : &own;
    if (c.withFormat) view->AddClipboardFormat(0xC123);
    EXPECT_EQ(view->CanCopy(), c.expected) << c.name;
    EXPECT_EQ(view->CanCut(), c.expected) << c.name;
    EXPECT_EQ(view->CanDrop(), c.expected) << c.name;
    // The recorded view is checked only when both conditions hold; the test leaves open whether
    // the source is consulted without a format.
    if (c.withSource && c.withFormat) {
      EXPECT_EQ(source.askedBy, view) << c.name;
    }
    source.ReleaseChangeViews(true);
  }
}

TEST(ChangeViewQuestions, DataAndPasteGoThroughTheSource) {
  AnsweringSource source;
  CTvxChangeView* view = source.GetChangeView(0, false);
  std::unique_ptr<CTvxDataObject> data = view->GetClipboardData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(view->Paste(*data));
  EXPECT_EQ(source.pasted, (std::vector<UINT>{0xC123}));
  // A view without a source gives empty answers instead of failing: null data, a refused paste and
  // a calc state of 0.
  CTvxChangeView orphan;
  EXPECT_EQ(orphan.GetClipboardData(), nullptr);
  EXPECT_FALSE(orphan.Paste(*data));
  source.calcState = 2;
  EXPECT_EQ(view->GetCalcState(), 2);
  EXPECT_EQ(orphan.GetCalcState(), 0);
  source.ReleaseChangeViews(true);
}

TEST(ChangeViewQuestions, SelectableUnlessFlaggedOrRefused) {
  struct Case {
    const char* name;
    bool withSource;
    DWORD alphaFlags;
    bool sourceSelects;
    bool expected;
  };
  // Only the not-selectable bit blocks selection. The "other flags" row sets 0x1 and 0x4, giving
  // 0x5, which leaves that bit clear, so the source's yes stands.
  const Case cases[] = {
      {"source selects", true, 0, true, true},
      {"source refuses", true, 0, false, false},
      {"flag 2", true, TVX_ALPHA_NOT_SELECTABLE, true, false},
      {"other flags", true, 0x1 | 0x4, true, true},
      {"no source", false, 0, true, false},
  };
  for (const Case& c : cases) {
    AnsweringSource source;
    source.select = c.sourceSelects;
    CTvxChangeView own;
    CTvxChangeView* view = c.withSource ? source.GetChangeView(0, false) : &own;
    view->SetAlphaFlags(c.alphaFlags);
    EXPECT_EQ(view->IsSelectable(), c.expected) << c.name;
    source.ReleaseChangeViews(true);
  }
}

TEST(ChangeViewSetters, FlagsReplaceOrOrIn) {
  CTvxChangeView view;
  view.SetAlphaView(RUNTIME_CLASS(CTvxChangeView), 0x4);
  // With true the new bits are added to the old, so 0x4 and 0x2 give 0x6. Without it the value is
  // replaced, which is why 0x1 alone remains afterwards.
  view.SetAlphaFlags(0x2, true);
  EXPECT_EQ(view.GetAlphaFlags(), 0x6u);
  view.SetAlphaFlags(0x1);
  EXPECT_EQ(view.GetAlphaFlags(), 0x1u);
  // The flags are stored even when the class is null, and the later call adds to them: 0x20 and
  // 0x40000 give 0x40020.
  view.SetGraphicView(nullptr, 0x20);
  view.SetGraphicFlags(0x40000, true);
  EXPECT_EQ(view.GetGraphicFlags(), 0x40020u);
  view.SetExtraFlags(0x1);
  view.SetExtraFlags(0x2, true);
  EXPECT_EQ(view.GetExtraFlags(), 0x3u);
  // The flag calls above must leave the class set by SetAlphaView untouched.
  EXPECT_EQ(view.GetAlphaViewClass(), RUNTIME_CLASS(CTvxChangeView));
}
