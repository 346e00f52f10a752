#pragma once
// The statics of the continuous beam by the displacement method with one
// rotation per supported node: input validation, the tridiagonal stiffness
// of the spans with springs and clamped ends, the solution of every load
// case (and span by span for rows of kind 2), superposition into the
// combinations, extremes, span summaries and the deflections of the
// serviceability combinations. Runs synchronously when the calculation
// request is run.
#include <map>
#include <vector>

#include "engine/statics/elements.h"
#include "engine/statics/beam_statics_math.h"
#include "engine/statics/matrix.h"
#include "engine/statics/results.h"

class CStatBjelkTvxRec;
class CStaBjeBerRec;

// String ids of the statics run's messages.
enum BeamSolverText : UINT {
  IDS_SOLVER_NO_MATERIAL = 1800,
  IDS_SOLVER_NO_SECTION = 1801,
  IDS_SOLVER_NO_GEOMETRY = 1802,
  IDS_SOLVER_NO_LOAD_CASE = 1803,
  IDS_SOLVER_NO_COMBINATION = 1804,
  IDS_SOLVER_MEMBER_WITHOUT_NODE = 1805,
  IDS_SOLVER_MEMBER_WITHOUT_MATERIAL = 1806,
  IDS_SOLVER_MEMBER_WITHOUT_SECTION = 1807,
  IDS_SOLVER_COMBINATION_FAULT = 1813,
  IDS_SOLVER_NOT_STABLE = 1814,
  IDS_SOLVER_SUPPORTS_OVERLAP = 1815,
  IDS_SOLVER_NO_ULS = 1854,
  IDS_SOLVER_NO_SLS = 1855,
  IDS_SOLVER_STATICS_OUTDATED = 1858,
  IDS_SOLVER_PIVOT_ZERO = 1860,
  IDS_SOLVER_NEARLY_SINGULAR = 1861,
};

// Result bits of a run for the document's calculation state.
enum BeamResultBits : int { BEAM_RESULT_STATICS = 2, BEAM_RESULT_DEFLECTIONS = 4 };

// Parts of the validation.
enum BeamValidatePart : int {
  BEAM_VALIDATE_SHOW = 0,
  BEAM_VALIDATE_SILENT = 2,
  BEAM_VALIDATE_MATERIAL = 11,
  BEAM_VALIDATE_GEOMETRY = 14,
  BEAM_VALIDATE_SECTIONS = 17,
  BEAM_VALIDATE_ONE_SECTION = 20,
  BEAM_VALIDATE_LOAD_CASES = 29,
  BEAM_VALIDATE_ONE_LOAD_CASE = 32,
  BEAM_VALIDATE_COMBINATIONS = 35,
  BEAM_VALIDATE_ONE_COMBINATION = 38,
};

// Flexibility and stiffness of a span (list 131), stored after the columns.
class CTvxKStivhetRec : public CTvxStivhetRec {
  TVX_DECLARE_SERIAL(CTvxKStivhetRec)
 public:
  CTvxKStivhetRec();
  void Serialize(CArchive& ar) override;
  // f11 = f22 = L/(3EI), f12 = f21 = -f11/2 and its inverse (EI/L)[[4,2],[2,4]];
  // FALSE when the inversion failed (its code is kept for the caller's message).
  virtual int SetFromSection(float length, float secondMoment, float modulus);
  int GetInversionCode() const { return m_nInversionCode; }
  const CTvxMatrise& GetMatrix() const { return m_stiffness; }
  const CTvxMatrise& GetFlexibility() const { return m_flexibility; }

 private:
  CTvxMatrise m_flexibility;
  CTvxMatrise m_stiffness;
  int m_nInversionCode = 0;
};

// Which sections of a span are shown (list 123): 0 all, 1 every other, 2
// every other plus the first and last four. Changing it keeps the results.
class CKSnittDelKBRec : public CKSnittDelRec {
  TVX_DECLARE_SERIAL(CKSnittDelKBRec)
 public:
  enum Column { colMode = 0 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  int GetKeptCalcState(int /*column*/) override { return 0xFFFF; }
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  void DistributeShownFlags(CStavTvxElem* member) override { ApplyToSections(member); }
  // Sets column 1 of every section of the member by the mode.
  void ApplyToSections(CStavTvxElem* member);
  bool IsShownAt(int index, int count) override;

  int m_mode = 0;
};

class CTverrForskyKBRec;
class CTverrForskyExtKBRec;

// The statics object of a span (list 146).
class CStatikkStavKB : public CStatikkStav {
  TVX_DECLARE_SERIAL(CStatikkStavKB)
 public:
  enum Column { colValue = 0 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // The span's stiffness record from L, I at x = 0 and E.
  int CalcStiffness() override;
  // The span's records that its deflections read and write: its sections,
  // the serviceability combinations in list order, and per combination and
  // section the section's displacement record and its record of the
  // combination's forces (null where the section has none), and each
  // section's displacement envelope.
  struct DeflectionRecords {
    std::vector<CTvxTverrElem*> sections;
    std::vector<CKombTvxRec*> combinations;
    std::vector<CTverrForskyKBRec*> displacements;  // [combination][section]
    std::vector<CTKombSnittRec*> forces;            // [combination][section]
    std::vector<CTverrForskyExtKBRec*> envelopes;   // [section]
    // The member's statics object and its list of span deflections, found
    // with the records (null where it has none): on a long beam each lookup
    // through the member's lists is a walk through memory far apart.
    CStatikkStavKB* statics = nullptr;
    CTvxRecordList* spanDeflections = nullptr;
    // The span's sections were kept, and the records of their displacement
    // lists are those above, each of the beam's own class: resetting them
    // column by column resets every kept one.
    bool ownClassKept = false;
    // Per combination, whether the statics run just before handed over the
    // three moments of its records of the beam's own class (as
    // SetCurvatures takes them), section s's of combination c at
    // moments[c * momentStride + s * 3]: the curvatures then need not read
    // those records again. They lie in the run's memory, where the
    // combinations' walk wrote them, until the next statics run.
    std::vector<char> momentsHeld;
    const float* moments = nullptr;
    size_t momentStride = 0;
    CTverrForskyKBRec* Displacement(size_t combination, size_t section) const {
      return displacements[combination * sections.size() + section];
    }
    // Whether the moments of combination c were handed over, and of every one.
    bool MomentsHeld(size_t c) const { return moments && c < momentsHeld.size() && momentsHeld[c]; }
    bool AllMomentsHeld() const {
      for (size_t c = 0; c < combinations.size(); ++c)
        if (!MomentsHeld(c)) return false;
      return true;
    }
    // The member's statics object and span list, as the records are found.
    void FindMemberObjects(CStavTvxElem* member);
  };
  // Finds them for `member` and the serviceability combinations `combinations`.
  static void GatherDeflectionRecords(CStavTvxElem* member, const std::vector<CKombTvxRec*>& combinations,
                                      DeflectionRecords& out);
  // The deflection lines of every SLS combination; FALSE on a curvature fault.
  int CalcDeflectionCurve() override;
  int CalcDeflectionCurve(const DeflectionRecords& records);
  // Span and section envelopes of the SLS combinations.
  int CollectDeflections() override;
  int CollectDeflections(const DeflectionRecords& records);
  // 1805, 1806, 1807 or 0.
  int CheckInput() override;
  // Gives a cantilever at the beam's start (`firstEnd`) or end the slope of
  // the span beside it at their common support.
  virtual void SetDeflectionEndCondition(CStavTvxElem* member, bool firstEnd);
  virtual int GetIterationCount() { return 3; }
  // Positions along the span for drawing and design (flags 2, 8, 0x10, 0x20).
  float GetStartX(int flags);
  float GetEndX(int flags);

  CTvxKStivhetRec* GetStiffnessRecord();

  float m_value = 0;
};

// What a statics run found in the beam's lists: its members, nodes, cases
// and calculated combinations, the sections it kept with their result
// records, the sections in span order with each one's records, and each
// node's and member's records of the cases, combinations and extremes, and
// each member's span summaries. The next
// run of the same beam takes them from here instead of walking the records
// again, as long as no list of the program changed in between
// (CTvxRecordList::ProgramChanges: an insertion, removal or reordering
// anywhere makes the next run walk the records again).
struct BeamRunIndex {
  bool valid = false;
  unsigned long long changes = 0;  // ProgramChanges() as the run left the lists
  std::vector<CStavTvxElem*> members;
  std::vector<CKnuteTvxElem*> nodes;
  std::vector<CLastTvxRec*> cases;
  std::vector<CKombTvxRec*> combinations;
  std::vector<int> types;  // of the combinations
  std::vector<CStavTvxElem::KeptSections> kept;
  std::vector<CTvxTverrElem*> sections;
  std::vector<size_t> firstSection;
  std::vector<BeamSection> places;
  std::vector<CTKombSnittRec*> combinationRecords;
  std::vector<CTLastSnittRec*> caseRecords;
  std::vector<CTExtrBDSnittRec*> extremesByKind;
  std::vector<CTKombSnittRec*> extremesByPlace;
  std::vector<char> plainCombinations;
  std::vector<char> plainCases;
  bool plainExtremes = false;
  std::vector<CKnuteTvxElem::CaseRecords> nodeCases;
  std::vector<CKnuteTvxElem::CombinationRecords> nodeCombinations;
  std::vector<CKnuteTvxElem::CombinationRecords> nodeExtremes;
  std::vector<CTvxEndKreftRec*> endForces;
  // Each member's list of span summaries, and in it the first summary of
  // each combination [member][combination] and the extremes' [member][2].
  std::vector<CTvxRecordList*> summaryLists;
  std::vector<CTvxRecord*> summaries;
  std::vector<CTvxRecord*> extremeSummaries;
  // The deflection records' lists of the last calculation. The next one
  // fills them anew, or, where it takes this index over unchanged and
  // `deflectionRecordsHeld` says that the last run found them for it, hands
  // them over as they are.
  std::vector<CStatikkStavKB::DeflectionRecords> deflectionStorage;
  bool deflectionRecordsHeld = false;
};

// The statics run of a beam model. The run record's operations of the same
// names forward here.
class CBeamStatics {
 public:
  explicit CBeamStatics(CStatBjelkTvxRec* run) : m_pRun(run) {}

  // Result bits (2 statics, 4 deflections) or 0 when the run stopped.
  int RunCalculation(CStaBjeBerRec* request);
  // TRUE when no fault was found; part 0 shows every message found.
  int Validate(int part, int index);
  int CalcStatics();
  int SolveLoadCase(CLastTvxRec* loadCase, int spanCount, int dofCount, const CTvxMatrise& inverse);
  int CollectExtremes();
  int CalcDeflections();
  // The span summaries of a member: extreme index 0 and 1 (combination
  // null), or one combination.
  int CalcSpanForces(CStavTvxElem* member, CKombTvxRec* combination, int extremeIndex);
  // The same from the member's section records, in section order (null
  // where a section has none).
  int SummarizeSpan(CStavTvxElem* member, CKombTvxRec* combination, int extremeIndex,
                    const std::vector<CTKombSnittRec*>& records);
  // 1860 for code 1, 1861 for every other.
  void ReportMatrixError(int code);
  bool HasUlsCombination();
  bool HasSlsCombination();

  // The messages the last validation collected.
  const std::vector<UINT>& GetMessages() const { return m_messages; }

 private:
  template <class Rec>
  void CheckEach(const std::vector<Rec*>& records, UINT emptyMessage, int only);
  // Finds the load of a load case whose value lies outside its limits.
  void FindLimitsFault(CTvxRecord* loadCase);
  std::vector<CStavTvxElem*> Members();
  std::vector<CKnuteTvxElem*> Nodes();
  void ValidateGeometry();
  struct RunFrame;
  int CalcStaticsSteps();
  // The steps of a run. Scratch combinations gone, the frame's cases and
  // combinations taken and every result of theirs back to its reset value.
  void ResetResults(RunFrame& frame);
  // The frame's sections in span order and their result records, taken
  // over from `last` when given.
  void IndexSections(RunFrame& frame, BeamRunIndex* last);
  // The frame's nodes' records of its cases, combinations and extremes, and
  // its members' end-force records of its cases, taken over from `last`
  // when given.
  void IndexElements(RunFrame& frame, BeamRunIndex* last);
  // What the run found, kept in the run record for the next run.
  void KeepIndex(RunFrame& frame);
  // The records of the frame's combination c back to their reset values.
  void ResetCombination(RunFrame& frame, size_t c);
  // Each span's stiffness, then the beam's inverse; 0 (after the matrix
  // message) when one cannot be formed.
  int FormStiffness(RunFrame& frame);
  // Each load case solved while `ok`; 0 from the first that fails. Every
  // case's section records are reset, whether it is solved or not.
  int SolveLoadCases(RunFrame& frame, int ok);
  // A case's loads span by span, for the walk of the sections that gives
  // every such case its end forces and load actions at once.
  struct CaseWalk;
  // SolveLoadCase; the section records of the frame's case k (when a frame
  // is given) are taken from its index, reset, and given the case's end
  // forces and load actions, either now or, where the case's walk goes to
  // `walks`, in the walk of every case's sections.
  int SolveLoadCase(CLastTvxRec* loadCase, int dofCount, const CTvxMatrise& inverse, const RunFrame* frame, size_t k,
                    std::vector<CaseWalk>* walks);
  // The records of the frame's case k back to their reset values.
  void ResetCaseSections(const RunFrame& frame, size_t k);
  // The case's end forces and load actions added into its section records
  // from the index, after the sections were handed their records, walked
  // load by load.
  void AddSectionActionsByLoad(const RunFrame& frame, CLastTvxRec* loadCase, size_t k,
                               const std::vector<CTvxEndKreftRec*>& endForces);
  // The case's walk span by span: false (and nothing planned) where a load
  // is divided at a span end or is of a class of its own.
  bool PlanCaseWalk(const RunFrame& frame, CLastTvxRec* loadCase, size_t k,
                    const std::vector<CTvxEndKreftRec*>& endForces, CaseWalk& walk);
  // Each span's sections walked once for every planned case, each section
  // taking each case's record reset, its end forces and the actions of the
  // case's loads on the span while it is at hand.
  void WalkCaseSections(const RunFrame& frame, const std::vector<CaseWalk>& walks);
  // Each calculated combination superposed from its rows.
  void SolveCombinations(RunFrame& frame, int ok);
  // The extremes and every span's summaries; 0 when one failed.
  int CollectResults(RunFrame& frame);
  // Each span's deflection records from the run's tables, for the
  // deflection step of the same calculation.
  void HandOverDeflectionRecords(RunFrame& frame);
  // Gives each span's handed over records the serviceability combinations'
  // moments the walk of the section sums kept.
  void HandOverMoments(const RunFrame& frame);
  // A load case taken span by span with a row's factors.
  struct BySpanKey {
    CLastTvxRec* loadCase = nullptr;
    float gammaMax = 0, gammaMin = 0, psi = 0;
    auto operator<=>(const BySpanKey&) const = default;
  };
  // The cases that rows take span by span: the loads on each span alone are
  // solved on the whole beam and superposed by the row rule as plain
  // numbers, once per case for all the sets of factors its rows name.
  void SolveCasesPerSpan(RunFrame& frame, const std::vector<std::map<CLastTvxRec*, BySpanKey>>& rows);
  // A combination whose section records all take the plain sums: its rows'
  // cases and factors, and how many rows its sums take (the nodes took
  // them first).
  struct PlainSums;
  // The combination's rows summed into its records: a row of a case taken
  // span by span adds that case's superposition, every other row its case.
  // A combination of plain records gets its node sums here; its section
  // sums wait in `plain` for the walk of every such combination at once.
  int SuperposeByRows(RunFrame& frame, CKombTvxRec* combination,
                      const std::map<CLastTvxRec*, const BeamSpanCombination*>& bySpan, std::vector<PlainSums>& plain);
  // A row's case, or a case's superposition span by span, added into the
  // records of the frame's combination c.
  int AddCaseByRow(RunFrame& frame, size_t c, CLastTvxRec* loadCase, CEnkKombTvxRec* row);
  int AddBySpan(RunFrame& frame, size_t c, const BeamSpanCombination& bySpan);
  // The sums with their section sums over the whole beam, made (for every
  // set of their case) where they were not yet.
  const BeamSpanCombination& WithSectionSums(RunFrame& frame, const BeamSpanCombination& sums);
  // The node part of AddCaseByRow and AddBySpan.
  int AddCaseByRowToNodes(RunFrame& frame, size_t c, CLastTvxRec* loadCase, CEnkKombTvxRec* row);
  int AddBySpanToNodes(RunFrame& frame, size_t c, const BeamSpanCombination& bySpan);
  // SuperposeByRows where every record takes the plain sums: the nodes'
  // sums, and the section sums prepared in `out`. False (nothing done)
  // where it does not apply.
  bool PrepareSectionSums(RunFrame& frame, size_t c, const std::vector<CEnkKombTvxRec*>& rows,
                          const std::vector<const BeamSpanCombination*>& sums, PlainSums& out);
  // The prepared combinations' section records reset and given all their
  // rows in one walk of the sections; where every combination with an
  // extreme is among them, the extremes and the combinations' span
  // summaries are found in the same walk (frame.sectionsCollected).
  void AddSectionSums(RunFrame& frame, const std::vector<PlainSums>& plain);
  // Whether the walk of AddSectionSums may fold the extremes: each section
  // has both extremes of the beam's own class, and every combination that
  // has an extreme is among the prepared ones.
  bool CanCollectInWalk(const RunFrame& frame, const std::vector<PlainSums>& plain) const;
  // The frame's combination c folded into each node's extreme `index`; 0
  // from the first node that fails.
  int FoldNodeExtremes(RunFrame& frame, size_t c, int index);
  // The extremes of the frame's combinations, as CollectExtremes finds them.
  int CollectExtremes(RunFrame& frame);
  // SummarizeSpan with the member's sections at hand.
  int SummarizeSpan(CStavTvxElem* member, CKombTvxRec* combination, int extremeIndex,
                    const std::vector<CTKombSnittRec*>& records, CTvxTverrElem* const* sections);
  // After a run ended by Cancel: the scratch cases and combinations, the
  // cases' links to them and their split pieces go, so that none is saved.
  void DropScratchWork();

  CStatBjelkTvxRec* m_pRun;
  std::vector<UINT> m_messages;
  // The value behind IDS_BEAM_VALUE_OUTSIDE_LIMITS, whose limits its message names.
  CTvxRecord* m_pLimitsRecord = nullptr;
  int m_nLimitsColumn = -1;
};

// The beam's record class of a span's result list (123, 124, 131, 145,
// 146) or of a section's (134, 141, 144, 147); null for other ids.
CTvxRecord* BeamCreateResultRecord(int listId);
CTvxRecord* BeamCreateSectionResultRecord(int listId);
