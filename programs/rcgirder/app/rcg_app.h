#pragma once
// rcgirder, the concrete beam program: its application object on the beam
// layer (module 20, data version 624, the concrete beam's clipboard formats,
// its document, frame and tree classes and the extra document templates),
// the main frame with both tool bars, the status bar and the help pane, and
// the development-team dialog's template.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "beam/statics_ui/beam_app.h"
#include "beam/statics_ui/beam_frames.h"
#include "programs/rcgirder/app/rcg_app_ids.h"

// The concrete beam's own clipboard formats, in registration order.
inline constexpr int RCG_CF_COUNT = 15;
const std::array<const char*, RCG_CF_COUNT>& RcgClipboardFormatNames();

// The beam layer's main frame with rcgirder's graphic-input bar and
// help-pane width.
class CRcgMainFrame : public CBjelkeMainFrame {
  TVX_DECLARE_DYNCREATE(CRcgMainFrame)
 public:
  CRcgMainFrame();
  ~CRcgMainFrame() override;

  // The concrete report (input, reinforcement, capacity checks and quantities
  // by the print contents), not the statics report alone.
  std::unique_ptr<CHvnPrintFile> WriteReport(CBjelkeDocument& doc) override;

 protected:
  int GetHelpPaneWidth() const override { return RCG_HELP_PANE_WIDTH; }
};

class CTvxRudalApp : public CBjelkeApp {
  TVX_DECLARE_DYNAMIC(CTvxRudalApp)
 public:
  CTvxRudalApp();
  ~CTvxRudalApp() override;

  UINT GetTemplateResourceId() override { return IDR_BEAM_DOCUMENT; }
  const CRuntimeClass* GetDocumentClass() override;
  const CRuntimeClass* GetFrameClass() override;
  const CRuntimeClass* GetTreeViewClass() override;
  std::unique_ptr<CTvxMDIFrameWnd> MakeMainFrame() override;
  void RegisterDocTemplates() override;
  // File New always asks for the model.
  bool AskModelOnNew() override { return true; }
  void GetModelTitle(int modelType, std::string& title) override;
  // The chooser (when asked), then a new document of the chosen model;
  // Cancel makes none and keeps the model type.
  void NewDocumentWithModel(bool ask) override;
  UINT GetCreditsTemplate() const override { return IDD_RCG_HIDDEN_INFO; }
  UINT GetSplashBitmapId() override { return IDB_RCG_SPLASH; }
  // ".qzv" while the bending schedule is exported, else the documents'.
  void GetFileExtension(std::string& out, bool specific) override;
  // The entry of the beam colour table that draws an item kind (dimension
  // lines, axes, coordinates, outlines, supports, spans, bars and their
  // texts), and its colour.
  static int ColourEntryOfItem(int itemKind);
  COLORREF GetItemColour(int itemKind) { return GetColour(ColourEntryOfItem(itemKind)); }

  // The model commands of the concrete models: a new document of the model.
  void OnNewModel(int model);
  static std::span<const TvxCommand<CTvxRudalApp>> Commands();

  UINT GetRcgClipboardFormat(int index) const;
  CRcgMainFrame* GetRcgFrame() const;
  void SetExporting(bool exporting) { m_nExport = exporting ? 1 : 0; }
  bool IsExporting() const { return m_nExport != 0; }

 private:
  int m_nExport = 0;
  std::array<UINT, RCG_CF_COUNT> m_formats{};
};

// The running rcgirder application, or null.
CTvxRudalApp* RcgGetApp();
// Registers the string tables and resources that rcgirder is built with.
void RcgLinkResources();
