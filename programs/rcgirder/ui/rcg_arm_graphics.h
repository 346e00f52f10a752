#pragma once
// The reinforcement window: the working drawing of the concrete beam with
// the entered main bars of both faces and the stirrup regions, each over
// the beam band with the provided and required reinforcement behind it.
// Bars and regions are moved, stretched, edited in their property dialogs,
// deleted and (bars) drawn with the mouse; every edit goes through the
// records' column layouts, so it is validated, undoable and notified.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_dialogs_props.h"
#include "beam/statics_ui/beam_graphics.h"
#include "framework/graphics/figure.h"
#include "framework/shell/draw_tool.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"

class CArmGrafFrame;
class CBetBjelkeTvxRec;
class CLArmFigure;
class CBArmFigure;

// The base of the bar and stirrup figures: frame, title, beam band, the
// result curves and the status reports.
class CArmFigure : public CTvxFigure {
  TVX_DECLARE_DYNAMIC(CArmFigure)
 public:
  CArmFigure(float viewWidth, float worldWidth, float originX, bool curves, UINT titleId);

  virtual void Attach() = 0;
  void Draw(CTvxDrawing* drawing) override;
  void EnsureVisible(const CTvxRect& rect) override;
  // A handle of a bar or region being dragged: the extent it would get.
  void HandleDragFeedback(CTvxDrawObject* object, int handle, const POINT& p) override;
  // Let go: the handle's object is stretched and the extent pane emptied.
  void OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p) override;

  void SetFrame(CArmGrafFrame* frame) { m_pFrame = frame; }
  CArmGrafFrame* GetFrame() const { return m_pFrame; }
  void ShowExtent(float value);
  // The mouse position along the beam and inside its span (snapped).
  void GetBeamPosition(const POINT& p, float& beamX, float& spanX) const;
  CBetBjelkeTvxRec* GetRoot() const;
  // The sum of the span lengths; 0 without spans.
  float GetBeamEnd() const;
  // The largest magnitude of the required-reinforcement results: columns
  // 0-3 (bars) or 4-5 (stirrups); 0 without results.
  float GetMaxResult(bool bars) const;
  // The span that holds x (index, start); -1 outside the beam.
  int FindSpan(float x, float& spanStart) const;
  float SpanStart(int index) const;
  float Snap(float x) const;
  bool Snaps() const;
  int GetCalcState() const;

  void DrawBeam(CTvxDrawing* drawing, float y);
  void DrawResultCurve(CTvxDrawing* drawing, float scale, float baseY, int column);
  void DrawTitle(CTvxDrawing* drawing);

  bool m_bCurves;
  UINT m_nTitleId;
  float m_fCurveScale = 1.0f;
  bool m_bUpdating = false;

 protected:
  void Repaint();
  // Runs a property dialog of the active object; with several selected,
  // OK copies its values to the others inside the dialog's undo action.
  // Whatever ends the dialog, no action of it stays open.
  void RunPropertyDialog(CBeamPropertyDialog& dialog, bool several, const std::function<void()>& copyToOthers);
  CArmGrafFrame* m_pFrame = nullptr;
};

// The base of a bar and a stirrup region along the beam: both are
// stretched at their two handles, each end snapped, never turned inside
// out, and show their extent while stretched.
class CArmDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(CArmDrawObject)
 public:
  CArmDrawObject();
  bool HasProperties() const override { return true; }
  // The stretched ends as they would be stored (snapped, the end never
  // before the start), without writing.
  void StretchedValues(float dxLeft, float dxRight, float& start, float& end) const;
  void ResizeData(const CTvxSize& left, const CTvxSize& right) override;

 protected:
  // Start and end as the record stores them.
  virtual float StoredStart() const = 0;
  virtual float StoredEnd() const = 0;
  virtual void WriteExtent(float start, float end) = 0;
};

// ---------------------------------------------------------------- main bars

class CLArmDrawObject : public CArmDrawObject {
  TVX_DECLARE_DYNAMIC(CLArmDrawObject)
 public:
  void DrawShape(CTvxDrawing* drawing) override;
  void MoveData(const CTvxSize& delta) override;
  CTvxRecord* GetRecord() const override;
  // The copy of the record's columns.
  void ReadRecord(CTvxRecord* record, bool slab);
  // The level step of its face and its band's y values (A the ends, B the middle).
  float LevelStep() const;
  void BandY(float& a, float& b) const;
  bool IsBottom() const;
  int Row() const { return GetIndex(); }
  // The moves and stretches of the mouse as the record would store them
  // (start, end, level), without writing.
  void MovedValues(float dx, float dy, float& start, float& end, int& level) const;

  float m_diameter = 0;
  int m_count = 0;
  float m_axis = 0;
  float m_spacing = 0;
  float m_start = 0;
  float m_end = 0;
  float m_length = 0;
  float m_factor1 = 0;
  float m_factor2 = 0;
  int m_level = 0;

 protected:
  float StoredStart() const override { return m_start; }
  float StoredEnd() const override { return m_end; }
  void WriteExtent(float start, float end) override;
};

class CLArmFigObj : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CLArmFigObj)
 public:
  CLArmFigObj(bool bottom, CKLArmSKBInfo* info) : m_bBottom(bottom), m_pInfo(info) {}
  void Draw(CTvxDrawing* drawing) override;
  int HighestLevel() const;
  bool m_bBottom;
  int m_nMaxLevel = 0;
  CKLArmSKBInfo* m_pInfo;
};

class CLArmFigure : public CArmFigure {
  TVX_DECLARE_DYNAMIC(CLArmFigure)
 public:
  CLArmFigure(float viewWidth, float worldWidth, float originX, bool curves);
  ~CLArmFigure() override;

  void Attach() override;
  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void Draw(CTvxDrawing* drawing) override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  bool CanShowProperties() override { return GetActiveObject() != nullptr; }
  void ShowProperties() override;

  CLArmFigObj* GetFigureObject(bool bottom) const;
  CKLArmSKBInfo* GetInfo(bool bottom) { return bottom ? &m_bottom : &m_top; }
  bool IsSlab() const;
  // Appends a bar to a face; false when the list refused the row.
  bool AddBar(bool bottom, int count, float diameter, float axis, float spacing, float start, float length,
              float factor1, float factor2);
  // A new bar between two device points of the tool; its row, -1 when refused.
  int InsertBar(const POINT& press, const POINT& release, bool& bottom);
  float MinimumLength() const;
  // Writes one column of a row of a face (int columns as ints).
  bool WriteColumn(bool bottom, int row, int column, float value, DWORD extra = 0);
  void SetCountOf(int row, int value, bool bottom) { WriteColumn(bottom, row, CKLArmSKBRec::colCount, value); }
  void SetDiameterOf(int row, float value, bool bottom) { WriteColumn(bottom, row, CKLArmSKBRec::colDiameter, value); }
  void SetSpacingOf(int row, float value, bool bottom) { WriteColumn(bottom, row, CKLArmSKBRec::colSpacing, value); }

 private:
  CLArmFigObj* ObjectOfList(CTvxDataSource* list) const;
  CKLArmSKBInfo m_bottom;
  CKLArmSKBInfo m_top;
  bool m_bAttached = false;
};

class CLArmDrawTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CLArmDrawTool)
 public:
  void OnLButtonDown(UINT flags, const POINT& p) override;
  void OnMouseMove(UINT flags, const POINT& p) override;
  void OnLButtonUp(UINT flags, const POINT& p) override;

  int m_nMode = 0;  // 0 idle, 1 armed, 2 drawn leftward, 3 rightward
  int m_nRow = -1;
  bool m_bBottom = true;
  POINT m_press{0, 0};

 private:
  CLArmFigure* Figure() const;
  void Stretch(const POINT& p, bool snap);
};

// The bar dialog (330): one bar, or the diameter and count (spacing in the
// slab) of several.
class CLArmProp : public CBeamPropertyDialog {
  TVX_DECLARE_DYNAMIC(CLArmProp)
 public:
  CLArmProp(CTvxRecord* bar, bool several, CWnd* parent = nullptr);
  void InitControls() override;
  UINT GetFieldHelp(int controlId) const;
  bool IsSlab() const;
};

// ---------------------------------------------------------------- stirrups

class CBArmDrawObject : public CArmDrawObject {
  TVX_DECLARE_DYNAMIC(CBArmDrawObject)
 public:
  void DrawShape(CTvxDrawing* drawing) override;
  void MoveData(const CTvxSize& delta) override;
  CTvxRecord* GetRecord() const override;
  // The stirrups' x positions: the remainder of the region split at both ends.
  static std::vector<float> StirrupPositions(float start, float end, float spacing);
  // The two labels under the frame: "cc <spacing>" and "ø<diameter>".
  std::string SpacingLabel() const;
  std::string DiameterLabel() const;
  // The row of labels (0: the first, at -d - 500) of each of regions' labels
  // given by their extents along the beam, in the order given: the first row
  // where it keeps clear of the labels of that row placed before it; with
  // every row taken, the row whose labels end first.
  static std::vector<int> LabelRows(const std::vector<std::pair<float, float>>& extents, int rows);

  int m_legs = 0;
  float m_diameter = 0;
  float m_spacing = 0;
  float m_start = 0;  // along the beam
  float m_end = 0;
  float m_spanStart = 0;
  float m_depth = 200.0f;
  int m_row = -1;
  // Where the figure placed the labels: their row and the distance of two
  // lines of text, in figure units.
  int m_labelRow = 0;
  float m_labelLine = 500.0f;

 protected:
  // A region's ends are stored from its span's start.
  float StoredStart() const override { return m_start - m_spanStart; }
  float StoredEnd() const override { return m_end - m_spanStart; }
  void WriteExtent(float start, float end) override;
};

class CBArmFigObj : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CBArmFigObj)
};

class CBArmFigure : public CArmFigure {
  TVX_DECLARE_DYNAMIC(CBArmFigure)
 public:
  CBArmFigure(float viewWidth, float worldWidth, float originX, bool curves);
  ~CBArmFigure() override;

  void Attach() override;
  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void Draw(CTvxDrawing* drawing) override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  bool CanShowProperties() override { return GetActiveObject() != nullptr; }
  void ShowProperties() override;

  // A region's object, null when its span is missing or has no start node.
  CBArmDrawObject* CreateDrawObject(int row);
  CBArmDrawObject* ObjectOfRow(int row) const;
  CKLArmBKBInfo& GetInfo() { return m_info; }
  bool WriteColumn(int row, int viewColumn, float value);
  void SetRowValue(int row, float value) { WriteColumn(row, 3, value); }
  void SetDiameterOf(int row, float value) { WriteColumn(row, 1, value); }
  void SetLegsOf(int row, int value) { WriteColumn(row, 2, static_cast<float>(value)); }

 private:
  CBArmFigObj* Object() const;
  // Gives each region its row of labels, measured with the surface's font.
  void PlaceLabels(CTvxDrawing* drawing);
  CKLArmBKBInfo m_info;
  bool m_bAttached = false;
};

// The stirrup dialog (331).
class CBArmProp : public CBeamPropertyDialog {
  TVX_DECLARE_DYNAMIC(CBArmProp)
 public:
  CBArmProp(CTvxRecord* region, bool several, CWnd* parent = nullptr);
  void InitControls() override;
};

// ---------------------------------------------------------------- sections

class CArmSnittDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(CArmSnittDrawObject)
 public:
  CArmSnittDrawObject();
  void DrawShape(CTvxDrawing* drawing) override;
  CTvxRecord* GetRecord() const override;
  // A drag along the beam: past either end of its span into the neighbour,
  // else kept inside the span; the new distance goes to the nearest point.
  void MoveData(const CTvxSize& delta) override;
  // The mark's x along the beam: its span's start node + the drawn offset.
  float BeamX() const;
  // While dragged the mark follows the mouse and the record the nearest
  // section point at every move; let go, it stands at the stored distance.
  void BeginDrag();
  void DragBy(float dx);
  void EndDrag();

  float m_distance = 0;
  // Follows the stored distance except while the mark is dragged.
  float m_offset = 0;
  bool m_bDragging = false;
  std::string m_name;
  int m_pen = 13;
};

class CArmSnittFigObj : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CArmSnittFigObj)
};

// The marks of the reinforcement sections above the bars.
class CArmSnittFigure : public CTvxFigure {
  TVX_DECLARE_DYNAMIC(CArmSnittFigure)
 public:
  CArmSnittFigure(float viewWidth, float worldWidth, float originX);
  ~CArmSnittFigure() override;

  void Attach();
  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void Draw(CTvxDrawing* drawing) override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  void EnsureVisible(const CTvxRect& rect) override;
  void BeginDragFeedback(CTvxDrawObject* object, bool add) override;
  void DragFeedback(CTvxDrawObject* object, const POINT& delta) override;
  void EndDrag(CTvxDrawObject* object, const POINT& delta) override;
  // One section selected: its dialog.
  bool CanShowProperties() override;
  void ShowProperties() override;

  CTvxRecordList* GetSections() const;
  CBetBjelkeTvxRec* GetRoot() const;
  // A new section at a figure x (snapped to the grid, then to the nearest
  // section point of the span that holds it); false beyond the beam or
  // when the list refuses it.
  bool InsertSectionAt(float x);
  bool AddSection(int spanIndex, float distance);
  // Writes a row's span and its distance as the drawing does (to a point).
  void MoveSection(int row, int spanIndex, float distance);
  void SetFrame(CArmGrafFrame* frame) { m_pFrame = frame; }
  void GetBeamPosition(const POINT& p, float& beamX, float& spanX) const;

 private:
  CTvxSpreadInfo m_info;
  CArmGrafFrame* m_pFrame = nullptr;
  bool m_bAttached = false;
};

// The section tool of command 2097: a click beside the marks places a section.
class CArmSnittDrawTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CArmSnittDrawTool)
 public:
  void OnLButtonDown(UINT flags, const POINT& p) override;
};

// ---------------------------------------------------------------- window

class CArmGrafView : public CBjelkeGraphicsView {
  TVX_DECLARE_DYNCREATE(CArmGrafView)
 public:
  CArmGrafView();
  int OnCreate() override;
  CBjelkeGraphicsFrame* GetGraphicsFrame() override;
  void OnInitialUpdate() override;
  // The grid's current record (0x8037): 1 for another grid, 0 for a record
  // of another class, else what the figure's selection answers.
  int SelectGridRecord(CTvxRecord* record, int gridId);
  // The top of the stack, from the beam's start: the bars' title in sight.
  void PositionContent() override;

  CLArmFigure* GetBarFigure() const { return m_pBars; }
  CBArmFigure* GetStirrupFigure() const { return m_pStirrups; }
  CArmSnittFigure* GetSectionFigure() const { return m_pSections; }

 private:
  CArmSnittFigure* m_pSections = nullptr;  // owned by the view's stack
  CLArmFigure* m_pBars = nullptr;
  CBArmFigure* m_pStirrups = nullptr;
};

class CArmGrafFrame : public CBjelkeGraphicsFrame {
  TVX_DECLARE_DYNCREATE(CArmGrafFrame)
 public:
  CBjelkeGraphicsView* MakeView() override;
  void UpdatePositions(const POINT& p) override;
  void OnViewActivated(bool active) override;
  void SetBarFigure(CLArmFigure* figure) { m_pBars = figure; }
  void SetStirrupFigure(CBArmFigure* figure) { m_pStirrups = figure; }
  CLArmFigure* GetBarFigure() const { return m_pBars; }
  CBArmFigure* GetStirrupFigure() const { return m_pStirrups; }
  CArmSnittFigure* GetSectionFigure() const { return GetArmView() ? GetArmView()->GetSectionFigure() : nullptr; }
  CArmGrafView* GetArmView() const { return static_cast<CArmGrafView*>(m_pView); }
  void ShowExtent(float value) { ShowLoadExtent(value); }
  void ClearExtent() { ClearLoadExtent(); }

 protected:
  bool RunToolCommand(UINT id) override;
  bool UpdateToolCommand(CCmdUI& ui) override;
  std::vector<UINT> PaneIds() const override;

 private:
  // The window's tool commands, one row each: what the command does and how
  // its button shows; null for a command of no row.
  struct ToolRow {
    UINT id;
    void (*run)(CArmGrafFrame& frame);
    void (*update)(CArmGrafFrame& frame, CCmdUI& ui);
  };
  static const ToolRow* FindToolRow(UINT id);

  CLArmFigure* m_pBars = nullptr;
  CBArmFigure* m_pStirrups = nullptr;
};

// The bar and stirrup drawings of a document as figure blocks of the
// report, 170 mm wide, the beam across the block.
class CHvnPrintFile;
void RcgPrintReinforcementDrawings(CHvnPrintFile& file, CTvxDocument& document);
