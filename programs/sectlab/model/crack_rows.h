#pragma once
// The crack rows of sectlab: one serviceability load case per row of the
// section's crack list (136), for slabs and beams or for columns and walls.
// A row may be a characteristic combination whose stresses alone are
// checked. The lists copy and paste their input columns under the group's
// format, print tables 1452 and 1453 with the crack figure of each case, and
// answer the extremes of the results that the detailing checks read.
#include <memory>

#include "engine/concrete/section_rows.h"
#include "engine/slabs/column_results.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "programs/sectlab/report/strain_figure.h"

class CHvnPrintFile;
class CKolmiru1TvxRec;

// The version from which the stress-check-only flag is stored.
inline constexpr int kSectStressOnlyVersion = 623;
// Clipboard formats of the two crack lists.
inline constexpr const char* SECT_FORMAT_CRACK_BEAM = "HVNW Kolmir Riss Dekke/Bjelke";
inline constexpr const char* SECT_FORMAT_CRACK_COLUMN = "HVNW Kolmir Riss Soyle";

// Crack row of slabs and beams: 3 MEdG, 4 MEdQ (kNm), 7 the stress-check-only flag.
class CTRisBDB1SnittRec : public CTRisEuroBDSnittRec {
  TVX_DECLARE_SERIAL(CTRisBDB1SnittRec)
 public:
  enum B1Column { colStressOnly = 7 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool IsStressCheckOnly() override { return m_stressOnly != 0; }
  float TotalMoment() const { return m_longTerm + m_shortTerm; }
  // The crack figure of the case; 1.
  int DrawFigure(CTvxDrawing& drawing, int flag, const SectFigureColours& colours);

  int m_stressOnly = 0;
};

// Crack row of columns and walls: 3 MEdG, 5 MEdQ, 4 NEdG, 6 NEdQ, 9 the stress-check-only flag.
class CTRisSB1SnittRec : public CTRisEuroSSnittRec {
  TVX_DECLARE_SERIAL(CTRisSB1SnittRec)
 public:
  enum B1Column { colStressOnly = 9 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  int ColumnVersion(int column) const override;
  bool IsStressCheckOnly() override { return m_stressOnly != 0; }
  float TotalMoment() const { return m_mg + m_mq; }
  // The minimum area for crack control on `side` (1: rows whose total moment
  // is not positive, 0: not negative) when the steel is in tension; else 0.
  float GetCrackMinReinforcement(int side);
  int DrawFigure(CTvxDrawing& drawing, int flag, const SectFigureColours& colours);

  int m_stressOnly = 0;
};

// What the two crack lists share.
class CTRisB1SnittList : public CTvxRecordList {
  TVX_DECLARE_DYNAMIC(CTRisB1SnittList)
 public:
  int GetCalcState() override;
  int GetKeptCalcState(int column) override;
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  // A node that labels its rows "Snittkrefter: n" (the application's class).
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;

  // Tables 1452 and 1453 and, with details, the crack figure of every case.
  void PrintTables(CHvnPrintFile& file, bool details, const SectFigureColours& colours);
  // The largest crack-control minimum of `side` over the rows; 0 for none.
  float GetMaxCrackMinReinforcement(int side);
  // Whether a row's stress is beyond its limit (kind 1 steel, 0 concrete);
  // `limit` is the limit of the governing row (of the last row when none is beyond).
  bool FindStressLimitExceeded(int kind, float& limit);

 protected:
  virtual bool IsColumnGroup() const = 0;
  // A row's values; 0 for a record of another class.
  virtual float RowMinReinforcement(CTvxRecord* row, int side) = 0;
  virtual float RowStress(CTvxRecord* row, int kind, float& limit) = 0;
  virtual int DrawRowFigure(CTvxRecord* row, CTvxDrawing& drawing, const SectFigureColours& colours) = 0;
};

class CTRisBDB1SnittList : public CTRisB1SnittList {
  TVX_DECLARE_SERIAL(CTRisBDB1SnittList)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;

 protected:
  bool IsColumnGroup() const override { return false; }
  float RowMinReinforcement(CTvxRecord* row, int side) override;
  float RowStress(CTvxRecord* row, int kind, float& limit) override;
  int DrawRowFigure(CTvxRecord* row, CTvxDrawing& drawing, const SectFigureColours& colours) override;
};

class CTRisSB1SnittList : public CTRisB1SnittList {
  TVX_DECLARE_SERIAL(CTRisSB1SnittList)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;

 protected:
  bool IsColumnGroup() const override { return true; }
  float RowMinReinforcement(CTvxRecord* row, int side) override;
  float RowStress(CTvxRecord* row, int kind, float& limit) override;
  int DrawRowFigure(CTvxRecord* row, CTvxDrawing& drawing, const SectFigureColours& colours) override;
};

// The grid of the crack rows of slabs and beams: view columns 0-2 and 24 the
// row's input, 3-23 its results.
class CTRisBDB1SnittInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTRisBDB1SnittInfo)
 public:
  static constexpr int kStressOnlyView = 24;
  // Rows of `rows` (the document's crack list when null); only the input
  // columns with `inputOnly`.
  virtual void Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows = nullptr);
};

// The grid of the crack rows of columns and walls: view columns 0-4 and 26
// the row's input, 5-25 its results.
class CTRisSB1SnittInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTRisSB1SnittInfo)
 public:
  static constexpr int kStressOnlyView = 26;
  virtual void Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows = nullptr);
};
