#pragma once
// The soil data on the clipboard: the subsoil's layout (kind, soil values
// and the partial factors it points at) alone for the foundations, and the
// backfill's layout before it for the retaining wall. A paste reads and
// checks the whole payload first; a changed kind replaces the record by one
// of the new kind's class before the values are set.
#include <string>

#include "framework/records/spread_info.h"

class CGJordUnderRec;
class CGJordBakRec;

inline constexpr const char* GEO_SOIL_WALL_FORMAT = "HVNW-EU Rarova Jorddata Støttemur";
inline constexpr const char* GEO_SOIL_FOUNDATION_FORMAT = "HVNW-EU Rarova Jorddata Fundament";

// View columns 0 kind, 1 unit weight, 2 tan(fi), 3 attraction, 4 undrained
// strength, 5 roughness, 6 cohesion, 7 q.max, 8-13 the six partial factors.
class CGJordUnderInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGJordUnderInfo)
 public:
  void BindSoil(CGJordUnderRec* soil);
};

// View columns 0 kind, 1 unit weight, 2 tan(fi), 3 undrained strength,
// 4 roughness, 5 passive pressure used, 6 cohesion, 7 wall friction.
class CGJordBakInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGJordBakInfo)
 public:
  void BindSoil(CGJordBakRec* soil);
};

// The payload: the backfill's rows (when there is one), then the subsoil's.
std::string GeoCopySoil(CGJordBakRec* backfill, CGJordUnderRec* subsoil);
// Reads the payload into the records; a record whose kind changes is
// replaced in its list and the pointer follows it. False, changing
// nothing, for a damaged payload.
bool GeoPasteSoil(CGJordBakRec*& backfill, CGJordUnderRec*& subsoil, const std::string& bytes);
