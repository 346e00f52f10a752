#pragma once
// The concrete result forms of footings, shown only (the calculation fills
// them): the capacity of each section in a moment and a shear table, the
// crack control of each section, the column results of the rectangular
// foundation and the minimum reinforcement of each part.
#include <vector>

#include "framework/shell/alpha_views.h"
#include "framework/records/spread_info.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/model/result_infos.h"
#include "programs/footings/ui/geo_sketches.h"

class CSpreadControl;

// Templates, grids and help texts.
inline constexpr UINT IDD_FOOTINGS_CAPACITY_VIEW = 225;
inline constexpr int IDC_FOOTINGS_CAPACITY_MOMENT = 2182;
inline constexpr int IDC_FOOTINGS_CAPACITY_SHEAR = 2183;
inline constexpr UINT IDD_FOOTINGS_CRACK_VIEW = 268;
inline constexpr int IDC_FOOTINGS_CRACK_GRID = 2231;
inline constexpr UINT IDD_FOOTINGS_COLUMN_VIEW = 219;
inline constexpr int IDC_FOOTINGS_COLUMN_GRID = 2178;
inline constexpr UINT IDD_FOOTINGS_MINIMUM_VIEW = 223;
inline constexpr int IDC_FOOTINGS_MINIMUM_GRID = 2181;
inline constexpr UINT IDD_WALL_MINIMUM_VIEW = 221;
inline constexpr int IDC_WALL_MINIMUM_GRID = 2180;

// A grid column of a result form: view column, prompt, heading (symbol and unit).
struct GeoResultColumn {
  int viewColumn;
  UINT prompt;
  const char* heading;
};

// A form of read-only result grids, each over its own descriptor bound to
// the document's root record.
class CGeoResultFormView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CGeoResultFormView)
 public:
  CGeoResultFormView(UINT templateId, UINT helpTextId);
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CSpreadControl* GetGrid(int id);

 protected:
  struct Grid {
    int controlId;
    CTvxSpreadInfo* info;
    std::vector<GeoResultColumn> columns;
  };
  // The grids of the form with their columns (the first column's heading
  // follows the model: "Del" for the wall, "Retning" for the others).
  virtual std::vector<Grid> Grids() = 0;
  // The kind of explanatory sketch beside the form (-1 none).
  virtual int SketchKind() const { return -1; }
  bool IsWall() const;

 private:
  void Attach();
};

class CGeoKapBDResultView : public CGeoResultFormView {
  TVX_DECLARE_DYNCREATE(CGeoKapBDResultView)
 public:
  CGeoKapBDResultView();

 protected:
  std::vector<Grid> Grids() override;
  int SketchKind() const override { return GEO_SKETCH_KAPAS; }

 private:
  CGeoKapBDResultInfo m_moment, m_shear;
};

class CGeoRisBDResultView : public CGeoResultFormView {
  TVX_DECLARE_DYNCREATE(CGeoRisBDResultView)
 public:
  CGeoRisBDResultView();

 protected:
  std::vector<Grid> Grids() override;
  int SketchKind() const override { return GEO_SKETCH_KAPAS; }

 private:
  CGeoRisBDResultInfo m_info;
};

class CGeoKapSResultView : public CGeoResultFormView {
  TVX_DECLARE_DYNCREATE(CGeoKapSResultView)
 public:
  CGeoKapSResultView();

 protected:
  std::vector<Grid> Grids() override;
  int SketchKind() const override { return GEO_SKETCH_KAPAS; }

 private:
  CGeoKapSResultInfo m_info;
};

// The minimum table of the rectangular foundation and the strip: one row per direction.
class CGMinArmFundamView : public CGeoResultFormView {
  TVX_DECLARE_DYNCREATE(CGMinArmFundamView)
 public:
  CGMinArmFundamView();

 protected:
  CGMinArmFundamView(UINT templateId);
  std::vector<Grid> Grids() override;
  int SketchKind() const override { return GEO_SKETCH_STAR; }
  CMinArmInfo m_info;
};

// The retaining wall's: one row per part with the distance of its section.
class CGMinArmStotteView : public CGMinArmFundamView {
  TVX_DECLARE_DYNCREATE(CGMinArmStotteView)
 public:
  CGMinArmStotteView();

 protected:
  std::vector<Grid> Grids() override;
};
