#pragma once
// The cross-section geometries of the concrete beam: slab, rectangle, T-beam
// and polygon of the concrete engine with the program's minimum-value
// records, the exclusive default flag, the self-weight refresh after a
// change of the area and the tree state from the input check.
#include "engine/concrete/geometry_beam.h"

// The reactions that the four kinds share.
class RcgGeometryReactions {
 public:
  // The default flag set on one clears it on the others (answers true);
  // a new area refreshes the self-weight of the spans that use the
  // geometry. False when the call is not one of these.
  static bool Handle(CTGeomTvxRec* geometry, void* value, DWORD code, int column, bool& accepted);
  // 1 when the input check finds nothing, else 0.
  static int CalcState(CTGeomTvxRec* geometry) { return geometry->CheckInput() == 0 ? 1 : 0; }
};

// A new geometry's material values are worked out again once its section
// values are known (the base makes them before it computes the shape).
#define RCG_GEOMETRY_MEMBERS                                                      \
 public:                                                                          \
  void OnUpdate(bool restoring) override;                                         \
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override; \
  int GetCalcState() override { return RcgGeometryReactions::CalcState(this); }

class CBDekkTGKBRec : public CBDekkTGTvxRec {
  TVX_DECLARE_SERIAL(CBDekkTGKBRec)
  RCG_GEOMETRY_MEMBERS
 protected:
  CTvxRecord* CreateMinimumRecord() override;
};

class CBRBjeTGKBRec : public CBRBjeTGTvxRec {
  TVX_DECLARE_SERIAL(CBRBjeTGKBRec)
  RCG_GEOMETRY_MEMBERS
 protected:
  CTvxRecord* CreateMinimumRecord(int listId) override;
};

class CBTBjeTGKBRec : public CBTBjeTGTvxRec {
  TVX_DECLARE_SERIAL(CBTBjeTGKBRec)
  RCG_GEOMETRY_MEMBERS
 protected:
  CTvxRecord* CreateMinimumRecord(int listId) override;
};

class CBVBjeTGKBRec : public CBVBjeTGTvxRec {
  TVX_DECLARE_SERIAL(CBVBjeTGKBRec)
  RCG_GEOMETRY_MEMBERS
 protected:
  CTvxRecord* CreateMinimumRecord(int listId) override;
};

#undef RCG_GEOMETRY_MEMBERS
