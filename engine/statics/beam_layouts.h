#pragma once
// The column layouts of the continuous beam's tables: for each table the row
// source, which record column every view column shows (of the row record, of
// a record it points at, or of a record reached from it), which cells are
// read-only, where rows may be inserted or removed, and how the table follows
// changes of other lists. Grids, forms and printed tables show the model
// through them; the meaning and limits of each column are the record's own.
#include <string>
#include <utility>
#include <vector>

#include "engine/statics/beam_run_record.h"
#include "framework/records/spread_info.h"

// Sent to a layout's window when a list the table depends on changed
// (wParam the list id, lParam the layout): the window refreshes its choice
// lists or its row count. Windows that do not care answer 0.
inline constexpr UINT BEAM_MSG_LAYOUT_LIST_CHANGED = 0x8070;

// ---- the supports sheet and its clipboard rows

// One row per node (list 115).
class CKnuteOpplVKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKnuteOpplVKBInfo)
 public:
  enum ViewColumn { vcX = 0, vcType = 1, vcColumnBelow = 2, vcColumnAbove = 3, vcWidth = 4, vcEccentricity = 5 };
  // The source is the run record.
  void AttachSource(CTvxDataSource* source) override;
  bool IsCellLocked(int viewColumn, int row) override;
  bool InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) override;
  // A column geometry's name typed into idU or idO points the node at it.
  bool SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row) override;
  bool GetCellText(std::string& text, int viewColumn, int row, int flags, int stringBase) override;

  // The support type of a row (view column 1); -1 without a record.
  int SupportTypeOf(int row);
};

// The clipboard row of one node.
class CKnuteOpplVKBClipInfo : public CKnuteOpplVKBInfo {
  TVX_DECLARE_DYNAMIC(CKnuteOpplVKBClipInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  virtual void SetNodeByIndex(CStatBjelkTvxRec* root, int index);
};

// ---- the spans sheet

// One row per span (list 111).
class CStavKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CStavKBInfo)
 public:
  enum ViewColumn { vcLength = 0, vcSectionType = 1, vcSectionName = 2, vcAxis = 3, vcSecondMoment = 4, vcArea = 5 };
  void AttachSource(CTvxDataSource* source) override;
  // The span's cross-section at x = 0, or its statics object.
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  CTvxRecord* CreateTempRecord(int viewColumn) override;
  bool IsCellLocked(int viewColumn, int row) override;
  bool InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) override;
  // A cross-section name typed into the id column gives the span that section.
  bool SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row) override;

 protected:
  CStatBjelkTvxRec* Run() const;
};

// The clipboard rows of the spans, with each span's cross-section and each
// node's span after the rows.
class CStavKBClipInfo : public CStavKBInfo {
  TVX_DECLARE_DYNAMIC(CStavKBClipInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  void CopyRows(CArchive& ar) override;
  // Rows and pairs are both read before anything changes.
  void PasteReplaceAll(CArchive& ar) override;
  // The pairs after the rows, one per span: a valid cross-section index
  // gives span i that section, a valid span index sets node i's span.
  void ApplyPairs(const std::vector<std::pair<LONG, LONG>>& pairs);
};

// ---- the main geometry: nodes and their spans in one table

class CKnuteOpplKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKnuteOpplKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  CTvxRecord* CreateTempRecord(int viewColumn) override;
  bool CanInsertRow(int index) override;
  bool CanRemoveRow(int index) override;
  bool IsCellLocked(int viewColumn, int row) override;
  bool InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) override;
  // An emptied node list gets a node at once; the window hears of changed
  // column geometries and cross-sections.
  void OnListChanged(CTvxRecordList* list, bool inserted) override;
};

// ---- material, column data, name lists

class CGenMatKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGenMatKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// A layout whose row source is one record of the model, chosen by the view.
class CBeamRecordInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBeamRecordInfo)
 public:
  // Nothing for null; the columns are defined the first time only.
  virtual void SetRecord(CStatBjelkTvxRec* root, CTvxRecord* record);
  // The record at the index of the layout's list.
  virtual void SetRecordByIndex(CStatBjelkTvxRec* root, int index);

 protected:
  virtual void DefineColumns() = 0;
  virtual CTvxRecordList* ListOf(CStatBjelkTvxRec* root) = 0;
  // The row source for the record (the record itself unless a layout shows a list of it).
  virtual CTvxDataSource* RowSourceOf(CTvxRecord* record) { return record; }
};

class CSoylOpplTvxInfo : public CBeamRecordInfo {
  TVX_DECLARE_DYNAMIC(CSoylOpplTvxInfo)
 protected:
  void DefineColumns() override;
  CTvxRecordList* ListOf(CStatBjelkTvxRec* root) override { return root->GetColumnGeometries(); }
};

class CSoyleGeomListInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CSoyleGeomListInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};
class CLasterKBListInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CLasterKBListInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};
class CKombinasjonerKBListInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKombinasjonerKBListInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// ---- load cases and their loads

class CLastKBInfo : public CBeamRecordInfo {
  TVX_DECLARE_DYNAMIC(CLastKBInfo)
 protected:
  void DefineColumns() override;
  CTvxRecordList* ListOf(CStatBjelkTvxRec* root) override { return root->GetLoadCases(); }
};

// The single loads of one load case (its list 118).
class CEnkLastKBInfo : public CBeamRecordInfo {
  TVX_DECLARE_DYNAMIC(CEnkLastKBInfo)
 public:
  enum ViewColumn { vcKind = 0, vcSpan = 1, vcX1 = 2, vcExtent = 3, vcValue1 = 4, vcValue2 = 5 };
  bool IsCellLocked(int viewColumn, int row) override;
  // A changed span list changes what the span column can point at.
  void OnListChanged(CTvxRecordList* list, bool inserted) override;

 protected:
  void DefineColumns() override;
  CTvxRecordList* ListOf(CStatBjelkTvxRec* root) override { return root->GetLoadCases(); }
  CTvxDataSource* RowSourceOf(CTvxRecord* record) override;
};

// ---- combinations and their rows

class CKombKBInfo : public CBeamRecordInfo {
  TVX_DECLARE_DYNAMIC(CKombKBInfo)
 protected:
  void DefineColumns() override;
  CTvxRecordList* ListOf(CStatBjelkTvxRec* root) override { return root->GetCombinations(); }
};

// The rows of one combination (its list 120).
class CEnkKombKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CEnkKombKBInfo)
 public:
  enum ViewColumn { vcLoadCase = 0, vcGammaMax = 1, vcKind = 2, vcGammaMin = 3, vcPsi = 4 };
  // The first combination; with the index mode the load case is a pointer
  // by index into the load cases (as the clipboard writes it), else its name.
  virtual void ShowFirstCombination(CStatBjelkTvxRec* root, bool indexMode);
  virtual void SetCombination(CStatBjelkTvxRec* root, CTvxRecord* combination, bool indexMode);
  virtual void SetCombinationByIndex(CStatBjelkTvxRec* root, int index, bool indexMode);
  bool IsCellLocked(int viewColumn, int row) override;
  // A load-case name typed into the first column makes the row that case's.
  bool SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row) override;
  void OnListChanged(CTvxRecordList* list, bool inserted) override;

 private:
  CStatBjelkTvxRec* m_pRoot = nullptr;
};

// ---- results

// The section forces of one span for one combination or an extreme.
class CTKombKBSnittInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTKombKBSnittInfo)
 public:
  void Setup(CStatBjelkTvxRec* root, int spanIndex, CTvxRecord* combination, int extremeIndex);
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;

 private:
  CTvxRecord* m_pCombination = nullptr;
  int m_nExtreme = -1;
  bool m_bColumnsSet = false;
};

// The support reactions of every node for one combination or an extreme.
class CTOpplKKreftKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTOpplKKreftKBInfo)
 public:
  void Setup(CStatBjelkTvxRec* root, CTvxRecord* combination, int extremeIndex);
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  CTvxRecord* GetCombination() const { return m_pCombination; }
  int GetExtremeIndex() const { return m_nExtreme; }

 private:
  CTvxRecord* m_pCombination = nullptr;
  int m_nExtreme = -1;
  bool m_bColumnsSet = false;
};

// The section division of the first span.
class CKSnittDelKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKSnittDelKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The first record of a list whose text column equals a name; null for none.
CTvxRecord* BeamFindByName(CTvxRecordList* list, int column, const std::string& name);
