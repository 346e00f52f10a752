#pragma once
// The curves of section forces and displacements along the beam after the
// statics calculation: one figure per quantity, of one combination or the
// envelopes over the ultimate or serviceability combinations, scaled to the
// largest value, coloured by maximum and minimum and labelled at their
// turning points. A click with the pick tool shows every extreme at the
// nearest section in a small dialog.
#include <string>
#include <vector>

#include "beam/statics_ui/beam_graphics_ids.h"
#include "framework/graphics/figure.h"
#include "framework/shell/draw_tool.h"
#include "framework/shell/tvx_dialog.h"

class CStatBjelkTvxRec;
class CTvxRecordList;
class CTvxTverrElem;
class CKombTvxRec;

// The result list of a section, or its statics object's when it has none.
CTvxRecordList* BeamSectionResults(CTvxRecord* section, int listId);

// The beam drawn as a band along the axis with a dotted line at every
// support, over the run record's spans.
class CBjelkeFigure : public CTvxFigure {
  TVX_DECLARE_DYNAMIC(CBjelkeFigure)
 public:
  CBjelkeFigure(float deviceWidth, float worldWidth, float offsetX);
  ~CBjelkeFigure() override;

  virtual void BindData();
  virtual void DrawSpan(CTvxDrawing*, CTvxRecord* /*span*/, int /*index*/, const CTvxRect& /*band*/) {}
  void BindTo(CStatBjelkTvxRec* run);

  void RebuildObjects() override;
  void OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  void Draw(CTvxDrawing* drawing) override;
  void EnsureVisible(const CTvxRect& rect) override;

  int DeviceToBeamPosition(const POINT& p, float& beamX, float& spanX) const;
  CStatBjelkTvxRec* GetRun() const;
  CTvxRecordList* GetSpans() const;
  float GetWorldHeight() const { return m_extent.height; }

  static constexpr float kBandHeight = 100.0f;

 protected:
  CStatBjelkTvxRec* m_pRun = nullptr;
  CTvxSpreadInfo* m_pSpanInfo = nullptr;  // owned
};

struct CMinMaxPoint {
  float x;
  float value;
};

// A label as it is written: its text at a figure point with an alignment,
// and the x of the curve point it tells (a label may stand aside of it).
struct CMinMaxLabel {
  float x;
  float y;
  UINT align;
  std::string text;
  float pointX;
};

// The turning-point labels of one curve.
class CMinMaxLabelRule {
 public:
  // Feeds the value at x; `last` at the very last section.
  void Feed(float x, float v, bool last, std::vector<CMinMaxPoint>& out);
  void Reset() { *this = CMinMaxLabelRule(); }

 private:
  int m_state = 0;
  float m_previousX = 0;
  float m_previousValue = 0;
};

// One entry of a curve figure's legend: a stroke of the colour-table
// entry (or, filled, a box of it) and its text.
struct BeamLegendEntry {
  int colour = 0;
  std::string text;
  bool filled = false;
};
// Writes a figure's title at its top-left corner (left, top) and the legend
// after it on the same line, each text measured with the surface's font,
// so that the reader can tell the curves by their colours on screen and on
// paper.
void BeamDrawTitleAndLegend(CTvxDrawing* drawing, float left, float top, const std::string& title,
                            const std::vector<BeamLegendEntry>& entries);

// The largest magnitude among the values of one sign (zero counting as
// positive) over a stretch of points, each query in constant time.
class CMinMaxRangeTable {
 public:
  void Build(const std::vector<CMinMaxPoint>& points, bool positive);
  // Over the points from..end-1; 0 where none has that sign.
  float Largest(size_t from, size_t end) const;

 private:
  std::vector<std::vector<float>> m_levels;  // level j: the largest over 2^j points from each
};

class CMinMaxFigure : public CBjelkeFigure {
  TVX_DECLARE_DYNAMIC(CMinMaxFigure)
 public:
  CMinMaxFigure(float deviceWidth, float worldWidth, float offsetX, int listId, int row, int firstColumn,
                int secondColumn, bool signFlag, bool utilisation, UINT titleId);

  virtual std::string GetLabelFormat() const { return m_bUtilisation ? "%.2f" : "%.1f"; }
  // The section nearest a figure x of the beam, with its span index; null outside.
  virtual CTvxRecord* PickAt(float x, int& spanIndex) const;

  void Draw(CTvxDrawing* drawing) override;
  void DrawSpan(CTvxDrawing* drawing, CTvxRecord* span, int index, const CTvxRect& band) override;

  // Gathers the values of every section: the largest magnitude and the label
  // points; false when a section has no results (nothing is drawn then).
  bool Collect();
  // The curve's value of a column at a section (clipped in utilisation mode).
  bool ValueAt(CTvxRecord* section, int column, float& value) const;
  // World units per value unit.
  float CurveScale() const;
  // What the legend shows: each drawn curve and, in utilisation mode, the
  // fill of the exceedances.
  std::vector<BeamLegendEntry> LegendEntries() const;
  // The maximum and minimum curve's columns by the sign flag.
  int MaxColumn() const { return m_bSign ? m_nFirstColumn : m_nSecondColumn; }
  int MinColumn() const { return m_bSign ? m_nSecondColumn : m_nFirstColumn; }
  // A label's text: negated by the sign flag outside utilisation mode.
  std::string LabelText(float value) const;
  // The labels of both curves as collected, placed so that they cover
  // neither each other nor the curves where the figure has room for that
  // (after Collect). Their texts are measured in the font of the surface
  // they are written on, where it can tell.
  std::vector<CMinMaxLabel> PlaceLabels(CTvxDrawing* surface = nullptr) const;
  // The size a label's text is taken to cover where no surface measures it,
  // in world units: a line of text high, as wide as its characters.
  static float LabelHeight();
  static float LabelWidth(const std::string& text);
  // The size it covers on a surface: measured there, else as above.
  static float LabelHeight(CTvxDrawing* surface);
  static float LabelWidth(const std::string& text, CTvxDrawing* surface);
  // The farthest the curves reach from the axis between x1 and x2 on one
  // side (positive values or negative ones), in world units.
  float CurveReach(float x1, float x2, bool positive) const;

  int m_nListId;
  int m_nRow;
  int m_nFirstColumn;
  int m_nSecondColumn;
  bool m_bSign;
  bool m_bUtilisation;
  UINT m_nTitleId;
  float m_fLargest = 0;
  std::vector<CMinMaxPoint> m_labels[2];
  std::vector<CMinMaxPoint> m_curves[2];  // every section's value, as drawn
  // The sections come along the beam, so both the curves and the labels are
  // in order of x and a stretch of them is found by halving; a beam whose
  // sections were out of order is searched through.
  bool m_bInOrder = true;
  // How far each curve reaches on each side over any stretch of its points
  // ([curve][positive side]), made by Collect: a label is tried at many
  // places, each as wide as several spans of a long beam.
  CMinMaxRangeTable m_reach[2][2];
};

class CMinMaxMomentFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMinMaxMomentFigure)
 public:
  CMinMaxMomentFigure(int listId, int row, UINT titleId);
};
class CMinMaxSkjaerFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMinMaxSkjaerFigure)
 public:
  CMinMaxSkjaerFigure(int listId, int row, UINT titleId);
};
class CMinMaxForskyFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMinMaxForskyFigure)
 public:
  CMinMaxForskyFigure(int listId, int row, UINT titleId);
};
class CMinMaxMomentBruksFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMinMaxMomentBruksFigure)
 public:
  CMinMaxMomentBruksFigure(int listId, int row);
};
class CMinMaxSkjaerBruksFigure : public CMinMaxFigure {
  TVX_DECLARE_DYNAMIC(CMinMaxSkjaerBruksFigure)
 public:
  CMinMaxSkjaerBruksFigure(int listId, int row);
};

// The figures of the curves window for what the tree shows: one combination
// (null: the envelopes) and the document's calculation state.
std::vector<CMinMaxFigure*> BeamBuildCurveFigures(CStatBjelkTvxRec* run, CKombTvxRec* combination, int calcState);

// The pick tool of the curves window.
class CMinMaxTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CMinMaxTool)
 public:
  void OnLButtonDown(UINT flags, const POINT& p) override;
};

// The extremes at one section: kind 0 ultimate, 1 serviceability extremes,
// else those of the given combination.
class CMinMaxDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CMinMaxDialog)
 public:
  CMinMaxDialog(UINT templateId, CTvxRecord* section, int spanIndex, int kind, CKombTvxRec* combination);
  bool OnInitDialog() override;
  // The texts the dialog shows, by control id.
  std::vector<std::pair<UINT, std::string>> Texts() const;

  CTvxRecord* m_pSection;
  int m_nSpan;
  int m_nKind;
  CKombTvxRec* m_pCombination;
  float m_fPosition = 0;
};

class CStaMinMaxDialog : public CMinMaxDialog {
  TVX_DECLARE_DYNAMIC(CStaMinMaxDialog)
 public:
  CStaMinMaxDialog(CTvxRecord* section, int spanIndex, int kind, CKombTvxRec* combination)
      : CMinMaxDialog(IDD_BEAM_SECTION_PICK, section, spanIndex, kind, combination) {}
};
