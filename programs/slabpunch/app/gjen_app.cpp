/*
 * Sets up the punching program's application object and its national-annex command. The
 * constructor enters the colour table, clipboard formats and command rows; InitInstance then hands
 * RunStartup the document templates and the maker of the main frame. The annex choice lives in two
 * places: m_nNewAnnex, which new documents read, and the run record of the active document. Code
 * that needs the run reaches it by casting a document's root record and copes with null.
 */
#include "programs/slabpunch/app/gjen_app.h"

#include "framework/records/undo.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/data_object.h"
#include "platform/core/resources.h"
#include "framework/shell/program_main_frame.h"
#include "programs/slabpunch/app/gjen_document.h"
#include "programs/slabpunch/report/report.h"
#include "programs/slabpunch/ui/gjen_editor.h"
#include "programs/slabpunch/app/gjen_frame.h"
#include "programs/slabpunch/ui/gjen_plan_views.h"
#include "programs/slabpunch/ui/gjen_print_dialog.h"
#include "programs/slabpunch/ui/gjen_property_dialogs.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"
#include "programs/slabpunch/ui/gjen_views.h"

// These are declared by hand, not through a header, so a changed signature at a definition shows
// up only when linking.
void tvx_strings_shared_link();
void tvx_strings_slabpunch_link();
void tvx_strings_slabpunch_ui_link();
void tvx_resources_shared_link();
void tvx_resources_slabpunch_link();

TVX_IMPLEMENT_DYNAMIC(CTvxTornaApp, CHvnWinApp)

namespace {

// Write flags of the annex command: validated before and after storing, undoable.
constexpr DWORD kAnnexWriteFlags = 0x13800;

}  // namespace

void GjenLinkResources() {
  tvx_strings_shared_link();
  tvx_strings_slabpunch_link();
  tvx_strings_slabpunch_ui_link();
  tvx_resources_shared_link();
  tvx_resources_slabpunch_link();
}

// Gives null when the running application is of another class. CTvxTornaDoc::OnNewDocument allows
// for that and falls back to annex 1.
CTvxTornaApp* GjenGetApp() { return DynamicDowncast<CTvxTornaApp>(AfxGetApp()); }

CTvxTornaApp::CTvxTornaApp() : CHvnWinApp(kGjenModuleId, kGjenNormId, 4) {
  m_nDataVersion = kGjenDataVersion;
  // The colour getters in the class read entries up to 16, so the table must reach at least that
  // index.
  SetColourTable(GJEN_COLOUR_COUNT, IDS_GJEN_COLOUR_NAME_FIRST);
  // The document's tree registers these formats again by name when it configures its nodes. The
  // geometry format is spelled out in both places, and the two spellings must stay identical for
  // the names to give one format.
  for (const char* format : {GJEN_FORMAT_MATERIAL, "HVNW-EU Gjennom Geometri", GJEN_FORMAT_BARS, GJEN_FORMAT_LOADS})
    TvxRegisterClipboardFormat(format);
  EnterCommandRows(*this, Commands());
}

// Done in this destructor because virtual calls made while the frame goes down still reach this
// class's overrides; from the base destructor they would not.
CTvxTornaApp::~CTvxTornaApp() { DestroyMainFrame(); }

// Looks the entry up through the application's own table, with the defaults passed along.
// GetDefaultColour below goes to the defaults without consulting the application object.
COLORREF CTvxTornaApp::GetColour(int entry) { return TableColour(entry, GjenDefaultColours()); }

COLORREF CTvxTornaApp::GetDefaultColour(int entry) { return HvnDefaultColour(entry, GjenDefaultColours()); }

bool CTvxTornaApp::InitInstance() {
  return RunStartup({.registryKeyId = IDS_GJEN_REGISTRY_KEY,
                     .registerTemplates =
                         [this] {
                           GjenInstallPropertyDialogs();
                           // Both templates create a CTvxTornaDoc and differ in resource id, frame
                           // and view, so a change to the document class affects the two alike.
                           AddDocTemplate(new CTvxMultiDocTemplate(IDR_GJEN_DOCUMENT, RUNTIME_CLASS(CTvxTornaDoc),
                                                                   RUNTIME_CLASS(CGjen3WaySplitter),
                                                                   RUNTIME_CLASS(CGjenTreeControlView)));
                           // The slab's graphic editor on its own.
                           AddDocTemplate(new CTvxMultiDocTemplate(
                               IDR_GJEN_GRAPHICS_DOCUMENT, RUNTIME_CLASS(CTvxTornaDoc),
                               RUNTIME_CLASS(CGjenGrafiskFrame), RUNTIME_CLASS(CGjenGrafiskView)));
                         },
                     .makeMainFrame = [] { return MakeMainFrame(); }});
}

std::unique_ptr<CTvxMDIFrameWnd> CTvxTornaApp::MakeMainFrame() {
  auto frame = std::make_unique<CMainFrame>();
  frame->SetSetup({.mainCaptionId = IDS_GJEN_MAIN_BAR,
                   .secondBarId = IDR_GJEN_SECOND_BAR,
                   .secondCaptionId = IDS_GJEN_SECOND_BAR,
                   .helpCaptionId = IDS_GJEN_HELP_PANE,
                   .helpPaneId = 16660,
                   .helpPaneWidth = 160,
                   .barStateKeyId = IDS_GJEN_BAR_STATE_KEY,
                   .documentMenuId = IDR_GJEN_DOCUMENT});
  // The writer captures nothing and works from the document it is given, so it does not depend on
  // this function's locals. It returns null when the root is not a run or its print contents are
  // not a CGjenUtsRec. The report is told whether results are valid by masking the calculation
  // state with kGjenResultsValid.
  frame->SetReportWriter([](CHvnDocument& doc) -> std::unique_ptr<CTvxPrintFile> {
    auto* run = DynamicDowncast<CTvxGjennomKjor>(doc.GetRootRecord());
    auto* contents = run ? DynamicDowncast<CGjenUtsRec>(run->GetPrintContents()) : nullptr;
    if (!contents) return nullptr;
    return contents->PrintReport(run, (doc.GetCalcState() & kGjenResultsValid) != 0, nullptr, GjenColour);
  });
  return frame;
}

CTvxGjennomKjor* CTvxTornaApp::GetActiveRun() {
  CTvxDocument* doc = GetActiveDocument();
  return doc ? DynamicDowncast<CTvxGjennomKjor>(doc->GetRootRecord()) : nullptr;
}

void CTvxTornaApp::OnNationalAnnex(int annex) {
  // Stored before the early return, so a choice made with no document open still applies to the
  // next new one.
  m_nNewAnnex = annex;
  CTvxDocument* doc = GetActiveDocument();
  CTvxGjennomKjor* run = GetActiveRun();
  if (!doc || !run) return;
  // The scope must be a named local: it has to stay alive across SetAnnex for the write to belong
  // to this undo action.
  CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
  run->SetAnnex(annex, kAnnexWriteFlags);
}

std::span<const TvxCommand<CTvxTornaApp>> CTvxTornaApp::Commands() {
  using App = CTvxTornaApp;
  // Static because the returned span refers to the table after the function has ended.
  static const TvxCommand<App> table[] = {
      {.id = ID_GJEN_ANNEX_DEFAULT,
       .run = [](App& app, UINT id) { app.OnNationalAnnex(id == ID_GJEN_ANNEX_DEFAULT ? 0 : 1); },
       .update =
           [](App& app, CCmdUI& ui) {
             CTvxGjennomKjor* run = app.GetActiveRun();
             // With no active run the menu shows the annex that new documents will get.
             const int annex = run ? run->GetAnnex() : app.GetNewAnnex();
             ui.Enable(true);
             // The check mark compares the annex with the command's distance from
             // ID_GJEN_ANNEX_DEFAULT: annex 1 marks the id one above it. The run handler gives 1
             // for every other id in the range, so the Norwegian id must directly follow the
             // default one for the mark to match the choice.
             ui.SetCheck(annex == static_cast<int>(ui.m_nID - ID_GJEN_ANNEX_DEFAULT) ? 1 : 0);
           },
       .lastId = ID_GJEN_ANNEX_NORWEGIAN},
  };
  return table;
}
