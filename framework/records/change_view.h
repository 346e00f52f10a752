#pragma once
// A change view: how one data source is presented in its document's record
// tree. It names the views that show the source when its tree item is
// selected (the alphanumeric view for the top right pane, the graphic view or
// embedded graphic frame for the bottom right pane, each with a flags word),
// the tree image, the clipboard formats the source accepts, its place in the
// document's tree of change views (parent, children, siblings), and the tree
// nodes that currently show it. Data sources own their change views by view
// key (CTvxDataSource::GetChangeView); the tree's nodes never own them.
//
// The record model knows the tree's nodes only as CTvxTreeNodeLink: the
// window side derives its tree node from it.
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CTvxChangeView;
class CTvxDataObject;
class CTvxDataSource;

// What a change view asks of a tree node that shows it.
class CTvxTreeNodeLink : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxTreeNodeLink)
 public:
  CTvxChangeView* GetChangeView() const { return m_pChangeView; }
  void SetChangeView(CTvxChangeView* view) { m_pChangeView = view; }
  // The item takes the image pair (unselected, selected).
  virtual void SetItemImages(int image, int selectedImage) = 0;
  // The item shows its image again (results present or not); `up` also
  // refreshes the parent items.
  virtual void SetImageState(bool up) = 0;

 protected:
  CTvxChangeView* m_pChangeView = nullptr;
};

// Alphanumeric flag: the item is skipped by keyboard and mouse selection.
inline constexpr DWORD TVX_ALPHA_NOT_SELECTABLE = 0x2;
// Graphic flag: the graphic class is a frame embedded in the bottom right pane.
inline constexpr DWORD TVX_GRAPHIC_FRAME = 0x20;
// Extra flags: the tree item's label may be edited in place; the alphanumeric
// view is bound to the change view when its item is selected.
inline constexpr DWORD TVX_EXTRA_LABEL_EDIT = 0x1;
inline constexpr DWORD TVX_EXTRA_BIND_VIEW = 0x2;

// A plain tree node (an item that shows no data source), or null when the
// program has no record tree.
CTvxTreeNodeLink* TvxCreatePlainTreeNode();
// A tree node of the window side's class of that name, or null.
CTvxTreeNodeLink* TvxCreateTreeNodeOfClass(const char* className);

class CTvxChangeView : public CObject {
  TVX_DECLARE_DYNCREATE(CTvxChangeView)
 public:
  CTvxChangeView() = default;
  // The nodes forget it, its source lets it go, and it leaves its tree; in a
  // tree whose root owns the tree its children go with it.
  ~CTvxChangeView() override;
  CTvxChangeView(const CTvxChangeView&) = delete;
  CTvxChangeView& operator=(const CTvxChangeView&) = delete;

  // ---- the clipboard and tree questions, answered by the data source
  // (false or null without one; false without accepted formats)
  virtual bool CanCopy();
  virtual bool CanCut();
  virtual bool CanDrop();
  // A new data object of the source, or null.
  virtual std::unique_ptr<CTvxDataObject> GetClipboardData();
  virtual bool Paste(const CTvxDataObject& data);
  // Nonzero: the source has results to show (the item's third image).
  virtual int GetCalcState();

  // ---- setters of the programs' presentation descriptors
  void SetAlphaView(const CRuntimeClass* viewClass, DWORD flags) {
    m_pAlphaClass = viewClass;
    m_dwAlphaFlags = flags;
  }
  void SetAlphaFlags(DWORD flags, bool orIn = false) { m_dwAlphaFlags = orIn ? m_dwAlphaFlags | flags : flags; }
  void SetGraphicView(const CRuntimeClass* viewClass, DWORD flags) {
    m_pGraphicClass = viewClass;
    m_dwGraphicFlags = flags;
  }
  void SetGraphicFlags(DWORD flags, bool orIn = false) { m_dwGraphicFlags = orIn ? m_dwGraphicFlags | flags : flags; }
  void SetExtraFlags(DWORD flags, bool orIn = false) { m_dwExtraFlags = orIn ? m_dwExtraFlags | flags : flags; }
  // A new index gives every item that shows this change view the pair
  // (index - 1, index); the same index touches nothing.
  void SetImage(int index);
  void AddClipboardFormat(UINT format) { m_formats.push_back(format); }

  // ---- fields
  const CRuntimeClass* GetAlphaViewClass() const { return m_pAlphaClass; }
  DWORD GetAlphaFlags() const { return m_dwAlphaFlags; }
  const CRuntimeClass* GetGraphicViewClass() const { return m_pGraphicClass; }
  DWORD GetGraphicFlags() const { return m_dwGraphicFlags; }
  DWORD GetExtraFlags() const { return m_dwExtraFlags; }
  CTvxDataSource* GetSource() const { return m_pSource; }
  virtual void SetSource(CTvxDataSource* source) { m_pSource = source; }
  int GetImage() const { return m_nImage; }
  int GetFormatCount() const { return static_cast<int>(m_formats.size()); }
  UINT GetFormat(int index) const { return m_formats.at(static_cast<size_t>(index)); }
  const std::vector<UINT>& GetFormats() const { return m_formats; }
  bool IsTreeOwner() const { return m_bTreeOwner; }
  void SetTreeOwner(bool owner) { m_bTreeOwner = owner; }
  bool GetKeepChildren() const { return m_bKeep; }
  void SetKeepChildren(bool keep) { m_bKeep = keep; }

  // ---- tree links
  CTvxChangeView* GetParent() const { return m_pParent; }
  CTvxChangeView* GetFirstChild() const { return m_pFirstChild; }
  CTvxChangeView* GetLastChild() const { return m_pLastChild; }
  CTvxChangeView* GetNextSibling() const { return m_pNext; }
  CTvxChangeView* GetPrevSibling() const { return m_pPrev; }
  CTvxChangeView* GetRoot();
  // True when `node` is this one's parent or an ancestor of it.
  bool IsDescendantOf(const CTvxChangeView* node) const;
  // `after` == this: first child; null: last child; otherwise `after` must
  // lie below this change view and the child goes behind it, under its
  // parent. False (nothing changed) when `after` is not below.
  bool InsertChild(CTvxChangeView* child, CTvxChangeView* after);
  // Unlinks a child from below this change view; in an owned tree it is
  // deleted with its subtree unless this one keeps its children. False when
  // `child` is not below.
  bool RemoveChild(CTvxChangeView* child);

  // ---- queries
  // The key under which its source keeps it, -1 when not found.
  int GetViewIndex() const;
  bool IsSelectable() const;

  // ---- tree nodes
  // A new node from the source (a plain tree node without source), kept in
  // the node list.
  CTvxTreeNodeLink* AddTreeNode();
  bool RemoveTreeNode(CTvxTreeNodeLink* node);
  int GetTreeNodeCount() const { return static_cast<int>(m_nodes.size()); }
  const std::vector<CTvxTreeNodeLink*>& GetTreeNodes() const { return m_nodes; }
  // Every node shows its item's image again.
  void UpdateTreeImages(int state);

  // ---- the source's part of tree editing
  void RemoveChildSource(CTvxChangeView* other);
  bool CanRemoveChildSource(CTvxChangeView* other);

 private:
  bool HasFormats() const { return !m_formats.empty(); }
  // Joins the neighbours (or the parent's ends) past this one.
  void Unlink();
  void DeleteChildren();

  const CRuntimeClass* m_pAlphaClass = nullptr;
  DWORD m_dwAlphaFlags = 0;
  const CRuntimeClass* m_pGraphicClass = nullptr;
  DWORD m_dwGraphicFlags = 0;
  CTvxDataSource* m_pSource = nullptr;
  DWORD m_dwExtraFlags = 0;
  CTvxChangeView* m_pParent = nullptr;
  CTvxChangeView* m_pFirstChild = nullptr;
  CTvxChangeView* m_pLastChild = nullptr;
  CTvxChangeView* m_pNext = nullptr;
  CTvxChangeView* m_pPrev = nullptr;
  bool m_bTreeOwner = false;
  std::vector<UINT> m_formats;
  bool m_bKeep = false;
  int m_nImage = -1;
  std::vector<CTvxTreeNodeLink*> m_nodes;
};
