#pragma once
// The bar forms of a sectlab document: one or two grids of bar layers (by
// count for beams and columns, by spacing for slabs and walls) and, for
// beams and columns, the stirrup's diameter, cover and spacing.
#include <memory>
#include <span>

#include "framework/shell/alpha_views.h"
#include "programs/sectlab/ui/sect_sketches.h"
#include "programs/sectlab/model/bar_lists.h"

class CKolmiru1TvxRec;
class CSpreadControl;

// A bar grid of a form: the grid control and the list it shows.
struct SectBarGrid {
  int control;
  int listId;
};

class CBArmB1View : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CBArmB1View)
 public:
  CBArmB1View(UINT templateId, std::span<const SectBarGrid> grids, bool stirrups, int layoutModel);
  ~CBArmB1View() override;
  // The sketch of the document's model first, so that the help pane shows it.
  void OnInitialUpdate() override;
  void OnInitialUpdateHook() override;
  CKolmiru1TvxRec* GetRoot() const;
  // The stirrup diameters 6 to 32 mm in a combo box.
  void FillStirrupDiameterCombo(int id);
  // Fonts, widths, headings, the cells' limits and the diameters of column 1.
  static void SetupBarGrid(CSpreadControl& grid, bool spacing);
  CTvxSpreadInfo* GetBarInfo(int index) const;

 protected:
  std::span<const SectSketchByModel> m_sketches;

 private:
  std::span<const SectBarGrid> m_grids;
  bool m_bStirrups;
  int m_nLayoutModel;
  std::unique_ptr<CBTArmSB1Info> m_infos[2];
  CBTArmBB1Info m_stirrupInfo;
};

#define SECT_BAR_VIEW(Name)         \
  class Name : public CBArmB1View { \
    TVX_DECLARE_DYNCREATE(Name)     \
   public:                          \
    Name();                         \
  };
SECT_BAR_VIEW(CBTArmDekkOB1View)
SECT_BAR_VIEW(CBTArmBjeOB1View)
SECT_BAR_VIEW(CBTArmRSoyOB1View)
SECT_BAR_VIEW(CBTArmSSoyLB1View)
SECT_BAR_VIEW(CBTArmBjeFB1View)
SECT_BAR_VIEW(CBTArmDobbVeggView)
SECT_BAR_VIEW(CBTArmEnkVeggView)
#undef SECT_BAR_VIEW
