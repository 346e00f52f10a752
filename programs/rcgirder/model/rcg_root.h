#pragma once
// The root record of every rcgirder document: the continuous beam's run
// record with the entered reinforcement, the unmet requirements, the
// quantities, the bending-schedule settings and the reinforcement sections;
// the factories that make the beam model concrete; version gates; and the
// model kinds (statics beam, concrete beam, concrete slab).
#include <string>
#include <vector>

#include "engine/statics/beam_run_record.h"
#include "programs/rcgirder/model/rcg_ids.h"

class CKLArmSKBListe;
class CKLArmBKBListe;
class CMinMangelKBListe;
class CKMengdeKBRec;
class CBoyeListeKonvRec;
class CBMatKBRec;
class CTime;
struct RcgErrorInfo;

// The program's error-information dialog (none in a headless run).
void RcgSetErrorInfoDialog(int (*dialog)(const RcgErrorInfo& info));

class CBetBjelkeTvxRec : public CStatBjelkTvxRec {
  TVX_DECLARE_SERIAL(CBetBjelkeTvxRec)
 public:
  CBetBjelkeTvxRec();
  ~CBetBjelkeTvxRec() override = default;

  static CBetBjelkeTvxRec* FromObject(CObject* object) { return DynamicDowncast<CBetBjelkeTvxRec>(object); }

  void Serialize(CArchive& ar) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
  CAppAdministrator* CreateAdministrator(int elementListId) override;
  void SetModelType(int type) override;
  void SetNationalAnnex(int value, DWORD flags) override;
  bool IsConcreteModel() override {
    return GetModelType() == BEAM_MODEL_CONCRETE_BEAM || GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
  }
  bool IsConcreteModelEx() override { return IsConcreteModel(); }
  int CollectExtremes() override;
  // The quasi-permanent (2) and the frequent and quasi-permanent (3) envelopes.
  int CollectFurtherExtremes() override;
  bool HasQuasiPermanentCombination() override;
  int GetMemberSectionKind(CStavTvxElem* member) override;
  UINT GetClipboardFormat() override;
  void FillSectionKinds(std::vector<std::pair<int, std::string>>& choices) override;
  int AddUnfulfilledRequirement(UINT messageId, CTvxRecord* record) override;
  void SetColumnFormats(CTvxDataExchange& dx, int recordType) override;
  // The short name of the chosen annex's standard ("EN", "NS", "SS-EN").
  std::string GetStandardName();
  // The printed cover names the annex's standard in full (the text's second line).
  void GetNormDisplayName(std::string& out) override;
  // The warning the title carries under the recommended values; empty otherwise.
  void GetExtraTitle(std::string& out) override;

  // The formats a list of cross-sections accepts in this model kind, and
  // the first of them that `available` holds (whole list: `all` true).
  std::vector<UINT> GetAcceptedSectionFormats();
  UINT FindPasteFormat(const std::vector<UINT>& available, bool& all);

  // Resets extreme record `index` of every member for a combination (or all).
  void ResetMemberExtremes(CKombTvxRec* combination, int index);
  // Writes the entered reinforcement into the spans and sections: zone 0
  // all, 4 bottom bars, 5 top bars, 10 flange bars, 8 stirrups (beams only).
  bool PlaceReinforcement(bool rebuild, int zone);

  // ---- Steps of the calculation (rcg_calc.cpp); each answers 1 on success ----
  // Forgets the once-per-run warnings, sets the calculation phase (0 before,
  // 1 after the reinforcement steps) and lets the first member mark its
  // capacity warnings (1 without members).
  int BeginCalcPhase(int phase);
  // The first member marks its capacity warnings as shown while the phase
  // is 0 (1 without members); the statics of a new beam lays the sections
  // that do so only after BeginCalcPhase.
  int MarkFirstPhaseWarnings();
  int CalcUlsSectionForces(CKombTvxRec* combination, int listMode, int index);
  int CalcSlsSectionForces(CKombTvxRec* combination, int mode);
  int CalcFlangeWidths();
  int CalcMinimumReinforcement();
  // Designs the section points (mode 0 every row, -2 only the minimum).
  int CalcRequiredReinforcement(int a, int mode);
  int CheckSectionResults();
  int CalcSectionStresses(float from, float to, int kind);
  int GenerateReinforcement();
  int CalcEndAnchorage();
  // Generated stirrup regions where the check found the shear resistance
  // short, at a spacing shortened to carry it; 1 when one changed.
  int TightenStirrups();
  // End anchorage bars where the crack check found the anchored bars at a
  // beam end short of the minimum for crack control; 1 when bars were added.
  int AddCrackEndBars();
  // Bars of a proposal where its crack widths or stresses pass their
  // limits; 1 when bars were added.
  int AddServiceabilityBars();
  // The checks a proposal could not meet after all its additions, one entry
  // per span and kind in the unmet requirements (its worst section).
  void ListUnmetChecks();
  // The capacity and crack boxes of the run's final results, each once.
  void WarnFinalExceedances();
  int CheckCapacity(int a, int b);
  int CheckCracks(int a, int b);
  // The statics deflections with the unmet requirements counted.
  int CalcDeflections() override;
  int MakeSummary();
  int CalcQuantities(int modelKind);
  // The reinforcement input before a run (part 0) or of one tree node.
  int CheckReinforcementInput(bool needBars, bool generating, int part, int mode);
  // The detailing rules of the entered reinforcement (rcg_rules.cpp): every
  // unmet rule becomes an entry of list 331; 1 when none is unmet.
  int CheckReinforcementRules();
  // The bending-schedule exchange file of the entered reinforcement
  // (rcg_schedule.cpp): its bytes, CR LF line ends, dated `now`. 1 when
  // every list was written.
  int WriteBendingSchedule(std::string& out, const CTime& now);
  // 0 automatic proposal, 1 from the minimum reinforcement, 2 no proposal.
  int GetProposalMode();
  // Whether "Beregne" generates bars: the automatic proposal and the one
  // from the minimum reinforcement (modes 0 and 1), not "Ikke armeringsforslag".
  bool MakesProposal();
  // Section-engine messages (20000-20019) ask whether to see where the
  // section failed; Yes opens the error-information dialog that the
  // program installed (RcgSetErrorInfoDialog) and answers its answer, No
  // answers 1. Every other message is the base's box.
  int ReportCalcError(UINT messageId, UINT style, CTvxRecord* record = nullptr, int value = 0,
                      const TekSectionMessage* section = nullptr) override;
  void ResetRequirementCount() { m_requirementCount = 0; }
  // While a run holds a backup, the input check copies the entered bars and
  // stirrups into it before it empties their lists.
  void SetInputBackup(class RcgInputBackup* backup) { m_pInputBackup = backup; }

  CKLArmSKBListe* GetBottomBars() const { return m_pBottomBars; }
  CKLArmSKBListe* GetTopBars() const { return m_pTopBars; }
  CKLArmSKBListe* GetFlangeBars() const { return m_pFlangeBars; }
  CKLArmBKBListe* GetStirrups() const { return m_pStirrups; }
  CMinMangelKBListe* GetRequirements() const { return m_pRequirements; }
  CTvxRecordList* GetReinforcementSections() const { return m_pSections; }
  CTvxRecordList* GetTeeGeometries() const { return m_pTeeGeometries; }
  CKMengdeKBRec* GetQuantities();
  CBoyeListeKonvRec* GetScheduleSettings();
  CBoyeListeKonvRec* EnsureScheduleSettings();
  CBMatKBRec* GetConcreteMaterial();
  CTvxRecord* GetGeneralReinforcement();
  bool IsStaticsDone();
  bool IsDesignDone();

  // Automatic recalculation after reinforcement edits: only while statics
  // exist (the flag is cleared when asked without them).
  void SetAutoRecalc(bool on);
  bool IsAutoRecalc();
  // Writes the reinforcement into the sections again, outside undo, when
  // automatic recalculation is on, and runs the checks of the calculation
  // choices on it.
  void RecalcReinforcement();
  // An entered bar (zone 4 or 5, between `from` and `to` along the beam) or
  // stirrup region (zone 8) was edited with automatic recalculation on: the
  // zone is placed again, the provided reinforcement of the sections updated
  // and the chosen checks run, outside undo.
  void RecalcAfterEdit(int zone, float from, float to);
  // The sections' bars and stirrups made again from the entered ones (zone
  // as PlaceReinforcement) outside a calculation: they follow the input, so
  // the calculation state stays; the document is marked changed.
  bool PlaceEnteredReinforcement(int zone);
  // After undo and redo: recalculates when reinforcement was changed.
  void RecalcAfterUndo();
  // The end of bars at the support before x (used by the reinforcement
  // drawing): end kind, diameter, length and level; 0 without a member or
  // a cross-section there.
  int GetBarEndData(float x, bool bottom, int& endKind, float& diameter, float& length, float& level,
                    bool flangeDiameter);

  void SetReinforcementChanged(bool changed) { m_reinforcementChanged = changed ? 1 : 0; }
  bool IsReinforcementChanged() const { return m_reinforcementChanged != 0; }
  int GetRequirementCount() const { return m_requirementCount; }

 private:
  void EnsureQuantities();
  // The checks of the calculation choices again; their state bits added.
  void RunChosenChecks();

  int m_autoRecalc = 0;
  int m_reinforcementChanged = 0;
  // While the checks run after an edit, their messages are not shown.
  bool m_bQuietChecks = false;
  int m_requirementCount = 0;
  class RcgInputBackup* m_pInputBackup = nullptr;
  CTvxRecordList* m_pTeeGeometries = nullptr;
  CKLArmSKBListe* m_pBottomBars = nullptr;
  CKLArmSKBListe* m_pTopBars = nullptr;
  CKLArmSKBListe* m_pFlangeBars = nullptr;
  CKLArmBKBListe* m_pStirrups = nullptr;
  CMinMangelKBListe* m_pRequirements = nullptr;
  CTvxRecordList* m_pQuantities = nullptr;
  CTvxRecordList* m_pSchedule = nullptr;
  CTvxRecordList* m_pSections = nullptr;
};

// Why the bending schedule last written cannot be built (a leg or a count
// below 0 or beyond what a bending machine makes, at its bar mark); empty
// when every value can.
std::string RcgScheduleFault();

// The message of a warning bit the calculation shows once per document
// (element 0 only); 0 for a bit without one.
UINT RcgWarningMessageId(UINT bit, int index);
