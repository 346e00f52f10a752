#pragma once
// The output-contents dialog of the beam programs ("Utskrift"): every choice
// of the printout as one tree of check boxes bound to the output record and
// its combination choices, with four presets that tick groups of items.
#include "framework/records/spread_info.h"
#include "framework/shell/check_tree_dialog.h"
#include "platform/core/resources.h"

class CStatBjelkTvxRec;
class CStaBjeUtsRec;

// The output record: view columns 0-17 its columns, 18 + n the tick of the
// n-th span choice of the extremes.
class CStaBjeUtsInfo : public CTvxSpreadInfo {
 public:
  static constexpr int kFirstSpanColumn = 18;
  void Attach(CStaBjeUtsRec* contents);
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;

 private:
  CStaBjeUtsRec* m_pContents = nullptr;
};

// One row per combination choice: view column 0 the combination's name, 1
// its calculation type, 2-6 the choice's columns 1-5, 7 + n the tick of the
// row's n-th span choice.
class CStaBjeKombUtsInfo : public CTvxSpreadInfo {
 public:
  static constexpr int kFirstSpanColumn = 7;
  void Attach(CStatBjelkTvxRec* run, CStaBjeUtsRec* contents);
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
};

// The preset groups: "&Enorm Utskrift" ticks all three, "&Full Utskrift"
// groups 0 and 1, "&Liten Utskrift" group 0, "&Ingen Utskrift" none.
enum BeamPrintoutGroup : int { BEAM_PRINT_GROUP_SMALL = 0, BEAM_PRINT_GROUP_FULL = 1, BEAM_PRINT_GROUP_HUGE = 2 };

class CStaBjeUtsDial : public CTvxCheckTreeDialog {
  TVX_DECLARE_DYNAMIC(CStaBjeUtsDial)
 public:
  CStaBjeUtsDial(CStatBjelkTvxRec* run, CWnd* parent = nullptr);
  ~CStaBjeUtsDial() override;

  // Every item of the group gets the state; its bound column follows.
  void SetItemChecks(int group, bool state);
  // The preset group of an item; -1 for an item outside the presets.
  int GetItemGroup(HTREEITEM item) const;

 protected:
  void BuildTree() override { InitControls(); }
  // Builds the tree from the output record and the model's combinations.
  virtual void InitControls();
  CStatBjelkTvxRec* GetRun() const { return m_pRun; }
  // The items a program's dialog places its own items beside.
  HTREEITEM m_hMaterialItem = nullptr;
  HTREEITEM m_hCombinationItem = nullptr;
  HTREEITEM m_hResultsItem = nullptr;

 private:
  HTREEITEM AddItem(const std::string& text, int image, HTREEITEM parent, int group, CTvxSpreadInfo* info, int column,
                    int row);
  HTREEITEM AddItem(UINT textId, int image, HTREEITEM parent, int group, CTvxSpreadInfo* info, int column, int row) {
    return AddItem(TvxLoadString(textId), image, parent, group, info, column, row);
  }
  // "Snittkrefter felt n" items below a summary item.
  void AddSpanItems(HTREEITEM parent, int group, CTvxSpreadInfo* info, int firstColumn, int row, int image);

  CStatBjelkTvxRec* m_pRun;
  CStaBjeUtsInfo m_info;
  CStaBjeKombUtsInfo m_combinationInfo;
};
