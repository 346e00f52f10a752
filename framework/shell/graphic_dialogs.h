#pragma once
// The small dialogs of the graphic views: the options of a draw view (its
// bars, cross-hair, grid, snap, grid spacing and zoom), the colours of the
// application's colour table that every drawing uses, and the coordinates of
// one point of a coordinate figure.
#include <memory>
#include <vector>

#include "framework/records/spread_info.h"
#include "framework/shell/tvx_dialog.h"

class CTvxEdit;

inline constexpr UINT IDD_TVX_GRAPHIC_OPTIONS = 909;
inline constexpr UINT IDD_TVX_GRAPHIC_COLOURS = 910;
inline constexpr UINT IDD_TVX_COORDINATE_PROPERTIES = 916;
inline constexpr int IDC_TVX_SHOW_TOOLBAR = 23169;
inline constexpr int IDC_TVX_SHOW_STATUS_BAR = 23170;
inline constexpr int IDC_TVX_SHOW_RULERS = 23171;
inline constexpr int IDC_TVX_SHOW_CROSS_HAIR = 23172;
inline constexpr int IDC_TVX_SHOW_GRID = 23173;
inline constexpr int IDC_TVX_SNAP_TO_GRID = 23174;
inline constexpr int IDC_TVX_GRID_SPACING = 23175;
inline constexpr int IDC_TVX_ZOOM_PERCENT = 23176;
inline constexpr int IDC_TVX_COLOUR_LIST = 23184;
inline constexpr int IDC_TVX_COLOUR_SAMPLE = 23185;
inline constexpr int IDC_TVX_COLOUR_EDIT = 23186;
inline constexpr int IDC_TVX_POINT_X = 23232;
inline constexpr int IDC_TVX_POINT_Y = 23233;

class CGrafikkOpsjonerDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CGrafikkOpsjonerDialog)
 public:
  // The enable flags, in this order.
  enum Item { kToolBox, kToolBar, kStatusBar, kRulers, kCrossHair, kGrid, kSnap, kGridSpacing, kZoom, kItemCount };

  explicit CGrafikkOpsjonerDialog(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  // Both numbers must be valid and inside their limits; else the focus goes
  // to the first that is not and the dialog stays open.
  void OnOK() override;

  bool m_bToolBox = false;  // carried through: no control shows it
  bool m_bToolBar = false;
  bool m_bStatusBar = false;
  bool m_bRulers = false;
  bool m_bCrossHair = false;
  bool m_bGrid = false;
  bool m_bSnap = false;
  bool m_bEnabled[kItemCount] = {true, true, true, true, true, true, true, true, true};
  float m_fGridSpacing = 100.0f, m_fGridSpacingMin = 1.0f, m_fGridSpacingMax = 1000.0f;
  float m_fZoom = 100.0f, m_fZoomMin = 50.0f, m_fZoomMax = 500.0f;

 private:
  CTvxEdit* NumberEdit(int id);
  bool ReadNumber(int id, float& value);
};

class CGrafikkFargerDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CGrafikkFargerDialog)
 public:
  explicit CGrafikkFargerDialog(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The working colours go back into the application's table and are stored.
  void OnOK() override;
  // The platform's colour dialog for the selected entry.
  void OnEdit();
  int GetSelected() const;

  // The working copy of the colour table.
  std::vector<COLORREF> m_colours;
};

// The coordinates of one point of a coordinate figure, bound to the x and y
// columns of its record.
class CCoorPropDlg : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CCoorPropDlg)
 public:
  // The point's record in the figure's layout (row), its x and y columns.
  CCoorPropDlg(CTvxSpreadInfo& figureInfo, int row, int xColumn, int yColumn, CWnd* parent = nullptr);
  ~CCoorPropDlg() override;
  bool OnInitDialog() override;

  CTvxSpreadInfo& GetInfo() { return m_info; }

 private:
  CTvxSpreadInfo m_info;
};
