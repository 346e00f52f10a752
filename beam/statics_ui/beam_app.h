#pragma once
// The application object shared by the beam programs (rcgirder and
// spanframe): the 26 drawing colours of their figures, the ten clipboard
// formats of the beam data, the start-up order, the three document templates
// (the three-pane document frame, the graphic input frame and the section-force
// graphic frame), the model type and national annex that new documents get,
// and the commands that choose them.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "beam/statics_ui/beam_core_ids.h"
#include "engine/statics/beam_run_record.h"
#include "framework/shell/app.h"
#include "framework/shell/main_frame.h"

class CBjelkeDocument;

// The colour table of the beam programs.
inline constexpr int BEAM_COLOUR_COUNT = 26;
// Entries the application's own colour questions answer with.
inline constexpr int BEAM_COLOUR_GRID = 0;
inline constexpr int BEAM_COLOUR_OVERRUN = 19;
inline constexpr int BEAM_COLOUR_MARKED_OBJECT = 23;
inline constexpr int BEAM_COLOUR_HELP_WINDOW = 24;
inline constexpr int BEAM_COLOUR_RESULT_FIELDS = 25;

class CBjelkeApp : public CHvnWinApp {
  TVX_DECLARE_DYNAMIC(CBjelkeApp)
 public:
  // The colour table and the clipboard formats are set up here, so that the
  // model's lists find their formats before any document exists.
  CBjelkeApp(int moduleId, int normId, int optionFlags);
  ~CBjelkeApp() override;

  // ---- what each program answers
  virtual UINT GetTemplateResourceId() { return 0; }
  virtual const CRuntimeClass* GetDocumentClass() { return nullptr; }
  virtual const CRuntimeClass* GetFrameClass();
  virtual const CRuntimeClass* GetTreeViewClass();
  // The program's main frame, not loaded yet; null stops start-up.
  virtual std::unique_ptr<CTvxMDIFrameWnd> MakeMainFrame() { return nullptr; }
  virtual void RegisterDocTemplates();
  virtual bool AskModelOnNew() { return false; }
  // The title of a model type; other types leave the title as it is.
  virtual void GetModelTitle(int modelType, std::string& title);
  virtual void NewDocumentWithModel(bool ask);
  virtual void OnStartupComplete() {}

  // ---- start-up and shut-down
  bool InitInstance() override;

  // ---- colours
  COLORREF GetColour(int entry) override;
  COLORREF GetDefaultColour(int entry) override;
  COLORREF GetPrimaryColour() override { return GetColour(BEAM_COLOUR_GRID); }
  COLORREF GetMarkedBackColour() override { return GetColour(BEAM_COLOUR_OVERRUN); }
  COLORREF GetAlertColour() override { return GetColour(BEAM_COLOUR_MARKED_OBJECT); }
  COLORREF GetHelpBackColour() override { return GetColour(BEAM_COLOUR_HELP_WINDOW); }
  COLORREF GetReadOnlyBackColour() override { return GetColour(BEAM_COLOUR_RESULT_FIELDS); }
  static const std::array<COLORREF, BEAM_COLOUR_COUNT>& DefaultColours();

  // ---- clipboard formats (BeamClipboardFormat order)
  UINT GetClipboardFormat(int format) const;

  // ---- new documents
  int GetNewModelType() const { return m_nNewModelType; }
  void SetNewModelType(int type) { m_nNewModelType = type; }
  int GetNewAnnex() const { return m_nNewAnnex; }
  const std::string& GetModelTitleText() const { return m_strModelTitle; }
  void SetModelTitleText(const std::string& title) { m_strModelTitle = title; }

  CTvxMultiDocTemplate* GetMainTemplate() const { return m_pMainTemplate; }
  CTvxMultiDocTemplate* GetInputGraphicsTemplate() const { return m_pInputTemplate; }
  CTvxMultiDocTemplate* GetResultGraphicsTemplate() const { return m_pResultTemplate; }

  // ---- commands
  void OnModelStatics();
  // The annex of new documents and, with an active document, of its beam as
  // one undoable write.
  void OnNationalAnnex(int annex);
  static std::span<const TvxCommand<CBjelkeApp>> Commands();

  // The beam run record of the active document, or null.
  CStatBjelkTvxRec* GetActiveBeam();

 protected:
  // Forgets the documents and their templates, then the frame they live in.
  void DestroyMainFrame() override;

 private:
  int m_nNewModelType = BEAM_MODEL_STATICS;
  int m_nNewAnnex = TEK_ANNEX_NORWEGIAN;
  std::string m_strModelTitle;
  CTvxMultiDocTemplate* m_pMainTemplate = nullptr;
  CTvxMultiDocTemplate* m_pInputTemplate = nullptr;
  CTvxMultiDocTemplate* m_pResultTemplate = nullptr;
  // The registered clipboard formats (BeamClipboardFormat order).
  std::array<UINT, BEAM_CF_COUNT> m_clipboardFormats{};
};

// The running beam application, or null.
CBjelkeApp* BjelkeGetApp();
