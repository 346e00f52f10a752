#pragma once
// The capacity rows of sectlab's slabs and beams. Every row carries the
// torsion moment of its case and owns a torsion result (list 277) beside its
// capacity result, so the beam section's torsion check finds both on the row;
// slab sections have no list 277 and their rows no torsion result.
#include <cmath>
#include <memory>

#include "engine/concrete/section_rows.h"
#include "framework/records/record_list.h"
#include "framework/records/change_view.h"
#include "framework/records/spread_info.h"
#include "programs/sectlab/report/strain_figure.h"

class CHvnPrintFile;
class CKolmiru1TvxRec;

class CTTorEuroBDSnittRec : public CTKapEuroBDSnittRec {
  TVX_DECLARE_SERIAL(CTTorEuroBDSnittRec)
 public:
  enum TorsionColumn { colTorsionResult = 12, colTorsion = 13 };
  // The record type whose column formats the program sets for column 13.
  static constexpr int kTorsionRecordType = 485;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;

  float GetTorsionMoment() override { return m_torsion; }
  CBTRowResult* GetTorsionResult() override { return DynamicDowncast<CBTRowResult>(GetPtr(colTorsionResult)); }
  bool HasTorsion() const { return std::fabs(m_torsion) > 1e-19f; }

  CTvxRecordPtr m_torsionResult;
  float m_torsion = 0;  // TEd, kNm
};

// The capacity row of slabs and beams.
class CTKapBDB1SnittRec : public CTTorEuroBDSnittRec {
  TVX_DECLARE_SERIAL(CTKapBDB1SnittRec)
 public:
  // The strain figure of the case; 1.
  int DrawFigure(CTvxDrawing& drawing, int flag, const SectFigureColours& colours);
};

// The capacity list (135) of slabs and beams: makes their rows.
class CTKapBDB1SnittList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CTKapBDB1SnittList)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
  // Table 1408 "Torsjonskontroll" of the document the print file belongs to.
  void PrintTorsionTable(CHvnPrintFile& file);

  // The capacity results, their copy and paste and report (capacity_lists.cpp).
  int GetCalcState() override;
  int GetKeptCalcState(int column) override;
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // Tables 2588 and 2589 and, with details, the strain figure of every case.
  void PrintTables(CHvnPrintFile& file, bool details, const SectFigureColours& colours);
};

// The torsion columns of the document's capacity rows: view column 0 the
// row's torsion moment, view columns 1 to 11 columns 1 to 11 of the row's
// torsion result.
class CTTorBDB1SnittInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTTorBDB1SnittInfo)
 public:
  static constexpr int kViewColumns = 12;
  // Nothing is shown without a capacity list or torsion results (slabs).
  void Attach(CKolmiru1TvxRec* root);
};
