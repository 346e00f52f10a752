#pragma once
// footings, the foundation and retaining-wall program: its application object
// (identity, colour table, clipboard formats, the document template, the
// shared main frame with this program's bar and help pane, the model and
// standard commands, the development-team dialog's template).
#include <array>
#include <memory>
#include <span>
#include <string>

#include "framework/shell/app.h"
#include "framework/shell/command_table.h"
#include "programs/footings/app/geo_app_ids.h"

class CTvxRarovaKjor;

// The clipboard formats, in registration order.
inline constexpr int GEO_CF_COUNT = 23;
const std::array<const char*, GEO_CF_COUNT>& GeoClipboardFormatNames();

class CTvxHemsyApp : public CHvnWinApp {
  TVX_DECLARE_DYNAMIC(CTvxHemsyApp)
 public:
  CTvxHemsyApp();
  ~CTvxHemsyApp() override;

  bool InitInstance() override;
  UINT GetCreditsTemplate() const override { return IDD_GEO_HIDDEN_INFO; }
  UINT GetSplashBitmapId() override { return 50; }
  bool IsModule(int moduleId) const { return moduleId == 25; }

  COLORREF GetColour(int entry) override;
  COLORREF GetDefaultColour(int entry) override;
  COLORREF GetPrimaryColour() override { return GetColour(0); }
  COLORREF GetMarkedBackColour() override { return GetColour(8); }
  COLORREF GetAlertColour() override { return GetColour(14); }
  COLORREF GetHelpBackColour() override { return GetColour(16); }
  COLORREF GetReadOnlyBackColour() override { return GetColour(17); }

  // With `ask` the chooser first (Cancel makes nothing), then a new document
  // of the default model, standard and title.
  void NewDocument(bool ask);
  // A new document of the model at once; the open ones stay as they are.
  void ChooseModel(int model);
  // The standard of new documents and, with an active document, of its root
  // as one undoable write "Skrive data".
  void ChooseStandard(int standard);
  CTvxRarovaKjor* GetActiveRoot();
  static std::span<const TvxCommand<CTvxHemsyApp>> Commands();

  int m_nDefaultModel = -1;
  int m_nDefaultStandard = 1;
  std::string m_strNewTitle;
  UINT GetClipboardFormat(int index) const { return m_formats[static_cast<size_t>(index)]; }

 private:
  // The shared main frame with footings' bar, help pane, menus and report.
  static std::unique_ptr<CTvxMDIFrameWnd> MakeMainFrame();

  std::array<UINT, GEO_CF_COUNT> m_formats{};
};

CTvxHemsyApp* GeoGetApp();

// Registers the string tables and resources footings is built with.
void GeoLinkResources();
