#pragma once
// The report contents dialog "Utskrift" of sectlab: the report's parts as a
// tree of check items under the model's title, bound to the report contents
// record; the full, small and empty report buttons, and OK that stores the
// choices as one undoable action.
#include "framework/records/spread_info.h"
#include "framework/shell/check_tree_dialog.h"

class CCmdUI;
class CHvnDocument;
class CKolmi3WaySplitter;
class CKolmiru1TvxRec;

inline constexpr UINT IDD_SECT_REPORT_CONTENTS = 128;
inline constexpr int IDC_SECT_REPORT_TREE = 2064;
inline constexpr int IDC_SECT_REPORT_FULL = 3;
inline constexpr int IDC_SECT_REPORT_SMALL = 4;
inline constexpr int IDC_SECT_REPORT_NONE = 5;

// The report contents record's columns 0-15 and 17 as view columns of the same numbers.
class CBetUtsDekkInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBetUtsDekkInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;
};

class CBetUtsDial : public CTvxCheckTreeDialog {
  TVX_DECLARE_DYNAMIC(CBetUtsDial)
 public:
  explicit CBetUtsDial(CHvnDocument* doc, CWnd* parent = nullptr);
  ~CBetUtsDial() override;
  void OnOK() override;

  // The parts of the two sets: set 0 the small report, set 1 the rest.
  static bool InSmallReport(int column);
  // Checks the items of set 0 and of set 1 as asked (nothing stored yet).
  void CheckSets(bool small, bool rest);
  // The item bound to a column, or null.
  HTREEITEM ItemOf(int column) const { return FindBoundItem(column); }

 protected:
  void BuildTree() override;

 private:
  CHvnDocument* m_pDoc;
  CKolmiru1TvxRec* m_pRoot;
  CBetUtsDekkInfo m_info;
};

// Command 26001 "&Innhold utskrift..." of a document's frame: the dialog over
// the frame's document; enabled while it has report contents.
void SectRunReportContents(CKolmi3WaySplitter& frame, UINT id);
void SectUpdateReportContents(CKolmi3WaySplitter& frame, CCmdUI& ui);
