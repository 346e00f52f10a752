#pragma once
// What the foundation models share: the node of a footing with its support
// and joint, the steps of the strip and the rectangular footing that are
// one body (the ground-pressure case of a combination, the self-weight rows,
// the reset of the soil-pressure record), and the ground-pressure iteration
// of all three models.
#include "engine/statics/elements.h"

class CRarovaProblem;
class CKombGeoRec;
class CLastGeoRec;
class CStavTvxElem;
class CTvxRecord;
struct GroundPressure;

// Bar-layer lists of the footing slab and the subsoil list.
enum FootingListId : int {
  GEO_LIST_BOTTOM_BARS = 1041,
  GEO_LIST_TOP_BARS = 1042,
  GEO_LIST_SUBSOIL = 902,
  GEO_LIST_BOTTOM_BARS_Z = 1043,
  GEO_LIST_TOP_BARS_Z = 1044,
  GEO_LIST_COLUMN_BARS = 1052,
  GEO_LIST_COLUMN_BARS_LAST = 1053,
  GEO_LIST_COLUMN_RESULTS = 1028,
  GEO_LIST_PUNCHING_RESULTS = 1027,
};

// A node of a foundation model: its support type and the joint it stands
// for (half the joint's width, the joint's depth).
class CKnuteOpplGeoElem : public CKnuteTvxElem {
  TVX_DECLARE_SERIAL(CKnuteOpplGeoElem)
 public:
  enum Column { colSupport = 3, colHalfWidth = 4, colDepth = 5 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  int GetSupportType() override { return m_support; }
  // The support's offset from the node in global axes (columns 4, 5 and 0).
  virtual void GetSupportOffset(float offset[3]) const {
    offset[0] = m_halfWidth;
    offset[1] = m_depth;
    offset[2] = m_x;
  }

  int m_support = 0;
  float m_halfWidth = 0;
  float m_depth = 0;
};

// The node at the column foot of the rectangular foundation: also half the column's length.
class CKnuteOpplGeo2Elem : public CKnuteOpplGeoElem {
  TVX_DECLARE_SERIAL(CKnuteOpplGeo2Elem)
 public:
  enum { colHalfLength = 6 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Columns 4, 5 and 6.
  void GetSupportOffset(float offset[3]) const override {
    offset[0] = m_halfWidth;
    offset[1] = m_depth;
    offset[2] = m_halfLength;
  }
  float m_halfLength = 0;
};

class CGJordUnderRec;
class CTvxRecordList;
// A model list of the problem made by the root's list factory, owned and registered as its child.
CTvxRecordList* CreateModelList(CTvxRecord* owner, int listId);
// The subsoil record of a kind for the foundations (the backfill kinds and rock: sand).
CGJordUnderRec* CreateFootingSubsoil(int kind);

// The concrete's weight per m2 and mm of thickness (kN): the material's
// density (kg/m3) plus 100 for the reinforcement; ordinary concrete without one.
double FootingConcreteWeight(CRarovaProblem& problem);
// The net upward water pressure on the base (kN/m2) of a footing in drained
// soil with the groundwater `water` mm above its base: the pore pressure
// 10 kN/m3 x hw, while the footing and the soil over it are weighed dry (the
// same as buoyant weights below the water table). Water standing above the
// ground or the footing's top (`top` mm above the base) weighs on it as much
// as it lifts, so the net pressure ends there.
double FootingUplift(double water, double top);
// The wall (or stem) on its footing as three members over four nodes: the
// joint at the wall's axis `wallX`, the footing's ends at 0 and `width`, the
// wall's top at `wallTop`; the joint holds the footing parts (half the wall's
// thickness, the footing's depth). The nodes and members must exist.
bool PlaceWallOnFooting(CRarovaProblem& problem, float wallX, float width, float wallTop, float halfWall,
                        float footingDepth);

// Shows a soil warning bit once per run (index 1 of the document's warning table).
void WarnSoilOnce(CTvxRecord* record, int bit, bool error);
// The subsoil's warning word of a soil action shown once per run: errors
// (below 0x100) with the error icon and a false answer, the rest as
// information with the action's own answer.
bool ReportSoilWarnings(CTvxRecord* record, int warnings, bool ok);

// The combination's ground-pressure case (3369) for types 0 to 3; a
// combination of another type loses the calculated cases it had.
void PrepareFootingGroundPressureCase(CRarovaProblem& problem, CKombGeoRec* combination, int type);
// The self-weight cases as rows with the permanent factors of the type, and
// for types 0 to 3 the ground-pressure case with factor 1.
bool AddFootingCombinationLoads(CRarovaProblem& problem, CKombGeoRec* combination, int type);
// The ground pressure of the variant applied to the footing and the
// combination's sections evaluated with the case's upper (and, when it
// differs, lower) factor.
bool IterateFootingGroundPressure(CRarovaProblem& problem, CTvxRecord* record, CKombGeoRec* combination);
// The pressure's loads as vertical single loads (system 1) on the two members.
// The scale factors of the loads say what width of footing they stand for.
void AddGroundPressureLoads(CLastGeoRec* loadCase, const GroundPressure& pressure, CStavTvxElem* first,
                            CStavTvxElem* second, float scale1 = 1.0f, float scale2 = 1.0f);
