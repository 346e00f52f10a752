#pragma once
// The cross-section geometries of the concrete beam: slab, rectangle, T-beam
// and polygon of the concrete engine with the program's minimum-value
// records, the exclusive default flag, the self-weight refresh after a
// change of the area and the tree state from the input check.
#include <memory>

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/beam_model.h"
#include "framework/records/spread_info.h"

// The reactions that the four kinds share.
class RcgGeometryReactions {
 public:
  // The default flag set on one clears it on the others (answers true);
  // a new area refreshes the self-weight of the spans that use the
  // geometry. False when the call is not one of these.
  static bool Handle(CTGeomTvxRec* geometry, void* value, DWORD code, int column, bool& accepted);
  // 1 when the input check finds nothing, else 0.
  static int CalcState(CTGeomTvxRec* geometry) { return geometry->CheckInput() == 0 ? 1 : 0; }
  // How many leading columns a geometry takes over from another when it
  // replaces it: name, type, values, default flag and h0; a rectangle and a
  // T-beam also the web width and the height.
  static int SharedColumns(CTGeomTvxRec* to, CTvxRecord* from);
};

// A new geometry's material values are worked out again once its section
// values are known (the base makes them before it computes the shape).
#define RCG_GEOMETRY_MEMBERS                                                      \
 public:                                                                          \
  void OnUpdate(bool restoring) override;                                         \
  void CopyFrom(CTvxRecord* other) override;                                      \
  bool CanCopyData() override { return true; }                                    \
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;                 \
  void Paste(const CTvxDataObject& data) override;                                \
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

// The rows of one cross-section as the clipboard and the printout carry
// them: name, the six section values and the shape columns (not the default
// flag), by the geometry's kind.
class CRcgGeometryInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CRcgGeometryInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The corner points of a polygon cross-section, z and y.
class CBTGPunkterKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTGPunkterKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The cross-section list of a concrete beam document: copies and pastes the
// concrete sections under the program's formats (the statics model's under
// the beam's). A paste is read and checked whole, the section kinds against
// the model kind, before anything changes; a damaged payload changes nothing.
class CTverrGeomKBetList : public CTverrGeomKBList {
  TVX_DECLARE_SERIAL(CTverrGeomKBetList)
 public:
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // False when nothing was pasted.
  bool PasteSections(const CTvxDataObject& data);
};

// The clipboard format of one section of a kind (3, 5, 6, 7), or -1.
int RcgSectionFormat(int kind);
// One section under its kind's format.
std::unique_ptr<CTvxDataObject> RcgCopySection(CTGeomTvxRec* geometry);
