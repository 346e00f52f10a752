#pragma once
// The capacity rows of sectlab's columns and walls, and the grids of every
// capacity list: each load case a row of the section's capacity list (135)
// owning its result (273 for columns and walls, 275 for slabs and beams).
// The lists copy and paste their input columns under the group's format,
// print tables 2588 and 2589 with the strain figure of each case.
#include <memory>

#include "engine/slabs/column_results.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "programs/sectlab/report/strain_figure.h"

class CHvnPrintFile;
class CKolmiru1TvxRec;

// Clipboard formats of the capacity lists.
inline constexpr const char* SECT_FORMAT_CAPACITY_BEAM = "HVNW-EU Kolmir Kapasitet Dekke/Bjelke";
inline constexpr const char* SECT_FORMAT_CAPACITY_COLUMN = "HVNW-EU Kolmir Kapasitet Soyle";

// Capacity row of a column: 3 MEdG, 5 MEdQ, 4 NEdG, 6 NEdQ, 10 Mgr, 8 VEd, 9 cot theta.
class CTKapSB1SnittRec : public CTKapEuroSSnittRec {
  TVX_DECLARE_SERIAL(CTKapSB1SnittRec)
 public:
  float TotalMoment() const { return m_mg + m_mq; }
  // The strain figure of the case (turned: depth along x); 1.
  int DrawFigure(CTvxDrawing& drawing, int flag, const SectFigureColours& colours);
};

// Capacity row of a wall: the same columns.
class CTKapVB1SnittRec : public CTKapSB1SnittRec {
  TVX_DECLARE_SERIAL(CTKapVB1SnittRec)
};

// The capacity lists of columns and walls.
class CTKapSB1SnittList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CTKapSB1SnittList)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;
  int GetCalcState() override;
  int GetKeptCalcState(int column) override;
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // Table 2588 and (not for walls) 2589; with details the strain figure of every case.
  void PrintTables(CHvnPrintFile& file, bool details, const SectFigureColours& colours);

 protected:
  virtual bool IsWallList() const { return false; }
};

class CTKapVB1SnittList : public CTKapSB1SnittList {
  TVX_DECLARE_SERIAL(CTKapVB1SnittList)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;

 protected:
  bool IsWallList() const override { return true; }
};

// The grids of the capacity rows: view columns 0-7 the row's input, 8-26 its
// results (slabs and beams, list 275; columns and walls, list 273).
class CTKapBB1SnittInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTKapBB1SnittInfo)
 public:
  // Rows of `rows` (the document's capacity list when null); only the input
  // columns with `inputOnly`.
  virtual void Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows = nullptr);
};

class CTKapSB1SnittInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTKapSB1SnittInfo)
 public:
  virtual void Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows = nullptr);
};
