#pragma once
// The load figure: the single loads of one load case above the beam figure,
// uniform, trapezoid, point and moment loads each in a band of its own,
// scaled to the largest load of the case. Loads are added, moved, stretched,
// retyped and edited through the case's single-load table.
#include <memory>
#include <vector>

#include "beam/statics_ui/beam_graphics_ids.h"
#include "beam/statics_ui/figure_labels.h"
#include "engine/statics/beam_load_formulas.h"
#include "framework/graphics/figure.h"

class CStatBjelkTvxRec;
class CStavTvxElem;
class CLastKBRec;
class CEnkLastKBInfo;
class CLoadFigure;

// Where the frame shows the extent of a load being drawn (the graphic-input frame).
class IBeamExtentPane {
 public:
  virtual ~IBeamExtentPane() = default;
  virtual void ShowLoadExtent(float value) = 0;
  virtual void ClearLoadExtent() = 0;
};

// The largest loads of a case, by kind, and their band layout.
struct BeamLoadLayout {
  float point = 0, moment = 0, uniform = 0, trapezoid = 0;
  float scale = 1.0f;  // world units per kN, kN/m or kNm
  float uniformBase = 0, trapezoidBase = 0, pointBase = 0, momentBase = 0, totalHeight = 0;
  float Largest() const;
  // The bands from the maxima: scale 1000 / largest, each band its scaled
  // maximum (at least 150) plus a gap of 400 when it has loads.
  void Compute();
};

class CLoadDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(CLoadDrawObject)
 public:
  CLoadDrawObject(int type, int colour, float x1, float extent, float q1, float q2, int flags);
  void DrawShape(CTvxDrawing* drawing) override;
  CTvxRecord* GetRecord() const override;
  bool HasProperties() const override { return true; }
  void OffsetDeviceRect(const POINT& delta) override;
  virtual float GetExtent() const { return m_extent; }
  virtual void OnBeginDrag() {}
  virtual void DrawLoad(CTvxDrawing*) {}
  // The symbol's extent in figure units (left, bottom, right, top).
  virtual CTvxRect LoadBounds() const;
  // A move along the beam by dx (figure units): span stepping and writes.
  virtual void MoveAlong(float dx);
  CLoadFigure* Figure() const;
  int Row() const;
  // The load's span index, -1 without one.
  int SpanIndex() const;
  float SpanStart() const;
  void RefreshRect();

  int m_nType;
  int m_nColour;
  float m_x1;
  float m_extent;
  float m_q1;
  float m_q2;
  // Where a live drag started and how far the mouse has gone since (figure units).
  float m_fDragStart = 0;
  float m_fDragDistance = 0;

 protected:
  void Label(CTvxDrawing* drawing, float x, float y, float value) const;
};

class CPunktLastDrawObject : public CLoadDrawObject {
  TVX_DECLARE_DYNAMIC(CPunktLastDrawObject)
 public:
  CPunktLastDrawObject(float x1, float p);
  void DrawLoad(CTvxDrawing* drawing) override;
  CTvxRect LoadBounds() const override;
  // The arrow's base and top (figure y).
  void Arrow(float& base, float& top) const;
};

class CMomentLastDrawObject : public CLoadDrawObject {
  TVX_DECLARE_DYNAMIC(CMomentLastDrawObject)
 public:
  CMomentLastDrawObject(float x1, float m);
  void DrawLoad(CTvxDrawing* drawing) override;
  CTvxRect LoadBounds() const override;
};

class CTrapesLastDrawObject : public CLoadDrawObject {
  TVX_DECLARE_DYNAMIC(CTrapesLastDrawObject)
 public:
  CTrapesLastDrawObject(float x1, float extent, float q1, float q2);
  void DrawLoad(CTvxDrawing* drawing) override;
  CTvxRect LoadBounds() const override;
  void MoveAlong(float dx) override;
  virtual float GetBandBase() const;

  // The drawn geometry: start J, end K, zero line I, end heights B and H
  // above it, and the zero crossing's distance F from J (negative: none).
  struct Shape {
    float J = 0, K = 0, I = 0, B = 0, H = 0, F = -1;
    bool drawn = false;
  };
  Shape ComputeShape() const;
  // The arrows' x positions of one run.
  static std::vector<float> ArrowPositions(float x, float length, float hs, float he);

 protected:
  CTrapesLastDrawObject(int type, int colour, float x1, float extent, float q1, float q2);
};

class CJevnLastDrawObject : public CTrapesLastDrawObject {
  TVX_DECLARE_DYNAMIC(CJevnLastDrawObject)
 public:
  explicit CJevnLastDrawObject(float q);
  float GetExtent() const override;
  float GetBandBase() const override;
  void OnBeginDrag() override;
  void MoveAlong(float dx) override;

  int m_nCopiedTo = -1;  // the span a stretch last copied the load to
};

class CLoadFigObj : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CLoadFigObj)
};

class CLoadFigure : public CTvxFigure {
  TVX_DECLARE_DYNAMIC(CLoadFigure)
 public:
  CLoadFigure(float deviceWidth, float worldWidth, float offsetX);
  ~CLoadFigure() override;

  virtual void BindData();
  virtual bool AreLoadsShown() const;
  void BindTo(CStatBjelkTvxRec* run);

  // ---- figure slots
  bool IsEditable() const override;
  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void AttachSpreadInfo(CTvxSpreadInfo* info) override;
  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void Draw(CTvxDrawing* drawing) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  void EnsureVisible(const CTvxRect& rect) override;
  void BeginDragFeedback(CTvxDrawObject* object, bool add) override;
  void HandleDragFeedback(CTvxDrawObject* object, int handle, const POINT& p) override;
  void OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p) override;
  bool CanShowProperties() override;
  void ShowProperties() override;

  // ---- load cases and loads
  void ShowLoadCase(CTvxRecord* loadCase);
  CTvxRecord* GetLoadCase() const { return m_pLoadCase; }
  bool HasLoadCase() const;
  bool AddLoad(int spanIndex, int type, float x1, float extent, float q1, float q2);
  bool AddLoadAt(int type, float pressX, float releaseX);
  void ChangeLoadType(CLoadDrawObject* object, int type);
  // After a property dialog on the source load: its values to the other selected loads.
  void CopyProperties(CTvxRecord* source, const std::vector<CTvxRecord*>& targets);
  CLoadDrawObject* GetLoad(int row) const;
  int GetLoadCount() const;

  // ---- layout
  void UpdateLayout();
  void Layout(const BeamLoadLayout& maxima, bool recompute);
  // The maxima over every load case of the run record (one scale for a printout).
  float GetLargestLoads(float& point, float& moment, float& uniform, float& trapezoid) const;
  const BeamLoadLayout& GetLayout() const { return m_layout; }
  void SetWorldHeight(float h);

  // ---- spans
  int GetSpanCount() const;
  CStavTvxElem* GetSpanAt(int index) const;
  float GetSpanLength(int index) const;
  float GetSpanStart(int index) const;
  float GetSpanEnd(int index) const;
  int FindSpan(float x, float& localX) const;

  // ---- writes of a load's row (table view columns)
  bool WriteSpan(int row, int spanIndex);
  bool WriteValue(int row, int viewColumn, float value);

  CStatBjelkTvxRec* GetRun() const;
  CEnkLastKBInfo* GetLoadInfo() const { return m_pInfo.get(); }
  void SetExtentPane(IBeamExtentPane* pane) { m_pExtentPane = pane; }
  IBeamExtentPane* GetExtentPane() const { return m_pExtentPane; }
  bool IsApplyingData() const { return m_bApplying; }
  float SnapX(float x) const;
  // The labels placed by the draw under way; null outside one (a drag's
  // feedback shows its own label).
  CBeamFigureLabels* LabelsBeingPlaced() { return m_bDrawing ? &m_labels : nullptr; }

  static constexpr float kWorldHeight = 4300.0f;
  static constexpr float kOffsetY = 100.0f;

 private:
  CLoadDrawObject* CreateLoadDrawObject(int row) const;
  CLoadFigObj* Holder() const;
  void Suspend();
  void Resume();
  float DefaultMagnitude(int type) const;

  std::unique_ptr<CEnkLastKBInfo> m_pInfo;
  CStatBjelkTvxRec* m_pRun = nullptr;
  CTvxRecord* m_pLoadCase = nullptr;
  BeamLoadLayout m_layout;
  IBeamExtentPane* m_pExtentPane = nullptr;
  bool m_bApplying = false;
  bool m_bAttached = false;
  CBeamFigureLabels m_labels;
  bool m_bDrawing = false;
};
