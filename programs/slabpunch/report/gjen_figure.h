#pragma once
// The slab around the loaded area as a figure: the checked slab edges, the
// loaded area at the origin and the openings as selectable draw objects.
// Every mouse edit becomes a column change of the records behind them,
// written through the plate and openings presentations so that it is
// validated, undoable and announced to the other views. Drawn without a
// view, the same objects make the report's geometry drawing, with
// coordinate scales and dimension lines instead of handles.
//
// Plan (X, Z) lies at figure point (X, -Z); lengths in millimetres.
#include <array>
#include <utility>

#include "framework/graphics/figure.h"
#include "framework/records/action_names.h"
#include "programs/slabpunch/model/input_records.h"
#include "programs/slabpunch/report/gjen_colours.h"
#include "programs/slabpunch/model/result_infos.h"

class CTvxGjennomKjor;
class CGjenFigure;

// Codes of the values the figure shows: 0-12 plate presentation columns,
// 13-18 the openings presentation's columns 0-5 at a row.
enum GjenFigureCode : int {
  GJEN_CODE_FORM = 0,
  GJEN_CODE_HEIGHT = 1,
  GJEN_CODE_WIDTH = 2,
  GJEN_CODE_DIAMETER = 3,
  GJEN_CODE_THICKNESS = 4,
  GJEN_CODE_HAS_X1 = 5,
  GJEN_CODE_HAS_X2 = 6,
  GJEN_CODE_HAS_Z1 = 7,
  GJEN_CODE_HAS_Z2 = 8,
  GJEN_CODE_X1 = 9,
  GJEN_CODE_X2 = 10,
  GJEN_CODE_Z1 = 11,
  GJEN_CODE_Z2 = 12,
  GJEN_CODE_OPENING_FORM = 13,
  GJEN_CODE_OPENING_HEIGHT = 14,
  GJEN_CODE_OPENING_WIDTH = 15,
  GJEN_CODE_OPENING_DIAMETER = 16,
  GJEN_CODE_OPENING_X = 17,
  GJEN_CODE_OPENING_Z = 18,
  GJEN_CODE_COUNT = 19,
};

// Edge kinds of the draw objects and the dialogs.
enum GjenEdgeKind : int { GJEN_EDGE_X1 = 0, GJEN_EDGE_X2 = 1, GJEN_EDGE_Z2 = 2, GJEN_EDGE_Z1 = 3 };

// Texts and hints of the figure.
inline constexpr UINT IDS_GJEN_ASK_MOVE_X1 = 5088;
inline constexpr UINT IDS_GJEN_ASK_MOVE_X2 = 5089;
inline constexpr UINT IDS_GJEN_ASK_MOVE_Z1 = 5090;
inline constexpr UINT IDS_GJEN_ASK_MOVE_Z2 = 5091;
inline constexpr UINT IDS_GJEN_AXIS_XU = 1282;
inline constexpr UINT IDS_GJEN_AXIS_ZU = 1286;
// The other views re-read the objects' data (0x8029) or the slab (0x802A).
inline constexpr UINT GJEN_HINT_OBJECT_DATA = 0x8029;
inline constexpr UINT GJEN_HINT_SLAB = 0x802A;

// The property dialogs live with the windows; the program installs them.
class IGjenPropertyDialogs {
 public:
  virtual ~IGjenPropertyDialogs() = default;
  // Each runs modally and answers true after OK.
  virtual bool RunLoadedArea(CTvxDocument* document) = 0;
  virtual bool RunEdge(CTvxDocument* document, int edgeKind) = 0;
  virtual bool RunOpening(CTvxDocument* document, int row, bool several) = 0;
};
// Installs the dialogs (null: none); answers the previous ones.
IGjenPropertyDialogs* GjenSetPropertyDialogs(IGjenPropertyDialogs* dialogs);

// The loaded area, centred on the origin; resized by its edge mid-points.
class CLastflateDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(CLastflateDrawObject)
 public:
  CLastflateDrawObject(int form, float h, float b, float d);
  void DrawShape(CTvxDrawing* drawing) override;
  void ResizeData(const CTvxSize& first, const CTvxSize& second) override;
  bool HasProperties() const override { return true; }
  const CRuntimeClass* GetSelectionClass() const override { return GetRuntimeClass(); }
  // The shape's corners in figure units (x left to right, y top to bottom).
  virtual CTvxRect ShapeRect() const;
  // The device rectangle from the data (hit tests before any painting).
  void RefreshRect();
  CGjenFigure* GetGjenFigure() const;

  int m_nForm;
  float m_h;
  float m_b;
  float m_d;

 protected:
  // The new sizes of a handle drag, written by the subclass's codes.
  void ResizeSizes(const CTvxSize& first, const CTvxSize& second, int codeH, int codeB, int codeD, int row);
  void DrawOutline(CTvxDrawing* drawing, float x, float y, bool cross);
  // Scales, guide lines and dimension lines of the report's drawing.
  void DrawMeasures(CTvxDrawing* drawing, float x, float y);
};

// One opening, centred on (X, -Z); moved in all four directions.
class CUtsparingDrawObject : public CLastflateDrawObject {
  TVX_DECLARE_DYNAMIC(CUtsparingDrawObject)
 public:
  CUtsparingDrawObject(int form, float h, float b, float d, float x, float z);
  void DrawShape(CTvxDrawing* drawing) override;
  void MoveData(const CTvxSize& size) override;
  void ResizeData(const CTvxSize& first, const CTvxSize& second) override;
  CTvxRecord* GetRecord() const override;
  const CRuntimeClass* GetSelectionClass() const override { return GetRuntimeClass(); }
  CTvxRect ShapeRect() const override;

  float m_x;
  float m_z;
};

// One checked slab edge: a bar across the slab, moved across itself.
class CPlatekantDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(CPlatekantDrawObject)
 public:
  CPlatekantDrawObject(int edgeKind, float coordinate);
  void Draw(CTvxDrawing* drawing) override;
  void DrawShape(CTvxDrawing* drawing) override;
  void MoveData(const CTvxSize& size) override;
  bool HasProperties() const override { return true; }
  const CRuntimeClass* GetSelectionClass() const override { return GetRuntimeClass(); }
  bool IsAlongZ() const { return m_nEdge == GJEN_EDGE_X1 || m_nEdge == GJEN_EDGE_X2; }
  // The bar in figure units between the perpendicular limits.
  CTvxRect BarRect() const;
  void RefreshRect();
  CGjenFigure* GetGjenFigure() const;

  int m_nEdge;
  float m_fCoordinate;
  // Left, right, top and bottom limits in figure units, from the last drawing.
  float m_left = -1000, m_right = 1000, m_top = 1000, m_bottom = -1000;
};

// The slab: its area and its edge objects.
class CPlatekanterFigObj : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CPlatekanterFigObj)
 public:
  void Draw(CTvxDrawing* drawing) override;
};

// The values the report's drawing gives the figure.
struct GjenFigureBlock {
  int width = 1000, height = 1000;
  float worldWidth = 2000, worldHeight = 2000;
  CTvxPoint worldOrigin;
  CTvxRect drawingRect;  // two corners, figure units
  CTvxPoint reference;   // where the coordinate scales start
};

class CGjenFigure : public CTvxFigure {
  TVX_DECLARE_DYNAMIC(CGjenFigure)
 public:
  // The editor's: a world of the given size with the origin value at its centre.
  CGjenFigure(float worldWidth, float worldHeight, float origin);
  // The report's: one drawing without a view.
  explicit CGjenFigure(const GjenFigureBlock& block);
  ~CGjenFigure() override;

  // ---- figure slots
  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void AttachSpreadInfo(CTvxSpreadInfo* info) override;
  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void Draw(CTvxDrawing* drawing) override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  bool CanDelete(int row) override;
  void EnsureVisible(const CTvxRect& rect) override;
  void EndDrag(CTvxDrawObject* object, const POINT& delta) override;
  void OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p) override;
  bool CanShowProperties() override;
  void ShowProperties() override;
  // The document's run record into both presentations (the view's document, else the stored one).
  virtual void AttachDocument();
  // The same for a run record without a document (the report).
  void AttachRun(CTvxGjennomKjor* run);
  // Bound again and rebuilt: after the loaded area's shape record was
  // replaced by one of the other form (a dialog, a form, an undo).
  void Rebind();

  // ---- values
  void RefreshFromRecord(int code, int row);
  bool SetPlateValue(int code, float value);
  bool SetOpeningValue(int code, int row, float value);
  bool SetEdgeCoordinate(CPlatekantDrawObject* edge, float value);
  // The tools' edits.
  bool AddOpening(int form, float h, float b, float d, float x, float z);
  void PlaceEdge(bool parallelToX, float x, float z);

  // ---- parts
  CPlatekanterFigObj* GetSlabObject() const { return m_pSlab; }
  CTvxFigureObject* GetLoadedAreaObject() const { return m_pLoadedArea; }
  CTvxFigureObject* GetOpeningsObject() const { return m_pOpenings; }
  CLastflateDrawObject* GetLoadedArea() const;
  CUtsparingDrawObject* GetOpening(int row) const;
  int GetOpeningCount() const;
  CPlatekantDrawObject* GetEdge(int edgeKind) const { return m_edges[static_cast<size_t>(edgeKind)]; }
  CStatGjenPlateInfo& GetPlateInfo() { return m_plate; }
  CbGjenUtsparInfo& GetOpeningsInfo() { return m_openings; }
  int GetUpdateMode() const { return m_nUpdateMode; }
  bool IsBusy() const { return m_bBusy; }
  bool HasView() const { return m_pView != nullptr; }
  const GjenFigureBlock& GetBlock() const { return m_block; }
  // The colour table the objects draw with (the defaults without one).
  void SetColours(GjenColourQuery colours) { m_colours = std::move(colours); }
  COLORREF Colour(int entry) const;
  // The slab's rectangle: the visible area on screen, else the drawing rectangle.
  CTvxRect SlabRect() const;
  // Snapped to the view's grid when snapping is on and allowed on that axis.
  float SnapX(float v) const;
  float SnapY(float v) const;
  // Tells the document's other views.
  void TellOtherViews(UINT hint, CObject* object);

 private:
  void Suspend();
  void Resume();
  void Apply(int code, int row);
  void SetEdgeShown(int edgeKind, bool shown);
  void RegisterDestinations();
  void MakeEdge(int edgeKind, float coordinate);
  CUtsparingDrawObject* MakeOpening(int row) const;
  void RefreshRects();
  void ExtendOpeningBounds(const CUtsparingDrawObject& opening);

  CStatGjenPlateInfo m_plate;
  CbGjenUtsparInfo m_openings;
  CTvxGjennomKjor* m_pRun = nullptr;
  CPlatekanterFigObj* m_pSlab = nullptr;
  CTvxFigureObject* m_pLoadedArea = nullptr;
  CTvxFigureObject* m_pOpenings = nullptr;
  std::array<CPlatekantDrawObject*, 4> m_edges{};
  int m_nUpdateMode = 0;
  bool m_bBusy = false;
  bool m_bRegistered = false;
  GjenFigureBlock m_block;
  GjenColourQuery m_colours;
};

// The code of the edge's check flag and of its coordinate.
int GjenEdgeFlagCode(int edgeKind);
int GjenEdgeCoordinateCode(int edgeKind);
