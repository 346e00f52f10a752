#pragma once
// The single loads of the footing members (list 118 of a load case): the
// program makes them (soil and earth pressure, self weights, the load
// cases' resultants). Each class gives its member actions in member axes
// (load_formulas.h) and its resultant and moments for the load-case sums.
#include "engine/statics/loads.h"
#include "programs/footings/calculation/load_formulas.h"

class CKnuteTvxElem;

// Directions (column 2) and coordinate systems (column 3).
enum FootingLoadDirection : int { FOOTING_DIR_X = 1, FOOTING_DIR_Y = 2, FOOTING_DIR_Z = 3 };
enum FootingLoadSystem : int { FOOTING_SYSTEM_GLOBAL = 1, FOOTING_SYSTEM_LOCAL = 2 };

// A member's start and end points: from its statics object, else its nodes.
bool FootingMemberEnds(CStavTvxElem* member, float start[3], float end[3]);

class CEnkLastGeoRec : public CEnkLastTvxRec {
  TVX_DECLARE_SERIAL(CEnkLastGeoRec)
 public:
  bool CanBeRemoved(int, DWORD, CObject*) override { return true; }
  bool OnFieldChanged(void*, DWORD, CObject*, int) override { return true; }
  void CopyFrom(CTvxRecord* oldRecord) override;
  // The owning load case decides what shows.
  bool TestMask(int column, WORD mask, int state) override;
  // Column 1 shows the model's name of the member's part.
  void GetColumnText(std::string& text, int column, int flags, int stringBase) override;

  int GetFixedEndActions(int endCode, float length, CTvxEndKreftRec* endForces) override;
  int GetActionsAt(int endCode, float ignored, float x, CTLastSnittRec* section) override;
  int GetActionsAtSupportFace(int endCode, float ignored, float x, CTLastSnittRec* section) override;

  // The kind a record of the class stands for (-1: none).
  virtual int GetKind() const { return -1; }
  // Moments of the load about a point (kNm) for the load-case sums.
  virtual double MomentAboutZ(CKnuteTvxElem* point);
  virtual double MomentAboutX(CKnuteTvxElem* point);
  // The resultant: its point (x, y, z in mm), force (kN) and direction
  // (column 2); false for moment loads and without the member's ends.
  virtual bool GetResultant(double& x, double& y, double& z, double& force, int& direction);

  // The value of column 6 or 7 as a vector in member axes.
  void GetLocalLoad(int valueColumn, double out[3]);
  FootingLocalLoad GetLocalLoad();

  // Scale factors of the rectangular foundation: 1 the moment about X,
  // 2 the moment about Z and the force in the sums.
  void SetScale1(float f) { m_scale1 = f; }
  void SetScale2(float f) { m_scale2 = f; }
  float GetScale1() const { return m_scale1; }
  float GetScale2() const { return m_scale2; }

  // The water pressure under the base (the uplift): in a combination of
  // static equilibrium it destabilises, whatever factor the rest of its case
  // takes. The calculation marks the loads it makes; the mark is not stored
  // (the calculated cases are made again by every run).
  void MarkAsUplift() { m_uplift = true; }
  bool IsUplift() const { return m_uplift; }

 protected:
  // The held ends' faces along the member and the section's depth; the
  // members of the foundation models give their joint widths.
  virtual FootingFaces GetFaces(CTLastSnittRec* section);
  // Columns the class does not use, cleared after a type change.
  virtual void ClearUnusedColumns() {}

 private:
  double MomentAbout(CKnuteTvxElem* point, bool aboutZ);

  float m_scale1 = 1.0f;
  float m_scale2 = 1.0f;
  bool m_uplift = false;
};

class CJevnLastGeoRec : public CEnkLastGeoRec {
  TVX_DECLARE_SERIAL(CJevnLastGeoRec)
 public:
  int GetKind() const override { return FOOTING_LOAD_UNIFORM; }

 protected:
  void ClearUnusedColumns() override;
};

class CPunktLastGeoRec : public CEnkLastGeoRec {
  TVX_DECLARE_SERIAL(CPunktLastGeoRec)
 public:
  int GetKind() const override { return FOOTING_LOAD_POINT; }

 protected:
  void ClearUnusedColumns() override;
};

class CMomLastGeoRec : public CEnkLastGeoRec {
  TVX_DECLARE_SERIAL(CMomLastGeoRec)
 public:
  int GetKind() const override { return FOOTING_LOAD_MOMENT; }
  double MomentAboutZ(CKnuteTvxElem* point) override;
  double MomentAboutX(CKnuteTvxElem* point) override;
  bool GetResultant(double&, double&, double&, double&, int&) override { return false; }
  // The moment Mz at the top of a pad's column or a strip's wall turns as
  // the load sketch draws it: positive as a positive Hx above the base,
  // towards x = B, which is how the members' statics and the slab's design
  // take it. The edge moments of the forces count counter-clockwise
  // positive (x towards y), so such a moment counts there with its sign
  // turned. The mark is the run's own, not stored.
  void MarkTurningAsHx() { m_signAboutZ = -1; }

 protected:
  void ClearUnusedColumns() override;

 private:
  double m_signAboutZ = 1;
};

class CTrapLastGeoRec : public CEnkLastGeoRec {
  TVX_DECLARE_SERIAL(CTrapLastGeoRec)
 public:
  int GetKind() const override { return FOOTING_LOAD_TRAPEZOID; }
};

// A new single load of the kind (null for an unknown kind).
CEnkLastGeoRec* CreateFootingLoad(int kind);
