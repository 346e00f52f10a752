#pragma once
// The concrete beam's general reinforcement data: diameters, covers, flange
// options and the proposal mode, with the six proposals that say how the
// automatic reinforcement arranges bars along the beam (kinds 1-6, each a
// list of span or support numbers). The generation turns the required
// reinforcement of the section points into ordinary bar and stirrup records
// (rcg_generation.cpp: bottom bars, stirrups, end anchorage and the proposal
// check; rcg_generation_top.cpp: top and flange bars).
#include <memory>
#include <vector>

#include "engine/concrete/reinforcement_data.h"
#include "framework/records/spread_info.h"

class CStavTvxElem;
class CStatikkBetStavKB;
class CKLArmSKBListe;

// Record types and lists of the proposals.
enum RcgProposalList : int {
  RCG_LIST_PROPOSALS = 1322,
  RCG_LIST_PROPOSAL_NUMBERS = 1323,
};

// The proposal kinds.
enum RcgProposalKind : int {
  RCG_PROPOSAL_BOTTOM_RUN = 1,  // bottom bars over several spans (from, to)
  RCG_PROPOSAL_BOTTOM_CURTAILED = 2,
  RCG_PROPOSAL_BOTTOM_STAGGERED = 3,
  RCG_PROPOSAL_TOP_EXTRA = 4,      // supports
  RCG_PROPOSAL_TOP_EXTRA_RUN = 5,  // supports (from, to)
  RCG_PROPOSAL_TOP_LAP = 6,
};

// Messages of the proposal check and of the generation.
enum RcgGenerationMessage : unsigned {
  IDS_RCG_PROPOSAL_BOTH = 3999,
  IDS_RCG_PROPOSAL_CONFLICT = 4000,
  IDS_RCG_PROPOSAL_ORDER = 4001,
  IDS_RCG_PROPOSAL_TOO_LARGE = 4002,
  IDS_RCG_PROPOSAL_GEOMETRY = 4003,
  IDS_RCG_SLAB_LAYERS = 4243,
};

// One number of a proposal: a span or support, and for runs the last one.
class CKArmFeltKBRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKArmFeltKBRec)
 public:
  enum Column { colFirst = 0, colLast = 1 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // A number beyond the spans (or supports, for kinds 4 and 5) is refused (4002).
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  int GetKeptCalcState(int) override;

  int m_first = 1;
  int m_last = 1;
};

// One proposal: its kind, whether it takes part, and its numbers (list 1323).
class CKArmForsKBRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKArmForsKBRec)
 public:
  enum Column { colKind = 0, colActive = 1, colColumns = 2 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  int GetKeptCalcState(int) override;

  CTvxRecordList* GetNumbers() const { return m_pNumbers; }
  // Appends a number (and the last one of a run).
  CKArmFeltKBRec* AddNumber(int first, int last = 1);

  int m_kind = 0;
  int m_active = 0;
  int m_columns = 1;

 private:
  CTvxRecordList* m_pNumbers = nullptr;
};

// A run of spans or supports of a proposal (last = first for single ones).
struct RcgProposalRange {
  int first = 0;
  int last = 0;
};

class CKGenArmKBRec : public CKGenArmBjeTvxRec {
  TVX_DECLARE_SERIAL(CKGenArmKBRec)
 public:
  enum KBColumn { colProposalMode = 13 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  int GetKeptCalcState(int) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;

  // 0 automatic proposal, 1 proposal from the minimum reinforcement, 2 none.
  int GetProposalMode() const { return m_proposalMode; }
  CTvxRecordList* GetProposals() const { return m_pProposals; }
  CKArmForsKBRec* GetProposal(int kind);
  // The numbers of the active proposal of a kind, sorted by their first
  // number; empty when that proposal is not ticked.
  std::vector<RcgProposalRange> GetProposalSpans(int kind);
  bool HasActiveProposal(int kind);

  // ---- Generation (rcg_generation.cpp, rcg_generation_top.cpp) ----
  // Bottom and top bars, flange bars and stirrups of a beam; false after a
  // failure (message 4243 shown).
  virtual bool GenerateBars();
  // Bars at the beam ends where the capacity check needs them; always true.
  virtual bool GenerateEndAnchorage();
  // A message id when the proposals contradict each other or the beam, else 0.
  virtual int CheckProposal();
  bool IsProposalValid() { return CheckProposal() == 0; }

  int GetBottomZoneKind(int span, int& lastSpan);
  int GetTopZoneKind(int support, int& endSupport, int& runEnd, bool flange);
  // The level of a span's top face (with height: its underside) below the
  // beam's top reference; a support number gives the span left of it.
  float GetSpanLevel(int number, bool withHeight);
  float GetLevelAt(float x, bool withHeight);
  float GetWebWidthAt(float x);

  bool GenerateBottomBars();
  bool GenerateTopBars();
  bool GenerateFlangeBars();
  bool GenerateStirrups();
  bool TightenStirrups();
  bool AddCrackEndBars();
  // Bars where the crack width (EN 1992-1-1 7.3) or a stress (7.2) of the
  // proposal is above its limit; true when bars were added.
  bool AddServiceabilityBars();
  void AddEndAnchorageBars(int span, float area, bool bottom, bool atStart);

  // What the top-bar generation asks at a support (1-based, 1..N+1).
  struct SupportDemand {
    float base = 0, peak = 0;
    CTvxRecordList* layers = nullptr;
  };
  bool GetTopDemandAtSupport(int support, SupportDemand& out, bool flange);
  bool GetTopZoneAtSupport(int support, float threshold, float& x1, float& x2, bool flange);
  struct RunEnd {
    float halfWidth = 0;
    bool continuous = true, stop = false;
    float nearX = 0, farX = 0;
  };
  bool GetRunEnd(int support, bool left, bool flange, RunEnd& out);
  float GetLapPoint(int span, bool flange);
  // Writes bars of the base area (base mode) or of what the total exceeds
  // it by (extra mode) over the layers of a required layer list.
  void LayTopBars(int& row, float base, float total, float from, float to, float levelBase, bool slab, bool baseMode,
                  CTvxRecordList* layers, CKLArmSKBListe* target, bool flange);

  int m_proposalMode = 0;

 private:
  bool GenerateTopOrFlange(bool flange);
  void GenerateStaggeredBars(int span, float xS, float xE, float aMin, float aMax, CTvxRecordList* layers, float level,
                             float e1, float e2);
  bool IsSlabModel();
  int LayerCapacity(CStavTvxElem* span, float diameter);
  struct Link {
    float diameter;
    int legs;
    float cover, spacing;
  };
  Link BuildableLink(CStavTvxElem* span, float diameter, int legs, float cover, double demand);
  void SeparateBottomLaps(CKLArmSKBListe* bars);
  void SeparateSlabBottomLaps(CKLArmSKBListe* bars);
  // Where inner support i (after span i) lies and how far a bar may reach
  // into it from its middle (half its width less the side cover); false
  // where there is no such room.
  bool InnerSupportRoom(const std::vector<CStavTvxElem*>& spans, size_t i, float& x, float& inside);
  std::vector<CStavTvxElem*> Spans();
  CStatikkBetStavKB* StaticsOf(int span);
  bool SpanHasFlange(int span);
  CTvxRecordList* m_pProposals = nullptr;
};

// The general reinforcement record as one grid row: view columns 0-5 the
// diameters and covers, 6-10 the flange columns, 11 the compression bars,
// 12 the proposal mode.
class CKGenArmKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKGenArmKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// A proposal's active flag (view column 0).
class CKArmForsKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKArmForsKBInfo)
 public:
  using CTvxSpreadInfo::AttachSource;
  void AttachSource(CTvxDataSource* source, int kind);
};

// A proposal's numbers: one column, two for the runs of kinds 1 and 5.
class CKArmFeltKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKArmFeltKBInfo)
 public:
  using CTvxSpreadInfo::AttachSource;
  void AttachSource(CTvxDataSource* source, int kind);
};
