#pragma once
// The tree control ("SysTreeView32") over a Qt tree widget: items by
// handle with text, an image pair, a check state and an item data word; the
// caret (selected item) and its change notices, which the parent may refuse;
// label editing that the parent decides; keys; drags begun on an item. The
// notices go to the parent as WM_NOTIFY in Win32's order: TVN_SELCHANGING
// (nonzero refuses), TVN_SELCHANGED, TVN_KEYDOWN before the key moves the
// caret, TVN_BEGINLABELEDIT (nonzero refuses), TVN_ENDLABELEDIT (nonzero
// takes the new text), TVN_DELETEITEM for each item that goes (at the
// control's WM_DESTROY too),
// TVN_ITEMEXPANDING when an item is collapsed, TVN_BEGINDRAG, and
// TVN_ITEMCHANGED when the user toggles an item's check box (not when
// SetCheck does), and with TVS_SINGLEEXPAND TVN_SINGLEEXPAND after each
// change of the caret (the answer may keep the old branch open or the new
// item closed). Items show their image, or their selected image while they
// hold the caret, from the control's image list.
#include <string>
#include <vector>

#include "platform/ui/window.h"

class QTreeWidgetItem;
class QWidget;

struct TvxTreeItem;
using HTREEITEM = TvxTreeItem*;

// Insertion places.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

// GetNextItem's relations.
inline constexpr UINT TVGN_ROOT = 0x0;
inline constexpr UINT TVGN_NEXT = 0x1;
inline constexpr UINT TVGN_PREVIOUS = 0x2;
inline constexpr UINT TVGN_PARENT = 0x3;
inline constexpr UINT TVGN_CHILD = 0x4;
inline constexpr UINT TVGN_CARET = 0x9;

// Expand codes and the action of TVN_ITEMEXPANDING.
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;

// Tree notices.
inline constexpr int TVN_SELCHANGING = -401;
inline constexpr int TVN_SELCHANGED = -402;
inline constexpr int TVN_ITEMEXPANDING = -405;
inline constexpr int TVN_BEGINDRAG = -407;
inline constexpr int TVN_DELETEITEM = -409;
inline constexpr int TVN_BEGINLABELEDIT = -410;
inline constexpr int TVN_ENDLABELEDIT = -411;
inline constexpr int TVN_KEYDOWN = -412;
// itemNew the item, action its new check state (0 or 1).
inline constexpr int TVN_ITEMCHANGED = -418;
// itemOld the item that had the caret, itemNew the one that has it.
inline constexpr int TVN_SINGLEEXPAND = -415;
// TVN_SINGLEEXPAND's answers (bits): keep the old branch, leave the new item as it is.
inline constexpr LRESULT TVNRET_DEFAULT = 0;
inline constexpr LRESULT TVNRET_SKIPOLD = 1;
inline constexpr LRESULT TVNRET_SKIPNEW = 2;

// Tree control styles.
inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_EDITLABELS = 0x0008;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr DWORD TVS_CHECKBOXES = 0x0100;
inline constexpr DWORD TVS_SINGLEEXPAND = 0x0400;

// Image lists of a tree control.
inline constexpr int TVSIL_NORMAL = 0;

class CImageList;

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;  // TVE_COLLAPSE or TVE_EXPAND for TVN_ITEMEXPANDING
  HTREEITEM itemOld = nullptr;
  HTREEITEM itemNew = nullptr;
  LPARAM oldData = 0;  // the items' data words
  LPARAM newData = 0;
  CPoint ptDrag;
};

struct NMTVDISPINFO {
  NMHDR hdr;
  HTREEITEM item = nullptr;
  LPARAM data = 0;
  // TVN_ENDLABELEDIT: the typed text; null when the edit was cancelled.
  const std::string* text = nullptr;
};

struct NMTVKEYDOWN {
  NMHDR hdr;
  UINT key = 0;
};

class CTreeCtrl : public CWnd {
  TVX_DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl();
  ~CTreeCtrl() override;
  bool Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  HTREEITEM InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  // The pictures of the items (not owned); answers the list it replaces.
  CImageList* SetImageList(CImageList* images, int which = TVSIL_NORMAL);
  CImageList* GetImageList(int which = TVSIL_NORMAL) const;
  // TVN_DELETEITEM goes out for the item and every item below it, children first.
  bool DeleteItem(HTREEITEM item);
  void DeleteAllItems();
  HTREEITEM GetNextItem(HTREEITEM item, UINT relation) const;
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  // Moves the caret, as a click would: the parent may refuse.
  bool SelectItem(HTREEITEM item);
  std::string GetItemText(HTREEITEM item) const;
  bool SetItemText(HTREEITEM item, const std::string& text);
  bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  bool SetItemImage(HTREEITEM item, int image, int selectedImage);
  LPARAM GetItemData(HTREEITEM item) const;
  bool SetItemData(HTREEITEM item, LPARAM data);
  int GetCheck(HTREEITEM item) const;
  bool SetCheck(HTREEITEM item, int check);
  // The item shows no check box (a state image of 0 in a tree with boxes).
  bool RemoveCheckBox(HTREEITEM item);
  bool Expand(HTREEITEM item, UINT code);
  bool IsExpanded(HTREEITEM item) const;
  bool EnsureVisible(HTREEITEM item);
  int GetCount() const;
  // The item at a client point, or null.
  HTREEITEM HitTest(CPoint point) const;
  bool GetItemRect(HTREEITEM item, CRect& rect) const;
  // The window width that shows every label whole, of closed branches too
  // (indentation, images, frame and vertical scroll bar counted).
  int GetIdealWidth() const;
  // Opens the label editor (the parent is asked first); the edit ends with
  // EndEditLabelNow or as the user ends it (Enter, Esc, focus elsewhere).
  bool EditLabel(HTREEITEM item);
  bool IsEditingLabel() const;
  // Types a text into the open label editor (tests, as the user would).
  bool SetEditText(const std::string& text);
  // WM_CUT, WM_COPY, WM_PASTE to the open label editor; false without one.
  bool SendToEditControl(UINT message);
  // Ends the open edit: cancelled, or with the typed text.
  bool EndEditLabelNow(bool cancel);

  // The Qt item of a handle and back (the platform layer's own use).
  static QTreeWidgetItem* ItemOf(HTREEITEM item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
  static HTREEITEM HandleOf(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

  // Sends a notice to the parent; answers its answer.
  LRESULT Notify(NMHDR& header);
  // The caret moved by the selection road (the parent was asked).
  bool SetCaret(HTREEITEM item);

 protected:
  // Keys sent by code move the caret as the user's keys do.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  friend class TvxTreeWidget;
  friend class TvxTreeSelection;
  void MoveByKey(UINT key);
  void NotifyDeleted(QTreeWidgetItem* item);

 protected:
  // After TVN_DELETEITEM of an item whose data word the parent left set: a
  // control whose items own their data frees it here (a tree in a dialog,
  // whose parent frees nothing).
  virtual void OnItemDataLeft(HTREEITEM /*item*/, LPARAM /*data*/) {}

 private:
  // A check state the user changed goes to the parent once.
  void OnItemChanged(QTreeWidgetItem* item);
  // With TVS_SINGLEEXPAND: the new caret item opens and the old branch closes
  // up to the new item's ancestors, unless the parent answers otherwise.
  void SingleExpand(QTreeWidgetItem* oldItem, QTreeWidgetItem* newItem);
  class TvxTreeWidget* Tree() const;
  bool m_bSettingCheck = false;
  CImageList* m_pImages = nullptr;
  // The last sibling step (its parent and the index it reached); only
  // compared, never followed, so a parent that is gone does no harm.
  mutable QTreeWidgetItem* m_pSiblingParent = nullptr;
  mutable int m_nSiblingIndex = 0;
};

// The tree widget of a dialog template's "SysTreeView32" control: a tree
// control that subclasses the control (as the form data's wrapper does) owns
// it from then on; until then it is a plain tree whose labels the user
// cannot edit.
QWidget* TvxCreateTreeWidget(QWidget* parent);
