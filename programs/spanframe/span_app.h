#pragma once
// The spanframe application object.
#include "framework/shell/app.h"
#include "framework/shell/main_frame.h"

inline constexpr int SPAN_MODULE_ID = 19;
inline constexpr int SPAN_NORM_ID = 2;
inline constexpr int SPAN_DATA_VERSION = 623;
inline constexpr const char* SPAN_REGISTRY_KEY = "TQL\\KALVX\\Daduro\\SPANFRAM_32";

class CHelpDockingWnd;

// The title of the help pane and its id.
inline constexpr UINT IDS_SPAN_HELP_PANE = 27966;
inline constexpr UINT IDW_SPAN_HELP_PANE = 0xE810;

class CSpanMainFrame : public CTvxMDIFrameWnd {
  TVX_DECLARE_DYNCREATE(CSpanMainFrame)
 public:
  CSpanMainFrame();
  ~CSpanMainFrame() override;
  // The frame with the help pane docked at its right.
  bool LoadFrame(UINT resourceId, CWnd* parent = nullptr) override;
  CWnd* GetHelpBar() override;
  bool CanPrint() const override;
  // The request is the document to print (the active one when null): its
  // beam report.
  bool CreatePrintFile(void* request, std::unique_ptr<CTvxPrintFile>& file) override;

 private:
  std::unique_ptr<CHelpDockingWnd> m_pHelpPane;
};

class CSpanframeApp : public CHvnWinApp {
  TVX_DECLARE_DYNAMIC(CSpanframeApp)
 public:
  CSpanframeApp();
  ~CSpanframeApp() override;
  bool InitInstance() override;
  int ExitInstance() override;

 private:
  std::unique_ptr<CSpanMainFrame> m_pFrame;
};

// Registers the string tables and resources that spanframe is built with.
void SpanLinkResources();
