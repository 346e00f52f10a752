#pragma once
// The read-only plan views of the slab that slabpunch's graphic pane shows,
// and the program's colours that its drawings use.
#include "framework/shell/output_view.h"

class CHvnDocument;
class CTvxDrawing;
class CTvxGjennomKjor;

// The document's run record, null without one.
CTvxGjennomKjor* GjenRunOf(CHvnDocument* doc);

// The slab in plan as the report draws it: edges, loaded area, openings and,
// with results, the critical perimeter (the oblique one in the oblique
// variant or while the oblique shear reinforcement is selected).
class CGjennomDekkGrafView : public CTvxOutputView {
  TVX_DECLARE_DYNCREATE(CGjennomDekkGrafView)
 public:
  CGjennomDekkGrafView();
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  void OnPaint() override;
  // The plan on a drawing: what a paint of the view draws.
  void DrawPlan(CTvxDrawing& drawing);
  bool OnCurrentRecordChanged(CTvxChangeView* node) override;
  int GetObliqueFlag() const { return m_nOblique; }
  CTvxGjennomKjor* GetRun() const;

 protected:
  int m_nOblique = 0;
};

class CGjennomDekkGrafSkraaView : public CGjennomDekkGrafView {
  TVX_DECLARE_DYNCREATE(CGjennomDekkGrafSkraaView)
 public:
  CGjennomDekkGrafSkraaView() { m_nOblique = 1; }
};

// The current colour of an entry of the program's table.
COLORREF GjenColour(int entry);
