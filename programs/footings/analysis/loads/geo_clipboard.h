#pragma once
// Load cases and combinations of the foundation models on the clipboard:
// an int32 count, then per load case the rows of its column layout, per
// combination the rows of its own layout (type and name) and of its rows'
// layout (the load case as its index in the load-case list). A paste reads
// and checks the whole payload before it changes anything; a damaged one
// changes nothing and tells the user.
#include <memory>
#include <string>

#include "framework/records/spread_info.h"

class CLasterGeoList;
class CKomberGeoList;
class CKombGeoRec;
class CLastGeoRec;

// Clipboard formats by model (wall, rectangular, strip): whole list, one case.
const char* GeoLoadCaseListFormat(int model);
const char* GeoOneLoadCaseFormat(int model);
inline constexpr const char* GEO_COMBINATIONS_FORMAT = "HVNW Rarova Kombinasjoner";
inline constexpr const char* GEO_ONE_COMBINATION_FORMAT = "HVNW Rarova 1 Kombinasjon";

// The layout of one load case: view column 0 its name. The models' layouts
// add their load columns.
class CLastGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CLastGeoInfo)
 public:
  virtual void BindLoadCase(CTvxRecord* loadCase);
  // Whether the shown case still has its column's default name.
  bool IsNameDefault();
};

// The layout of one combination: view columns 0 type, 1 name.
class CKombGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKombGeoInfo)
 public:
  // False without a combination.
  bool BindCombination(CTvxRecord* combination);
};

// The rows of one combination: 0 load case (as its index in the load-case
// list), 1 gamma max, 2 kind, 3 gamma min, 4 psi. `rows` is the row source:
// the combination's list 120, or one row record while a payload is read.
class CEnkKombGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CEnkKombGeoInfo)
 public:
  void BindRows(CTvxDataSource* rows, CTvxRecordList* loadCases);
};

// The payload of the whole list, or of one load case.
std::string GeoCopyLoadCases(CLasterGeoList& list, CLastGeoRec* only = nullptr);
// Appends the payload's cases; a whole-list payload first empties the list.
bool GeoPasteLoadCases(CLasterGeoList& list, const std::string& bytes, bool wholeList);

std::string GeoCopyCombinations(CKomberGeoList& list, CKombGeoRec* only = nullptr);
bool GeoPasteCombinations(CKomberGeoList& list, const std::string& bytes, bool wholeList);
