#pragma once
// The record tree of a document frame: a tree control whose items carry tree
// nodes, each knowing the change view (and through it the data source) its
// item shows. Selecting an item swaps the frame's right-hand views; items of
// list records follow the list's inserts, removals and label changes one item
// at a time; labels are edited in place as one undo step; items are cut,
// copied, pasted and dragged as the sources' clipboard data; items whose
// sources refuse selection are skipped by the keys.
#include <memory>
#include <string>

#include "framework/records/action_names.h"
#include "framework/records/change_view.h"
#include "framework/records/data_source.h"
#include "framework/shell/control_source.h"
#include "framework/shell/view.h"
#include "platform/ui/modal.h"
#include "platform/ui/tree_ctrl.h"

class CMenu;
class CTreeCtrlEx;
class CTvxSpreadInfo;
class CTvxTreeNodeSource;
class CTvxUpdateData;

// One item of a tree control.
class CTreeItemRef {
 public:
  CTreeItemRef() = default;
  CTreeItemRef(HTREEITEM item, CTreeCtrlEx* tree) : m_hItem(item), m_pTree(tree) {}
  bool IsEmpty() const { return m_hItem == nullptr || m_pTree == nullptr; }
  HTREEITEM GetHandle() const { return m_hItem; }
  CTreeCtrlEx* GetTree() const { return m_pTree; }
  bool operator==(const CTreeItemRef& other) const { return m_hItem == other.m_hItem && m_pTree == other.m_pTree; }

  CTreeItemRef GetChild() const;
  CTreeItemRef GetNextSibling() const;
  CTreeItemRef GetPrevSibling() const;
  CTreeItemRef GetParent() const;
  CTreeItemRef GetRoot() const;
  CTreeItemRef GetSelected() const;
  class CHvnTreeNode* GetNode() const;
  CTvxChangeView* GetChangeView() const;
  std::string GetLabel() const;
  int GetCheck() const;
  bool GetImages(int& image, int& selectedImage) const;
  bool SetLabel(const std::string& text) const;
  bool SetCheck(int check) const;
  bool SetImages(int image, int selectedImage) const;
  bool Delete() const;
  bool Select() const;
  bool EditLabel() const;
  // Deletes the item's node and clears the item data.
  void DeleteNode() const;

 private:
  HTREEITEM m_hItem = nullptr;
  CTreeCtrlEx* m_pTree = nullptr;
};

// The item data of one tree item.
class CHvnTreeNode : public CTvxTreeNodeLink {
  TVX_DECLARE_DYNCREATE(CHvnTreeNode)
 public:
  CHvnTreeNode();
  // Leaves its change view's node list; deletes its spread info and binding.
  ~CHvnTreeNode() override;
  CHvnTreeNode(const CHvnTreeNode&) = delete;
  CHvnTreeNode& operator=(const CHvnTreeNode&) = delete;

  virtual std::string GetLabel();
  // A value of the bound cell changed: a bool column sets the check box, a
  // string column the label. True when it was the bound cell.
  virtual bool OnDataChanged(CTvxUpdateData& change);
  virtual void ShowData();
  // Writes the check state or the label to the bound cell.
  virtual void StoreData();
  virtual void StoreLabel(const std::string& /*text*/) {}
  virtual void OnRecordInserted(CTvxRecordRow& /*row*/) {}
  virtual void OnAttached(bool /*create*/) {}
  virtual void OnRecordsRemoved(CTvxRecordRange& /*range*/) {}
  virtual bool AcceptLabel(const std::string& /*text*/) { return false; }

  void SetItemImages(int image, int selectedImage) override;
  void SetImageState(bool up) override;
  // Binds the item's check box (bool column) or label (string column) to a cell.
  void BindColumn(CTvxSpreadInfo* info, int column, int row);

  CTreeItemRef GetItem() const { return CTreeItemRef(m_hItem, m_pTree); }
  void SetItem(HTREEITEM item, CTreeCtrlEx* tree) {
    m_hItem = item;
    m_pTree = tree;
  }
  bool IsDetached() const { return m_bDetached; }
  void Detach() { m_bDetached = true; }
  int GetRow() const { return m_nRow; }
  void SetRow(int row) { m_nRow = row; }
  int GetColumn() const { return m_nColumn; }
  CTvxSpreadInfo* GetSpreadInfo() const { return m_pSpreadInfo.get(); }
  // The node's own spread info over one record (its label column at the
  // row), with a tree destination for the node.
  void SetOwnSpreadInfo(CTvxDataSource* record, int recordColumn, int row);

 protected:
  // The cell the node shows: its own spread info's or the bound one's.
  bool GetBoundCell(CTvxDataCell& cell);

  std::unique_ptr<CTvxSpreadInfo> m_pSpreadInfo;
  int m_nRow = 0;
  int m_nColumn = 0;
  HTREEITEM m_hItem = nullptr;
  CTreeCtrlEx* m_pTree = nullptr;
  bool m_bDetached = false;
  std::unique_ptr<CTvxTreeNodeSource> m_pBinding;
};

// The node of one record of a list: its label is the record's label column.
class CHvnListItemNode : public CHvnTreeNode {
  TVX_DECLARE_DYNCREATE(CHvnListItemNode)
 public:
  // The parent item's text, ": " and its own.
  std::string GetLabel() override;
  bool OnDataChanged(CTvxUpdateData& change) override;
  void StoreLabel(const std::string& text) override;
  bool AcceptLabel(const std::string&) override { return true; }
};

// The node of a record list: one child item per record, kept in step with
// the list.
class CHvnListNode : public CHvnListItemNode {
  TVX_DECLARE_DYNCREATE(CHvnListNode)
 public:
  CHvnListNode();
  ~CHvnListNode() override;
  void CreateSpreadInfo(CTvxDataSource* list);
  // That record column of the list's records is the label (view column).
  void SetLabelColumn(int recordColumn, int viewColumn);
  // Inserts an item per record (see the tree's documentation); `create`
  // makes and links the records' change views, else only existing ones show.
  void Attach(int defaultImage, bool create, int viewKey, int itemFlags);
  void OnRecordInserted(CTvxRecordRow& row) override;
  void OnRecordsRemoved(CTvxRecordRange& range) override;
  bool OnDataChanged(CTvxUpdateData&) override { return true; }
  virtual int GetKind() { return m_nItemFlags; }
  virtual bool ForwardToInfo(std::string& text, int column, int row);
  virtual CTvxChangeView* GetChangeViewOf(CTvxRecord* record, int viewKey, bool existingOnly);
  CTvxSpreadInfo* GetListInfo() const { return m_pListInfo.get(); }
  int GetLabelColumn() const { return m_nLabelColumn; }

 private:
  // Label, images and node of a new child item.
  HTREEITEM InsertRecordItem(CTvxRecord* record, CTvxChangeView* view, int row, HTREEITEM after, bool created);

  std::unique_ptr<CTvxSpreadInfo> m_pListInfo;
  int m_nDefaultImage = -1;
  int m_nViewKey = 0;
  int m_nItemFlags = 3;
  int m_nLabelColumn = 0;
  int m_nLabelRecordColumn = 0;
};

// Delivers a source's notices to one tree node.
class CTvxTreeDestination : public CTvxDataDestination {
  TVX_DECLARE_DYNAMIC(CTvxTreeDestination)
 public:
  CTvxTreeDestination(CHvnTreeNode* node, int row) : m_pNode(node), m_nRow(row) {}
  void* GetTarget() override { return m_pNode; }
  void OnCellChanged(CTvxDataCell& cell) override;
  void OnRowInserted(CTvxRecordRow& row) override;
  void OnRowsRemoved(CTvxRecordRange& range) override;
  void OnRowsSelected(CTvxSelectRange&) override {}
  void OnSorted(CTvxDataSource*) override {}

 private:
  CHvnTreeNode* m_pNode;
  int m_nRow;
};

class CTreeCtrlEx : public CTreeCtrl {
  TVX_DECLARE_DYNAMIC(CTreeCtrlEx)
 public:
  CTreeCtrlEx();
  // An item with its node: asked of the change view (which asks its source),
  // a plain node without one.
  CTreeItemRef InsertItem(const std::string& text, int image, int selectedImage, CTvxChangeView* view,
                          HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  CTreeItemRef InsertItem(UINT textId, int image, int selectedImage, CTvxChangeView* view, HTREEITEM parent = TVI_ROOT,
                          HTREEITEM after = TVI_LAST);
  CTreeItemRef FindItemOfChangeView(const CTvxChangeView* view);
  CTreeItemRef FindItemOfNode(const CHvnTreeNode* node);
  CTreeItemRef FindItemByLabel(const std::string& label);
  // The first item, depth first, whose change view accepts a format the data offers.
  CTreeItemRef FindDropTarget(const CTvxDataObject& data);
  bool SelectDataSource(CTvxDataSource* source, int viewKey);
  // The image of every item again.
  void RefreshAll();
  // The image of one item (and its parents with `up`): S-2 with results, S-1 without.
  void UpdateImage(HTREEITEM item, bool up);
  bool GetSelectedLabel(std::string& text);
  CHvnTreeNode* GetNode(HTREEITEM item) const;

 protected:
  // Items own their nodes: one whose parent did not free it (a tree in a
  // dialog) goes with its item.
  void OnItemDataLeft(HTREEITEM item, LPARAM data) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;

 private:
  // Depth first from the root: an item, its subtree, its following siblings.
  CTreeItemRef FindFirst(const std::function<bool(HTREEITEM)>& match) const;
  void ForEachNode(const std::function<void(CHvnTreeNode&)>& visit);
};

class CTreeViewEx : public CView, public ITvxDropTarget {
  TVX_DECLARE_DYNCREATE(CTreeViewEx)
 public:
  CTreeViewEx();
  ~CTreeViewEx() override;
  bool CreateView(CWnd* parent, UINT id, const CRect& rect) override;
  // The document builds its input tree.
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  CTreeCtrlEx& GetTreeCtrl() { return m_tree; }

  virtual void OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem);
  // Fills the context menu; false: none (the base).
  virtual bool LoadContextMenu(CMenu&) { return false; }

  bool SelectDataSource(CTvxDataSource* source, int viewKey) { return m_tree.SelectDataSource(source, viewKey); }
  bool GetSelectedLabel(std::string& text) { return m_tree.GetSelectedLabel(text); }
  CTvxChangeView* GetSelectedChangeView();
  // Whether the selection must pass the item by.
  bool MustSkip(HTREEITEM item);
  int GetUpdateCounter() const { return m_nUpdateCounter; }
  int GetNavigationKey() const { return m_nNavKey; }

  // The key road of the tree control (after its default handling).
  void AfterKeyDown(UINT key);
  void ResetKeys();

  // ---- the clipboard and drag and drop
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  // Runs the paste steps with a data object (paste or drop).
  bool PasteData(const CTvxDataObject& data);
  DWORD OnDragEnter(CWnd& wnd, const CTvxDataObject& data, DWORD keys, CPoint point) override;
  DWORD OnDragOver(CWnd& wnd, const CTvxDataObject& data, DWORD keys, CPoint point) override;
  void OnDragLeave(CWnd& wnd) override;
  bool OnDrop(CWnd& wnd, const CTvxDataObject& data, DWORD effect, CPoint point) override;
  // Shows the context menu at a point of the screen.
  void ShowContextMenu(CPoint point);
  // The document of a drag that runs from some tree, or null.
  static CTvxDocument* GetDraggingDocument();

  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* oldWnd) override;

 private:
  bool OnSelChanging(NMTREEVIEW& nm);
  void OnSelChanged(NMTREEVIEW& nm);
  bool OnEndLabelEdit(NMTVDISPINFO& info);
  // The answer to a single-expand: which of the old branch and the new item change.
  LRESULT OnSingleExpand(const NMTREEVIEW& nm);
  void OnBeginDrag(NMTREEVIEW& nm);
  void BeginBracket();
  void EndBracket();
  HTREEITEM FindReplacement(HTREEITEM item);
  void InstallMessages();

  CTreeCtrlEx m_tree;
  DWORD m_dropAnswer = DROPEFFECT_NONE;
  int m_nNavKey = 0;
  UINT m_nLastKey = 0;
  int m_nRepeat = 0;
  bool m_bFirstSelection = true;
  bool m_bSelecting = false;
  int m_nUpdateCounter = 0;
};
