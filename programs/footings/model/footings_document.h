#pragma once
// The footings document without windows: the program's identity for the
// document layer (module 25), the root record, new documents with the chosen
// model and standard, the calculation hooks (which dialog, how to run, which
// result window follows), the warning texts of the calculation bits and
// whether the calculate command may be used. The application's document
// builds on it and supplies the dialog and the windows through the hooks.
#include <functional>
#include <string>

#include "framework/records/program_document.h"
#include "programs/footings/model/footing_kinds.h"
#include "programs/footings/model/footings_root.h"

inline constexpr int GEO_MODULE_ID = 25;
inline constexpr int GEO_NORM_ID = 2;
inline constexpr int GEO_DATA_VERSION = 624;

// "Kunne ikke utføre beregning"
inline constexpr UINT IDS_GEO_CALCULATION_FAILED = 5042;

// Commands of the result windows.
enum GeoResultCommand : UINT {
  GEO_CMD_MINIMUM = 32803,
  GEO_CMD_STABILITY = 32804,
  GEO_CMD_CAPACITY = 32805,
  GEO_CMD_PUNCHING = 32806,
  GEO_CMD_COLUMN = 32809,
  GEO_CMD_BEARING = 32827,
  GEO_CMD_CRACK = 32828,
};

// Whether a footings document holds what a calculation needs: load cases,
// combinations and, for the strip, its wall on the footing.
bool GeoHasInput(CTvxRarovaKjor* root);
// The message of a warning bit the calculation shows once per document in
// its group (a GeoWarningGroup); 0 for a bit without one.
UINT GeoWarningMessageId(UINT bit, int kind);

class CTvxHemsyDocumentApp : public CTvxDocumentApp {
 public:
  CTvxHemsyDocumentApp();
};

class CTvxHemsyDoc : public CHvnDocument {
 public:
  CTvxHemsyDoc();
  ~CTvxHemsyDoc() override;

  bool OnNewDocument() override;
  void Serialize(CArchive& ar) override;
  bool ChooseCalculation() override;
  int RunCalculation() override;
  void AfterCalculation(int result) override;
  bool HasInput() override;
  UINT GetWarningMessageId(UINT bit, int kind) override;
  // The saved-file path needs no frame here.
  bool CreateFrame() override { return GetRootRecord() != nullptr; }

  CTvxRarovaKjor* GetRoot() const;
  CRarovaProblem* GetProblem() const;
  // The command of the result window to open after a calculation.
  UINT ChooseResultWindow();

  // What a new document takes from the application.
  int m_newModel = GEO_MODEL_PAD;
  int m_newStandard = GEO_STANDARD_NS;
  std::string m_title;

  // The window side: the calculation dialog (OK answers true), the dialog id
  // of the active view (0 without one) and the command sent to the active
  // frame. Without them a calculation runs with the stored options and the
  // command is only remembered.
  std::function<bool(CTvxHemsyDoc&)> chooseCalculation;
  std::function<int()> activeViewDialog;
  std::function<void(UINT)> sendCommand;
  UINT m_lastResultCommand = 0;
};
