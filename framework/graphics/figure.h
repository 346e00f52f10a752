#pragma once
// Figures: one record list shown as a drawing that the user selects, moves,
// resizes and deletes with the mouse. A figure (CTvxFigure) has its own
// coordinates placed in a rectangle of its view's world; it owns one figure
// object (CTvxFigureObject) per row of its list, which owns the selectable
// shapes (CTvxDrawObject) of that row. Every edit goes back into the records
// through the figure's spread info, so it is validated, undoable and
// notified like a typed value; the figure hears its list through a
// CTvxFigDestination, which is also the sender of its own edits.
//
// Mapping of one axis: world = (f + offset) x placement size / extent +
// placement origin, and back.
#include <string>
#include <vector>

#include "framework/graphics/figure_host.h"
#include "framework/graphics/geometry.h"
#include "framework/records/data_source.h"
#include "platform/core/gdi_types.h"
#include "platform/core/object.h"

class CTvxDrawing;
class CTvxFigureObject;
class CTvxSpreadInfo;
class CTvxUndoList;

// Draw-object flags: bits 0-7 enable the eight handles.
inline constexpr int TVX_DRAW_MOVE_LEFT = 0x100;
inline constexpr int TVX_DRAW_MOVE_RIGHT = 0x200;
inline constexpr int TVX_DRAW_MOVE_UP = 0x400;
inline constexpr int TVX_DRAW_MOVE_DOWN = 0x800;
inline constexpr int TVX_DRAW_MOVABLE = 0xF00;
inline constexpr int TVX_DRAW_SELECTABLE = 0x1000;
inline constexpr int TVX_DRAW_OWN_FEEDBACK = 0x2000;
// Draw-object kinds.
inline constexpr int TVX_KIND_SNAP_MOVE_X = 0x1;
inline constexpr int TVX_KIND_SNAP_RESIZE_X = 0x4;
inline constexpr int TVX_KIND_SNAP_RESIZE_Y = 0x8;

// Handles: 0 top-left clockwise to 7 left-middle; 8 the whole object (move).
inline constexpr int TVX_HANDLE_MOVE = 8;

// Texts and actions.
inline constexpr UINT IDS_TVX_MIXED_SELECTION = 27425;       // "Kan ikke markere objekter av ulik type."
inline constexpr UINT IDS_TVX_ACTION_GRAPHIC_EDIT = 27426;   // "Grafisk endring av data"
inline constexpr UINT IDS_TVX_ACTION_DELETE_MARKED = 27442;  // "Slett markerte objekter"
inline constexpr const char* kTvxNoPropertiesText = "Kan ikke vise egenskapene til dette objektet.";
// Cursors of the handles.
inline constexpr int TVX_CURSOR_ARROW = 0;
inline constexpr int TVX_CURSOR_SIZE_NWSE = 1;
inline constexpr int TVX_CURSOR_SIZE_NS = 2;
inline constexpr int TVX_CURSOR_SIZE_NESW = 3;
inline constexpr int TVX_CURSOR_SIZE_WE = 4;
inline constexpr int TVX_CURSOR_MOVE = 999;  // the program's move cursor

// The set flags of the figures' edits: validated before and after, from a
// control, from a figure.
inline constexpr DWORD TVX_FIGURE_EDIT_FLAGS = 0x103800;
inline constexpr DWORD TVX_FIGURE_SET_FLAGS = 0x203800;
// Flags of the figures' row insertions and removals.
inline constexpr DWORD TVX_FIGURE_ROW_FLAGS = 0x102000;

// The handle size in pixels: WIN.INI [windows] "oleinplaceborderwidth", read once (default 5).
int TvxHandleSize();
// Lets a test read it again.
void TvxResetHandleSize();

class CTvxFigure;

class CTvxFigDestination : public CTvxDataDestination {
  TVX_DECLARE_DYNAMIC(CTvxFigDestination)
 public:
  explicit CTvxFigDestination(CTvxFigure* figure, int identity = -1)
      : CTvxDataDestination(identity), m_pFigure(figure) {}
  void* GetTarget() override { return m_pFigure; }
  void OnCellChanged(CTvxDataCell& cell) override;
  void OnRowInserted(CTvxRecordRow& row) override;
  void OnRowsRemoved(CTvxRecordRange& range) override;
  void OnRowsSelected(CTvxSelectRange& range) override;
  void OnSorted(CTvxDataSource* list) override;
  CTvxFigure* GetFigure() const { return m_pFigure; }

 private:
  CTvxFigure* m_pFigure;
};

class CTvxDrawObject : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDrawObject)
 public:
  CTvxDrawObject(int flags = 0, int kind = 0);
  ~CTvxDrawObject() override;
  CTvxDrawObject(const CTvxDrawObject&) = delete;
  CTvxDrawObject& operator=(const CTvxDrawObject&) = delete;

  virtual POINT GetHandlePoint(int handle) const;
  virtual int GetHandleCursor(int handle) const;
  virtual bool SetValue(float value, int viewColumn, bool moreFollow);
  virtual void Draw(CTvxDrawing* drawing);
  virtual void DrawShape(CTvxDrawing*) {}
  virtual void DrawFocus();
  virtual void DrawFocusAt(const RECT& rect);
  virtual void MoveTo(const POINT& topLeft);
  virtual void ResizeTo(const RECT& rect);
  virtual void MoveByFigure(const CTvxSize& size);
  virtual void OffsetDeviceRect(const POINT& delta);
  virtual void MoveData(const CTvxSize&) {}
  virtual void ResizeData(const CTvxSize&, const CTvxSize&) {}
  // -1 no hit; 0-8 the handle.
  virtual int HitTestHandle(const POINT& p, bool handles) const;
  virtual bool IntersectsRect(const RECT& rect) const;
  virtual bool ContainsPoint(const POINT& p) const;
  virtual void MoveHandleTo(int handle, const POINT& p);
  virtual bool HasProperties() const { return false; }
  virtual void ShowProperties();
  virtual void NotifySelected();
  virtual CTvxRecord* GetRecord() const;
  virtual CTvxDrawObject* CloneInto(CTvxFigureObject* owner);
  virtual CTvxDrawObject* CreateCopy() const;
  virtual const CRuntimeClass* GetSelectionClass() const { return GetRuntimeClass(); }

  int GetIndex() const;
  CTvxFigure* GetFigure() const;
  CTvxFigureHost* GetView() const;
  CTvxUndoList* GetUndoList() const;
  bool HasHandle(int handle) const;
  RECT GetHandleRect(int handle) const;
  void ExtendFigureBounds();
  // The handle that the mouse may drag at the point, else -1 (0-7 enabled
  // handles, 8 for a movable object hit anywhere in it).
  int HitTestDragHandle(const POINT& p) const;
  void Invalidate() const;

  int m_nFlags;
  int m_nKind;
  RECT m_rect;  // client pixels, refreshed at every screen drawing
  CTvxFigureObject* m_pOwner = nullptr;
  bool m_bNotifying = false;
  // The focus rectangle shown while the object is dragged.
  RECT m_focusRect;
  bool m_bFocusShown = false;
};

class CTvxFigureObject : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxFigureObject)
 public:
  CTvxFigureObject() = default;
  ~CTvxFigureObject() override;
  CTvxFigureObject(const CTvxFigureObject&) = delete;
  CTvxFigureObject& operator=(const CTvxFigureObject&) = delete;

  virtual int GetIndex() const;
  virtual void OnRecordChanged(CTvxDataCell&, CTvxDataDestination*) {}
  virtual void Draw(CTvxDrawing* drawing);
  virtual void MoveTo(const POINT& p);
  virtual void ResizeTo(const RECT& rect);
  virtual void MoveByFigure(const CTvxSize& size);
  virtual void OffsetDeviceRect(const POINT& delta);
  virtual CTvxFigureObject* CloneIntoFigure();
  virtual CTvxFigureObject* CreateCopy() const { return new CTvxFigureObject; }
  // The first draw object that answers a handle, else -1.
  virtual int HitTestHandle(const POINT& p, bool handles) const;
  virtual bool IntersectsRect(const RECT& rect) const;

  void AddDrawObject(CTvxDrawObject* object);
  void InsertDrawObject(int index, CTvxDrawObject* object);
  void ReplaceDrawObject(int index, CTvxDrawObject* object);
  void RemoveDrawObject(int index);
  CTvxDrawObject* RemoveDrawObjectFromList(int index);
  void DeleteAllDrawObjects();
  CTvxDrawObject* GetDrawObject(int index) const;
  CTvxDrawObject* GetFirstDrawObject() const { return GetDrawObject(0); }
  int GetDrawObjectCount() const { return static_cast<int>(m_objects.size()); }
  int IndexOfDrawObject(const CTvxDrawObject* object) const;
  CTvxFigureHost* GetView() const;
  // The union of the draw objects' device rectangles.
  RECT GetBounds() const;

  CTvxFigure* m_pFigure = nullptr;

 private:
  void Detach(CTvxDrawObject* object);
  std::vector<CTvxDrawObject*> m_objects;  // owned
};

class CTvxFigure : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxFigure)
 public:
  CTvxFigure();
  ~CTvxFigure() override;
  CTvxFigure(const CTvxFigure&) = delete;
  CTvxFigure& operator=(const CTvxFigure&) = delete;

  virtual bool IsEditable() const { return true; }
  virtual CTvxDrawObject* FindDrawObject(CTvxRecord*) { return nullptr; }
  virtual void AttachSpreadInfo(CTvxSpreadInfo* info);
  virtual void RebuildObjects();
  virtual void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination);
  virtual void Draw(CTvxDrawing* drawing);
  virtual void BeginDraw(CTvxDrawing* drawing);
  virtual void DeleteObjectData(CTvxDrawObject*) {}
  virtual void OnListChanged(CTvxRecordRow& row);
  virtual void OnListReset(CTvxRecordRange& range);
  virtual void OnDataRequest(CTvxSelectRange&) {}
  virtual void OnDataRefresh();
  virtual void SaveSettings() {}
  virtual void OnCalcStateChanged(int) {}
  virtual bool CanInsert(int row);
  virtual bool CanInsertObject() { return false; }
  virtual bool CanDelete(int row);
  virtual void InsertObject() {}
  virtual void DeleteSelected();
  virtual void EnsureVisible(const CTvxRect&) {}
  virtual void OnActivate(bool active);
  virtual void SelectInRect(const RECT& rect);
  virtual void BeginDragFeedback(CTvxDrawObject* object, bool add);
  virtual void DragFeedback(CTvxDrawObject* object, const POINT& delta);
  virtual void EndDrag(CTvxDrawObject* object, const POINT& delta);
  virtual void BeginHandleDrag(CTvxDrawObject*) {}
  virtual void HandleDragFeedback(CTvxDrawObject* object, int handle, const POINT& p);
  virtual void OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p);
  virtual bool CanShowProperties();
  virtual void ShowProperties();

  // ---- objects
  void AddFigureObject(CTvxFigureObject* object);
  void DeleteAllObjects();
  int IndexOfObject(const CTvxFigureObject* object) const;
  CTvxFigureObject* GetFigureObject(int index) const;
  int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
  // Inserts at an index (appends beyond the end); removes and deletes one.
  void InsertFigureObject(int index, CTvxFigureObject* object);
  void RemoveFigureObject(int index);

  // ---- hits and selection
  CTvxDrawObject* HitTest(const POINT& p) const;
  CTvxDrawObject* GetObjectAt(const POINT& p) const;
  CTvxDrawObject* GetActiveObject() const;
  void Select(CTvxDrawObject* object, bool add, bool sync);
  void Deselect(CTvxDrawObject* object);
  void RemoveObjectFromSelection(CTvxDrawObject* object);
  bool IsSelected(const CTvxDrawObject* object) const;
  bool IsSameKind(const CTvxDrawObject* object) const;
  void SelectObjectsInRect(const RECT& rect, bool add, bool sync);
  void InvalidateObject(const CTvxDrawObject* object) const;
  void SyncRecordSelection(bool add);
  void SelectRecord(CTvxRecord* record);
  CTvxDrawObject* NextObject(CTvxDrawObject* from, CTvxDrawObject* stop, bool wrap);
  CTvxDrawObject* PreviousObject(CTvxDrawObject* from, CTvxDrawObject* stop, bool wrap);
  const std::vector<CTvxDrawObject*>& GetSelection() const { return m_selection; }
  CTvxDrawObject* GetActive() const { return m_pActive; }

  // ---- coordinates
  void ScrollToPoint(const CTvxPoint& figurePoint, int mode);
  void UpdateExtents();
  void ExtendBounds(float x1, float x2, float y1, float y2, bool mirror);
  // Grid line positions in pixels for the visible area (empty without view).
  void GridLines(std::vector<int>& xs, std::vector<int>& ys) const;
  void DrawGrid(CTvxDrawing* drawing);
  CTvxRect WorldToFigureRect(const CTvxRect& world) const;
  CTvxPoint WorldToFigure(const CTvxPoint& world) const;
  CTvxPoint FigureToWorld(const CTvxPoint& figure) const;
  CTvxPoint DeviceToFigure(const POINT& p) const;
  POINT FigureToDevice(const CTvxPoint& p) const;
  POINT FigureSizeToDevice(const CTvxSize& size) const;
  void SetPlacement(float x0, float y0, float width, float height);
  void SetExtent(float width, float height, float offsetX, float offsetY);

  // ---- edits (flags ORed with TVX_FIGURE_EDIT_FLAGS; this figure as sender)
  bool EditValue(CTvxSpreadInfo* info, int row, int viewColumn, float value, DWORD flags);
  bool EditText(CTvxSpreadInfo* info, int row, int viewColumn, const std::string& value, DWORD flags);
  bool EditRecord(CTvxSpreadInfo* info, int row, int viewColumn, CTvxRecord* value, DWORD flags);

  CTvxFigureHost* GetView() const { return m_pView; }
  void SetView(CTvxFigureHost* view) { m_pView = view; }
  CTvxSpreadInfo* GetSpreadInfo() const { return m_pSpreadInfo; }
  CTvxDocument* GetDocument() const;
  CTvxUndoList* GetUndoList() const;
  CTvxFigDestination* GetSender() { return &m_sender; }
  CTvxDrawing* GetCurrentDrawing() const { return m_pDrawing; }

  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;
  bool m_bDestroying = false;
  CTvxPoint m_placementOrigin;
  CTvxSize m_placementSize{1000.0f, 1000.0f};
  CTvxSize m_extent{1000.0f, 1000.0f};
  CTvxPoint m_offset;
  CTvxPoint m_viewOrigin;
  // min x, min y, max x, max y of everything drawn, figure units.
  CTvxRect m_bounds;
  CTvxDocument* m_pDocument = nullptr;

 protected:
  CTvxFigureHost* m_pView = nullptr;
  CTvxDrawing* m_pDrawing = nullptr;
  CTvxDrawObject* m_pActive = nullptr;
  CTvxSpreadInfo* m_pSpreadInfo = nullptr;
  std::vector<CTvxFigureObject*> m_objects;  // owned
  std::vector<CTvxDrawObject*> m_selection;
  CTvxFigDestination m_sender{this};
  // The resize rectangle shown during a handle drag.
  RECT m_handleFeedback;
  bool m_bHandleFeedback = false;

 private:
  void ClearSelection();
  CTvxDrawObject* Walk(CTvxDrawObject* from, CTvxDrawObject* stop, bool wrap, bool forward);
  std::vector<CTvxDrawObject*> AllDrawObjects() const;
};

// The framework's one concrete shape: a rectangle between two corners in
// figure units, with a row value.
class CRectDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNCREATE(CRectDrawObject)
 public:
  CRectDrawObject();
  CRectDrawObject(const CTvxRect& rect, int row);
  void Draw(CTvxDrawing* drawing) override;
  void MoveTo(const POINT&) override {}
  void ResizeTo(const RECT&) override {}
  void MoveByFigure(const CTvxSize& size) override;
  void OffsetDeviceRect(const POINT& delta) override;
  CTvxDrawObject* CreateCopy() const override;
  virtual void MoveFirstCorner(const CTvxSize& size);
  virtual void MoveSecondCorner(const CTvxSize& size);
  void SetSecondCorner(const CTvxPoint& p) { m_corners.second = p; }
  void SetCorners(const CTvxRect& rect) { m_corners = rect; }
  const CTvxRect& GetCorners() const { return m_corners; }

  int m_nRow = 0;

 private:
  CTvxRect m_corners;
};
