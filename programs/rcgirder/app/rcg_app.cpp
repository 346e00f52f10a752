/*
 * Fits the shared beam application to the concrete beam program by supplying its document, frame
 * and tree classes, extra windows, model commands and clipboard formats. The global application
 * object is constructed before main runs, so its constructor registers the formats and command
 * rows before RcgLinkResources is called. RegisterDocTemplates later installs the dialogs and the
 * export notice as plain function pointers, which the document calls without depending on this
 * code. A new document's model type is stored in the application first and then picked up by File
 * New.
 */
#include "programs/rcgirder/app/rcg_app.h"

#include "framework/shell/doc_template.h"
#include "framework/shell/model_dialog.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/data_object.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/app/rcg_document.h"
#include "programs/rcgirder/app/rcg_frame.h"
#include "programs/rcgirder/ui/rcg_minimum_views.h"
#include "programs/rcgirder/ui/rcg_result_views.h"
#include "programs/rcgirder/ui/rcg_diagram_view.h"
#include "programs/rcgirder/ui/rcg_polygon_editor.h"
#include "programs/rcgirder/ui/rcg_arm_graphics.h"
#include "programs/rcgirder/ui/rcg_schedule_dialog.h"
#include "programs/rcgirder/ui/rcg_calc_dialog.h"
#include "programs/rcgirder/report/rcg_report.h"

void tvx_strings_shared_link();
void tvx_strings_beam_link();
void tvx_strings_rcgirder_model_link();
void tvx_strings_rcgirder_ui_link();
void tvx_strings_rcgirder_app_link();
void tvx_resources_shared_link();
void tvx_resources_beam_link();
void tvx_resources_rcgirder_link();
void tvx_resources_rcgirder_app_link();

TVX_IMPLEMENT_DYNCREATE(CRcgMainFrame, CBjelkeMainFrame)
TVX_IMPLEMENT_DYNAMIC(CTvxRudalApp, CBjelkeApp)

void RcgLinkResources() {
  // Each direct call also gives the linker a reference to the table's object file, which a static
  // library would otherwise leave out.
  tvx_strings_shared_link();
  tvx_strings_beam_link();
  tvx_strings_rcgirder_model_link();
  tvx_strings_rcgirder_ui_link();
  tvx_strings_rcgirder_app_link();
  tvx_resources_shared_link();
  tvx_resources_beam_link();
  tvx_resources_rcgirder_link();
  tvx_resources_rcgirder_app_link();
}

const std::array<const char*, RCG_CF_COUNT>& RcgClipboardFormatNames() {
  // The position of a name is the index that GetRcgClipboardFormat takes, so reordering changes
  // what each index means. A list shorter than RCG_CF_COUNT still compiles and leaves null names
  // at the end; change both together.
  static const std::array<const char*, RCG_CF_COUNT> names = {
      "HVNW-EU RoriRuzez Daduro Materialdata",
      "HVNW RoriRuzez Alle Dekketverrsnitt",
      "HVNW RoriRuzez Alle bjelketverrsnitt",
      "HVNW RoriRuzez Dekketverrsnitt",
      "HVNW RoriRuzez Rektangulært bjelketverrsnitt",
      "HVNW RoriRuzez T-formet bjelketverrsnitt",
      "HVNW RoriRuzez Vilkårlig bjelketverrsnitt",
      "HVNW-EU RoriRuzez Generelle armeringsdata",
      "HVNW RoriRuzez Strekkarmering i UK for bjelke",
      "HVNW RoriRuzez Strekkarmering i OK for bjelke",
      "HVNW RoriRuzez Strekkarmering i UK for dekke",
      "HVNW RoriRuzez Strekkarmering i OK for dekke",
      "HVNW RoriRuzez Strekkarmering i flens for T-bjelke",
      "HVNW RoriRuzez Bøylearmering",
      "HVNW-EU RoriRuzez GenArmering",
  };
  return names;
}

CTvxRudalApp* RcgGetApp() { return DynamicDowncast<CTvxRudalApp>(AfxGetApp()); }

// ---- the main frame

CRcgMainFrame::CRcgMainFrame() { SetGraphicsBar(IDW_RCG_GRAPHICS_BAR, IDR_RCG_GRAPHICS_BAR); }

CRcgMainFrame::~CRcgMainFrame() = default;

std::unique_ptr<CHvnPrintFile> CRcgMainFrame::WriteReport(CBjelkeDocument& doc) { return RcgPrintReport(doc); }

// ---- the application

CTvxRudalApp::CTvxRudalApp() : CBjelkeApp(RCG_APP_MODULE_ID, RCG_APP_NORM_ID, 4) {
  m_nDataVersion = RCG_DATA_VERSION;
  const auto& names = RcgClipboardFormatNames();
  for (size_t k = 0; k < names.size(); ++k) m_formats[k] = TvxRegisterClipboardFormat(names[k]);
  EnterCommandRows(*this, Commands());
}

CTvxRudalApp::~CTvxRudalApp() = default;

UINT CTvxRudalApp::GetRcgClipboardFormat(int index) const {
  // Valid indexes are 0 to 14; -1 or 15 gives 0 instead of reading outside the array.
  return index >= 0 && index < RCG_CF_COUNT ? m_formats[static_cast<size_t>(index)] : 0;
}

const CRuntimeClass* CTvxRudalApp::GetDocumentClass() { return RUNTIME_CLASS(CTvxRudalDoc); }
const CRuntimeClass* CTvxRudalApp::GetFrameClass() { return RUNTIME_CLASS(CBetBjelk3WaySplitter); }
const CRuntimeClass* CTvxRudalApp::GetTreeViewClass() { return RUNTIME_CLASS(CTvxBetBjelkeTreeCView); }

std::unique_ptr<CTvxMDIFrameWnd> CTvxRudalApp::MakeMainFrame() { return std::make_unique<CRcgMainFrame>(); }

void CTvxRudalApp::RegisterDocTemplates() {
  RcgSetUpPolygonEditor();
  RcgSetUpMaterialDiagram();
  RcgSetScheduleDialog(RcgRunScheduleDialog);
  RcgSetCalculationDialog(RcgChooseCalculation);
  // The notice is a plain function pointer, so the lambda cannot capture this and looks the
  // application up on each call. The document calls it with true and then false around a schedule
  // export, which switches the answer of GetFileExtension.
  RcgSetExportNotice([](bool exporting) {
    if (CTvxRudalApp* app = RcgGetApp()) app->SetExporting(exporting);
  });
  CBjelkeApp::RegisterDocTemplates();
  // The reinforcement drawing, the polygon editor and the utilisation
  // curves name their classes; a window not linked here makes no frame.
  const struct {
    UINT id;
    const char* frame;
    const char* view;
  } extra[] = {
      {IDR_RCG_REINFORCEMENT_GRAPHICS, "CArmGrafFrame", "CArmGrafView"},
      {IDR_RCG_POLYGON_EDITOR, "CBVBjeTGB1GrafFrame", "CBVBjeTGB1GrafView"},
      {IDR_RCG_UTILISATION_GRAPHICS, "CSammenKBSnittGrafFrame", "CSammenKBSnittGrafView"},
  };
  // The classes are looked up by name at run time, so the compiler does not notice a renamed class
  // whose string here stays the same.
  for (const auto& t : extra)
    AddDocTemplate(new CTvxMultiDocTemplate(t.id, GetDocumentClass(), CRuntimeClass::FromName(t.frame),
                                            CRuntimeClass::FromName(t.view)));
}

void CTvxRudalApp::GetModelTitle(int modelType, std::string& title) {
  // Outside the range the title is left as the caller passed it, not cleared.
  if (modelType >= BEAM_MODEL_STATICS && modelType <= 3)
    title = TvxLoadString(IDS_BEAM_MODEL_TITLE_FIRST + static_cast<UINT>(modelType));
}

void CTvxRudalApp::NewDocumentWithModel(bool ask) {
  int model = GetNewModelType();
  if (ask) {
    std::array<std::string, 3> titles;
    for (int kind = 0; kind < 3; ++kind) GetModelTitle(kind, titles[static_cast<size_t>(kind)]);
    CModelDlg chooser(
        IDD_RCG_MODEL, IDC_RCG_MODEL_STATICS, IDC_RCG_MODEL_CONTENT, titles,
        [this](int, const std::string& title) { SetModelTitleText(title); }, m_pMainWnd);
    // The chooser opens on the current model type; without asking, that type is used as it stands.
    chooser.m_nModel = model;
    if (chooser.DoModal() != IDOK) return;
    model = chooser.m_nModel;
  }
  SetNewModelType(model);
  OnFileNew();
}

void CTvxRudalApp::OnNewModel(int model) {
  // The type must be stored first, because NewDocumentWithModel(false) reads it back through
  // GetNewModelType.
  SetNewModelType(model);
  std::string title;
  GetModelTitle(model, title);
  SetModelTitleText(title);
  NewDocumentWithModel(false);
}

std::span<const TvxCommand<CTvxRudalApp>> CTvxRudalApp::Commands() {
  using App = CTvxRudalApp;
  // The concrete models are made through File New here; the commands stay
  // greyed out and mark the model of the active document.
  static const TvxCommand<App> table[] = {
      {.id = ID_RCG_MODEL_BEAM,
       .run = [](App& app, UINT id) { app.OnNewModel(static_cast<int>(id - ID_BEAM_MODEL_STATICS)); },
       .update =
           [](App& app, CCmdUI& ui) {
             ui.Enable(app.IsModule(3) && ui.m_nID != ID_RCG_MODEL_DRAWINGS);
             CStatBjelkTvxRec* run = app.GetActiveBeam();
             // The model number is the command's distance from ID_BEAM_MODEL_STATICS, as in the
             // run handler. With no active beam, no command is checked.
             ui.SetCheck(run && run->GetModelType() == static_cast<int>(ui.m_nID - ID_BEAM_MODEL_STATICS) ? 1 : 0);
           },
       .lastId = ID_RCG_MODEL_DRAWINGS},
  };
  // The returned span only points at the rows, so the table has to be static to outlive the call.
  return table;
}

void CTvxRudalApp::GetFileExtension(std::string& out, bool specific) {
  // During an export the schedule's extension is given whatever the caller asks for in specific.
  if (IsExporting()) {
    out = ".qzv";
    return;
  }
  CBjelkeApp::GetFileExtension(out, specific);
}

int CTvxRudalApp::ColourEntryOfItem(int itemKind) {
  // The entries are not a plain offset: kind 6 gives 8, but kind 7 gives 10 and kind 8 gives 9.
  // Kinds below 0 or above 10 fall back to entry 0.
  static const int entries[] = {2, 3, 4, 5, 6, 7, 8, 10, 9, 15, 16};
  if (itemKind < 0 || itemKind >= static_cast<int>(std::size(entries))) return 0;
  return entries[itemKind];
}

CRcgMainFrame* CTvxRudalApp::GetRcgFrame() const { return DynamicDowncast<CRcgMainFrame>(GetMainFrame()); }
