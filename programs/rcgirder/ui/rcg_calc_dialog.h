#pragma once
// The concrete beam's calculation choices (326): what the next run does,
// with a mark before each step whose results the document holds. The
// choices are stored together on OK (first record of list 1211).
#include "beam/statics_ui/beam_dialogs.h"

// The dialog's columns over the choices record: 0 statics, 1 deflections,
// 2 minimum, 3 required, 4 capacity, 5 quantities, 6 mode, 7 cracks.
class CBetBjeBerInfo : public CStaBjeBerInfo {
  TVX_DECLARE_DYNAMIC(CBetBjeBerInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

class CBetBjeBerDial : public CBjeBerDial {
  TVX_DECLARE_DYNAMIC(CBetBjeBerDial)
 public:
  explicit CBetBjeBerDial(CTvxDocument* document = nullptr, CWnd* parent = nullptr);

  void InitControls() override;
  void OnPaint() override;
  // A control's commit asks whether to store: the mode follows the ticks first.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // "Beregne" and "Kontrollere" only while a design or check step is ticked.
  void UpdateModeButtons();

  CTvxDocument* m_pDocument;
  CBetBjeBerInfo m_info;
};

// Runs the dialog over a document; true on OK. The program installs it as
// the document's calculation dialog.
bool RcgChooseCalculation(CTvxDocument& document);
