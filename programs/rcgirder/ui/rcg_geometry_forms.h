#pragma once
// The forms of the concrete beam's cross-sections in the top right pane: the
// slab's thickness, the rectangle's and the T-beam's dimensions and the
// polygon's corner points, each with the name, h0 and the default flag, and
// the record-navigation bar.
#include <span>

#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/ui/rcg_geometry_ids.h"

class CSpreadControl;

// A control of a cross-section form and the form layout's view column.
struct RcgSectionField {
  int control;
  int viewColumn;
};

class CRcgSectionForm : public CBasGeomView {
  TVX_DECLARE_DYNAMIC(CRcgSectionForm)
 public:
  CRcgSectionForm(UINT templateId, int kind, std::span<const RcgSectionField> fields, UINT helpId);
  void OnInitialUpdateHook() override;
  // The tree's geometry; false without one.
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_geometry; }
  CRcgGeometryFormInfo& GetGeometryInfo() { return m_geometry; }

 protected:
  // A new geometry shows: the name edit takes the focus while the name is the default.
  virtual void OnGeometryShown(CTvxRecord* geometry);

 private:
  CRcgGeometryFormInfo m_geometry;
  std::span<const RcgSectionField> m_fields;
};

class CBDekkAlfaView : public CRcgSectionForm {
  TVX_DECLARE_DYNCREATE(CBDekkAlfaView)
 public:
  CBDekkAlfaView();
};

class CBRBjeAlfaView : public CRcgSectionForm {
  TVX_DECLARE_DYNCREATE(CBRBjeAlfaView)
 public:
  CBRBjeAlfaView();
};

class CBTBjeAlfaView : public CRcgSectionForm {
  TVX_DECLARE_DYNCREATE(CBTBjeAlfaView)
 public:
  CBTBjeAlfaView();
};

// The polygon's form: h0, bw and the grid of its corner points, which fills
// the pane and tells the editor its current point.
class CBVilkAlfaView : public CRcgSectionForm {
  TVX_DECLARE_DYNCREATE(CBVilkAlfaView)
 public:
  CBVilkAlfaView();
  void OnInitialUpdateHook() override;
  void OnSize(UINT type, int cx, int cy) override;
  CSpreadControl* GetPointGrid() const;

 protected:
  void OnGeometryShown(CTvxRecord* geometry) override;

 private:
  CBTGPunkterKBInfo m_points;
};

// The form class of a geometry record by its kind, or null for a record of none.
const CRuntimeClass* RcgSectionFormOf(CTvxRecord* geometry);
