/*
 * Sets up the application object on the beam layer: the constructor hands module, norm and data
 * version down, and the overrides name the document, tree and main frame classes for the base.
 * Since theApp is a global, its constructor has finished before main calls SpanLinkResources, so
 * nothing that loads a string or resource belongs in it.
 */
#include "programs/spanframe/app/span_app.h"

#include "beam/statics_ui/beam_tree.h"
#include "programs/spanframe/app/span_document.h"
#include "programs/spanframe/app/span_tree.h"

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

CSpanMainFrame::CSpanMainFrame() { SetGraphicsBar(IDW_SPAN_GRAPHICS_BAR, IDR_SPAN_GRAPHICS_BAR); }

CSpanMainFrame::~CSpanMainFrame() = default;

// ---- the application

CTvxPilvoApp::CTvxPilvoApp() : CBjelkeApp(SPAN_MODULE_ID, SPAN_NORM_ID, 4) { m_nDataVersion = SPAN_DATA_VERSION; }

CTvxPilvoApp::~CTvxPilvoApp() = default;

const CRuntimeClass* CTvxPilvoApp::GetDocumentClass() { return RUNTIME_CLASS(CTvxPilvoDoc); }
const CRuntimeClass* CTvxPilvoApp::GetTreeViewClass() { return RUNTIME_CLASS(CTvxStatBjelkeTreeCView); }

std::unique_ptr<CTvxMDIFrameWnd> CTvxPilvoApp::MakeMainFrame() { return std::make_unique<CSpanMainFrame>(); }

// Null when the main frame is of a class other than CSpanMainFrame.
CSpanMainFrame* CTvxPilvoApp::GetSpanFrame() const { return DynamicDowncast<CSpanMainFrame>(GetMainFrame()); }
