#pragma once
// The EN check of a loaded area record: the material's values as the check
// asks them (through its national annex), the area's punching loads in, one
// result record per load out. The plate member and its sections feed the
// rest of the input (depth, bars, slab edges, openings, links).
#include "engine/concrete/material.h"
#include "engine/slabs/plate_statics.h"
#include "engine/slabs/punching_records.h"

// CRd,c, vmin, fck, the link steel and vRd,max of a material under its annex.
PunEnMaterial PunEnMaterialOf(CBMatEuroRec* material);

// Runs the check of `area` with the plate data of `plate` (its loads are
// taken from the area) and stores every load's result. Returns the message
// (0 or 20050); `warnings` collects the warning bits.
// `outcome`, when given, receives the whole outcome (the governing perimeter).
int PunCheckLoadedArea(CTvxLastflateEURec* area, PunEnInput plate, const PunEnMaterial& material,
                       const PunEnRules& rules, unsigned& warnings, PunEnOutcome* outcome = nullptr);

// ---------------------------------------------------------------------------
// The plate member

// Messages of the plate's input check and of its checks.
enum PunPlateMessage : int {
  PUN_MSG_NO_PUNCHING_GEOMETRY = PUN_MSG_NO_PUNCHING,  // 20050
};

// The roles of the perimeter lists in column 8: which physical list holds
// the kept perimeter of each pair.
enum PunPerimeterRoles : int {
  PUN_ROLE_KEPT_IN_FIRST = 1,
  PUN_ROLE_KEPT_IN_SECOND = 2,
  PUN_ROLE_OBLIQUE_KEPT_IN_FIRST = 16,
  PUN_ROLE_OBLIQUE_KEPT_IN_SECOND = 32,
};
// Files up to this version are read with the older column layout.
inline constexpr int PUN_VERSION_PLATE_OLD = 603;

// A concrete slab over a loaded area that carries a punching check (member
// kind 11): its openings, its perimeter lists, its sections in X (its own
// list 113) and in Z (the statics object's), the input check, and the
// operations both punching roads share. Its own design is the base road
// along the sides of straight-cornered perimeters; the EN plate overrides it.
class CBPlate : public CBDekStav, public IPunPerimeterHost, public IPunPlateBars {
  TVX_DECLARE_SERIAL(CBPlate)
 public:
  enum { colRoles = 8 };

  CBPlate() { m_nOwnKind = kPunPlateKind; }

  void Serialize(CArchive& ar) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool IsListStored(CTvxRecordList* child) override;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  void OnUpdate(bool restoring) override;
  int CheckInput() override;
  int ClearRequiredReinforcement() override;
  // The base road at every loaded area: 1, or 0 after an error box.
  int DesignSections(int a, int b) override;

  virtual int CompleteSections();
  // Every X and Z section selects its reinforcement set (1 required, else
  // provided); stops at the first that refuses.
  virtual int PrepareSections(int set);

  // The base road. The perimeters at `distance` of the eleven edge cases
  // (at most two edges), checked side by side (check flag set) or, for the
  // outline (distance 0), at the face; 0 or a message id.
  virtual int CheckControlPerimeters(int n, float distance, int check);
  virtual int CheckPerimeterSides(int n, float distance, int check, int edge);
  // The section a side's force goes to, made when none stands there.
  virtual bool GetSideSection(int n, int side, CTGPLastRec* load, CBPlateTverr*& section, float& force, int check,
                              int edge);
  int CheckObliquePerimeters(int n, float distance);
  void PlaceSideSection(CBPlateTverr* section, int side);
  bool SetSideSection(CBPlateTverr* section, int side);
  // Whether the side's result governs (more links, or as many and more
  // utilised); it is then kept with the list's stress plane.
  bool KeepIfGoverning(CTGPResult* result);
  bool KeepIfGoverningOblique(CTGPResult* result);
  float GetSideLinkAngle(int side) const { return side >= 0 && side < 4 ? m_sideAngles[side] : 0.0f; }

  // IPunPlateBars
  float GetMeanBarsAtArea(int layer) override { return GetMeanTensionAreaAtArea(layer); }

  // IPunPerimeterHost
  CTvxFlateRec* GetPerimeterArea() override;
  PunSlabEdges GetPerimeterSlabEdges() override;
  float GetPerimeterDepth() override { return GetMeanDepth(); }

  CBStatikkPlate* GetStatics() const;
  CTvxFlateRec* GetCurrentLoadArea() const { return m_pCurrentArea; }
  void SetCurrentLoadArea(CTvxFlateRec* area) { m_pCurrentArea = area; }
  int GetDepthLayer() const;
  std::vector<CBPlateUtsparing*> GetOpenings() const;

  // The section whose position is nearest, closer than the tolerance; the first of equals.
  static CBPlateTverr* FindSection(CTvxRecordList* sections, float position, float tolerance);
  CBPlateTverr* FindSectionX(float x, float tolerance) const;
  CBPlateTverr* FindSectionZ(float z, float tolerance) const;
  CBPlateTverr* FindObliqueSection(float position, float tolerance) const;

  // (dX + dZ) / 2 of the sections nearest the point.
  float GetMeanDepthAt(float x, float z, int layer) const;
  float GetMeanDepth() const { return GetMeanDepthAtLayer(GetDepthLayer()); }
  float GetMeanDepthAtLayer(int layer) const;
  // sqrt(As,x As,z), the tension bars per metre of the sections nearest the point.
  float GetMeanTensionArea(float x, float z, int layer) const;
  float GetMeanTensionAreaAtArea(int layer) const;
  float GetTensionAreaX(int layer) const;
  float GetTensionAreaZ(int layer) const;

  CBGjenLinjeList* GetKeptList() const { return DynamicDowncast<CBGjenLinjeList>(GetList(PUN_LIST_KEPT)); }
  CBGjenLinjeList* GetWorkingList() const { return DynamicDowncast<CBGjenLinjeList>(GetList(PUN_LIST_WORKING)); }
  CBGjenLinjeList* GetKeptObliqueList() const {
    return DynamicDowncast<CBGjenLinjeList>(GetList(PUN_LIST_OBLIQUE_KEPT));
  }
  CBGjenLinjeList* GetWorkingObliqueList() const {
    return DynamicDowncast<CBGjenLinjeList>(GetList(PUN_LIST_OBLIQUE_WORKING));
  }
  // Draws the kept perimeter (flag 0) or the kept oblique one (flag 1) moved by (x0, z0).
  void DrawPerimeters(IPunPerimeterDrawing* drawing, int flag, float x0, float z0) const;
  // The working list becomes the kept one and the kept one the working one.
  void SwapPerimeterLists();
  void SwapObliqueLists();
  // Which physical list of each pair holds the kept perimeter (column 8's bits).
  int EncodeRoles() const;
  void DecodeRoles(int roles);

  int m_roles = PUN_ROLE_KEPT_IN_FIRST | PUN_ROLE_OBLIQUE_KEPT_IN_FIRST;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  CTvxRecord* CreateSection() override { return new CBPlateTverr; }
  virtual bool IsEnPlate() const { return false; }
  CBPlateTverr* SectionAt(const CTvxRecordList* sections, float position, float tolerance) const;
  // The input check's messages in the order they are shown.
  std::vector<int> CollectInputMessages();

  CTvxFlateRec* m_pCurrentArea = nullptr;
  // The physical lists as they were made (first: 311 and 323).
  CTvxRecordList* m_pFirstNormal = nullptr;
  CTvxRecordList* m_pFirstOblique = nullptr;
  CBPlateTverr* m_sideSections[4] = {nullptr, nullptr, nullptr, nullptr};
  float m_sideAngles[4] = {0, 0, 0, 0};
  // The governing side of the base road: column 1, 3 and 11 of its result.
  float m_keptForce = 0, m_keptUtilisation = 0, m_keptLinks = 0;

 private:
  bool KeepIf(CTGPResult* result, CBGjenLinjeList* list);
  CTGPResult* AddSideResult(CBPlateTverr* section, CTGPLastRec* load, int nameId, int sideId);
};

// The EN plate: punching by EN 1992-1-1 6.4 at every loaded area.
class CBEUPlate : public CBPlate {
  TVX_DECLARE_SERIAL(CBEUPlate)
 public:
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  int DesignSections(int a, int b) override;

  // What a footing slab changes (each overridden there).
  virtual CKGenArmTvxRec* GetGenArmRecord();
  virtual int GetPunchingFormula();
  // 2 d, plus the loaded area's edge coordinate of `side` with the flag.
  virtual float GetControlPerimeterDistance(int flag, int side);
  virtual float GetPunchingForce(CTGPLastRec* load) { return load ? load->m_n : 0.0f; }
  virtual float GetEnhancementFactor(float /*distance*/, float /*d*/) { return 1.0f; }
  // The extents (mm) of the control perimeter the next punching force is
  // asked for; a footing reduces the force by the soil pressure inside it.
  virtual void OnControlPerimeter(double /*extentX*/, double /*extentZ*/) {}

  // The governing basic control perimeter of the current loaded area and
  // the check of its loads; 0 or the message to show.
  int CheckControlPerimeters(int unused, float distance, int unused2) override;
  // What the check gathers of the plate at the current loaded area.
  PunEnInput GatherInput();
  // The X and Z sections whose bars count at the current loaded area.
  void FindTensionSections(CBPlateTverr*& sx, CBPlateTverr*& sz) const;
  // Brings the bars of those sections to what the check raised them to
  // (their lists' ScaleSpacing); TRUE when both lists took it or nothing was
  // raised.
  int RaiseTensionBars(const PunEnInput& in, const PunEnOutcome& outcome);
  // While held, the check shows none of the warnings of its results: a pass
  // whose raised bars are checked again by a later pass would warn of
  // results no one sees.
  void HoldWarnings(bool held) { m_warningsHeld = held; }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  CTvxRecord* CreateSection() override { return new CBEUPlateTverr; }
  bool IsEnPlate() const override { return true; }

 private:
  bool m_warningsHeld = false;
};

// The punching arithmetic's rules as an EN plate's operations answer them;
// `loads` are the loaded area's loads in the order of the check's indexes.
class CBEUPlateRules : public PunEnRules {
 public:
  CBEUPlateRules(CBEUPlate* plate, std::vector<CTGPLastRec*> loads) : m_plate(plate), m_loads(std::move(loads)) {}
  double ControlPerimeterDistance(double) const override;
  double PunchingForce(const PunLoad& load, const PunPerimeter& perimeter) const override;
  double EnhancementFactor(double distance, double d) const override;

 private:
  CBEUPlate* m_plate;
  std::vector<CTGPLastRec*> m_loads;
};
