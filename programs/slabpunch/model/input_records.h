#pragma once
// slabpunch's own classes for the input of a punching check, apart from the
// slab geometry: the material `CBMatGjenRec`, the punching loads
// `CTGjenSnittList`, the tension bars of the plate sections `CBTArmSGjenList`
// (which the check may raise down to their smallest spacing), the openings
// `CbGjenUtsparList`, and the presentation descriptors through which forms,
// grids and the report reach them.
#include <memory>

#include "engine/concrete/material.h"
#include "engine/slabs/punching_plate.h"
#include "framework/records/spread_info.h"

class CTvxGjennomKjor;

// The program's clipboard formats of its input data.
inline constexpr const char* GJEN_FORMAT_MATERIAL = "HVNW-EU Gjennom Material";
inline constexpr const char* GJEN_FORMAT_LOADS = "HVNW Gjennom Krefter";
inline constexpr const char* GJEN_FORMAT_BARS = "HVNW-EU Gjennom Armering";

// The concrete and steel of the plate; its general reinforcement data carry
// the shear links.
class CBMatGjenRec : public CBMatEuroRec {
  TVX_DECLARE_SERIAL(CBMatGjenRec)
 public:
  // Derived values, then the material values of every slab geometry.
  void SetUpNewMaterial();
  bool CanCopyData() override { return true; }
  // The rows of a CBMatGjenInfo under "HVNW-EU Gjennom Material".
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;

 protected:
  CTvxRecord* CreateReinforcementDataRecord() override { return new CKGenArmSkjRec; }
};

// The punching loads of a loaded area (list 315).
class CTGjenSnittList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CTGjenSnittList)
 public:
  // Non-zero while the list holds a load.
  int GetCalcState() override { return GetCount(); }
  bool CanCopyData() override { return true; }
  // The rows of a CTGjenSnittInfo under "HVNW Gjennom Krefter".
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // Each load checks itself in list order; the first fault is shown as an
  // error box and answers FALSE.
  int CheckInput();
};

// The tension bars of a plate section (lists 254 and 255).
class CBTArmSGjenList : public CBTArmStrekk {
  TVX_DECLARE_SERIAL(CBTArmSGjenList)
 public:
  float GetMaxAreaPerMetre() override;
  // TRUE when the X and the Z bars both hold a layer.
  int GetCalcState() override;
  bool CanCopyData() override { return true; }
  // The X bars, the Z bars and the links under "HVNW-EU Gjennom Armering".
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // Every layer's spacing becomes the scaled one rounded down to 5 mm, not
  // below its smallest spacing and never 0; TRUE.
  int ScaleSpacing(float factor) override;
};

// The openings of the plate (list 312).
class CbGjenUtsparList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CbGjenUtsparList)
};

// The spacing a layer gets when the check scales it by `factor`.
float GjenScaledSpacing(float spacing, float minSpacing, float factor);

// ---------------------------------------------------------------------------
// Presentation descriptors

// The material: the row is the material values at the section (list 242 of
// the slab geometry), most view columns reach the material through its
// pointer column 3.
class CBMatGjenInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBMatGjenInfo)
 public:
  static constexpr int kViewColumns = 36;
  // The material column a view column shows; -1 for the row's own columns.
  static int MaterialColumnOf(int viewColumn);
  void AttachSource(CTvxDataSource* source) override;
};

// The punching loads of the first loaded area: N, Mx, Mz, p.
class CTGjenSnittInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CTGjenSnittInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The tension bars of one direction (0 X, 3 Z): diameter, cover, spacing
// and, in view column 5, the smallest spacing.
class CBTArmSGjenInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTArmSGjenInfo)
 public:
  explicit CBTArmSGjenInfo(int direction = 0) : m_direction(direction) {}
  void AttachSource(CTvxDataSource* source) override;
  int GetDirection() const { return m_direction; }

 private:
  int m_direction;
};

// The shear links of the material: diameter, inclination, kind, placement.
class CGjenSkjArmInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGjenSkjArmInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The openings, each row through its shape record: shape, hu, bu, du, Xu, Zu.
class CbGjenUtsparInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CbGjenUtsparInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  int RowOfRecord(CTvxRecord* record, int viewColumn) override;
  // hu and bu are locked for a circle (and past the last row), du for a rectangle.
  bool IsCellLocked(int viewColumn, int row) override;
  // A value typed past the last opening makes the round opening that line
  // stands for; a typed form is stored right after the insertion.
  bool InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) override;
};
