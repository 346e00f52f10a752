/*
 * Turns the drawing calls of a sketch into a list of strokes that can be searched as text. The
 * colour and pen setters change a current state, with a stack behind each for the pushed values,
 * and the drawing calls copy that state into the stroke they add. The queries then read the list,
 * so they are meaningful only after the sketch has drawn. Map mode, viewport, font, background and
 * path calls have no effect here, which leaves coordinates exactly as the sketch passed them.
 */
#pragma once
// A drawing surface that writes down every stroke of a sketch with the pen,
// brush and text colour it was drawn with, so that tests can ask which
// strokes a field highlights and which labels a sketch shows.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/graphics/drawing.h"

namespace sketchtest {

// Add fills the first seven members by position, so their order must match its initialiser list;
// the members after them keep their defaults unless ArrowLineText sets them.
struct Stroke {
  std::string what;  // kind, coordinates and text, e.g. "dim 250,-50 800,-50 L"
  std::string text;  // the label of a dimension line or arrow, else empty
  int penStyle = PS_SOLID;
  // Stays -1 while no pen has been selected, so such a stroke can't count as highlighted.
  int penWidth = -1;
  COLORREF penColour = 0;
  COLORREF textColour = 0;
  COLORREF brushColour = 0;
  // An arrow with a text: its flags and ends.
  int flags = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Judges by the pen alone: exactly width 2 and pure red. A text stroke therefore counts by the
  // pen current at the time, not by its text colour.
  bool Highlighted() const { return penWidth == 2 && penColour == RGB(255, 0, 0); }
};

struct Figure {
  int width, height, marginX, marginY;
  float x0, y0, worldWidth, worldHeight;
  int flags;
};

class SketchRecorder : public CTvxDrawing {
 public:
  std::vector<Stroke> strokes;
  std::vector<Figure> figures;
  // Back at 0 when each BeginFigure has had its EndFigure; an extra EndFigure makes it negative.
  int figuresOpen = 0;
  // Restores without a push before them.
  int unmatchedRestores = 0;

  // Pushes not yet restored: every scope of a sketch must end balanced.
  int OpenPens() const { return static_cast<int>(m_pens.size()); }
  int OpenBrushes() const { return static_cast<int>(m_brushes.size()); }
  int OpenTextColours() const { return static_cast<int>(m_texts.size()); }

  std::vector<std::string> Highlighted() const {
    std::vector<std::string> out;
    for (const Stroke& s : strokes)
      if (s.Highlighted()) out.push_back(s.what);
    return out;
  }
  // Strings from TextOut and DrawText are included along with dimension and arrow labels, in
  // drawing order and with duplicates kept.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const Stroke& s : strokes)
      if (!s.text.empty()) out.push_back(s.text);
    return out;
  }
  // Needs the exact text of a stroke and gives the first match, or null. The pointer goes into the
  // strokes vector, so drawing more may invalidate it.
  const Stroke* Find(const std::string& what) const {
    for (const Stroke& s : strokes)
      if (s.what == what) return &s;
    return nullptr;
  }

  void BeginFigure(int width, int height, int marginX, int marginY, float x0, float y0, float worldWidth,
                   float worldHeight, int flags) override {
    figures.push_back({width, height, marginX, marginY, x0, y0, worldWidth, worldHeight, flags});
    ++figuresOpen;
  }
  void EndFigure() override { --figuresOpen; }

  void SetMapMode(int, bool) override {}
  void RestoreMapMode() override {}
  void SetViewportOrg(int, int, bool) override {}
  void RestoreViewportOrg() override {}
  void SetTextAlign(UINT, bool) override {}
  void RestoreTextAlign() override {}
  void SetTextColor(COLORREF colour, bool push) override { Set(m_text, m_texts, colour, push); }
  void RestoreTextColor() override { Restore(m_text, m_texts); }
  void SetBkColor(COLORREF, bool) override {}
  void RestoreBkColor() override {}
  void SetBkMode(int, bool) override {}
  void RestoreBkMode() override {}
  void SetPolyFillMode(int, bool) override {}
  void RestorePolyFillMode() override {}

  // A null pen changes nothing and pushes nothing, even when push is true.
  void SelectPenIndirect(const LOGPEN* pen, bool push) override {
    if (pen) SelectPen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor, push);
  }
  void SelectPen(int style, int width, COLORREF colour, bool push) override {
    Set(m_pen, m_pens, Pen{style, width, colour}, push);
  }
  int RestorePen() override { return Restore(m_pen, m_pens); }
  void SelectFontIndirect(const LOGFONT*, bool) override {}
  void SelectFont(int, int, int, int, int, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, const char*, bool) override {
  }
  int RestoreFont() override { return 0; }
  void SelectSolidBrush(COLORREF colour, bool push) override { Set(m_brush, m_brushes, colour, push); }
  // Only the colour is kept, so a hatched brush and a solid one of the same colour look alike in a
  // stroke.
  void SelectHatchBrush(int, COLORREF colour, bool push) override { Set(m_brush, m_brushes, colour, push); }
  int RestoreBrush() override { return Restore(m_brush, m_brushes); }

  // The description holds just the position; the string itself goes into the stroke's text, so
  // Find takes "text 10,20" whatever was written there.
  void TextOut(float x, float y, const char* text) override { Add("text " + P(x, y), text); }
  void DrawText(const char* text, float x1, float y1, float, float, UINT) override { Add("text " + P(x1, y1), text); }
  void MoveTo(float x, float y) override { m_at = P(x, y); }
  void LineTo(float x, float y) override {
    Add("line " + m_at + " " + P(x, y));
    m_at = P(x, y);
  }
  void Rectangle(float x1, float y1, float x2, float y2) override { Add("rect " + P(x1, y1) + " " + P(x2, y2)); }
  void RoundRect(float x1, float y1, float x2, float y2, float, float) override {
    Add("roundrect " + P(x1, y1) + " " + P(x2, y2));
  }
  void Ellipse(float x1, float y1, float x2, float y2) override { Add("ellipse " + P(x1, y1) + " " + P(x2, y2)); }
  void EllipseAt(float x, float y, int, int) override { Add("ellipse at " + P(x, y)); }
  void Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override {
    Add("arc " + P(x1, y1) + " " + P(x2, y2) + " " + P(x3, y3) + " " + P(x4, y4));
  }
  void Chord(float x1, float y1, float x2, float y2, float, float, float, float) override {
    Add("chord " + P(x1, y1) + " " + P(x2, y2));
  }
  void Pie(float x1, float y1, float x2, float y2, float, float, float, float) override {
    Add("pie " + P(x1, y1) + " " + P(x2, y2));
  }
  void Polyline(const CTvxPoint* points, int count) override { Add("polyline" + Ps(points, count)); }
  void Polygon(const CTvxPoint* points, int count) override { Add("poly" + Ps(points, count)); }
  // The points of all polygons lie in one array, so counts {4, 3} means 7 points, written as one
  // stroke without marking where a polygon ends.
  void PolyPolygon(const CTvxPoint* points, const int* counts, int polygons) override {
    int total = 0;
    for (int i = 0; i < polygons; ++i) total += counts[i];
    Add("polypoly" + Ps(points, total));
  }
  // The line's own colour is not recorded; the stroke carries the current pen like the others.
  void ColouredLine(float x1, float y1, float x2, float y2, COLORREF, int) override {
    Add("colouredline " + P(x1, y1) + " " + P(x2, y2));
  }
  // The format is recorded as given, without the value put in. A null format leaves a trailing
  // space, as in "dim 0,0 800,0 ", which Find must be given too.
  void DimensionLine(float x1, float y1, float x2, float y2, float, const char* format, int flags) override {
    const std::string label = format ? format : "";
    Add("dim " + P(x1, y1) + " " + P(x2, y2) + " " + label, label);
    m_lastFlags = flags;
  }
  void ArrowLine(float x1, float y1, float x2, float y2, int) override { Add("arrow " + P(x1, y1) + " " + P(x2, y2)); }
  void ArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) override {
    const std::string label = text ? text : "";
    Add("arrow " + P(x1, y1) + " " + P(x2, y2) + " " + label, label);
    // Must come right after Add, since back() is the stroke it has just appended.
    Stroke& arrow = strokes.back();
    arrow.flags = flags;
    arrow.x1 = x1;
    arrow.y1 = y1;
    arrow.x2 = x2;
    arrow.y2 = y2;
    m_lastFlags = flags;
  }
  void ScaleLine(float x1, float y1, float x2, float y2, float, float, const char*, int) override {
    Add("scale " + P(x1, y1) + " " + P(x2, y2));
  }
  void BreakMark(float x1, float y1, float x2, float y2) override { Add("break " + P(x1, y1) + " " + P(x2, y2)); }
  void NumberCircle(float x, float y, COLORREF, COLORREF, int, int, int) override { Add("number " + P(x, y)); }
  void BeginPath() override {}
  void EndPath() override {}
  void FlattenPath() override {}
  void FillPath() override {}
  void StrokePath() override {}
  void StrokeAndFillPath() override {}
  void SetArcDirection(int direction) override { StoreArcDirection(direction); }
  void ArcTo(float, float, float, float, float, float, float, float) override {}

  // Flags of the latest DimensionLine or ArrowLineText, 0 before the first.
  int LastFlags() const { return m_lastFlags; }

 private:
  struct Pen {
    int style = PS_SOLID;
    int width = -1;
    COLORREF colour = 0;
  };
  // With push the value being replaced is saved first: red pushed over black leaves red current
  // and black on the stack. Without push the old value is lost, and the next Restore goes back to
  // the last one saved.
  template <class T>
  static void Set(T& current, std::vector<T>& stack, const T& value, bool push) {
    if (push) stack.push_back(current);
    current = value;
  }
  // Returns how many saved values remain. With none saved it leaves the current value alone,
  // counts the call and returns -1.
  template <class T>
  int Restore(T& current, std::vector<T>& stack) {
    if (stack.empty()) {
      ++unmatchedRestores;
      return -1;
    }
    current = stack.back();
    stack.pop_back();
    return static_cast<int>(stack.size());
  }
  // %g drops trailing zeros, so 250.0 becomes "250", and keeps six significant digits, so
  // coordinates differing beyond that read the same.
  static std::string P(float x, float y) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%g,%g", static_cast<double>(x), static_cast<double>(y));
    return buffer;
  }
  // Puts a space before each point, so callers add none after the kind: "poly 0,0 10,0". No points
  // gives an empty string.
  static std::string Ps(const CTvxPoint* points, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += " " + P(points[i].x, points[i].y);
    return out;
  }
  // Copies the pen, text and brush colours by value, so later selects and restores don't alter
  // strokes already recorded.
  void Add(const std::string& what, const std::string& text = {}) {
    strokes.push_back({what, text, m_pen.style, m_pen.width, m_pen.colour, m_text, m_brush});
  }

  Pen m_pen;
  std::vector<Pen> m_pens;
  COLORREF m_text = 0;
  std::vector<COLORREF> m_texts;
  COLORREF m_brush = 0;
  std::vector<COLORREF> m_brushes;
  std::string m_at = "0,0";
  int m_lastFlags = 0;
};

}  // namespace sketchtest
