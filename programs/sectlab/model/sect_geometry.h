#pragma once
// The section geometry of a sectlab document: one record of the class of the
// element type (list 112) over the concrete engine's shape, with what the
// program adds: a grid descriptor per shape whose rows the clipboard carries,
// the copy of the shared columns when a model change replaces the record,
// the recompute after a model change and the gates of older files.
#include <type_traits>

#include "engine/concrete/geometry_beam.h"
#include "engine/slabs/column_geometry.h"
#include "framework/records/spread_info.h"
#include "programs/sectlab/model/wall_members.h"

// The grid of a geometry: the view columns of its shape bound to the root's
// geometry (and, for columns and walls, the buckling length of the member).
class CSectGeometryInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CSectGeometryInfo)
 public:
  // Binds to the first geometry of the root of `source` by its type.
  void AttachSource(CTvxDataSource* source) override;
};

// What every geometry class of the program adds to its engine shape.
class ISectGeometry {
 public:
  virtual ~ISectGeometry() = default;
  // The clipboard format of the shape.
  virtual const char* GetClipboardFormat() const = 0;
};

template <class Base>
class CSectGeometry : public Base, public ISectGeometry {
 public:
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  void CopyFrom(CTvxRecord* other) override;
  void Recompute() override;
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  int GetCalcState() override { return 1; }
  // The geometry's values as a group headed "Geometri" in the report.
  void Print(CObject* printFile) override;
};

#define SECT_GEOMETRY_CLASS(cls, base, format)                         \
  class cls : public CSectGeometry<base> {                             \
    TVX_DECLARE_SERIAL(cls)                                            \
   public:                                                             \
    const char* GetClipboardFormat() const override { return format; } \
  };

SECT_GEOMETRY_CLASS(CBDekkTGB1Rec, CBDekkTGTvxRec, "HVNW Kolmir Geometri Dekke")
SECT_GEOMETRY_CLASS(CBRBjeTGB1Rec, CBRBjeTGTvxRec, "HVNW Kolmir Geometri Rekt Bjelke")
SECT_GEOMETRY_CLASS(CBTBjeTGB1Rec, CBTBjeTGTvxRec, "HVNW Kolmir Geometri T Bjelke")
// "Tverrsnittet har ingen hjørner..." (the polygon section's input fault).
inline constexpr UINT IDS_SECT_POLYGON_WITHOUT_CORNERS = 5125;

// A polygon section is only calculated once its corners enclose an area.
class CBVBjeTGB1Rec : public CSectGeometry<CBVBjeTGTvxRec> {
  TVX_DECLARE_SERIAL(CBVBjeTGB1Rec)
 public:
  const char* GetClipboardFormat() const override { return "HVNW Kolmir Geometri Vilk Bjelke"; }
  int CheckInput() override;
};
SECT_GEOMETRY_CLASS(CBRSoyTGB1Rec, CBRSoyTGTvxRec, "HVNW Kolmir Geometri Rekt Soyle")
SECT_GEOMETRY_CLASS(CBSSoyTGB1Rec, CBSSoyTGTvxRec, "HVNW Kolmir Geometri Sirk Soyle")
SECT_GEOMETRY_CLASS(CBDVegTGB1Rec, CBVeggDobbGTvxRec, "HVNW Kolmir Geometri Vegg")

// The single-reinforced wall's bars lie in the middle of the wall, so its
// covers follow the thickness.
class CBEVegTGB1Rec : public CSectGeometry<CBVeggEnkGTvxRec> {
  TVX_DECLARE_SERIAL(CBEVegTGB1Rec)
 public:
  const char* GetClipboardFormat() const override { return "HVNW Kolmir Geometri Vegg"; }
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
};
