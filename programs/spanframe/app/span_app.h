#pragma once
// spanframe, the continuous-beam statics program: its application object on
// the beam layer, its main frame with both tool bars, the status bar and the
// help pane, and the development-team dialog.
#include <memory>

#include "beam/statics_ui/beam_app.h"
#include "beam/statics_ui/beam_frames.h"
#include "framework/shell/tvx_dialog.h"
#include "programs/spanframe/ui/span_ids.h"

// The beam layer's main frame with spanframe's graphic-input bar and
// help-pane width.
class CSpanMainFrame : public CBjelkeMainFrame {
  TVX_DECLARE_DYNCREATE(CSpanMainFrame)
 public:
  CSpanMainFrame();
  ~CSpanMainFrame() override;

 protected:
  int GetHelpPaneWidth() const override { return SPAN_HELP_PANE_WIDTH; }
};

class CTvxPilvoApp : public CBjelkeApp {
  TVX_DECLARE_DYNAMIC(CTvxPilvoApp)
 public:
  CTvxPilvoApp();
  ~CTvxPilvoApp() override;

  UINT GetTemplateResourceId() override { return IDR_BEAM_DOCUMENT; }
  const CRuntimeClass* GetDocumentClass() override;
  const CRuntimeClass* GetTreeViewClass() override;
  std::unique_ptr<CTvxMDIFrameWnd> MakeMainFrame() override;
  UINT GetCreditsTemplate() const override { return IDD_SPAN_HIDDEN_INFO; }
  UINT GetSplashBitmapId() override { return IDB_SPAN_SPLASH; }

  CSpanMainFrame* GetSpanFrame() const;
};

// Registers the string tables and resources that spanframe is built with.
void SpanLinkResources();
