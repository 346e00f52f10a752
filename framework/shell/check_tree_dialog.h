#pragma once
// A dialog whose choices are a tree of check boxes, each bound to a bool cell
// of a record through a spread info: the print-contents dialogs of the
// programs. The tree takes the place and id of the template's placeholder
// control; a subclass names its items in BuildTree. A click on a check box
// stores the cell at once, unless the subclass stores the choices itself
// (on OK, as one undoable action).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_dialog.h"

class CTvxSpreadInfo;

// How a check item looks, where its cell is and where it goes among its
// siblings (null: last); the selected picture is the picture plus the
// dialog's selected-picture offset.
struct TvxCheckItemOptions {
  int image = 0;
  int row = 0;
  int tag = -1;
  HTREEITEM after = nullptr;
};

class CTvxCheckTreeDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CTvxCheckTreeDialog)
 public:
  static constexpr int kNoTag = -1;

  // One check item and the cell it shows; `tag` is the subclass's own mark
  // (a preset group, a report set).
  struct BoundItem {
    HTREEITEM item = nullptr;
    CTvxSpreadInfo* info = nullptr;
    int column = 0;
    int row = 0;
    int tag = kNoTag;
  };

  using ItemOptions = TvxCheckItemOptions;

  CTvxCheckTreeDialog(UINT templateId, int treeId, CWnd* parent = nullptr);
  ~CTvxCheckTreeDialog() override;

  // Makes the tree over the placeholder, lets the subclass fill it and opens
  // every branch (the trees are small).
  bool OnInitDialog() override;
  // The items' nodes go with their items.
  void OnDestroy() override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CTreeCtrlEx* GetTree() const { return m_pTree.get(); }
  const std::vector<BoundItem>& GetBoundItems() const { return m_bound; }
  // The bound item of a tree item, or null (a group item).
  const BoundItem* FindBound(HTREEITEM item) const;
  // The first item bound to the column of `info` (any info when null), or null.
  HTREEITEM FindBoundItem(int column, const CTvxSpreadInfo* info = nullptr) const;
  // The item labels below the top item, depth first.
  std::vector<std::string> Labels() const;

 protected:
  // Fills the tree; the tree exists when it is called.
  virtual void BuildTree() = 0;

  // An item without a check box.
  HTREEITEM AddGroup(const std::string& text, HTREEITEM parent, int image = 0, HTREEITEM after = nullptr);
  HTREEITEM AddGroup(UINT textId, HTREEITEM parent, int image = 0, HTREEITEM after = nullptr);
  // A check item bound to `column` (of row `options.row`) of `info`; without
  // an info it is a group item.
  HTREEITEM AddCheck(const std::string& text, HTREEITEM parent, CTvxSpreadInfo* info, int column,
                     const ItemOptions& options = {});
  HTREEITEM AddCheck(UINT textId, HTREEITEM parent, CTvxSpreadInfo* info, int column, const ItemOptions& options = {});

  // Each bound item for which `choose` answers a state gets it (and, when
  // the dialog stores on check, its cell follows).
  void CheckBoundItems(const std::function<std::optional<bool>(const BoundItem&)>& choose);
  // Writes the check state of every bound item to its cell.
  void StoreAll();

  // False: a click only ticks the box; the subclass stores the choices.
  bool m_bStoreOnCheck = true;
  int m_nSelectedImageOffset = 2;

 private:
  int m_nTreeId;
  std::unique_ptr<CTreeCtrlEx> m_pTree;
  std::vector<BoundItem> m_bound;
};
