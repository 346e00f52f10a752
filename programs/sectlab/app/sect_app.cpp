/*
 * Sets up the running program and opens its new documents. The constructor installs the hooks that
 * the polygon editor, the calculation and the document call back later, and InitInstance hands the
 * start-up its two document templates and the main frame. The chooser, the model commands and the
 * annex commands write the next document's model, annex and contents text into the application
 * object. NewDocument then opens a document, which fetches those three values through the hook, so
 * they must be stored before it is called. Models, commands and radio buttons are matched by
 * position in parallel tables.
 */
#include "programs/sectlab/app/sect_app.h"

#include <array>
#include <memory>

#include "framework/graphics/print_file.h"
#include "framework/records/undo.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "programs/sectlab/app/sect_document.h"
#include "programs/sectlab/app/sect_frames.h"
#include "programs/sectlab/ui/sect_bar_views.h"
#include "programs/sectlab/app/sect_calc_dialogs.h"
#include "programs/sectlab/ui/sect_general_views.h"
#include "programs/sectlab/ui/sect_graphics.h"
#include "programs/sectlab/ui/sect_polygon_editor.h"
#include "programs/sectlab/ui/sect_material_view.h"
#include "programs/sectlab/report/sect_report.h"
#include "programs/sectlab/ui/sect_result_views.h"
#include "programs/sectlab/ui/sect_views.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"

void tvx_strings_shared_link();
void tvx_strings_sectlab_link();
void tvx_strings_sectlab_ui_link();
void tvx_resources_shared_link();
void tvx_resources_sectlab_link();

TVX_IMPLEMENT_DYNAMIC(CTvxKolm1App, CHvnWinApp)
TVX_IMPLEMENT_DYNAMIC(CVelgModellDialog, CTvxDialog)

void SectLinkResources() {
  // Called from main before TvxWinMain, so that start-up finds its texts and resources. The global
  // application object is constructed earlier still, so its constructor cannot count on anything
  // registered here.
  tvx_strings_shared_link();
  tvx_strings_sectlab_link();
  tvx_strings_sectlab_ui_link();
  tvx_resources_shared_link();
  tvx_resources_sectlab_link();
}

namespace {

// The formats in the order the program registers them.
constexpr const char* kFormatNames[SECT_CF_COUNT] = {
    "HVNW-EU Kolmir Materialdata",
    "HVNW Kolmir Geometri Dekke",
    "HVNW Kolmir Geometri Rekt Bjelke",
    "HVNW Kolmir Geometri T Bjelke",
    "HVNW Kolmir Geometri Vilk Bjelke",
    "HVNW Kolmir Geometri Rekt Soyle",
    "HVNW Kolmir Geometri Sirk Soyle",
    "HVNW Kolmir Geometri Vegg",
    "HVNW2 Kolmir StrekkArmering Dekke",
    "HVNW2 Kolmir StrekkArmering Bjelke",
    "HVNW2 Kolmir StrekkArmering Rekt Soyle",
    "HVNW2 Kolmir StrekkArmering Sirk Soyle",
    "HVNW2 Kolmir StrekkArmering Flens",
    "HVNW Kolmir Strekkarmering Dobbel Vegg",
    "HVNW Kolmir Strekkarmering Enkel Vegg",
    "HVNW-EU Kolmir Kapasitet Dekke/Bjelke",
    "HVNW-EU Kolmir Kapasitet Soyle",
    "HVNW Kolmir Torsjon Bjelke",
    "HVNW Kolmir Riss Dekke/Bjelke",
    "HVNW Kolmir Riss Soyle",
    "HVNW-EU Kolmir GenArmer Bjelke",
    "HVNW-EU Kolmir GenArmer Dekke/Soyle",
};

// The model commands in the chooser's order.
constexpr UINT kModelCommands[] = {ID_SECT_MODEL_SLAB,         ID_SECT_MODEL_RECT_BEAM,   ID_SECT_MODEL_TEE_BEAM,
                                   ID_SECT_MODEL_POLYGON_BEAM, ID_SECT_MODEL_RECT_COLUMN, ID_SECT_MODEL_CIRCLE_COLUMN,
                                   ID_SECT_MODEL_DOUBLE_WALL,  ID_SECT_MODEL_SINGLE_WALL};
// The loops below use this count for kModelCommands, kSectModelTypes and the radio buttons, which
// belong together by position. A new model has to go into all of them at the same place, with this
// count and the last radio id raised to match.
constexpr int kModelCount = 8;

// Write flags of the annex command: validated through the record's field
// handler before and after storing, undoable.
constexpr DWORD kAnnexWriteFlags = 0x13800;

// MakeMainFrame hands this function to the frame as its report writer. The caller owns the
// returned print file, and the colours come from SectColourOf.
std::unique_ptr<CTvxPrintFile> WriteReport(CHvnDocument& doc) {
  return SectPrintReport(CKolmiru1TvxRec::FromObject(doc.GetRootRecord()), SectColourOf);
}

// Gives the shared polygon editor what is sectlab's: the application's tool
// commands and the form's points grid.
void SectSetUpPolygonEditor() {
  // Each call of makePointLayout makes a fresh layout that belongs to the caller. firstPolygon
  // passes the root itself on, since the layout looks up the geometry from there.
  ConcreteSetPolygonEditorProgram({
      .selectCommand = ID_SECT_TOOL_SELECT,
      .insertCommand = ID_SECT_TOOL_POINT,
      .pointsGridId = IDC_SECT_POLYGON_POINTS_GRID,
      // The layout finds the root's geometry from the root itself.
      .makePointLayout = [] { return std::make_unique<CBTGPunkterB1Info>(); },
      .firstPolygon = [](CTvxRecord* root) -> CTvxDataSource* { return root; },
      .selectsFirstPoint = true,
  });
}

}  // namespace

// Gives null when the running application is of another class, so callers test the result before
// using it.
CTvxKolm1App* KolmGetApp() { return DynamicDowncast<CTvxKolm1App>(AfxGetApp()); }

// Installs the hooks before any document can exist: the calculation dialog and the new-document
// choices are called from the document's code, which holds only function pointers to them.
CTvxKolm1App::CTvxKolm1App() : CHvnWinApp(SECT_MODULE_ID, SECT_NORM_ID, 4) {
  m_nDataVersion = SECT_DATA_VERSION;
  SectSetUpMaterialDiagram();
  SectSetUpPolygonEditor();
  SectSetCalcChoiceDialog(SectShowCalcChoices);
  // Runs when a document is being made, not now, and so reads the values the chooser or a command
  // stored last. Without an application of this class the choice keeps the defaults the document
  // filled in.
  SectSetNewDocumentChoices([](SectNewDocumentChoice& choice) {
    if (CTvxKolm1App* app = KolmGetApp()) choice = {app->GetNewModelType(), app->GetNewAnnex(), app->GetNewContents()};
  });
  SetColourTable(SECT_COLOUR_COUNT, IDS_SECT_COLOUR_NAME_FIRST);
  // Pushed in table order, so that a position in kFormatNames is also the index GetClipboardFormat
  // takes. Moving a name changes which format an index means.
  for (const char* name : kFormatNames) m_formats.push_back(SectFormatId(name));
  EnterCommandRows(*this, Commands());
}

// The frame is destroyed while this class is still whole. Once this body ends the members are
// gone, and virtual calls such as GetColour would no longer reach the overrides here.
CTvxKolm1App::~CTvxKolm1App() { DestroyMainFrame(); }

bool CTvxKolm1App::IsModule(int moduleId) const { return moduleId == SECT_MODULE_ID; }

// Valid indexes run from 0 to 21, one for each name; anything outside gives 0, which stands for no
// format.
UINT CTvxKolm1App::GetClipboardFormat(int index) const {
  return index >= 0 && index < static_cast<int>(m_formats.size()) ? m_formats[static_cast<size_t>(index)] : 0;
}

// ---- colours

COLORREF CTvxKolm1App::Entry(int entry) const { return TableColour(entry, SectDefaultColours()); }

// Kinds 2 to 8 move up by one, so kind 5 reads entry 6. Kinds 1 and 10 share entry 2, and kind 9
// jumps to entry 12. An unknown kind, for example 11, falls back to entry 0, the primary colour.
int CTvxKolm1App::EntryOfKind(int kind) {
  if (kind == 0) return 1;
  if (kind == 1 || kind == 10) return 2;
  if (kind >= 2 && kind <= 8) return kind + 1;
  if (kind == 9) return 12;
  return 0;
}

COLORREF CTvxKolm1App::GetColour(int kind) { return Entry(EntryOfKind(kind)); }

// Takes a table entry, not a kind: unlike GetColour, it does not go through EntryOfKind.
COLORREF CTvxKolm1App::GetDefaultColour(int entry) { return HvnDefaultColour(entry, SectDefaultColours()); }

// ---- start-up and shut-down

bool CTvxKolm1App::InitInstance() {
  return RunStartup({.registryKeyId = IDS_SECT_REGISTRY_KEY,
                     .registerTemplates =
                         [this] {
                           // This template must be registered first, because NewDocument opens its
                           // documents with the first template. The polygon template below uses
                           // the same document class with another frame and view.
                           AddDocTemplate(new CTvxMultiDocTemplate(IDR_SECT_DOCUMENT, RUNTIME_CLASS(CTvxKolm1Doc),
                                                                   RUNTIME_CLASS(CKolmi3WaySplitter),
                                                                   RUNTIME_CLASS(CKolmiTreeControlView)));
                           // The shared polygon editor on its own.
                           AddDocTemplate(new CTvxMultiDocTemplate(IDR_SECT_POLYGON, RUNTIME_CLASS(CTvxKolm1Doc),
                                                                   RUNTIME_CLASS(CBVBjeTGB1GrafFrame),
                                                                   RUNTIME_CLASS(CBVBjeTGB1GrafView)));
                         },
                     .makeMainFrame = [] { return MakeMainFrame(); }});
}

// The setup and the report writer are both in place before the frame is handed over, and ownership
// passes to the caller.
std::unique_ptr<CTvxMDIFrameWnd> CTvxKolm1App::MakeMainFrame() {
  auto frame = std::make_unique<CMainFrame>();
  frame->SetSetup({.mainCaptionId = IDS_APP_TITLE,
                   .secondBarId = IDR_SECT_GRAPHICS_BAR,
                   .secondCaptionId = IDS_SECT_GRAPHICS_BAR_TITLE,
                   .helpCaptionId = IDS_SECT_HELP_PANE,
                   .helpPaneId = IDW_SECT_HELP_PANE,
                   .helpPaneWidth = SECT_HELP_PANE_WIDTH,
                   .barStateKeyId = IDS_SECT_TOOLBAR_STATE_KEY,
                   .documentMenuId = IDR_SECT_DOCUMENT});
  frame->SetReportWriter(WriteReport);
  return frame;
}

CMainFrame* CTvxKolm1App::GetKolmiFrame() const { return DynamicDowncast<CMainFrame>(GetMainFrame()); }

// ---- new documents and the annex

void CTvxKolm1App::NewDocument(bool choose) {
  if (choose) {
    // The dialog's OnOK has already stored the model and contents in the application when DoModal
    // returns IDOK. On any other result nothing was stored and no document is opened. The dialog
    // object is gone before the document is made.
    CVelgModellDialog dialog(m_pMainWnd);
    if (dialog.DoModal() != IDOK) return;
  }
  if (CTvxMultiDocTemplate* t = GetFirstDocTemplate()) t->OpenDocumentFile(std::string(), true);
}

// The title replaces the contents text left by an earlier choice, so that a document made from a
// command does not inherit words typed in the chooser for another model.
void CTvxKolm1App::NewDocumentOfModel(int model) {
  m_nNewModel = model;
  m_strNewContents = TvxLoadString(CTvxKolm1Doc::GetModelTitleId(model));
  NewDocument(false);
}

CKolmiru1TvxRec* CTvxKolm1App::GetActiveRoot() {
  CTvxDocument* doc = GetActiveDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

// The new-document annex is set before the search for an active root, so the command also takes
// effect when no document is open.
void CTvxKolm1App::OnNationalAnnex(int annex) {
  m_nNewAnnex = annex;
  CTvxDocument* doc = GetActiveDocument();
  CKolmiru1TvxRec* root = doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
  if (!root) return;
  // The scope has to live until the write below is done, which makes the write one step in the
  // document's undo list.
  CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
  root->SetNationalAnnex(annex, kAnnexWriteFlags);
}

// Finds the command's position and takes the model type at the same position.
// ID_SECT_MODEL_DOUBLE_WALL stands at index 6 and so gives kSectModelTypes[6]; an id that is not
// in the table gives 0.
int CTvxKolm1App::ModelOfCommand(UINT id) {
  for (int i = 0; i < kModelCount; ++i)
    if (kModelCommands[i] == id) return kSectModelTypes[i];
  return 0;
}

std::span<const TvxCommand<CTvxKolm1App>> CTvxKolm1App::Commands() {
  using App = CTvxKolm1App;
  auto model = [](App& app, UINT id) { app.NewDocumentOfModel(ModelOfCommand(id)); };
  // The mark follows the active document, not the model stored for the next one, so without a
  // document no model is marked. The commands stay enabled either way, because they make a new
  // document.
  auto modelMark = [](App& app, CCmdUI& ui) {
    CKolmiru1TvxRec* root = app.GetActiveRoot();
    ui.Enable(true);
    ui.SetCheck((root && root->GetModelType() == ModelOfCommand(ui.m_nID)) ? 1 : 0);
  };
  // The table is static because the returned span only points at it. A row with lastId serves a
  // whole id range, which is why the handlers work out the model or annex from the id. The walls
  // need their own row, since their ids do not follow on from the circular column's.
  static const TvxCommand<App> table[] = {
      {.id = ID_FILE_NEW, .run = [](App& app, UINT) { app.NewDocument(true); }},
      {.id = ID_SECT_MODEL_SLAB, .run = model, .update = modelMark, .lastId = ID_SECT_MODEL_CIRCLE_COLUMN},
      {.id = ID_SECT_MODEL_DOUBLE_WALL, .run = model, .update = modelMark, .lastId = ID_SECT_MODEL_SINGLE_WALL},
      {.id = ID_SECT_ANNEX_DEFAULT,
       .run = [](App& app, UINT id) { app.OnNationalAnnex(id == ID_SECT_ANNEX_DEFAULT ? 0 : 1); },
       .update =
           [](App& app, CCmdUI& ui) {
             CKolmiru1TvxRec* root = app.GetActiveRoot();
             // Without an active document the mark shows the annex the next document will get. The
             // ids are consecutive: 32799 stands for annex 0 and 32800 for annex 1.
             const int annex = root ? root->GetNationalAnnex() : app.GetNewAnnex();
             ui.Enable(true);
             ui.SetCheck((annex == static_cast<int>(ui.m_nID - ID_SECT_ANNEX_DEFAULT)) ? 1 : 0);
           },
       .lastId = ID_SECT_ANNEX_NORWEGIAN},
  };
  return table;
}

// ---- the model chooser

CVelgModellDialog::CVelgModellDialog(CWnd* parent) : CTvxDialog(IDD_SECT_NEW_DOCUMENT, parent) {
  // The chooser opens on the model used last, which the application remembers from the chooser and
  // the model commands alike.
  CTvxKolm1App* app = KolmGetApp();
  m_nIndex = IndexOfModel(app ? app->GetNewModelType() : SECT_MODEL_RECT_BEAM);
  OnCommandRange(IDC_SECT_MODEL_FIRST, IDC_SECT_MODEL_LAST, [this](UINT id) { OnModelClicked(static_cast<int>(id)); });
}

// Inverse of ModelOfIndex for the types in the table. An unknown type selects the first button, so
// that one is marked in any case.
int CVelgModellDialog::IndexOfModel(int model) {
  if (model == 0) model = SECT_MODEL_RECT_BEAM;
  for (int i = 0; i < kModelCount; ++i)
    if (kSectModelTypes[i] == model) return i;
  return 0;
}

int CVelgModellDialog::ModelOfIndex(int index) {
  return index >= 0 && index < kModelCount ? kSectModelTypes[index] : kSectModelTypes[0];
}

// Control 2083, for example, has index 3 and gives ID_SECT_MODEL_POLYGON_BEAM. Controls outside
// the eight buttons give 0.
UINT CVelgModellDialog::CommandOfControl(int controlId) {
  const int index = controlId - IDC_SECT_MODEL_FIRST;
  return index >= 0 && index < kModelCount ? kModelCommands[index] : 0;
}

// Only the leading title is exchanged, so words the user added stay: with titles A and B, "A, axis
// 3" becomes "B, axis 3" when B is chosen. A text that begins with none of the titles is returned
// unchanged.
std::string CVelgModellDialog::RetitledContents(const std::string& text, int model) {
  const std::string title = TvxLoadString(CTvxKolm1Doc::GetModelTitleId(model));
  if (text.empty()) return title;
  for (int m : kSectModelTypes) {
    const std::string old = TvxLoadString(CTvxKolm1Doc::GetModelTitleId(m));
    // A title that did not load must be skipped: every text starts with an empty string, so the
    // new title would be put in front of it.
    if (!old.empty() && text.starts_with(old)) return title + text.substr(old.size());
  }
  return text;
}

bool CVelgModellDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  // The text starts as the title of the preselected model, not as the contents stored from the
  // last document. UpdateData(false) then puts both index and text into the controls.
  m_strContents = TvxLoadString(CTvxKolm1Doc::GetModelTitleId(ModelOfIndex(m_nIndex)));
  UpdateData(false);
  return true;
}

// Runs in both directions. When reading back, m_nIndex keeps its value if no button is checked.
void CVelgModellDialog::DoDataExchange(CDataExchange* exchange) {
  if (exchange->m_bSaveAndValidate) {
    for (int i = 0; i < kModelCount; ++i)
      if (CControlWnd* radio = GetControl(IDC_SECT_MODEL_FIRST + i); radio && radio->GetCheck()) m_nIndex = i;
    m_strContents = GetDlgItemText(IDC_SECT_CONTENTS);
  } else {
    for (int i = 0; i < kModelCount; ++i)
      if (CControlWnd* radio = GetControl(IDC_SECT_MODEL_FIRST + i)) radio->SetCheck(i == m_nIndex ? 1 : 0);
    SetDlgItemText(IDC_SECT_CONTENTS, m_strContents);
  }
}

// Sets all eight buttons itself so that exactly the chosen one is marked, and retitles the text as
// it stands in the field, including what the user has typed since the dialog opened.
void CVelgModellDialog::OnModelClicked(int controlId) {
  const int index = controlId - IDC_SECT_MODEL_FIRST;
  if (index < 0 || index >= kModelCount) return;
  for (int i = 0; i < kModelCount; ++i)
    if (CControlWnd* radio = GetControl(IDC_SECT_MODEL_FIRST + i)) radio->SetCheck(i == index ? 1 : 0);
  m_nIndex = index;
  SetDlgItemText(IDC_SECT_CONTENTS, RetitledContents(GetDlgItemText(IDC_SECT_CONTENTS), ModelOfIndex(index)));
}

void CVelgModellDialog::OnOK() {
  // Reads the controls back into m_nIndex and m_strContents first; if that is refused the dialog
  // stays open and the application keeps its old values.
  if (!UpdateData(true)) return;
  if (CTvxKolm1App* app = KolmGetApp()) {
    app->SetNewContents(m_strContents);
    app->SetNewModelType(ModelOfIndex(m_nIndex));
  }
  EndDialog(IDOK);
}
