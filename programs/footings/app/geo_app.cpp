/*
 * Starts the footings application and carries out its commands for new documents and the design
 * standard. The constructor prepares colours, clipboard formats and command rows, and InitInstance
 * then hands the document template and the main frame factory to the shared startup. The chosen
 * model, standard and title are kept as members of the application, and
 * CTvxHemsyWinDoc::OnNewDocument reads them, so they must be set before a document is opened. The
 * menu marks are worked out from the active document's root each time they are updated.
 */
#include "programs/footings/app/geo_app.h"

#include "framework/records/undo.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/model_dialog.h"
#include "framework/shell/program_main_frame.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/data_object.h"
#include "platform/core/resources.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/app/geo_document.h"
#include "programs/footings/app/geo_frames.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/report/print_contents.h"
#include "programs/footings/ui/geo_graphic_views.h"
#include "programs/footings/ui/geo_reinforcement_views.h"
#include "programs/footings/ui/result_views.h"

void tvx_strings_shared_link();
void tvx_strings_footings_link();
void tvx_resources_shared_link();
void tvx_resources_footings_link();

TVX_IMPLEMENT_DYNAMIC(CTvxHemsyApp, CHvnWinApp)

namespace {

// Write flags of the standard command: validated before and after storing, undoable.
constexpr DWORD kStandardWriteFlags = 0x13800;
constexpr UINT kModelCommands[3] = {ID_GEO_MODEL_WALL, ID_GEO_MODEL_PAD, ID_GEO_MODEL_STRIP};

}  // namespace

// The position in this array is the index GetClipboardFormat takes, so the order matters. The tree
// in geo_document.cpp spells many of these names out again; a changed name must be changed there
// too. If a name is removed, GEO_CF_COUNT must drop with it, or the last entry becomes a null
// pointer.
const std::array<const char*, GEO_CF_COUNT>& GeoClipboardFormatNames() {
  static const std::array<const char*, GEO_CF_COUNT> names = {
      "HVNW-EU Rarova Materialdata",
      "HVNW Rarova Geometri Støttemur",
      "HVNW Rarova Geometri Fundament",
      "HVNW Rarova Geometri Stripe",
      "HVNW-EU Rarova Generell Armering Støttemur",
      "HVNW-EU Rarova Generell Armering Fundament",
      "HVNW-EU Rarova Generell Armering Stripe",
      "HVNW Rarova StrekkArmering StøttemurMur",
      "HVNW Rarova StrekkArmering FundamentBre",
      "HVNW Rarova StrekkArmering StøttemurSal",
      "HVNW Rarova StrekkArmering FundamentLen",
      "HVNW Rarova StrekkArmering Stripe",
      "HVNW Rarova SøyleArmering",
      "HVNW-EU Rarova Jorddata Støttemur",
      "HVNW-EU Rarova Jorddata Fundament",
      "HVNW-EU Rarova Laster Støttemur",
      "HVNW Rarova Laster Fundament",
      "HVNW Rarova Laster Stripe",
      "HVNW Rarova 1 Last Støttemur",
      "HVNW Rarova 1 Last Fundament",
      "HVNW Rarova 1 Last Stripe",
      "HVNW Rarova Kombinasjoner",
      "HVNW Rarova 1 Kombinasjon",
  };
  return names;
}

void GeoLinkResources() {
  tvx_strings_shared_link();
  tvx_strings_footings_link();
  tvx_resources_shared_link();
  tvx_resources_footings_link();
}

// Null when there is no application or it is of another class, so callers test the result.
CTvxHemsyApp* GeoGetApp() { return DynamicDowncast<CTvxHemsyApp>(AfxGetApp()); }

CTvxHemsyApp::CTvxHemsyApp() : CHvnWinApp(25, 2, 4) {
  m_nDataVersion = 624;
  SetColourTable(GEO_COLOUR_COUNT, IDS_GEO_COLOUR_NAME_FIRST);
  for (size_t i = 0; i < m_formats.size(); ++i) m_formats[i] = TvxRegisterClipboardFormat(GeoClipboardFormatNames()[i]);
  EnterCommandRows(*this, Commands());
}

// The frame is destroyed in this body because the members and the colour overrides of this class
// still work here; once the base destructor runs they are gone.
CTvxHemsyApp::~CTvxHemsyApp() { DestroyMainFrame(); }

COLORREF CTvxHemsyApp::GetColour(int entry) { return TableColour(entry, GeoDefaultColours()); }

COLORREF CTvxHemsyApp::GetDefaultColour(int entry) { return HvnDefaultColour(entry, GeoDefaultColours()); }

bool CTvxHemsyApp::InitInstance() {
  return RunStartup({.registryKeyId = IDS_GEO_REGISTRY_KEY,
                     .registerTemplates =
                         [this] {
                           AddDocTemplate(new CTvxMultiDocTemplate(IDR_GEO_DOCUMENT, RUNTIME_CLASS(CTvxHemsyWinDoc),
                                                                   RUNTIME_CLASS(CGeot3WaySplitter),
                                                                   RUNTIME_CLASS(CGeotTreeControlView)));
                         },
                     .makeMainFrame = [] { return MakeMainFrame(); }});
}

std::unique_ptr<CTvxMDIFrameWnd> CTvxHemsyApp::MakeMainFrame() {
  auto frame = std::make_unique<CMainFrame>();
  frame->SetSetup({.mainCaptionId = IDS_GEO_PROGRAM_TITLE,
                   .helpCaptionId = IDS_GEO_HELP_PANE,
                   .helpPaneId = 16660,
                   .helpPaneWidth = 160,
                   .barStateKeyId = IDS_GEO_BAR_STATE_KEY,
                   .documentMenuId = IDR_GEO_DOCUMENT});
  // The report is printed through the first record of the print contents list. With no root, no
  // list or an empty list the writer returns null; EnsurePrintContents in the document adds the
  // record when an opened file lacks it.
  frame->SetReportWriter([](CHvnDocument& doc) -> std::unique_ptr<CTvxPrintFile> {
    auto* root = DynamicDowncast<CTvxRarovaKjor>(doc.GetRootRecord());
    CTvxRecordList* list = root ? *root->GetListSlot(GEO_LIST_PRINT_CONTENTS) : nullptr;
    auto* contents = list && list->GetCount() > 0 ? DynamicDowncast<CRarovaUtsRec>(list->GetRecord(0)) : nullptr;
    if (!contents) return nullptr;
    return contents->PrintReport(root, doc.GetCalcState(), nullptr, GeoColour);
  });
  return frame;
}

CTvxRarovaKjor* CTvxHemsyApp::GetActiveRoot() { return GeoRootOf(GetActiveDocument()); }

// The chooser stores its answer in the members through the callback, and the new document picks it
// up from there. Without the chooser the members are used as they stand.
void CTvxHemsyApp::NewDocument(bool ask) {
  if (ask) {
    std::array<std::string, 3> names;
    for (int model = 0; model < 3; ++model) names[static_cast<size_t>(model)] = TvxLoadString(GeoModelNameId(model));
    CModelDlg dialog(
        IDD_GEO_MODEL, IDC_GEO_MODEL_FIRST, IDC_GEO_MODEL_TITLE, names,
        [this](int model, const std::string& title) {
          m_strNewTitle = title;
          m_nDefaultModel = model;
        },
        m_pMainWnd);
    // The default model starts at -1, meaning none chosen, and the dialog then opens on model 0.
    dialog.m_nModel = m_nDefaultModel >= 0 && m_nDefaultModel < 3 ? m_nDefaultModel : 0;
    if (dialog.DoModal() != IDOK) return;
  }
  // The empty path asks for a new document instead of a file.
  if (CTvxMultiDocTemplate* t = GetFirstDocTemplate()) t->OpenDocumentFile(std::string(), true);
}

// Title and model are set before NewDocument, as the document reads both while it is made. The
// title becomes the model's name and replaces one typed earlier in the chooser.
void CTvxHemsyApp::ChooseModel(int model) {
  m_strNewTitle = TvxLoadString(GeoModelNameId(model));
  m_nDefaultModel = model;
  NewDocument(false);
}

void CTvxHemsyApp::ChooseStandard(int standard) {
  // Stored before the test for an active document, so the choice also holds for later documents
  // when none is open.
  m_nDefaultStandard = standard;
  CTvxDocument* doc = GetActiveDocument();
  CTvxRarovaKjor* root = GetActiveRoot();
  if (!doc || !root) return;
  // The scope must stay alive until SetStandard has returned, so that the write falls inside the
  // one action.
  CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
  root->SetStandard(standard, kStandardWriteFlags);
}

std::span<const TvxCommand<CTvxHemsyApp>> CTvxHemsyApp::Commands() {
  using App = CTvxHemsyApp;
  // An entry with lastId covers a run of ids, and the offset from the first is the value: 32796 -
  // 32794 = 2 is the strip model. The ids must therefore stay consecutive and in the order of the
  // models and standards. The table is static because the returned span only points to it.
  static const TvxCommand<App> table[] = {
      {.id = ID_FILE_NEW, .run = [](App& app, UINT) { app.NewDocument(true); }},
      {.id = ID_GEO_MODEL_WALL,
       .run = [](App& app, UINT id) { app.ChooseModel(static_cast<int>(id - ID_GEO_MODEL_WALL)); },
       .update =
           [](App& app, CCmdUI& ui) {
             // Without an active document no model is marked.
             CTvxRarovaKjor* root = app.GetActiveRoot();
             ui.Enable(true);
             ui.SetCheck(root && root->GetModelType() == static_cast<int>(ui.m_nID - ID_GEO_MODEL_WALL) ? 1 : 0);
           },
       .lastId = ID_GEO_MODEL_STRIP},
      {.id = ID_GEO_STANDARD_EN,
       .run = [](App& app, UINT id) { app.ChooseStandard(static_cast<int>(id - ID_GEO_STANDARD_EN)); },
       .update =
           [](App& app, CCmdUI& ui) {
             CTvxRarovaKjor* root = app.GetActiveRoot();
             // With no document open the mark shows the standard the next new one will get.
             const int standard = root ? root->GetStandard() : app.m_nDefaultStandard;
             ui.Enable(true);
             ui.SetCheck(standard == static_cast<int>(ui.m_nID - ID_GEO_STANDARD_EN) ? 1 : 0);
           },
       .lastId = ID_GEO_STANDARD_NS},
  };
  return table;
}
