#pragma once
// slabpunch, the punching-shear program: its application object (identity,
// colour table, clipboard formats, the two document templates, the shared
// main frame with this program's bars and help pane, the national-annex
// commands) and the development-team dialog.
#include <memory>
#include <span>

#include "framework/shell/app.h"
#include "framework/shell/tvx_dialog.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

class CTvxGjennomKjor;

class CTvxTornaApp : public CHvnWinApp {
  TVX_DECLARE_DYNAMIC(CTvxTornaApp)
 public:
  CTvxTornaApp();
  ~CTvxTornaApp() override;

  bool InitInstance() override;
  UINT GetCreditsTemplate() const override { return IDD_GJEN_HIDDEN_INFO; }
  UINT GetSplashBitmapId() override { return 50; }

  COLORREF GetColour(int entry) override;
  COLORREF GetDefaultColour(int entry) override;
  COLORREF GetPrimaryColour() override { return GetColour(0); }
  COLORREF GetMarkedBackColour() override { return GetColour(7); }
  COLORREF GetAlertColour() override { return GetColour(13); }
  COLORREF GetHelpBackColour() override { return GetColour(15); }
  COLORREF GetReadOnlyBackColour() override { return GetColour(16); }

  // The annex of new documents and, with an active document, of its run
  // record as one undoable write.
  void OnNationalAnnex(int annex);
  int GetNewAnnex() const { return m_nNewAnnex; }
  CTvxGjennomKjor* GetActiveRun();
  static std::span<const TvxCommand<CTvxTornaApp>> Commands();

 private:
  // The shared main frame with slabpunch's bars, help pane, menus and report.
  static std::unique_ptr<CTvxMDIFrameWnd> MakeMainFrame();

  int m_nNewAnnex = 1;
};

CTvxTornaApp* GjenGetApp();

// Registers the string tables and resources slabpunch is built with.
void GjenLinkResources();
