#pragma once
// The dialog that tells where a section-engine error arose during the
// calculation and which reinforcement the section had there.
#include "framework/shell/tvx_dialog.h"
#include "programs/rcgirder/model/rcg_requirements.h"

class CFeilDialogRudal : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CFeilDialogRudal)
 public:
  explicit CFeilDialogRudal(CWnd* parent = nullptr);

  // Stored before the dialog is shown.
  void SetValues(int span, float distance, float bottomArea, float bottomCover, float topArea, float topCover);
  bool OnInitDialog() override;

  RcgErrorInfo m_info;
};

// Shows the dialog for a calculation's error; what the program installs with
// RcgSetErrorInfoDialog.
int RcgShowErrorInfo(const RcgErrorInfo& info);
