#pragma once
// Load cases and combinations of the foundation models on the clipboard:
// an int32 count, then per load case the rows of its column layout, per
// combination the rows of its own layout (type and name) and of its rows'
// layout (the load case as its index in the load-case list). A paste reads
// and checks the whole payload before it changes anything; a damaged one
// changes nothing and tells the user.
#include <memory>
#include <string>

#include "programs/footings/model/geo_layouts.h"

class CLasterGeoList;
class CKomberGeoList;
class CKombGeoRec;
class CLastGeoRec;

// Clipboard formats by model (wall, rectangular, strip): whole list, one case.
const char* GeoLoadCaseListFormat(int model);
const char* GeoOneLoadCaseFormat(int model);
inline constexpr const char* GEO_COMBINATIONS_FORMAT = "HVNW Rarova Kombinasjoner";
inline constexpr const char* GEO_ONE_COMBINATION_FORMAT = "HVNW Rarova 1 Kombinasjon";

// The payload of the whole list, or of one load case.
std::string GeoCopyLoadCases(CLasterGeoList& list, CLastGeoRec* only = nullptr);
// Appends the payload's cases; a whole-list payload first empties the list.
bool GeoPasteLoadCases(CLasterGeoList& list, const std::string& bytes, bool wholeList);

std::string GeoCopyCombinations(CKomberGeoList& list, CKombGeoRec* only = nullptr);
bool GeoPasteCombinations(CKomberGeoList& list, const std::string& bytes, bool wholeList);
