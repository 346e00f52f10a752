#pragma once
// The application-object bases of the programs: identity, directories, user
// id, recent files, colours, the framework's part of start-up and shut-down,
// and the application's file, company-data, colour and About commands.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/records/document.h"
#include "framework/shell/command_table.h"
#include "platform/ui/application.h"
#include "platform/ui/frame.h"

class CTvxMultiDocTemplate;
class CTvxMDIFrameWnd;
class CTvxDrawViewData;
class CHvnDocument;

// ".tvx" and one base-36 digit of the module id; ids outside 0..35 have no
// digit and give ".tvx" alone.
void MakeModuleExtension(std::string& out, int moduleId);
// Decimal text.
void FormatInt(std::string& out, int n);

// Frame kinds of FindFrameOfKind.
enum TvxFrameKind { TVX_FRAME_SELF = 0, TVX_FRAME_TOP = 1, TVX_FRAME_MDI_CHILD = 4, TVX_FRAME_MAIN = 5 };
// Kind 0 gives the window; otherwise the parent chain up to a frame of the
// kind; when the chain ends, kind 1 gives the top window and others null.
CWnd* FindFrameOfKind(CWnd* window, int kind);

class CTvxWinApp : public CWinApp, public CTvxDocumentApp {
  TVX_DECLARE_DYNAMIC(CTvxWinApp)
 public:
  CTvxWinApp(int moduleId, int normId, int optionFlags);
  ~CTvxWinApp() override;

  // ---- the framework's questions (programs override some)
  virtual bool LoadUserSettings();
  virtual void SaveUserSettings();
  virtual bool InitInstanceHook() { return true; }
  virtual void ExitInstanceHook() {}
  bool IsModule(int moduleId) const override { return moduleId == m_nModuleId; }
  // The credits box of the program's template (GetCreditsTemplate), if any.
  virtual void ShowCreditsDialog();
  virtual UINT GetCreditsTemplate() const { return 0; }
  virtual CTvxDocument* GetActiveDocument();
  virtual void OnChildActivate(CMDIChildWnd* /*child*/, int& /*showCommand*/) {}
  virtual void GetDocTypeName(std::string& out);
  virtual void GetFilterName(std::string& out, bool specific);
  virtual void GetDefaultDocName(std::string& out);
  virtual void GetFileExtension(std::string& out, bool specific);
  virtual void GetRegistryFileTypeId(std::string& out);
  virtual void GetFileTypeDescription(std::string& out);
  virtual COLORREF GetWindowColour() { return 0xFFFFFF; }
  virtual COLORREF GetPrimaryColour() { return 0; }
  virtual COLORREF GetMarkedBackColour() { return RGB(255, 127, 255); }
  virtual COLORREF GetAlertColour() { return RGB(255, 0, 0); }
  virtual COLORREF GetHelpBackColour() { return RGB(255, 255, 147); }
  virtual COLORREF GetReadOnlyBackColour() { return RGB(255, 255, 147); }
  virtual UINT GetSplashBitmapId() { return 0; }

  static constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
  }

  // ---- texts of the program's string table
  int GetLanguageId() const override;
  void GetLanguageName(std::string& out) const;
  void GetNormName(std::string& out) const;

  // The status bar of the main frame: a string id, or 0 and a text.
  void SetStatusText(UINT stringId, const std::string& text, bool repaintNow);
  // The preloaded out-of-memory box; Cancel (when offered) ends the program.
  void ShowOutOfMemoryBox(bool offerCancel);
  void AddToRecentFileList(const std::string& path) override;

  // ---- templates
  // The application owns its templates; the first is the main document type.
  void AddDocTemplate(CTvxMultiDocTemplate* docTemplate);
  CTvxMultiDocTemplate* GetFirstDocTemplate() const;
  const std::vector<std::unique_ptr<CTvxMultiDocTemplate>>& GetDocTemplates() const { return m_templates; }
  // Destroys the templates with their open documents.
  void DestroyDocTemplates();
  // The template of a document, or null.
  CTvxMultiDocTemplate* FindTemplateOf(const CTvxDocument* doc) const;
  // The first template made with these frame and view classes, or null.
  CTvxMultiDocTemplate* FindDocTemplate(const CRuntimeClass* frameClass, const CRuntimeClass* viewClass) const;

  // ---- start-up and shut-down
  bool InitInstance() override;
  int ExitInstance() override;
  void ShowSplash();
  void RegisterDataClipboardFormat();
  bool PreloadOutOfMemoryText();
  bool InitWorkingDirectory();
  bool InitProgramDirectory();
  // Family program directory, user id and help-file path from the workplace
  // configuration and the environment.
  bool InitDirectories();

  CTvxMDIFrameWnd* GetMainFrame() const;
  // The About box (57664).
  void OnAppAbout();
  // The commands every program has: About.
  static std::span<const TvxCommand<CTvxWinApp>> Commands();
  // The program's own help file: the executable's path with the extension ".HLP".
  std::string GetProgramHelpPath() const;
  // The settings of a kind of draw view, kept while the program runs; null
  // before a view of the kind saved them.
  CTvxDrawViewData* LookupDrawViewData(const std::string& kind) const;
  void SetDrawViewData(const std::string& kind, std::unique_ptr<CTvxDrawViewData> data);

  // ---- state
  int m_nOsClass = 0;
  int m_nOptionFlags = 0;
  int m_nDataFormat = 0;
  std::string m_strOutOfMemory;
  std::string m_strStartDir;
  std::string m_strModuleDir;
  std::string m_strProgramDir;
  std::string m_strHelpPath;
  // The executable's path; taken from the system unless set before start-up.
  std::string m_strExecutablePath;

 protected:
  std::vector<std::unique_ptr<CTvxMultiDocTemplate>> m_templates;
  std::unique_ptr<CSplashWnd> m_pSplash;
  std::map<std::string, std::unique_ptr<CObject>> m_drawViewData;
  CTvxDocumentApp* m_pPreviousDocumentApp = nullptr;
  // Set once the per-user settings were read: only then does shut-down write
  // them back, so a start that stops earlier keeps the stored recent files.
  bool m_bUserSettingsRead = false;
};

// What a program's start-up has of its own; RunStartup does the rest in the
// framework's order.
struct TvxProgramStartup {
  UINT registryKeyId = 0;  // string id of the program's registry key
  // Registers what the program makes by name and its document templates.
  std::function<void()> registerTemplates{};
  // The program's main frame, not loaded yet (null stops start-up).
  std::function<std::unique_ptr<CTvxMDIFrameWnd>()> makeMainFrame{};
  // Runs once the directories are known, before the first document (optional).
  std::function<void()> afterDirectories{};
};

class CHvnWinApp : public CTvxWinApp {
  TVX_DECLARE_DYNAMIC(CHvnWinApp)
 public:
  CHvnWinApp(int moduleId, int normId, int optionFlags);
  ~CHvnWinApp() override;

  virtual bool CanOpenRecentFile() { return true; }
  virtual void RefreshTitle() { UpdateMainWindowTitle(); }
  virtual COLORREF GetColour(int entry);
  virtual COLORREF GetDefaultColour(int /*entry*/) { return 0; }
  // The colours dialog over the colour table; false when the table is empty
  // or the user cancels.
  virtual bool RunColourDialog();

  void UpdateMainWindowTitle();
  // Opens a document the way the command line and the recent files do.
  virtual CHvnDocument* OpenDocumentFile(const std::string& path);
  bool CheckDocumentFile(const std::string& path);
  // The colour table: entry count and the string id of the first name.
  void SetColourTable(int count, UINT firstNameId);
  void LoadColours();
  void SaveColours();
  const std::vector<COLORREF>& GetColours() const { return m_colours; }
  // Entry `entry` of the table: the user's colour, else the program's
  // default from `defaults` (0 outside both).
  COLORREF TableColour(int entry, std::span<const COLORREF> defaults) const;
  // Replaces the current colours (as many as the table has).
  void SetColours(const std::vector<COLORREF>& colours);
  UINT GetColourNameId() const { return m_nColourNameId; }
  void EditColours();

  bool InitInstance() override;
  int ExitInstance() override;
  bool OnIdle(long count) override;

  // Step 7 of start-up: the command-line document, else the first recent file.
  void OpenStartupDocument();

  // ---- the main frame, which the application owns
  // Takes the loaded frame as the main window and titles it.
  void SetMainFrame(std::unique_ptr<CTvxMDIFrameWnd> frame);
  // The documents and their frames go before the main window they live in.
  virtual void DestroyMainFrame();

  // ---- commands
  void OnFileNew();
  void OnFileOpen();
  void OnOpenRecentFile(UINT id);
  void OnCompanyData();
  void OnAppExit();
  // Rebuilds the recent-file items of a menu (update handler of 57616).
  void OnUpdateRecentFileMenu(CCmdUI& ui);
  // The application's file, settings and exit commands.
  static std::span<const TvxCommand<CHvnWinApp>> Commands();

  int m_bFileOpen = 0;

 protected:
  // A program's InitInstance: registry key, recent-file list, the
  // framework's start-up, the program's templates, its main frame loaded
  // from IDR_MAINFRAME, the directories, the calculation's progress window,
  // the startup document, then the frame takes dropped files and shows.
  // False when a step fails.
  bool RunStartup(const TvxProgramStartup& startup);

  std::unique_ptr<CTvxMDIFrameWnd> m_pMainFrame;
  std::vector<COLORREF> m_colours;
  int m_nColourCount = 0;
  UINT m_nColourNameId = 0;
  bool m_bColoursLoaded = false;
};

CTvxWinApp* TvxGetApp();
CHvnWinApp* HvnGetApp();
// Entry `entry` of a program's default colour table (0 outside it).
COLORREF HvnDefaultColour(int entry, std::span<const COLORREF> defaults);
// Entry `entry` of the running program's colour table (`TableColour`); with
// no program running, the default.
COLORREF HvnTableColour(int entry, std::span<const COLORREF> defaults);
