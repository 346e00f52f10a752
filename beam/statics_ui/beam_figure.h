#pragma once
// The beam figure: the spans of the main geometry laid end to end, a symbol
// per support type, span numbers, a dimension line per span and a symbol of
// each span's cross-section. The mouse tools change spans and supports
// through it, and every change goes through the supports' and spans' tables
// so that it is validated, undoable and notified like a typed value.
//
// Figure x is millimetres along the beam; figure y is a layout coordinate
// (upward) with the beam's top edge at 0 and its underside at -150.
#include <functional>
#include <vector>

#include "beam/statics_ui/beam_graphics_ids.h"
#include "beam/statics_ui/figure_labels.h"
#include "framework/graphics/figure.h"

class CStatBjelkTvxRec;
class CKnuteOpplVKBInfo;
class CStavKBInfo;
class CTvxSpreadInfo;
class CSupportFigObj;

// The colour of an entry of the program's colour table (black without one).
COLORREF BeamColour(int entry);

// The property dialog of a load, support or span record (beam_dialogs_props.h):
// true after OK. With several objects selected, `copy` then writes the other
// objects inside the dialog's undo action, which is closed after it.
bool BeamRunPropertyDialog(CTvxRecord* record, bool severalSelected, const std::function<void()>& copy);

inline constexpr float kBeamTopY = 0.0f;
inline constexpr float kBeamBottomY = -150.0f;
inline constexpr float kBeamMinSpan = 0.01f;
// The hint the document sends its views when the beam figure has its spans
// and supports anew (a span added, removed or of another length).
inline constexpr UINT BEAM_HINT_GEOMETRY_REBUILT = 32807;

// The rectangle of one span.
class CBeamDrawObject : public CRectDrawObject {
  TVX_DECLARE_DYNAMIC(CBeamDrawObject)
 public:
  CBeamDrawObject(float start, float end);
  CTvxRecord* GetRecord() const override;
  bool HasProperties() const override { return true; }
  float Start() const { return GetCorners().first.x; }
  float End() const { return GetCorners().second.x; }
  void SetStart(float x);
  void SetEnd(float x);
  // The device rectangle from the corners (hit tests without a painting).
  void RefreshRect();
};

// One support's symbol: a point at the beam's underside, a width, a height
// and a colour entry; moved only left and right.
class CSupportDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(CSupportDrawObject)
 public:
  CSupportDrawObject(float x, float width, float height, int colour);
  void DrawShape(CTvxDrawing* drawing) override;
  CTvxRecord* GetRecord() const override;
  bool HasProperties() const override { return true; }
  virtual void DrawSymbol(CTvxDrawing*) {}
  // The symbol's extent in figure units: left, bottom, right, top.
  virtual CTvxRect SymbolBounds() const;
  CSupportFigObj* Support() const;
  void RefreshRect();

  float m_x;
  float m_y = kBeamBottomY;
  float m_width;
  float m_height;
  int m_nColour;
};

class CNoSupportDrawObject : public CSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CNoSupportDrawObject)
 public:
  CNoSupportDrawObject(float x, float s) : CSupportDrawObject(x, 200 * s, 200, BEAM_COLOUR_OUTLINE) {}
  void DrawSymbol(CTvxDrawing* drawing) override;
};

class CSimpleSupportDrawObject : public CSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CSimpleSupportDrawObject)
 public:
  CSimpleSupportDrawObject(float x, float s) : CSupportDrawObject(x, 200 * s, 200, BEAM_COLOUR_SUPPORT) {}
  void DrawSymbol(CTvxDrawing* drawing) override;
};

// A spring under the support point: a zigzag down to a ground line, as wide
// as a simple support's triangle and twice as high, so that its coils show.
class CSpringSupportDrawObject : public CSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CSpringSupportDrawObject)
 public:
  CSpringSupportDrawObject(float x, float s) : CSupportDrawObject(x, 200 * s, 400, BEAM_COLOUR_SUPPORT) {}
  void DrawSymbol(CTvxDrawing* drawing) override;
};

class CFixedSupportDrawObject : public CSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CFixedSupportDrawObject)
 public:
  CFixedSupportDrawObject(float x, float s) : CSupportDrawObject(x, 100 * s, 150, BEAM_COLOUR_SUPPORT) {}
  void DrawSymbol(CTvxDrawing* drawing) override;
  CTvxRect SymbolBounds() const override;
};

// The column symbols: below, above, or both, joined to the spans beside them.
class CColumnSupportDrawObject : public CSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CColumnSupportDrawObject)
 public:
  CColumnSupportDrawObject(float x, float s, bool below, bool above)
      : CSupportDrawObject(x, 150 * s, 400, BEAM_COLOUR_SUPPORT), m_bBelow(below), m_bAbove(above) {}
  void DrawSymbol(CTvxDrawing* drawing) override;
  CTvxRect SymbolBounds() const override;
  // The corners of the column below and above (empty when not drawn).
  std::vector<CTvxPoint> BelowPolygon() const;
  std::vector<CTvxPoint> AbovePolygon() const;

  bool m_bBelow;
  bool m_bAbove;
};

class CColumnUSupportDrawObject : public CColumnSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CColumnUSupportDrawObject)
 public:
  CColumnUSupportDrawObject(float x, float s) : CColumnSupportDrawObject(x, s, true, false) {}
};
class CColumnOSupportDrawObject : public CColumnSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CColumnOSupportDrawObject)
 public:
  CColumnOSupportDrawObject(float x, float s) : CColumnSupportDrawObject(x, s, false, true) {}
};
class CColumnOUSupportDrawObject : public CColumnSupportDrawObject {
  TVX_DECLARE_DYNAMIC(CColumnOUSupportDrawObject)
 public:
  CColumnOUSupportDrawObject(float x, float s) : CColumnSupportDrawObject(x, s, true, true) {}
};

class CBeamFigObj;

// One support of the figure.
class CSupportFigObj : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CSupportFigObj)
 public:
  CSupportFigObj(float x, int type, float scale);
  // Replaces the symbol when the type differs.
  void SetType(int type);
  void MoveToX(float x);
  int SupportIndex() const;
  CSupportDrawObject* Symbol() const { return static_cast<CSupportDrawObject*>(GetFirstDrawObject()); }

  float m_x;
  int m_nType;
  float m_fScale;
  CBeamFigObj* m_pLeft = nullptr;
  CBeamFigObj* m_pRight = nullptr;

 private:
  CSupportDrawObject* MakeSymbol() const;
};

// One span of the figure.
class CBeamFigObj : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CBeamFigObj)
 public:
  CBeamFigObj(float start, float length, int sectionKind);
  void Draw(CTvxDrawing* drawing) override;
  int SpanIndex() const;
  CBeamDrawObject* Rect() const { return static_cast<CBeamDrawObject*>(GetFirstDrawObject()); }
  float Start() const { return Rect()->Start(); }
  float End() const { return Rect()->End(); }
  float Length() const { return End() - Start(); }

  int m_nSectionKind;
  CSupportFigObj* m_pLeft = nullptr;
  CSupportFigObj* m_pRight = nullptr;

 private:
  void DrawSectionSymbol(CTvxDrawing* drawing, float scale);
};

class CBeamFigure : public CTvxFigure {
  TVX_DECLARE_DYNAMIC(CBeamFigure)
 public:
  CBeamFigure(float deviceWidth, float worldWidth, float offsetX, bool scaleSymbols);
  ~CBeamFigure() override;

  // ---- binding
  virtual void BindData();
  virtual void AttachSupportInfo(CTvxSpreadInfo* info);
  virtual void AttachSpanInfo(CTvxSpreadInfo* info);
  virtual void AttachSectionInfo(CTvxSpreadInfo* info);
  // Binds to a run record directly (a figure outside a view, a printout).
  void BindTo(CStatBjelkTvxRec* run);

  // ---- figure slots
  bool IsEditable() const override;
  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void Draw(CTvxDrawing* drawing) override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  bool CanDelete(int row) override;
  void EnsureVisible(const CTvxRect& rect) override;
  bool CanShowProperties() override;
  void ShowProperties() override;

  // ---- positions
  // Beam x and span x of a device point (snapped); 1 when inside a span.
  int DeviceToBeamPosition(const POINT& p, float& beamX, float& spanX) const;
  // The same for a figure x.
  int BeamPosition(float beamX, float& spanX) const;

  // ---- edits (the tools' entries)
  bool CanAddSpan(float x, int type);
  bool AddSpanAt(float x, int type);
  bool AppendSpan(int type, float endX);
  bool SplitSpan(int type, float localX, int spanIndex);
  void SetSpanEnd(CBeamFigObj* span, float endX, bool write);
  bool DragSupport(CSupportFigObj* support, float x);
  void CommitPendingDrag();
  bool SetSupportType(CSupportFigObj* support, int type, bool write);
  bool CanSetSupportType(CSupportFigObj* support, int type) const;
  void SetSpanSectionKind(CBeamFigObj* span, int kind, bool write);
  void AssignDefaultSection(int spanIndex);
  bool DeleteSupport(CSupportFigObj* support);
  bool DeleteSpan(CBeamFigObj* span);
  // After a property dialog on the source record (a support's or a span's):
  // its values to the other selected records of the same class.
  void CopyProperties(CTvxRecord* source, bool supports, const std::vector<CTvxRecord*>& targets);

  // ---- parts
  int GetSpanCount() const { return static_cast<int>(m_spans.size()); }
  int GetSupportCount() const { return static_cast<int>(m_supports.size()); }
  CBeamFigObj* GetSpan(int index) const;
  CSupportFigObj* GetSupport(int index) const;
  float GetTotalLength() const;
  float GetSymbolScale() const { return m_fSymbolScale; }
  CStatBjelkTvxRec* GetRun() const;
  CTvxSpreadInfo* GetSupportInfo() const { return m_pSupportInfo; }
  CTvxSpreadInfo* GetSpanInfo() const { return m_pSpanInfo; }
  // The load figure of the same view, rebuilt when span lengths change.
  void SetLoadFigure(CTvxFigure* figure) { m_pLoadFigure = figure; }
  CTvxFigure* GetLoadFigure() const { return m_pLoadFigure; }
  bool IsApplyingData() const { return m_bApplying; }
  CBeamFigObj* GetPendingSpan() const { return m_pPendingSpan; }
  CSupportFigObj* GetPendingSupport() const { return m_pPendingSupport; }
  // The labels placed by the draw under way; null outside one.
  CBeamFigureLabels* LabelsBeingPlaced() { return m_bDrawing ? &m_labels : nullptr; }

  static constexpr float kWorldHeight = 1850.0f;
  static constexpr float kDeviceHeight = 185.0f;
  static constexpr float kOffsetY = 1450.0f;

 private:
  void ComputeSymbolScale();
  void RebuildLinks();
  void RefreshRects();
  void Suspend();
  void Resume();
  void RebuildLoads();
  bool WriteSpanLength(CBeamFigObj* span);
  void ShiftFrom(int firstSpan, float dx);
  CTvxFigDestination* Destination(int kind);

  float m_fSymbolScale = 1.0f;
  bool m_bScaleSymbols;
  CStatBjelkTvxRec* m_pRun = nullptr;
  CTvxSpreadInfo* m_pSupportInfo = nullptr;  // the supports' table (CKnuteOpplVKBInfo)
  CTvxSpreadInfo* m_pSpanInfo = nullptr;     // the spans' table (CStavKBInfo)
  CTvxSpreadInfo* m_pSectionInfo = nullptr;
  CTvxFigure* m_pLoadFigure = nullptr;
  CBeamFigObj* m_pPendingSpan = nullptr;
  CSupportFigObj* m_pPendingSupport = nullptr;
  bool m_bApplying = false;
  std::vector<CBeamFigObj*> m_spans;        // not owned: the figure's objects
  std::vector<CSupportFigObj*> m_supports;  // not owned
  CBeamFigureLabels m_labels;
  bool m_bDrawing = false;
};
