#include "programs/spanframe/span_app.h"

#include "beam/statics_ui/beam_printout.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/framework_dialogs.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/spanframe/span_document.h"
#include "programs/spanframe/span_tree.h"

void tvx_strings_shared_link();
void tvx_strings_beam_link();
void tvx_strings_spanframe_link();
void tvx_resources_shared_link();
void tvx_resources_spanframe_link();

TVX_IMPLEMENT_DYNCREATE(CSpanMainFrame, CTvxMDIFrameWnd)

CSpanMainFrame::CSpanMainFrame() = default;
CSpanMainFrame::~CSpanMainFrame() = default;

bool CSpanMainFrame::LoadFrame(UINT resourceId, CWnd* parent) {
  if (!CTvxMDIFrameWnd::LoadFrame(resourceId, parent)) return false;
  m_pHelpPane = std::make_unique<CHelpDockingWnd>();
  if (!m_pHelpPane->Create(this, TvxLoadString(IDS_SPAN_HELP_PANE), IDW_SPAN_HELP_PANE)) {
    m_pHelpPane.reset();
    return true;
  }
  m_pHelpPane->RestoreSplit();
  return true;
}

CWnd* CSpanMainFrame::GetHelpBar() { return m_pHelpPane.get(); }
TVX_IMPLEMENT_DYNAMIC(CSpanframeApp, CHvnWinApp)

namespace {
CTvxCalcProgress g_progress;
}

void SpanLinkResources() {
  tvx_strings_shared_link();
  tvx_strings_beam_link();
  tvx_strings_spanframe_link();
  tvx_resources_shared_link();
  tvx_resources_spanframe_link();
}

CSpanframeApp::CSpanframeApp() : CHvnWinApp(SPAN_MODULE_ID, SPAN_NORM_ID, 4) {
  m_nDataVersion = SPAN_DATA_VERSION;
}

CSpanframeApp::~CSpanframeApp() {
  // The documents and their frames go before the main window they live in.
  DestroyDocTemplates();
  m_pMainWnd = nullptr;
  m_pFrame.reset();
  if (TvxGetCalcProgressService() == &g_progress) TvxSetCalcProgressService(nullptr);
}

bool CSpanframeApp::InitInstance() {
  SetRegistryKey(SPAN_REGISTRY_KEY);
  if (!LoadStdProfileSettings(4)) {
    AfxMessageBox(IDS_TVX_NO_RECENT_FILE_LIST);
    return false;
  }
  if (!CHvnWinApp::InitInstance()) return false;
  AddDocTemplate(new CTvxMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSpanDocument), RUNTIME_CLASS(CSpanFrame),
                                          RUNTIME_CLASS(CSpanTreeView)));
  m_pFrame = std::make_unique<CSpanMainFrame>();
  if (!m_pFrame->LoadFrame(IDR_MAINFRAME)) return false;
  m_pMainWnd = m_pFrame.get();
  UpdateMainWindowTitle();
  InitDirectories();
  TvxSetCalcProgressService(&g_progress);
  OpenStartupDocument();
  m_pFrame->DragAcceptFiles(true);
  m_pFrame->ShowWindow(m_nCmdShow);
  m_pFrame->UpdateWindow();
  return true;
}

int CSpanframeApp::ExitInstance() {
  const int code = CHvnWinApp::ExitInstance();
  DestroyDocTemplates();
  m_pMainWnd = nullptr;
  m_pFrame.reset();
  return code;
}

// ---- printing

bool CSpanMainFrame::CanPrint() const {
  auto* doc = DynamicDowncast<CSpanDocument>(GetActiveDocument());
  return doc && doc->GetBeam();
}

bool CSpanMainFrame::CreatePrintFile(void* request, std::unique_ptr<CTvxPrintFile>& file) {
  auto* doc = request ? DynamicDowncast<CSpanDocument>(static_cast<CObject*>(request))
                      : DynamicDowncast<CSpanDocument>(GetActiveDocument());
  if (!doc) return false;
  try {
    file = BeamPrintReport(*doc);
  } catch (const CException& e) {
    // A report that fails half-way leaves no file to print.
    TvxReportException(e);
    file.reset();
  }
  return file != nullptr;
}
