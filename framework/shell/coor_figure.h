#pragma once
// The coordinate figure: a closed polygon whose corners are the rows of a
// record list with an x and a y column, drawn with numbered point markers.
// Each point is a figure object with one marker; moving a marker writes only
// the axis that changed; the insert tool puts a new point after the selected
// one (or first, into an empty list).
#include "framework/graphics/figure.h"
#include "framework/shell/draw_tool.h"

inline constexpr UINT IDS_TVX_CLICK_POINT_FIRST = 27424;  // "Vennligst klikk på det punktet ..."

class CCoorDrawObject : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(CCoorDrawObject)
 public:
  CCoorDrawObject(float x, float y);
  void Draw(CTvxDrawing* drawing) override;
  void MoveTo(const POINT& topLeft) override;
  CTvxRecord* GetRecord() const override;
  CTvxDrawObject* CloneInto(CTvxFigureObject* owner) override;
  CTvxDrawObject* CreateCopy() const override;

  void DrawPointMarker(CTvxDrawing* drawing);
  void SetX(float x, bool write);
  void SetY(float y, bool write);
  void SetPoint(float x, float y, bool writeX, bool writeY);
  // The marker rectangle around the point's pixel position.
  RECT MarkerRect() const;

  int m_nHalfWidth;
  int m_nHalfHeight;
  float m_x;
  float m_y;
};

class CCoorFigureObject : public CTvxFigureObject {
  TVX_DECLARE_DYNAMIC(CCoorFigureObject)
 public:
  CCoorFigureObject(float x, float y);
  CTvxFigureObject* CreateCopy() const override;
  CCoorDrawObject* GetPoint() const { return static_cast<CCoorDrawObject*>(GetFirstDrawObject()); }
};

class CCoorFigure : public CTvxFigure {
  TVX_DECLARE_DYNAMIC(CCoorFigure)
 public:
  CCoorFigure(int markerColour, int lineColour, int labelColour, int xColumn, int yColumn);

  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void AttachSpreadInfo(CTvxSpreadInfo* info) override;
  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void Draw(CTvxDrawing* drawing) override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  void EnsureVisible(const CTvxRect& world) override;
  // The active point's coordinates in dialog 916.
  bool CanShowProperties() override;
  void ShowProperties() override;

  void CenterContent();
  CCoorDrawObject* GetPoint(int row) const;
  COLORREF Colour(int index) const;

  int m_nMarkerColour;
  int m_nLineColour;
  int m_nLabelColour;
  int m_nXColumn;
  int m_nYColumn;

 private:
  CCoorFigureObject* MakePoint(int row);
  CTvxFigDestination* m_pXDestination = nullptr;
  CTvxFigDestination* m_pYDestination = nullptr;
};

class CCoorDrawTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CCoorDrawTool)
 public:
  void OnLButtonDown(UINT flags, const POINT& p) override;
  bool SetCursor(const POINT& p) override;
};
