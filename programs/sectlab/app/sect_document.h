#pragma once
// The sectlab document: one root record of the section (CKolmiru1TvxRec),
// the document tree of its three-pane frame, the calculation road (the
// pre-calculation dialog of the model's group, the run of the calculation
// choices, the result view afterwards) and the texts of the engine's warning
// bits.
#include <cstdint>
#include <string>

#include "framework/records/program_document.h"
#include "framework/shell/window_document.h"

class CKolmiru1TvxRec;
class CWnd;

class CTvxKolm1Doc : public CTvxWindowDocument<CHvnDocument> {
  TVX_DECLARE_DYNCREATE(CTvxKolm1Doc)
 public:
  // The root record with its lists.
  CTvxKolm1Doc();
  ~CTvxKolm1Doc() override;
  CKolmiru1TvxRec* GetRoot() const;
  const std::string& GetModelTitle() const { return m_strDocTitle; }

  // Files of version 612 or older carry no valid minimum reinforcement.
  void Serialize(CArchive& ar) override;
  // The base, then the application's model, annex and contents text.
  bool OnNewDocument() override;
  // The items of the tree control (CTreeCtrlEx); on the first build also the
  // change views' views and links.
  void BuildInputTree(CObject* tree) override;

  // ---- the calculation road
  // The pre-calculation dialog of the model's group, with undo held; true on OK.
  bool ChooseCalculation() override;
  int RunCalculation() override;
  void AfterCalculation(int result) override;
  int GetResultStateMask() override;
  // The "Show" command that brings the user back to the result kind the
  // active frame shows (32784 when none).
  UINT ChooseResultCommand();
  UINT GetWarningMessageId(UINT bit, int index) override;

  // The title string of a model type, or 0.
  static UINT GetModelTitleId(int model);

 private:
  std::string m_strDocTitle;
};

// The pre-calculation dialog of a model runs through this hook (installed by
// the checks' dialogs when they are linked); without one the choices stand.
using SectCalcChoiceDialog = bool (*)(CTvxKolm1Doc& doc, int model);
void SectSetCalcChoiceDialog(SectCalcChoiceDialog dialog);

// What the application chose for the next new document: the model type, the
// national annex and the contents text (empty: the model's title). The
// application installs the hook that fills it; without one a new document
// is a rectangular beam by the Norwegian annex.
struct SectNewDocumentChoice {
  int model = 0;
  int annex = 0;
  std::string contents;
};
using SectNewDocumentChoices = void (*)(SectNewDocumentChoice& choice);
void SectSetNewDocumentChoices(SectNewDocumentChoices choices);
