#pragma once
// The provided reinforcement that footings enters or designs: bar layers of
// each face of footing slab, wall stem and strip (one row per group of
// straight bars: diameter, count, cover, spacing, start and end, anchorage
// factors), the rectangular foundation's layers with their extent across
// the bars, and the column starter bars (diameter, number, cover).
#include <memory>

#include "engine/statics/elements.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

class CHvnPrintFile;
class CLArmSGeoInfo;

// A bar-layer list knows its id and its face: side 1 the bottom or back
// face, side 0 the top or front face.
class CLArmSGeoListe : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CLArmSGeoListe)
 public:
  CLArmSGeoListe() = default;
  explicit CLArmSGeoListe(int listId);

  // The two faces of a part go to the clipboard together: the strip's lists
  // from either, the wall's slab from 1047 and its stem from 1049 (the
  // foundation's pairs from 1041 and 1043); any other list copies nothing.
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  // Both lists of the pair replaced by the payload's two groups, each read
  // whole before either list changes; a damaged payload changes nothing and
  // says so.
  void Paste(const CTvxDataObject& data) override;
  int GetCalcState() override { return 1; }
  // Changes keep the model, stability and bearing results only.
  int GetKeptCalcState(int) override { return 7; }
  int GetListId() const { return m_listId; }
  int GetSide() const { return m_side; }
  // The sum of the layers' steel weights (kg).
  double GetSteelWeight();

 protected:
  // The pair this list copies and pastes: its format and its two lists
  // (format null when the list heads none).
  struct Pair {
    const char* format = nullptr;
    int first = 0, second = 0;
  };
  virtual Pair GetPair();
  // A new descriptor of the list class's layers.
  virtual std::unique_ptr<CLArmSGeoInfo> MakeInfo();

 private:
  int m_listId = 0;
  int m_side = 1;
};

class CLArmFGeoListe : public CLArmSGeoListe {
  TVX_DECLARE_SERIAL(CLArmFGeoListe)
 public:
  CLArmFGeoListe() = default;
  explicit CLArmFGeoListe(int listId) : CLArmSGeoListe(listId) {}

 protected:
  Pair GetPair() override;
  std::unique_ptr<CLArmSGeoInfo> MakeInfo() override;
};

class CLArmSGeoRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CLArmSGeoRec)
 public:
  enum Column {
    colDiameter = 0,
    colCount = 1,
    colCover = 2,
    colSpacing = 3,
    colStart = 4,
    colEnd = 5,
    colLength = 6,
    colAnchorStart = 7,
    colAnchorEnd = 8,
    colOrigin = 9,
    colLink = 10
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  CTvxRecord* ResolvePointer(int, int) override { return nullptr; }
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  // How the design writes a layer: spacings cut to whole 10 mm unless at most
  // 0.8 mm below the next, starts cut unless at most 2 mm below the next
  // 10 mm, ends raised unless less than 2 mm above the lower.
  void SetValues(float diameter, int count, float cover, float spacing, float start, float end, int origin,
                 float anchorStart, float anchorEnd);
  // The mass of steel per metre of width (kg); 0 without a spacing.
  virtual float GetSteelWeight();
  // The shortest layer the bar tables take (mm).
  double LeastLength();
  // Bars per metre (mm2/m); 0 without a spacing.
  float GetAreaPerMetre() const;

  float m_diameter = 12;
  int m_count = 0;
  float m_cover = 0;
  float m_spacing = 0;
  float m_start = 0, m_end = 0, m_length = 0;
  float m_anchorStart = 0, m_anchorEnd = 0;
  int m_origin = -1;
  CTvxRecordPtr m_link;

 private:
  bool m_coupling = false;
};

// A layer of the rectangular foundation: also its extent across the bars.
class CLArmFGeoRec : public CLArmSGeoRec {
  TVX_DECLARE_SERIAL(CLArmFGeoRec)
 public:
  enum { colAcrossStart = 11, colAcrossEnd = 12 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void SetValues(float diameter, int count, float cover, float spacing, float start, float end, int origin,
                 float anchorStart, float anchorEnd, float acrossStart, float acrossEnd);
  // The mass of the layer's bars (kg); 0 without a spacing.
  float GetSteelWeight() override;

  float m_acrossStart = 0, m_acrossEnd = 0;
};

// One bar-layer list of the root's problem: view columns 0 and 2 to 9 show
// the record columns of the same number (the count is not shown).
class CLArmSGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CLArmSGeoInfo)
 public:
  virtual void BindList(CTvxDataSource* root, int listId);
};

// The foundation's layers: view columns 10 and 11 show the extent across
// the bars (record columns 11 and 12).
class CLArmFGeoInfo : public CLArmSGeoInfo {
  TVX_DECLARE_DYNAMIC(CLArmFGeoInfo)
 public:
  void BindList(CTvxDataSource* root, int listId) override;
};

// The column starter bars: list 1052 (left and right faces, or all bars of a
// circular column) and 1053 (upper and lower faces).
class CBSoyleTverr;
class CSArmSGeoListe : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CSArmSGeoListe)
 public:
  bool CanCopyData() override { return true; }
  // Both lists of the problem, 1052 first, under "HVNW Rarova SøyleArmering".
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  // Both lists replaced by the payload's two groups, each read whole before
  // either list changes; a damaged payload changes nothing and says so.
  void Paste(const CTvxDataObject& data) override;
  // The bars of the kind's list as a table titled by the kind (1 left and
  // right faces, 3 upper and lower faces, any other the circular column);
  // without `title` the table explains no symbols.
  void PrintTable(CHvnPrintFile& file, int kind, bool title);
  int GetCalcState() override { return 1; }
  // A user's edit invalidates the column and punching results as bar layers do.
  int GetKeptCalcState(int) override { return 7; }
  // The bar groups as the column section's provided bars, one layer per
  // group: the ring of a circular column, both faces of a rectangle alike.
  bool CopyToSection(bool circular, CBSoyleTverr* section);
  // The list anew from the section's provided bars, one group per layer:
  // the ring (list 256) of a circular column, else the layers of list 254.
  // A section without layers leaves the list empty.
  bool CopyFromSection(bool circular, CBSoyleTverr* section);
};

class CSArmSGeoRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CSArmSGeoRec)
 public:
  enum Column { colDiameter = 0, colCount = 1, colCover = 2 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  // Total bar area (mm2).
  double GetArea() const;

  float m_diameter = 16;
  int m_count = 0;
  float m_cover = 35;
};

// The column-bar list of a kind (3: list 1053, any other: list 1052) of the
// root's problem: view column i is record column i.
class CSArmSGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CSArmSGeoInfo)
 public:
  enum { kindLeftRight = 1, kindCircular = 2, kindUpperLower = 3 };
  void BindList(CTvxDataSource* root, int kind);
};

// r(x, k) of the design's rounding: trunc(x / 10 + k) * 10, toward zero.
float GeoRoundTen(float value, float k);
