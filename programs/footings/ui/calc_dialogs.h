#pragma once
// The footings calculation dialogs shown before every run: the reinforcement
// mode and the choices of the options record, with a mark before each
// choice whose results the document holds.
#include <vector>

#include "framework/shell/tvx_dialog.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/ui/footings_dialogs_ids.h"

class CTvxDocument;

// The retaining wall's and the strip foundation's dialog; the rectangular
// foundation's adds the column and punching choices.
class CRarovaBerDial : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CRarovaBerDial)
 public:
  explicit CRarovaBerDial(CTvxDocument* document = nullptr, CWnd* parent = nullptr);

  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Stores every choice; closes with OK only when none refused.
  void OnOK() override;
  // The marks of what the document's calculation state holds.
  void OnPaint() override;

  // Whether the field before a choice shows the mark.
  bool HasCheckMark(int fieldId) const;

  // The document whose root holds the options; set before DoModal.
  CTvxDocument* m_pDocument;
  CRarovaBerInfo m_info;

 protected:
  CRarovaBerDial(UINT templateId, CTvxDocument* document, CWnd* parent);

  struct Choice {
    UINT controlId, markId;
    int column, stateBit;
  };
  // The dialog's choices; the concrete ones follow the reinforcement mode.
  virtual std::vector<Choice> Choices() const;

 private:
  // "Kun statikk" clears and disables the concrete choices, the other modes enable them.
  void FollowMode(UINT modeId);
  void DrawCheckMark(UINT fieldId, bool flag);
};

class CRarovaFundBerDial : public CRarovaBerDial {
  TVX_DECLARE_DYNAMIC(CRarovaFundBerDial)
 public:
  explicit CRarovaFundBerDial(CTvxDocument* document = nullptr, CWnd* parent = nullptr);

 protected:
  std::vector<Choice> Choices() const override;
};

// Shows the dialog of the document's model (the rectangular foundation's
// for model 1) with undo recording locked; true when it ended with OK.
bool FootingsChooseCalculation(CTvxDocument& document, int model, CWnd* parent = nullptr);
