#pragma once
// The limits dialog of a numeric column ("Endre grenser"): shows the
// program's fixed limits, lets the user switch and move the user limits and
// the accepted default, checks that they agree, stores them in the column
// descriptor (so every record of the class follows at once) and saves them
// for the user.
#include <array>

#include "framework/records/data_source.h"
#include "framework/shell/edit_data.h"
#include "framework/shell/tvx_dialog.h"

inline constexpr UINT IDD_TVX_LIMITS = 908;
inline constexpr int IDC_TVX_LIMITS_PROGRAM_MIN_ON = 23120;
inline constexpr int IDC_TVX_LIMITS_PROGRAM_MIN = 23121;
inline constexpr int IDC_TVX_LIMITS_PROGRAM_MAX_ON = 23122;
inline constexpr int IDC_TVX_LIMITS_PROGRAM_MAX = 23123;
inline constexpr int IDC_TVX_LIMITS_USER_MIN_ON = 23124;
inline constexpr int IDC_TVX_LIMITS_USER_MIN = 23125;
inline constexpr int IDC_TVX_LIMITS_USER_MAX_ON = 23126;
inline constexpr int IDC_TVX_LIMITS_USER_MAX = 23127;
inline constexpr int IDC_TVX_LIMITS_DEFAULT_ON = 23128;
inline constexpr int IDC_TVX_LIMITS_DEFAULT = 23129;

// Messages of the consistency checks, in the order they are made.
inline constexpr UINT IDS_TVX_PROGRAM_MIN_ABOVE_MAX = 27155;
inline constexpr UINT IDS_TVX_USER_MIN_ABOVE_MAX = 27156;
inline constexpr UINT IDS_TVX_USER_MIN_BELOW_PROGRAM = 27157;
inline constexpr UINT IDS_TVX_USER_MAX_ABOVE_PROGRAM = 27158;
inline constexpr UINT IDS_TVX_DEFAULT_OUTSIDE = 27159;

class CTvxEdit;

class CEndreGrenserDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CEndreGrenserDialog)
 public:
  // Keeps a copy of the cell whose column it edits.
  explicit CEndreGrenserDialog(const CTvxDataCell& cell);
  bool OnInitDialog() override;
  void OnOK() override;

  const CTvxDataCell& GetCell() const { return m_cell; }

 private:
  // The five edits in the order they are parsed.
  static constexpr std::array<int, 5> kEdits = {IDC_TVX_LIMITS_PROGRAM_MIN, IDC_TVX_LIMITS_PROGRAM_MAX,
                                                IDC_TVX_LIMITS_USER_MIN, IDC_TVX_LIMITS_USER_MAX,
                                                IDC_TVX_LIMITS_DEFAULT};
  // The first two edits show the fixed limits.
  static constexpr size_t kFixedEdits = 2;
  // Whether edit `index` shows a fixed limit the column does not have.
  bool IsUnsetFixedLimit(int index) const;
  // Each edit enabled exactly while its check box is checked.
  void EnableByCheck(int checkId, int editId);
  // A new edit wrapper takes the column's format and shows its value.
  void SetUpEdit(CTvxEdit& edit, int index);

  CTvxDataCell m_cell;
  CTvxColInfo* m_pColInfo = nullptr;
};
