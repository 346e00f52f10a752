#pragma once
// The result views of a sectlab document: the grids of all capacity and
// crack cases (each case's key inputs and results), the form of one case
// with its inputs and results, the torsion, N-M and stiffness tables, the
// graphic panes of a case's strain or crack figure and of the N-M diagram,
// and the minimum-reinforcement forms of each element type.
#include <functional>
#include <memory>
#include <span>

#include "framework/shell/list_views.h"
#include "framework/shell/output_view.h"
#include "programs/sectlab/ui/sect_sketches.h"

class CKolmiru1TvxRec;
class CSpreadControl;
class CTvxDrawing;

// A grid column of a result view: the prompt heading it and the view column
// of the descriptor it shows; its width in characters.
struct SectGridColumn {
  UINT prompt;
  int viewColumn;
  float width = 6.54f;
};
// A field of a form: its control and the descriptor's view column.
struct SectFieldBinding {
  int control;
  int viewColumn;
};

// The descriptor a result view makes and attaches to the document (rows:
// the rows to show, the document's list when null).
using SectInfoAttach = std::function<void(CTvxSpreadInfo&, CKolmiru1TvxRec*, CTvxDataSource* rows)>;
struct SectResultLayout {
  UINT templateId;
  UINT helpTextId;
  int gridId = 0;
  std::span<const SectGridColumn> columns = {};
  // Grid columns 1..inputColumns are where the user types.
  int inputColumns = 0;
  // Heading of the utilisation column instead of its symbol (0 none).
  int headingColumn = 0;
  UINT headingId = 0;
  std::function<std::unique_ptr<CTvxSpreadInfo>()> makeInfo = {};
  SectInfoAttach attach = {};
  // The help pane's sketch by the document's model.
  std::span<const SectSketchByModel> sketches = {};
};

// Headings, widths and cell types of a result grid.
void SectFormatResultGrid(CSpreadControl& grid, const SectResultLayout& layout);

// ---- all cases of a list

class CSectResultListView : public CObjectListView {
  TVX_DECLARE_DYNAMIC(CSectResultListView)
 public:
  explicit CSectResultListView(const SectResultLayout& layout);
  ~CSectResultListView() override;
  void OnInitialUpdate() override;
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pInfo.get(); }
  CSpreadControl* GetGrid() const override;
  CKolmiru1TvxRec* GetRoot() const;

 protected:
  const SectResultLayout& m_layout;
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};

#define SECT_RESULT_LIST_VIEW(Name)         \
  class Name : public CSectResultListView { \
    TVX_DECLARE_DYNCREATE(Name)             \
   public:                                  \
    Name();                                 \
  };
SECT_RESULT_LIST_VIEW(CBKapBDB1ResView)
SECT_RESULT_LIST_VIEW(CBKapSB1ResView)
SECT_RESULT_LIST_VIEW(CBKapVB1ResView)
SECT_RESULT_LIST_VIEW(CBRisBDB1ResView)
SECT_RESULT_LIST_VIEW(CBRisSB1ResView)
#undef SECT_RESULT_LIST_VIEW

// ---- one case

class CSectCaseView : public CObjectItemView {
  TVX_DECLARE_DYNAMIC(CSectCaseView)
 public:
  CSectCaseView(const SectResultLayout& layout, std::span<const SectFieldBinding> fields, bool crack,
                std::span<const UINT> helpContexts);
  ~CSectCaseView() override;
  void OnInitialUpdate() override;
  void OnInitialUpdateHook() override;
  // The case of the selected tree node; false without node or source.
  bool AttachChangeView(CTvxChangeView* view) override;
  void OnUpdateNavigation(CCmdUI& ui) override;
  // Back to the grid of all cases.
  void OnOverview() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pInfo.get(); }
  CKolmiru1TvxRec* GetRoot() const;
  // The case shown, or null.
  CTvxDataSource* GetCase() const;

 private:
  const SectResultLayout& m_layout;
  std::span<const SectFieldBinding> m_fields;
  bool m_bCrack;
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};

#define SECT_CASE_VIEW(Name)          \
  class Name : public CSectCaseView { \
    TVX_DECLARE_DYNCREATE(Name)       \
   public:                            \
    Name();                           \
  };
SECT_CASE_VIEW(CTKapBDSnittView)
SECT_CASE_VIEW(CTKapSSnittView)
SECT_CASE_VIEW(CTKapVSnittView)
SECT_CASE_VIEW(CTRissBDSnittView)
SECT_CASE_VIEW(CTRissSSnittView)
#undef SECT_CASE_VIEW

// ---- torsion, N-M and stiffness tables

class CSectResultFormView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CSectResultFormView)
 public:
  CSectResultFormView(const SectResultLayout& layout, bool rowsEditable);
  ~CSectResultFormView() override;
  void OnInitialUpdate() override;
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pInfo.get(); }
  CSpreadControl* GetGrid() const;

 private:
  const SectResultLayout& m_layout;
  bool m_bRowsEditable;
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};

#define SECT_RESULT_FORM_VIEW(Name)         \
  class Name : public CSectResultFormView { \
    TVX_DECLARE_DYNCREATE(Name)             \
   public:                                  \
    Name();                                 \
  };
SECT_RESULT_FORM_VIEW(CBTorBDB1ResView)
SECT_RESULT_FORM_VIEW(CBNMB1ResView)
SECT_RESULT_FORM_VIEW(CBStivB1ResView)
#undef SECT_RESULT_FORM_VIEW

// The requirements not met of the last calculation, one rule per row.
class CMinMangelB1View : public CSectResultFormView {
  TVX_DECLARE_DYNCREATE(CMinMangelB1View)
 public:
  CMinMangelB1View();
  void OnInitialUpdateHook() override;
};

// ---- graphic panes

// The figure of the case selected in the tree, when it is of the pane's class.
class CSectCaseFigurePane : public CTvxOutputView {
  TVX_DECLARE_DYNAMIC(CSectCaseFigurePane)
 public:
  CSectCaseFigurePane(const char* recordClass, bool crack);
  void OnInitialUpdate() override;
  bool OnCurrentRecordChanged(CTvxChangeView* view) override;
  void OnPaint() override;
  CTvxRecord* GetShownRecord() const { return m_pRecord; }
  // How many figures the pane drew (tests).
  int GetDrawCount() const { return m_nDrawn; }
  // The figure of a record of the pane's class; false for another record.
  bool DrawRecord(CTvxDrawing& drawing, CTvxRecord* record);

 private:
  const char* m_recordClass;
  bool m_bCrack;
  CTvxRecord* m_pRecord = nullptr;
  int m_nDrawn = 0;
};

#define SECT_CASE_PANE(Name)                \
  class Name : public CSectCaseFigurePane { \
    TVX_DECLARE_DYNCREATE(Name)             \
   public:                                  \
    Name();                                 \
  };
SECT_CASE_PANE(CBjelkeToyningerGrafView)
SECT_CASE_PANE(CSoyleToyningerGrafView)
SECT_CASE_PANE(CVeggToyningerGrafView)
SECT_CASE_PANE(CBjelkeRissningerGrafView)
SECT_CASE_PANE(CSoyleRissningerGrafView)
#undef SECT_CASE_PANE

// The document's N-M diagram.
class CBNMGrafB1ResView : public CTvxOutputView {
  TVX_DECLARE_DYNCREATE(CBNMGrafB1ResView)
 public:
  CBNMGrafB1ResView();
  void OnInitialUpdate() override;
  void OnPaint() override;
  // The diagram on a drawing; false when there is none to draw.
  bool DrawDiagram(CTvxDrawing& drawing);
  int GetDrawCount() const { return m_nDrawn; }

 private:
  int m_nDrawn = 0;
  int m_nUpdating = 0;  // calculations running (the diagram is not drawn)
};

// ---- minimum reinforcement

class CBMinArmB1View : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CBMinArmB1View)
 public:
  CBMinArmB1View(UINT templateId, int model, UINT helpContext, std::span<const SectSketchByModel> sketches);
  ~CBMinArmB1View() override;
  void OnInitialUpdate() override;
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pInfo.get(); }
  // The control showing a row of the element type's minimum (its heading,
  // but for the single wall's two design rows).
  virtual int ControlOfRow(int row, UINT heading) const;

 private:
  int m_nModel;
  std::span<const SectSketchByModel> m_sketches;
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};

#define SECT_MINIMUM_VIEW(Name)        \
  class Name : public CBMinArmB1View { \
    TVX_DECLARE_DYNCREATE(Name)        \
   public:                             \
    Name();                            \
  };
SECT_MINIMUM_VIEW(CBTMinArmDekkB1View)
SECT_MINIMUM_VIEW(CBTMinArmBjeB1View)
SECT_MINIMUM_VIEW(CBTMinArmTBjeB1View)
SECT_MINIMUM_VIEW(CBTMinArmRSoyB1View)
SECT_MINIMUM_VIEW(CBTMinArmSSoyB1View)
SECT_MINIMUM_VIEW(CBTMinArmDVeggB1View)
#undef SECT_MINIMUM_VIEW

class CBTMinArmEVeggB1View : public CBMinArmB1View {
  TVX_DECLARE_DYNCREATE(CBTMinArmEVeggB1View)
 public:
  CBTMinArmEVeggB1View();
  int ControlOfRow(int row, UINT heading) const override;
};
