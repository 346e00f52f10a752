#pragma once
// The drawings of the footings document frame's lower pane: the foundation
// or wall with its soil and loads, its punching perimeters, its capacity and
// crack results, and the stability and bearing of a chosen combination.
#include "framework/shell/output_view.h"
#include "programs/footings/report/print_contents.h"

class CTvxRarovaKjor;

// The current colour of an entry of the program's table.
COLORREF GeoColour(int entry);

// The drawing of the foundation in the lower pane; each class draws its kind.
class CGeoBasGrafView : public CTvxOutputView {
  TVX_DECLARE_DYNCREATE(CGeoBasGrafView)
 public:
  CGeoBasGrafView();
  void OnInitialUpdate() override;
  void OnPaint() override;
  int GetKind() const { return m_nKind; }
  CTvxRarovaKjor* GetRoot() const;
  // The record the drawing shows results of (none: the governing).
  virtual CTvxRecord* GetDrawnRecord() const { return nullptr; }

 protected:
  int m_nKind = -1;
};

class CRarovaGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaGrafView)
 public:
  CRarovaGrafView() { m_nKind = GEO_DRAW_GEOMETRY; }
};

class CRarovaGjennomGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaGjennomGrafView)
 public:
  CRarovaGjennomGrafView() { m_nKind = GEO_DRAW_PUNCHING; }
};

class CRarovaResultGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaResultGrafView)
 public:
  CRarovaResultGrafView() { m_nKind = GEO_DRAW_CAPACITY; }
};

class CRarovaResultRissGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaResultRissGrafView)
 public:
  CRarovaResultRissGrafView() { m_nKind = GEO_DRAW_CRACK; }
};

// Stability and bearing of a chosen combination or ground-pressure case.
class CRarovaStabilResultGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaStabilResultGrafView)
 public:
  CRarovaStabilResultGrafView();
  CTvxRecord* GetDrawnRecord() const override { return m_pLoadCase ? m_pLoadCase : m_pRecord; }
  bool OnCurrentRecordChanged(CTvxChangeView* node) override;
  // A grid's current row: a stability result, or a combination's result.
  void OnCurrentRow(CObject* row);
  CTvxRecord* GetChosenRecord() const { return m_pRecord; }
  CTvxRecord* GetLoadCase() const { return m_pLoadCase; }

 private:
  CTvxRecord* m_pRecord = nullptr;
  CTvxRecord* m_pLoadCase = nullptr;
};
