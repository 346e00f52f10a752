#pragma once
// Concrete cross-section geometries: the records of the geometry list (112)
// that describe a section for the concrete engine in one uniform way, its
// height, centroid level, area, second moment, web width and 40 strips of
// equal height (engine/concrete/geometry_shapes.h), besides the statics values
// of the geometry base. Each geometry keeps one material-values record per
// material of the document (list 242) and its minimum-reinforcement values
// (slabs list 293; beams, engine/concrete/geometry_beam.h, lists 291 and 292).
// The kept section values are not stored: they are worked out again after
// loading and after every change of the shape.
#include "engine/concrete/geometry_shapes.h"
#include "engine/statics/elements.h"

// Lists of the concrete geometries.
enum BetGeometryListId : int {
  BET_LIST_POLYGON_POINTS = 221,
  BET_LIST_MATERIAL_VALUES = 242,
  BET_LIST_BEAM_MIN_MAIN = 291,
  BET_LIST_BEAM_MIN_STIRRUPS = 292,
  BET_LIST_SLAB_MIN = 293,
};

// Geometry types (column 1), which are also the member kinds.
enum BetGeometryType : int {
  BET_GEOM_CONCRETE = 1,
  BET_GEOM_SLAB_OR_BEAM = 2,
  BET_GEOM_SLAB = 3,
  BET_GEOM_BEAM = 4,
  BET_GEOM_RECTANGLE = 5,
  BET_GEOM_TEE = 6,
  BET_GEOM_POLYGON = 7,
  BET_GEOM_TWO_WAY_SLAB = 11,
};

// Kinds whose reinforcement is given per metre of width (slabs and walls).
inline bool BetIsPerMetreKind(int kind) { return kind == 3 || kind == 11 || kind == 13 || kind == 14; }

// Change flag of the section values a geometry writes itself.
inline constexpr DWORD kBetSectionValueFlags = TVX_SET_VALIDATE_AFTER;

class CBetTGTvxRec : public CTGeomTvxRec {
  TVX_DECLARE_SERIAL(CBetTGTvxRec)
 public:
  enum Column { colArea = 2, colSecondMoment = 4, colNotionalSize = 9 };

  CBetTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  void OnUndo(CTvxUndoItem* item, int kind) override;
  void CopyFrom(CTvxRecord* other) override;
  float GetDepth() override { return GetSectionHeight(); }

  virtual float GetSectionHeight() { return m_strips.height; }
  // Lets the minimum-values records compute for `material`; 0 when there are none.
  virtual int ComputeMinimumReinforcement(CTvxRecord* /*material*/) { return 0; }
  // Area, second moment and notional size into columns 2, 4 and 9; 0 when
  // the shape cannot be evaluated (the kept values then stay).
  virtual int ComputeSectionValues(DWORD /*flags*/) { return 1; }
  virtual CTvxRecord* GetMinimumValues() { return nullptr; }
  virtual CTvxRecord* GetStirrupMinimumValues() { return nullptr; }
  virtual float GetFlangeArea() { return 0.0f; }
  virtual float GetFlangeThickness() { return 0.0f; }
  // Width of the bottom strip (flag set) or of the top strip.
  virtual float GetEdgeWidth(bool bottom);
  virtual float GetHeightOrNarrowFlange(bool /*height*/) { return m_strips.height; }
  // The strips and the kept section values from the columns.
  virtual int ComputeProperties(int /*argument*/) { return 1; }
  virtual void Recompute() {}
  // The material-values record of `material` builds a creep curve (1 or 2)
  // for design and for characteristic values; 1 when both succeed.
  virtual int RebuildCreepCurves(int curve, CTvxRecord* material);
  // The material takes its creep curves from this geometry's record.
  virtual int LendCreepCurves(CTvxRecord* material);
  virtual bool HasLentCreepCurves(CTvxRecord* material);
  virtual bool HasOutline() { return true; }

  // The kept section values.
  float GetStripArea(int i) const { return i >= 0 && i < kBetStripCount ? m_strips.area[i] : 0.0f; }
  float GetHeight() const { return m_strips.height; }
  float GetCentroidDepth() const { return m_centroidLevel; }
  float GetArea() const { return m_area; }
  float GetSecondMoment() const { return m_secondMoment; }
  float GetWebWidth() const { return m_webWidth; }
  const BetStrips& GetStrips() const { return m_strips; }
  float GetAreaBetween(float y1, float y2) const { return BetAreaBetween(m_strips, y1, y2); }
  float GetWidthAtDepth(float y) const { return BetWidthAtLevel(m_strips, y); }
  float GetNotionalSize() const { return m_notionalSize; }

  // Material values (list 242): one record per material, pointer column 3.
  CTvxRecord* FindMaterialValues(CTvxRecord* material);
  int AddMaterialValues(CTvxRecord* material);
  int RemoveMaterialValues(CTvxRecord* material);
  CTvxRecordList* GetMaterialValuesList() const { return GetList(BET_LIST_MATERIAL_VALUES); }
  // Section values then properties, as after a change of the shape; sizes
  // stored quietly need both this and the material values worked out again.
  void RecomputeShape();
  void RecomputeMaterialValues(bool force);

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  // The record class of list 242 (the section material values): the EN
  // record under a Eurocode run record, else the base one.
  virtual CTvxRecord* CreateMaterialValuesRecord();
  // Lets one material-values record work out its values again.
  virtual void ComputeMaterialValues(CTvxRecord* values, bool force);
  // Stores the section values into columns 2, 4 and 9 with the change flags.
  void StoreSectionValues(const BetSectionValues& values, DWORD flags);
  // Keeps the strips and section values (area and second moment from the columns).
  void KeepProperties(const BetStrips& strips, float centroidLevel, float webWidth);
  // Appends one record to `listId` when it is empty.
  void EnsureOneRecord(int listId);

  float m_notionalSize = 0;
  BetStrips m_strips;
  float m_centroidLevel = 0;
  float m_area = 0;
  float m_secondMoment = 0;
  float m_webWidth = 0;
  bool m_bMinimumComputed = false;
};

// Common base of slabs and beams.
class CBDeBjTGTvxRec : public CBetTGTvxRec {
  TVX_DECLARE_SERIAL(CBDeBjTGTvxRec)
 public:
  CBDeBjTGTvxRec();
};

// A slab strip 1000 mm wide; column 10 its thickness t.
class CBDekkTGTvxRec : public CBDeBjTGTvxRec {
  TVX_DECLARE_SERIAL(CBDekkTGTvxRec)
 public:
  enum Column { colThickness = 10 };

  CBDekkTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  int ComputeMinimumReinforcement(CTvxRecord* material) override;
  int ComputeSectionValues(DWORD flags) override;
  int ComputeProperties(int argument) override;
  CTvxRecord* GetMinimumValues() override;

  float m_thickness = 200;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  // The record class of the slab minimum values (list 293): the EN record
  // under a Eurocode run record, else the base-law one.
  virtual CTvxRecord* CreateMinimumRecord();
};

// The two-way slab: a slab of its own type.
class CBToveisTGTvxRec : public CBDekkTGTvxRec {
  TVX_DECLARE_SERIAL(CBToveisTGTvxRec)
 public:
  CBToveisTGTvxRec();
};

// Every concrete geometry of the document gets a material-values record for
// `material` (a new material), or loses it (a material taken away).
void BetAddMaterialToGeometries(CTvxRecord* material);
void BetRemoveMaterialFromGeometries(CTvxRecord* material);
