#pragma once
// Load combinations of the continuous beam and the generator of the EN 1990
// combination sets: the ultimate set (no dominant load, then one per dominant
// load case) and the serviceability set (quasi-permanent, then the
// characteristic and the frequent combination per dominant load case), with
// the factors from the run record's national annex.
#include <memory>
#include <string>

#include "engine/statics/loads.h"

// String ids of the combinations and their generator.
enum BeamCombinationText : UINT {
  IDS_COMB_CHECK_FAILED = 1159,
  IDS_COMB_NAME_DEFAULT = 1160,
  IDS_COMB_TYPE_NOT_CALCULATED = 1169,
  IDS_COMB_TYPE_FIRST = 1170,
  IDS_COMB_TYPE_CHARACTERISTIC = 1171,
  IDS_COMB_TYPE_SERVICEABILITY = 1174,
  IDS_COMB_DOMINANT_SELF_WEIGHT = 1890,
  IDS_COMB_NO_DOMINANT = 2571,
  IDS_COMB_IS_DOMINANT = 2572,
  IDS_COMB_QUASI_PERMANENT = 2573,
  IDS_COMB_DOMINANT_CHARACTERISTIC = 2574,
  IDS_COMB_DOMINANT_FREQUENT = 2575,
  IDS_COMB_REMOVE_ROWS_OF_CASE = 2578,
  IDS_COMB_ROW_KIND_FIRST = 5152,
  IDS_COMB_UNDO_GENERATE = 1970,  // "Generer kombinasjoner"
};

// Columns of a beam load case that the generator reads.
enum BeamLoadCaseColumn : int { BEAM_CASE_NAME = 2, BEAM_CASE_CATEGORY = 4, BEAM_CASE_DOMINANT = 5 };
// The self-weight load category.
inline constexpr int BEAM_CATEGORY_SELF_WEIGHT = 1;

// The EN 1990 factors with which a load case enters a combination of `type`
// ("dominant" is the dominant case of the combination, or null). 0 when the
// case has category 0, there is no run record, or the annex gives no factor
// for the type; otherwise the factors, kind 0 for self-weight and 2 (span by
// span) for a variable load, and 1.
int BeamGetCombinationFactors(CLastTvxRec* loadCase, int type, CLastTvxRec* dominant, float& gammaMax, float& gammaMin,
                              float& psi, int& kind);

// A load combination of the beam (list 119): column 2 is the generated flag,
// absent from files before version 617.
class CKombKBRec : public CKombTvxRec {
  TVX_DECLARE_SERIAL(CKombKBRec)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  bool CanCutData() override;
  enum Column { colGenerated = 2 };
  static constexpr int kGeneratedVersion = 617;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  // 1159 when a row refers to no load case or has gamma min above gamma max.
  int CheckInput() override;
  // The nodes of a combination's tree items: a list item as input (view 0),
  // its result item (1) with its own section forces (3, numbered spans),
  // deflections and reactions (4, 5).
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
  // By the tree item's view: 0 the check, 1, 3 and 5 the statics bit, 4 the
  // deflection bit for a serviceability combination.
  int GetViewCalcState(CObject* view) override;

  // The display text of a calculation type; `serviceabilityNamed` chooses
  // "Bruks" over "Karakteristisk (Bruksgrense)" for type 1, as the
  // statics-only model does.
  static std::string TypeTextFor(int type, bool serviceabilityNamed);
  // The text of a type as this model names it.
  virtual void GetTypeText(std::string& text, int type);
  // The text of the type held by the cell's record.
  virtual void GetTypeTextOfCell(std::string& text, CTvxRecord* source);
  // Removes this combination's rows of the load case. The first row found
  // asks 2578 unless `asked` is set; `remove` carries the answer. 0 on Cancel.
  virtual int RemoveRowsOfLoadCase(CLastTvxRec* loadCase, int& asked, int& remove);

  bool IsGenerated() const { return m_generated != 0; }
  // The type before the edit in progress started; -1 when none.
  int GetPreviousType() const { return m_nPreviousType; }

  int m_generated = 0;

 private:
  // Hands a changed type to the run record so that the elements' result
  // records follow it.
  void PassTypeOn();

  int m_nPreviousType = -1;
  // The type the elements last heard of.
  int m_nAnnouncedType = 0;
};

// The combinations of the beam (list 119) and their generator.
class CKombinasjonerKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CKombinasjonerKBList)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // The run record's silent check of the combinations.
  int GetCalcState() override;
  // Replaces the generated ultimate set; answers the number made.
  virtual int GenerateUlsCombinations();
  // Replaces the generated serviceability set; answers the number made.
  virtual int GenerateSlsCombinations();
  // Runs the chosen generators as one undo action; answers the number made.
  int Generate(bool uls, bool sls);
  // Position among the calculated combinations (type not -2); -1 when absent.
  int IndexOfCalculated(CKombTvxRec* combination);
  // Position among the serviceability combinations (types 1-3); -1 when absent.
  int IndexOfSls(CKombTvxRec* combination);
  // Every combination removes its rows of the case after one shared question;
  // 0 on Cancel (the case must stay).
  int RemoveRowsOfLoadCase(CLastTvxRec* loadCase);

 private:
  // Removes the generated combinations whose type passes the test.
  void RemoveGenerated(bool (*typeTest)(int));
  CKombKBRec* AppendCombination(const std::string& name, int type, bool validate);
  // Appends one row; with `validate` the kind is written last so the row rule applies.
  void AppendRow(CKombTvxRec* combination, CLastTvxRec* loadCase, float gammaMax, float gammaMin, float psi, int kind,
                 bool validate);
  // Appends the rows of every load case for which the annex gives factors.
  void AppendRows(CKombTvxRec* combination, int type, CLastTvxRec* dominant, bool validate);
};
