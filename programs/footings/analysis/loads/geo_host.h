#pragma once
// What the load cases and combinations of a foundation model ask of the
// problem record that owns them (the problem implements it): the model
// type, its calculated cases, and the steps that the search over factor
// variants of a combination drives.
#include <string>

class CTvxRecord;
class CTvxRecordList;
class CLastGeoRec;
class CKombGeoRec;

// Data version of footings documents.
inline constexpr int FOOTINGS_DATA_VERSION = 624;
// Calculated cases, rows of calculated cases and the split of capacity and
// geotechnical combinations came with this version.
inline constexpr int FOOTINGS_CALCULATED_CASES_VERSION = 604;

// Model types (root column 14, problem column 0).
enum FootingModel : int { FOOTING_MODEL_WALL = 0, FOOTING_MODEL_RECTANGULAR = 1, FOOTING_MODEL_STRIP = 2 };

class IGeoProblemHost {
 public:
  virtual ~IGeoProblemHost() = default;
  virtual int GetModelType() = 0;
  // The name of the model's part with the index (members of list 111).
  virtual std::string GetPartName(int index) = 0;
  virtual bool IsBearingSkipped() = 0;
  // A new calculated case of the model's class for a list of calculated cases.
  virtual CTvxRecord* CreateCalculatedCase(CTvxRecordList* list, int key, int column) = 0;

  // The steps of one combination's search (the soil-pressure record `rec`).
  virtual bool AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* rec) = 0;
  virtual bool CalcAtRestPressure(CKombGeoRec* combination) = 0;
  virtual bool CalcSoilAction(CTvxRecord* rec, CKombGeoRec* combination) = 0;
  virtual bool IterateGroundPressure(CTvxRecord* rec, CKombGeoRec* combination) = 0;
  // The section envelope of a combination over every member's sections.
  virtual bool ResetEnvelope(CKombGeoRec* combination, int flag) = 0;
  virtual bool AddToEnvelopeSums(CKombGeoRec* combination, CLastGeoRec* loadCase, double factor) = 0;
  virtual bool UpdateEnvelope(CKombGeoRec* combination) = 0;
  // The combination's search has ended, finished or not: what the envelope
  // road kept for it is let go.
  virtual void EndEnvelope(CKombGeoRec*) {}
};

// The problem that owns a list's owner chain, or null.
IGeoProblemHost* FindGeoProblemHost(CTvxRecord* record);
