#include "programs/spanframe/app/span_app.h"

#include "beam/statics_ui/beam_tree.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/print_dialog.h"
#include "programs/spanframe/app/span_document.h"
#include "programs/spanframe/app/span_mail.h"
#include "programs/spanframe/ui/span_tree.h"

void tvx_strings_shared_link();
void tvx_strings_beam_link();
void tvx_strings_spanframe_link();
void tvx_resources_shared_link();
void tvx_resources_beam_link();
void tvx_resources_spanframe_link();

TVX_IMPLEMENT_DYNCREATE(CSpanMainFrame, CBjelkeMainFrame)
TVX_IMPLEMENT_DYNAMIC(CTvxPilvoApp, CBjelkeApp)

void SpanLinkResources() {
  tvx_strings_shared_link();
  tvx_strings_beam_link();
  tvx_strings_spanframe_link();
  tvx_resources_shared_link();
  tvx_resources_beam_link();
  tvx_resources_spanframe_link();
}

// ---- the main frame

CSpanMainFrame::CSpanMainFrame() {
  SetGraphicsBar(IDW_SPAN_GRAPHICS_BAR, IDR_SPAN_GRAPHICS_BAR);
  for (const TvxCommand<CSpanMainFrame>& row : Commands()) {
    OnCommandRange(row.id, row.Last(), [this, &row](UINT id) { row.run(*this, id); });
    if (row.update) OnUpdateRange(row.id, row.Last(), [this, &row](CCmdUI& ui) { row.update(*this, ui); });
  }
}

CSpanMainFrame::~CSpanMainFrame() = default;

void CSpanMainFrame::OnSendMail() {
  if (CHvnDocument* doc = GetActiveDocument()) SpanSendDocumentAsMail(*doc);
}

std::span<const TvxCommand<CSpanMainFrame>> CSpanMainFrame::Commands() {
  using Frame = CSpanMainFrame;
  static const TvxCommand<Frame> table[] = {
      {.id = ID_FILE_SEND_MAIL,
       .run = [](Frame& f, UINT) { f.OnSendMail(); },
       .update = [](Frame& f, CCmdUI& ui) { ui.Enable(f.GetActiveDocument() != nullptr); }},
  };
  return table;
}

// ---- the application

CTvxPilvoApp::CTvxPilvoApp() : CBjelkeApp(SPAN_MODULE_ID, SPAN_NORM_ID, 4) { m_nDataVersion = SPAN_DATA_VERSION; }

CTvxPilvoApp::~CTvxPilvoApp() = default;

const CRuntimeClass* CTvxPilvoApp::GetDocumentClass() { return RUNTIME_CLASS(CTvxPilvoDoc); }
const CRuntimeClass* CTvxPilvoApp::GetTreeViewClass() { return RUNTIME_CLASS(CTvxStatBjelkeTreeCView); }

bool CTvxPilvoApp::CreateMainFrame() {
  auto frame = std::make_unique<CSpanMainFrame>();
  if (!frame->LoadFrame(IDR_MAINFRAME)) return false;
  SetMainFrame(std::move(frame));
  return true;
}

int CTvxPilvoApp::ExitInstance() { return CBjelkeApp::ExitInstance(); }

CSpanMainFrame* CTvxPilvoApp::GetSpanFrame() const { return DynamicDowncast<CSpanMainFrame>(GetMainFrame()); }

// ---- the development team
