#pragma once
// The geometry forms of the eight sections and the two section panes: the
// form binds the section's dimensions to its fields, the panes draw the
// outline with its dimensions, or the section with its bars, and draw again
// when the geometry changes.
#include <memory>
#include <span>
#include <vector>

#include "framework/shell/alpha_views.h"
#include "framework/shell/output_view.h"
#include "programs/sectlab/model/sect_geometry.h"

class CKolmiru1TvxRec;

// A field of a geometry form: the control and the view column of the
// geometry's descriptor it shows.
struct SectGeometryField {
  int control;
  int viewColumn;
};

class CBGeomAlfaB1View : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CBGeomAlfaB1View)
 public:
  // The sketch is the class of that name, drawn in the help pane.
  CBGeomAlfaB1View(UINT templateId, std::span<const SectGeometryField> fields, const char* sketch);
  // The descriptor on the document's root, the fields bound to it.
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }
  CKolmiru1TvxRec* GetRoot() const;

 protected:
  CSectGeometryInfo m_info;
  std::span<const SectGeometryField> m_fields;
};

#define SECT_GEOMETRY_VIEW(Name)         \
  class Name : public CBGeomAlfaB1View { \
    TVX_DECLARE_DYNCREATE(Name)          \
   public:                               \
    Name();                              \
  };
SECT_GEOMETRY_VIEW(CBDekkTGB1View)
SECT_GEOMETRY_VIEW(CBRBjeTGB1View)
SECT_GEOMETRY_VIEW(CBTBjeTGB1View)
SECT_GEOMETRY_VIEW(CBRSoyTGB1View)
SECT_GEOMETRY_VIEW(CBSSoyTGB1View)
SECT_GEOMETRY_VIEW(CBVeggTGB1View)
#undef SECT_GEOMETRY_VIEW

// The base of the section panes: the pane listens to every column of the
// document's geometry, so that any change repaints it, and repaints at once
// when the colour table changes.
class CSectSectionPane : public CTvxOutputView {
  TVX_DECLARE_DYNAMIC(CSectSectionPane)
 public:
  CSectSectionPane();
  void OnInitialUpdate() override;
  CKolmiru1TvxRec* GetRoot() const;
  // How many times the pane drew its section (tests).
  int GetDrawCount() const { return m_nDrawn; }

 protected:
  int m_nDrawn = 0;
};

// The section's outline with its dimensions.
class CBDekkTGB1GrafView : public CSectSectionPane {
  TVX_DECLARE_DYNCREATE(CBDekkTGB1GrafView)
 public:
  void OnPaint() override;
};

// The section with its bars and stirrups.
class CBArmTGB1GrafView : public CSectSectionPane {
  TVX_DECLARE_DYNCREATE(CBArmTGB1GrafView)
 public:
  void OnInitialUpdate() override;
  void OnPaint() override;

 private:
  // One layout per bar list, each listening to its rows.
  std::vector<std::unique_ptr<CTvxSpreadInfo>> m_lists;
};

// The program's colour of a table entry.
COLORREF SectColourOf(int entry);
