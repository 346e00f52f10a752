#pragma once
// The cross-section geometries of the concrete beam: slab, rectangle, T-beam
// and polygon of the concrete engine with the program's minimum-value
// records, the exclusive default flag, the self-weight refresh after a
// change of the area and the tree state from the input check.
#include <functional>
#include <memory>

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/beam_model.h"
#include "framework/records/spread_info.h"

class CTvxDrawing;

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
  // A geometry that spans use goes only after the user agreed to delete
  // those spans too ("Dette tverrsnitt er i bruk..."); false when refused.
  static bool MayRemove(CTGeomTvxRec* geometry);
};

// The sketch of a slab strip, rectangle or T-beam: the figure around the
// section (mode 1 leaves room beside it) and false for any other record;
// then its outline and, unless bare, its dimension lines, in the colours of
// the table by entry (6 the outline, 0 the dimension lines, 1 their texts).
bool RcgBeginSketch(CTvxDrawing& drawing, CTvxRecord& geometry, int mode);
void RcgDrawSketch(CTvxDrawing& drawing, CTvxRecord& geometry, bool bare, const std::function<COLORREF(int)>& colours);

// The geometry in the report: its kind and name, its sketch and its shape
// values, as the printout contents ask ("Figur Geometri", "Utskrift Geometri").
void RcgPrintGeometry(CTGeomTvxRec* geometry, CObject* printFile);

// A new geometry's material values are worked out again once its section
// values are known (the base makes them before it computes the shape).
#define RCG_GEOMETRY_MEMBERS                                                          \
 public:                                                                              \
  void OnUpdate(bool restoring) override;                                             \
  void CopyFrom(CTvxRecord* other) override;                                          \
  bool CanCopyData() override { return true; }                                        \
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;                     \
  void Paste(const CTvxDataObject& data) override;                                    \
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override; \
  int GetCalcState() override { return RcgGeometryReactions::CalcState(this); }       \
  void Print(CObject* printFile) override { RcgPrintGeometry(this, printFile); }      \
  bool CanBeRemoved(int index, DWORD flags, CObject* sender) override;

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

// One cross-section as its form edits it: view column 0 the name, 8 the
// default flag and from 9 the shape columns with h0 last, by the kind (3
// slab, 5 rectangle, 6 T-beam, 7 polygon). Attached to a data source alone it
// shows the first geometry of its kind in the document.
class CRcgGeometryFormInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CRcgGeometryFormInfo)
 public:
  explicit CRcgGeometryFormInfo(int kind = BET_GEOM_RECTANGLE) : m_nKind(kind) {}
  void AttachSource(CTvxDataSource* source) override;
  // The geometry the form shows (a geometry of another kind shows nothing).
  void SetGeometry(CTvxRecord* geometry);
  int GetKind() const { return m_nKind; }

 private:
  int m_nKind;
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
