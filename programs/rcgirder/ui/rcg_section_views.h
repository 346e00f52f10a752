#pragma once
// The reinforcement sections seen across the beam: the cross-section of a
// section point with the bars and stirrups placed in it, the views that
// list, edit and show the sections, the section dialog of the working
// drawing and the sections' printout.
#include <functional>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_dialogs_props.h"
#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/model/rcg_sections.h"
#include "programs/rcgirder/ui/rcg_record_view.h"

class CHvnPrintFile;
class CTvxDrawing;

// One bar (or bundle) of a cross-section: its centre from the section's
// left edge and bottom, the diameter of one bar, its face and the bars of
// its bundle.
struct RcgSectionBar {
  float x = 0;
  float y = 0;
  float diameter = 0;
  bool bottom = true;
  int bundle = 1;
};

// The centres of a bundle's bars around the bundle's centre: two side by
// side, three and four in a closed group whose centre lies towards the
// section's inside (up for a bottom bundle, down for a top one). One bar
// stands at the centre.
struct RcgPoint {
  float x = 0;
  float y = 0;
};
std::vector<RcgPoint> RcgBundleBars(int bundle, float diameter, bool bottom);

// The text of a group of layers ("4Ø25", "2x4Ø25 + 2Ø16") or of the
// stirrup ("BØ10cc200"): the level of its bars and the x where its leader
// starts (the group's last bar, the full width for flange bars, the
// stirrup's left leg); the leader runs to the left edge.
struct RcgSectionLabel {
  float level = 0;
  float from = 0;
  std::string text;
};

// What the cross-section of a section point shows: the provided bars of
// both faces (and the flange) with their layer texts, and the centre line
// of the stirrup with its legs (none in a slab or without stirrups).
struct RcgSectionLayout {
  CTvxRecord* geometry = nullptr;
  std::vector<RcgSectionBar> bars;
  std::vector<RcgSectionLabel> labels;
  bool stirrup = false;
  float stirrupDiameter = 0;
  int legs = 0;
  float left = 0, bottom = 0, right = 0, top = 0;
};

// Counted bars stand between the side covers, the outer ones at
// cover + d/2 from the web's (or, for top bars in the flange, the flange's)
// edges and the rest evenly between; bars per metre at their spacing
// across the metre strip, the remainder split at both ends. False when the
// point has no geometry that can be drawn.
bool RcgLayOutSectionPoint(CTvxRecord* point, RcgSectionLayout& layout);
// The section point a section draws: null when it has no span, is not
// valid or its number is not below the span's count of points.
CTvxRecord* RcgSectionPointOf(CArmSnittRec& section);
// Draws the point's outline (part 0 or 1) and reinforcement (0 or 2) in a
// figure of its own; with the reinforcement the heading "Snitt: name" at
// the figure's top left. False when nothing could be drawn.
bool RcgDrawSectionPoint(CTvxDrawing& drawing, CTvxRecord* point, int part, const std::string& name);
bool RcgDrawSection(CTvxDrawing& drawing, CArmSnittRec& section, int part);
// The sections' chapter of the report: every included section with its
// span and distance and its drawing, or the note that it cannot be drawn.
void RcgPrintSections(CHvnPrintFile& file, CTvxDocument& document);

// A plain window laid over a preview frame of a form: it asks its owner
// what to draw as it paints.
class CArmSnittPreview : public CWnd {
 public:
  using Painter = std::function<bool(CTvxDrawing&)>;
  // Over the frame `frameId` of the container; false without it.
  bool CreateOver(CWnd* container, int frameId, Painter painter);
  void OnPaint() override;
  // Whether the last paint drew a section.
  bool HasDrawn() const { return m_bDrawn; }
  int GetPaintCount() const { return m_nPaints; }

 private:
  Painter m_painter;
  bool m_bDrawn = false;
  int m_nPaints = 0;
};

// The graphic pane of one section: the first section until the tree
// chooses one.
class CArmSnittGraphView : public CRcgRecordGraphView {
  TVX_DECLARE_DYNCREATE(CArmSnittGraphView)
 public:
  void OnInitialUpdate() override;
  bool OnCurrentRecordChanged(CTvxChangeView* node) override;
  void OnPaint() override;
  CArmSnittRec* GetSection() const { return DynamicDowncast<CArmSnittRec>(GetShownRecord()); }
  bool HasDrawn() const { return m_bDrawn; }

 private:
  bool m_bDrawn = false;
};

// The list of all sections with the preview of the current one.
class CArmSnittListViewNy : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CArmSnittListViewNy)
 public:
  CArmSnittListViewNy();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_sections; }
  // The grid's row became current: its section is previewed.
  void OnRowEntered(int row);
  CArmSnittRec* GetCurrentSection() const { return m_pCurrent; }
  CArmSnittPreview& GetPreview() { return m_preview; }
  // Draws the current section into the preview and shows the text 2147
  // when it could not be drawn.
  bool PaintPreview(CTvxDrawing& drawing);
  void RefreshPreview();

 protected:
  CSpreadControl* MakeGrid(int id) override;

 private:
  CArmSnittListInfo m_sections;
  CArmSnittRec* m_pCurrent = nullptr;
  CArmSnittPreview m_preview;
};

// The form of one section.
class CArmSnittView : public CBeamItemView {
  TVX_DECLARE_DYNCREATE(CArmSnittView)
 public:
  CArmSnittView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_section; }
  void OnOverview() override;
  // The fields open as the section's state allows; the text 2147 shown
  // while number, distance and include are closed.
  void UpdateFields();

 private:
  CArmSnittInfo m_section;
};

// The section dialog (367) of the working drawing: the fields of the
// section and the preview of the chosen section point. A span beyond the
// beam goes back to span 1, number 0; a number past either end of a span
// steps into the neighbour. OK stores in one undo step.
class CArmSnittPropDlg : public CBeamPropertyDialog {
  TVX_DECLARE_DYNAMIC(CArmSnittPropDlg)
 public:
  explicit CArmSnittPropDlg(CArmSnittRec* section, CWnd* parent = nullptr);
  void InitControls() override;
  // A field is being committed: the span and number fields are placed.
  void OnFieldCommitted(int controlId);
  bool PaintPreview(CTvxDrawing& drawing);
  CArmSnittPreview& GetPreview() { return m_preview; }
  int GetSpanNumber() const { return m_nSpan; }
  int GetNumber() const { return m_nNumber; }

 private:
  int ReadInt(int id) const;
  void ShowPlace(const RcgSectionPlace& place);
  void EnableFields(bool placed);
  CArmSnittInfo m_section;
  CTvxRecordList* m_pSpans = nullptr;
  int m_nSpan = 1;
  int m_nNumber = 0;
  CArmSnittPreview m_preview;
};
