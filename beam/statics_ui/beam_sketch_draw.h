#pragma once
// Inside the sketches: the colours of the beam programs' table by entry, and
// scopes that select a pen, a brush, a text colour or a highlight for a run
// of strokes and put the previous one back when the scope ends.
#include <initializer_list>

#include "framework/graphics/drawing.h"
#include "framework/shell/sketch_info.h"

// Entries of the beam programs' colour table that the sketches draw with.
enum BeamSketchColour {
  kSketchDimensionPen = 2,
  kSketchDimensionText = 3,
  kSketchAxisPen = 4,
  kSketchOutlinePen = 8,
  kSketchBeamBrush = 9,
  kSketchSupportBrush = 10,
  kSketchPointLoad = 11,
  kSketchTrapezoidLoad = 14,
};

// The application's colour of an entry; the built-in default where no beam
// application holds a colour table (tools, tests).
COLORREF BeamSketchColour(int entry);

class CSketchPen {
 public:
  CSketchPen(CTvxDrawing& drawing, int entry, int style = PS_SOLID) : m_drawing(drawing) {
    drawing.SelectPen(style, -1, BeamSketchColour(entry), true);
  }
  ~CSketchPen() { m_drawing.RestorePen(); }
  CSketchPen(const CSketchPen&) = delete;
  CSketchPen& operator=(const CSketchPen&) = delete;

 private:
  CTvxDrawing& m_drawing;
};

class CSketchBrush {
 public:
  CSketchBrush(CTvxDrawing& drawing, int entry) : m_drawing(drawing) {
    drawing.SelectSolidBrush(BeamSketchColour(entry), true);
  }
  ~CSketchBrush() { m_drawing.RestoreBrush(); }
  CSketchBrush(const CSketchBrush&) = delete;
  CSketchBrush& operator=(const CSketchBrush&) = delete;

 private:
  CTvxDrawing& m_drawing;
};

class CSketchTextColour {
 public:
  CSketchTextColour(CTvxDrawing& drawing, int entry) : m_drawing(drawing) {
    drawing.SetTextColor(BeamSketchColour(entry), true);
  }
  ~CSketchTextColour() { m_drawing.RestoreTextColor(); }
  CSketchTextColour(const CSketchTextColour&) = delete;
  CSketchTextColour& operator=(const CSketchTextColour&) = delete;

 private:
  CTvxDrawing& m_drawing;
};

// One input field: the group (a grid, or a form field that is its own group)
// and the column's prompt id, -1 for any column of the group.
struct SketchField {
  int group;
  int field;
};

// The strokes drawn inside the scope are highlighted when the current field
// is one of the fields (one highlight group); the end restores pen and text
// colour. A derived sketch adds its own fields to a numbered part through
// CTegneInfo::HighlightGroup.
class CSketchHighlight {
 public:
  CSketchHighlight(CTegneInfo& sketch, CTvxDrawing& drawing, std::initializer_list<SketchField> fields, int part = -1);
  ~CSketchHighlight();
  CSketchHighlight(const CSketchHighlight&) = delete;
  CSketchHighlight& operator=(const CSketchHighlight&) = delete;

 private:
  CTegneInfo& m_sketch;
  CTvxDrawing& m_drawing;
};
