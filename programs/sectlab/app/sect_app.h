#pragma once
// sectlab, the concrete cross-section program: its application object (the
// program's identity, colour table and clipboard formats, start-up with the
// two document templates and the shared main frame, the model and Eurocode
// commands), the model chooser that opens every new document, and the
// development-team dialog.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/shell/app.h"
#include "framework/shell/tvx_dialog.h"
#include "programs/sectlab/app/sect_app_ids.h"
#include "framework/shell/program_main_frame.h"

class CKolmiru1TvxRec;

// The clipboard formats the program registers, in their order.
inline constexpr int SECT_CF_COUNT = 22;

class CTvxKolm1App : public CHvnWinApp {
  TVX_DECLARE_DYNAMIC(CTvxKolm1App)
 public:
  CTvxKolm1App();
  ~CTvxKolm1App() override;

  bool InitInstance() override;
  bool IsModule(int moduleId) const override;
  UINT GetCreditsTemplate() const override { return IDD_SECT_HIDDEN_INFO; }
  UINT GetSplashBitmapId() override { return IDB_SECT_SPLASH; }

  // ---- colours: the framework's questions answered from the table
  COLORREF GetColour(int kind) override;
  COLORREF GetDefaultColour(int entry) override;
  COLORREF GetPrimaryColour() override { return Entry(0); }
  COLORREF GetMarkedBackColour() override { return Entry(11); }
  COLORREF GetAlertColour() override { return Entry(13); }
  COLORREF GetHelpBackColour() override { return Entry(14); }
  COLORREF GetReadOnlyBackColour() override { return Entry(15); }
  // The colour of a table entry (the user's, else the default).
  COLORREF Entry(int entry) const;
  // The table entry the framework's colour kind maps to.
  static int EntryOfKind(int kind);
  // The registered clipboard format of the table's position (0-based).
  UINT GetClipboardFormat(int index) const;

  // ---- new documents
  int GetNewModelType() const { return m_nNewModel; }
  void SetNewModelType(int model) { m_nNewModel = model; }
  int GetNewAnnex() const { return m_nNewAnnex; }
  const std::string& GetNewContents() const { return m_strNewContents; }
  void SetNewContents(const std::string& text) { m_strNewContents = text; }
  // With the chooser first (stopped by Cancel), then the first template's new document.
  void NewDocument(bool choose);
  // The model's commands: the model and its title for the next document, no chooser.
  void NewDocumentOfModel(int model);
  // The annex of new documents and, with an active document, of its root as one undoable write.
  void OnNationalAnnex(int annex);
  // The root record of the active document, or null.
  CKolmiru1TvxRec* GetActiveRoot();
  CMainFrame* GetKolmiFrame() const;

  static std::span<const TvxCommand<CTvxKolm1App>> Commands();
  // The model type of a model command, or 0.
  static int ModelOfCommand(UINT id);

 private:
  // The shared main frame with sectlab's bars, help pane, menus and report.
  static std::unique_ptr<CTvxMDIFrameWnd> MakeMainFrame();

  int m_nNewModel = 5;
  int m_nNewAnnex = 1;
  std::string m_strNewContents;
  std::vector<UINT> m_formats;
};

CTvxKolm1App* KolmGetApp();

// The model chooser "Nytt dokument": eight radio buttons in model order and
// the contents text of the new document.
class CVelgModellDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CVelgModellDialog)
 public:
  explicit CVelgModellDialog(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* exchange) override;
  // A click on a radio button: a contents text that is empty or begins with a
  // model title takes the chosen model's title in place of that title.
  void OnModelClicked(int controlId);

  // The radio index of a model type (model 0 counts as 5; others as the slab).
  static int IndexOfModel(int model);
  static int ModelOfIndex(int index);
  // The model command whose prompt and help a radio button shares.
  static UINT CommandOfControl(int controlId);
  // The contents text after choosing `model`: see OnModelClicked.
  static std::string RetitledContents(const std::string& text, int model);

  int m_nIndex = 0;
  std::string m_strContents;
};

// Registers the string tables and resources that sectlab is built with.
void SectLinkResources();
