/*
 * Prepares what the beam programs share and steers their start-up and new documents. The
 * constructor sets up the colour table, the clipboard formats and the command rows; InitInstance
 * later hands RunStartup the steps that register the templates and make the main frame, which
 * derived programs fill in through virtual methods. The model and annex commands store their
 * choice in the application for coming documents, and the annex command also writes to the open
 * beam.
 */
#include "beam/statics_ui/beam_app.h"

#include "beam/statics_ui/beam_document.h"
#include "beam/statics_ui/beam_frames.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/beam_graphics_print.h"
#include "beam/statics_ui/beam_tables.h"
#include "framework/records/undo.h"
#include "framework/shell/control_source.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/tree_view.h"
#include "platform/core/data_object.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_DYNAMIC(CBjelkeApp, CHvnWinApp)

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return CTvxWinApp::RGB(r, g, b); }

// Write flags of the annex command: validated through the record's field
// handler before and after storing, undoable.
constexpr DWORD kAnnexWriteFlags = 0x13800;

}  // namespace

// Null as well when the running application is of another class.
CBjelkeApp* BjelkeGetApp() { return DynamicDowncast<CBjelkeApp>(AfxGetApp()); }

// The position in the table is the entry number, so the order must match the BEAM_COLOUR
// constants: entry 19 is 255, 128, 128, entry 23 is pure red, and entries 24 and 25 share 255,
// 255, 128.
const std::array<COLORREF, BEAM_COLOUR_COUNT>& CBjelkeApp::DefaultColours() {
  static const std::array<COLORREF, BEAM_COLOUR_COUNT> colours = {
      Rgb(192, 192, 192), Rgb(192, 192, 192), Rgb(0, 0, 0),     Rgb(0, 0, 0),     Rgb(128, 128, 128),
      Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 0, 0),     Rgb(0, 0, 0),     Rgb(128, 128, 128),
      Rgb(192, 192, 192), Rgb(128, 0, 128),   Rgb(128, 0, 128), Rgb(128, 0, 128), Rgb(128, 0, 128),
      Rgb(128, 64, 0),    Rgb(128, 64, 0),    Rgb(0, 0, 255),   Rgb(255, 0, 0),   Rgb(255, 128, 128),
      Rgb(255, 0, 0),     Rgb(0, 0, 255),     Rgb(128, 64, 0),  Rgb(255, 0, 0),   Rgb(255, 255, 128),
      Rgb(255, 255, 128)};
  return colours;
}

CBjelkeApp::CBjelkeApp(int moduleId, int normId, int optionFlags) : CHvnWinApp(moduleId, normId, optionFlags) {
  SetColourTable(BEAM_COLOUR_COUNT, IDS_BEAM_COLOUR_NAME_FIRST);
  const auto& names = BeamClipboardFormatNames();
  // Each id is stored twice, here for GetClipboardFormat and through BeamSetClipboardFormatId for
  // code that does not go through the application. Both use the index k, so the names must keep
  // the format order.
  for (int k = 0; k < BEAM_CF_COUNT; ++k) {
    const UINT id = TvxRegisterClipboardFormat(names[static_cast<size_t>(k)]);
    m_clipboardFormats[static_cast<size_t>(k)] = id;
    BeamSetClipboardFormatId(k, id);
  }
  EnterCommandRows(*this, Commands());
}

// Inside a destructor the call resolves to this class's DestroyMainFrame, not to an override in a
// derived program, whose part is already destroyed.
CBjelkeApp::~CBjelkeApp() { DestroyMainFrame(); }

UINT CBjelkeApp::GetClipboardFormat(int format) const {
  // 0 stands for no format: with ten formats, -1 and 10 both give 0.
  if (format < 0 || format >= BEAM_CF_COUNT) return 0;
  return m_clipboardFormats[static_cast<size_t>(format)];
}

COLORREF CBjelkeApp::GetColour(int entry) { return TableColour(entry, DefaultColours()); }

COLORREF CBjelkeApp::GetDefaultColour(int entry) { return HvnDefaultColour(entry, DefaultColours()); }

const CRuntimeClass* CBjelkeApp::GetFrameClass() { return RUNTIME_CLASS(CStatBjelk3WaySplitter); }
const CRuntimeClass* CBjelkeApp::GetTreeViewClass() { return RUNTIME_CLASS(CTreeViewEx); }

void CBjelkeApp::GetModelTitle(int modelType, std::string& title) {
  if (modelType == BEAM_MODEL_STATICS) title = TvxLoadString(IDS_BEAM_MODEL_TITLE_FIRST);
}

// The question flag is ignored at this level; a program that asks for the model overrides the
// method.
void CBjelkeApp::NewDocumentWithModel(bool) { OnFileNew(); }

void CBjelkeApp::RegisterDocTemplates() {
  // The resource and the classes come from virtual methods, so one registration serves each
  // program. The defaults are 0 and null for the resource and the document class, which a program
  // has to replace.
  auto* main =
      new CTvxMultiDocTemplate(GetTemplateResourceId(), GetDocumentClass(), GetFrameClass(), GetTreeViewClass());
  AddDocTemplate(main);
  m_pMainTemplate = main;
  // The graphic input and the section-force curves on their own.
  auto* input = new CTvxMultiDocTemplate(IDR_BEAM_INPUT_GRAPHICS, GetDocumentClass(),
                                         RUNTIME_CLASS(CKnuteOpplKBGrafFrame), RUNTIME_CLASS(CKnuteOpplKBGrafView));
  AddDocTemplate(input);
  m_pInputTemplate = input;
  auto* result = new CTvxMultiDocTemplate(IDR_BEAM_RESULT_GRAPHICS, GetDocumentClass(),
                                          RUNTIME_CLASS(CTKombKBSnittGrafFrame), RUNTIME_CLASS(CTKombKBSnittGrafView));
  AddDocTemplate(result);
  m_pResultTemplate = result;
}

bool CBjelkeApp::InitInstance() {
  // These are callbacks, so RunStartup decides when each one runs. They capture this, and the
  // virtual calls in them reach the derived program's versions.
  return RunStartup({.registryKeyId = IDS_BEAM_REGISTRY_KEY,
                     .registerTemplates =
                         [this] {
                           BeamInstallPrintFigures();
                           RegisterDocTemplates();
                         },
                     .makeMainFrame = [this] { return MakeMainFrame(); },
                     .afterDirectories = [this] { OnStartupComplete(); }});
}

void CBjelkeApp::DestroyMainFrame() {
  CHvnWinApp::DestroyMainFrame();
  // Cleared after the base class has taken down the frame, so the template getters answer null
  // from then on.
  m_pMainTemplate = m_pInputTemplate = m_pResultTemplate = nullptr;
}

CStatBjelkTvxRec* CBjelkeApp::GetActiveBeam() {
  CTvxDocument* doc = GetActiveDocument();
  return doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

// ---- commands

void CBjelkeApp::OnModelStatics() {
  // The type and the title are set before the document is created, since new documents take the
  // model type from here.
  m_nNewModelType = BEAM_MODEL_STATICS;
  GetModelTitle(BEAM_MODEL_STATICS, m_strModelTitle);
  NewDocumentWithModel(false);
}

void CBjelkeApp::OnNationalAnnex(int annex) {
  // Stored before looking for a document, so the choice holds for later documents even when none
  // is open.
  m_nNewAnnex = annex;
  CTvxDocument* doc = GetActiveDocument();
  CStatBjelkTvxRec* run = doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
  if (!run) return;
  // Must be open before the write: what is written until the method returns becomes one undo step.
  CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
  run->SetNationalAnnex(annex, kAnnexWriteFlags);
}

std::span<const TvxCommand<CBjelkeApp>> CBjelkeApp::Commands() {
  using App = CBjelkeApp;
  // Static because the returned span only points at the rows, which must outlive the call. The
  // lambdas capture nothing and get the application as an argument. A row with lastId answers the
  // whole id range up to it.
  static const TvxCommand<App> table[] = {
      {.id = ID_FILE_NEW, .run = [](App& app, UINT) { app.NewDocumentWithModel(app.AskModelOnNew()); }},
      {.id = ID_BEAM_MODEL_STATICS,
       .run = [](App& app, UINT) { app.OnModelStatics(); },
       .update =
           [](App& app, CCmdUI& ui) {
             CStatBjelkTvxRec* run = app.GetActiveBeam();
             // Without an active beam the item is unchecked, even though a model type for new
             // documents is set.
             ui.SetCheck(run && run->GetModelType() == BEAM_MODEL_STATICS ? 1 : 0);
           }},
      {.id = ID_BEAM_ANNEX_DEFAULT,
       .run = [](App& app, UINT id) { app.OnNationalAnnex(id == ID_BEAM_ANNEX_DEFAULT ? 0 : 1); },
       .update =
           [](App& app, CCmdUI& ui) {
             CStatBjelkTvxRec* run = app.GetActiveBeam();
             // With no beam open the check mark shows the annex the next document will get.
             const int annex = run ? run->GetNationalAnnex() : app.GetNewAnnex();
             // For annex 1 the item with id ID_BEAM_ANNEX_DEFAULT + 1 is checked, so the ids must
             // run in step with the annex numbers.
             ui.SetCheck(annex == static_cast<int>(ui.m_nID - ID_BEAM_ANNEX_DEFAULT) ? 1 : 0);
           },
       .lastId = ID_BEAM_ANNEX_NORWEGIAN},
  };
  return table;
}
