#pragma once
// The calculation choices shown before every sectlab calculation: one dialog
// per element group (slabs and walls, beams, columns) with the reinforcement
// mode, the checks the group has, and left of each check the mark of the
// results the document already holds.
#include <vector>

#include "framework/records/spread_info.h"
#include "framework/shell/tvx_dialog.h"

class CTvxKolm1Doc;

// Controls of the three dialogs.
inline constexpr UINT IDD_SECT_CALC_SLAB = 124;
inline constexpr UINT IDD_SECT_CALC_BEAM = 125;
inline constexpr UINT IDD_SECT_CALC_COLUMN = 126;
inline constexpr int IDC_SECT_CALC_MINIMUM = 2032;
inline constexpr int IDC_SECT_CALC_CAPACITY = 2034;
inline constexpr int IDC_SECT_CALC_TORSION = 2035;
inline constexpr int IDC_SECT_CALC_CRACK = 2036;
inline constexpr int IDC_SECT_CALC_NM = 2037;
inline constexpr int IDC_SECT_CALC_STIFFNESS = 2038;
inline constexpr int IDC_SECT_MARK_MINIMUM = 2039;
inline constexpr int IDC_SECT_MARK_CAPACITY = 2041;
inline constexpr int IDC_SECT_MARK_TORSION = 2042;
inline constexpr int IDC_SECT_MARK_CRACK = 2043;
inline constexpr int IDC_SECT_MARK_NM = 2044;
inline constexpr int IDC_SECT_MARK_STIFFNESS = 2045;
inline constexpr int IDC_SECT_MODE_DESIGN = 2060;
inline constexpr int IDC_SECT_MODE_CHECK = 2061;
// Why "Kontrollere" cannot be chosen (empty while it can).
inline constexpr int IDC_SECT_CHECK_REASON = 2062;
// The reasons by element group, and the question before a design replaces entered bars.
inline constexpr UINT IDS_SECT_CHECK_NEEDS_FACE_BARS = 5120;
inline constexpr UINT IDS_SECT_CHECK_NEEDS_BOTH_FACES = 5121;
inline constexpr UINT IDS_SECT_CHECK_NEEDS_BARS = 5122;

// The choices record (the only one of list 1011) as one row of eight columns.
class CBetBerDekkInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBetBerDekkInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;
};

class CBetBerDial : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CBetBerDial)
 public:
  struct Choice {
    int control, column;
  };
  struct Mark {
    int control, stateBit;
  };

  // Binds the group's boxes and the mode; without the bars a check needs
  // only design is offered and the dialog says which bars are missing (the
  // stored mode changes only on OK).
  bool OnInitDialog() override;
  // Stores every choice; closes only when none was refused.
  void OnOK() override;
  // The marks of what the document's calculation state holds.
  void OnPaint() override;
  // Whether the field shows the mark.
  bool HasCheckMark(int control) const;

  CTvxKolm1Doc* m_pDocument;
  CBetBerDekkInfo m_info;

 protected:
  CBetBerDial(UINT templateId, CTvxKolm1Doc* document, std::vector<Choice> choices, std::vector<Mark> marks,
              CWnd* parent);

 private:
  std::vector<Choice> m_choices;
  std::vector<Mark> m_marks;
};

class CBetBerDekkDial : public CBetBerDial {
  TVX_DECLARE_DYNAMIC(CBetBerDekkDial)
 public:
  explicit CBetBerDekkDial(CTvxKolm1Doc* document, CWnd* parent = nullptr);
};

class CBetBerBjeDial : public CBetBerDial {
  TVX_DECLARE_DYNAMIC(CBetBerBjeDial)
 public:
  explicit CBetBerBjeDial(CTvxKolm1Doc* document, CWnd* parent = nullptr);
};

class CBetBerSoyDial : public CBetBerDial {
  TVX_DECLARE_DYNAMIC(CBetBerSoyDial)
 public:
  explicit CBetBerSoyDial(CTvxKolm1Doc* document, CWnd* parent = nullptr);
};

// The text that says why the entered bars of the model cannot be checked.
UINT SectCheckReasonId(int model);

// Shows the dialog of the model's group; true when it ended with OK, false
// for a model without one. The document holds its undo list meanwhile.
bool SectShowCalcChoices(CTvxKolm1Doc& document, int model);
