#pragma once
// Where a punching plate keeps its geometry: the statics object
// (`CBStatikkPlate`, EN `CBStatikkEUPlate`) with the slab edges, the loaded
// areas and the sections in Z, and the plate sections (`CBPlateTverr`, EN
// `CBEUPlateTverr`) that carry the bars per metre, the shear links and the
// base road's results. The programs derive from the statics object to place
// the sections and to check the reinforcement they were given.
#include <map>

#include "engine/concrete/section.h"
#include "engine/slabs/perimeter_records.h"
#include "engine/slabs/punching_links.h"

// Lists of the plate, its statics object and its sections.
enum PunPlateListId : int {
  PUN_LIST_REQUIRED_LINKS = 317,
  PUN_LIST_PROVIDED_LINKS = 318,
  PUN_LIST_OBLIQUE_SECTIONS = 324,
  PUN_LIST_LINK_ARRANGEMENT = 435,
};

// Messages of the reinforcement check of a plate and of the base road.
enum PunReinforcementMessage : int {
  PUN_MSG_FACE_CRUSHING = 20021,    // "Trykkbruddkapasiteten overskredet"
  PUN_MSG_NO_TENSION_BARS = 20009,  // "Det er ikke gitt inn noen strekkarmering."
  PUN_MSG_COVERS_DISAGREE = 20055,  // "Armering i X- og Z-retningen har motstridende overdekninger."
};

// The member kind of a punching plate and the section kind of its sections.
inline constexpr int kPunPlateKind = 11;

// The list a punching plate's record needs when the program's list factory
// does not make one: perimeter lists (EN or base), link lists, bar lists with
// their face, and plain record lists for the rest.
CTvxRecordList* PunCreatePlateList(int listId, bool en);

// Makes every list of `ids` that `lists` does not hold yet through the
// fallback and registers it with `owner` (the program's factory comes first).
void PunCompletePlateLists(CTvxRecord* owner, const std::vector<int>& ids, std::map<int, CTvxRecordList*>& lists,
                           bool en);

class CBPlateTverr;

// What a plate section asks of its plate about the bars at the loaded area.
class IPunPlateBars {
 public:
  virtual ~IPunPlateBars() = default;
  // sqrt(As,x As,z) at the current loaded area (mm2/m).
  virtual float GetMeanBarsAtArea(int layer) = 0;
};

// The statics object of a plate (the single record of the plate's list 146).
class CBStatikkPlate : public CStatikkStav {
  TVX_DECLARE_SERIAL(CBStatikkPlate)
 public:
  enum Column {
    colHasLeft = 0,
    colHasRight = 1,
    colHasTop = 2,
    colHasBottom = 3,
    colLeft = 4,
    colRight = 5,
    colTop = 6,
    colBottom = 7,
  };

  CBStatikkPlate() = default;
  ~CBStatikkPlate() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;

  // Hooks of the programs, in the order the checks call them.
  virtual void OnPerimetersChecked() {}
  virtual void OnObliquePerimetersChecked() {}
  // 0, or 20009 (no tension bars) or another code (covers that disagree).
  virtual int CheckReinforcementInput() { return 0; }
  // 0 for a plate, 1 for a footing slab.
  virtual int GetDepthLayerIndex() { return 0; }
  virtual void InitSection(CBPlateTverr* /*section*/, float /*position*/) {}
  virtual void InitObliqueSection(CBPlateTverr* /*section*/, float /*position*/, float /*angle*/) {}

  // The slab edge of a side, +-1e19 where the slab has none.
  float GetSlabEdge(int side) const;
  PunSlabEdges GetSlabEdges() const;
  bool AreAreasInside();
  // Whether the surface's edges lie within the slab edges (lying on one counts).
  bool IsInside(CTvxFlateRec* surface) const;
  bool IsClearOfAreas(CTvxFlateRec* opening);

  CTvxRecordList* GetList(int listId) const;
  CTvxRecordList* GetAreas() const { return GetList(PUN_LIST_LOAD_AREAS); }
  CTvxRecordList* GetSections() const { return GetList(TEK_LIST_SECTIONS); }
  std::vector<CTvxFlateRec*> GetAreaRecords() const { return TvxRecordsOf<CTvxFlateRec>(GetAreas()); }

  int m_hasLeft = 0, m_hasRight = 0, m_hasTop = 0, m_hasBottom = 0;
  float m_left = -5000, m_right = 5000, m_top = -5000, m_bottom = 5000;

 protected:
  virtual bool IsEn() const { return false; }
  std::map<int, CTvxRecordList*> m_lists;
};

// The EN statics object: column 8 the punching-formula choice (4 inner, 5 edge
// or corner), which the check only reports on: the slab edges decide.
class CBStatikkEUPlate : public CBStatikkPlate {
  TVX_DECLARE_SERIAL(CBStatikkEUPlate)
 public:
  enum { colFormula = 8 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  int m_formula = 0;

 protected:
  bool IsEn() const override { return true; }
};

// A section of a punching plate: bars per metre in X or Z, shear links, and
// the base road's results of the perimeter side it stands on.
class CBPlateTverr : public CBDekkeTverr, public IPunDepthSource {
  TVX_DECLARE_SERIAL(CBPlateTverr)
 public:
  CBPlateTverr() { m_nOwnKind = kPunPlateKind; }

  void CreateChildLists() override;
  CStavTvxElem* GetMember() override;
  int CopyProvidedToRequired() override;
  int CopyRequiredToProvided() override;
  int SelectReinforcementSet(int set) override;
  int ClearRequiredReinforcement() override;

  virtual int ComputeMinimumReinforcement(int kind);
  virtual int ComputeMinimumEU(int kind);
  CBTArmSkjaer* GetCurrentShearList() const { return m_pShear; }
  // Takes position, geometry, bars and links of another section.
  void TakeReinforcementFrom(CBPlateTverr* other, float position);
  float GetMinimumDepth(CBetongTverr* section) override;
  // The bars per metre of the tension list of a depth layer (255 for 0, 254 for 1).
  CBTArmStrekk* GetTensionList(int layer) const;
  float GetTensionArea(int layer) const;
  CBTArmSkjaer* GetShearList(int listId) const { return DynamicDowncast<CBTArmSkjaer>(GetList(listId)); }

  // The base road's check of the slab strip of a perimeter side carrying V
  // (N): type 0 check only, 1 with more bars, 2 also with links. 0 or the
  // code of the reinforcement that could not be added.
  virtual int CheckPerimeterSide(float v, CTGPResult* result, int type, float& utilisation);
  // The crushing check at the loaded area's face: 0 or 20021.
  int CheckSideWithoutReinforcement(float v, CTGPResult* result, float linkAngle, float& utilisation);
  // The first required link's angle when it has a count, else 0.
  float GetRequiredLinkAngle() const;

  // The perimeter side the base road placed this section on.
  float m_sideLength = 0, m_sidePosition = 0, m_sideAngle = 0, m_sideFrom = 0, m_sideTo = 0;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  CTvxRecord* CreateMinimumRecord() override;
  virtual bool IsEn() const;
  // The link diameter and, for the EN section, the angle, set on the minimum record.
  void PrepareMinimumRecord(CBTMinArmTvxRec* minimum, bool withAngle);

  CBTArmSkjaer* m_pShear = nullptr;
};

class CBEUPlateTverr : public CBPlateTverr {
  TVX_DECLARE_SERIAL(CBEUPlateTverr)
 public:
  int ComputeMinimumReinforcement(int kind) override;

 protected:
  CTvxRecord* CreateMinimumRecord() override { return new CBTMinArmPlateEURec; }
  bool IsEn() const override { return true; }
};
