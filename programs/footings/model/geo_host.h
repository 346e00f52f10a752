#pragma once
// What the load cases and combinations of a foundation model ask of the
// problem record that owns them (the problem implements it): the model
// type, its calculated cases, and the steps that the search over factor
// variants of a combination drives.
#include <memory>
#include <span>
#include <string>
#include <vector>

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

// A branch of a combination's search as a model's bound sees it: the row
// that branches (its load case and the factor of the branch) and the rows
// still open with the least and the largest factor each may take. The rows
// before the branching row are taken in already. The open rows are always
// the end of the list the bound was made with (the same rows, in its
// storage): a bound finds what it worked out for them there by their number.
struct GeoOpenRow {
  CLastGeoRec* loadCase = nullptr;
  double lo = 0, hi = 0;
  // The row's place in the list the bound was made with (-1: not known).
  int place = -1;
};
struct GeoBranch {
  CLastGeoRec* loadCase = nullptr;
  double factor = 0;
  // The factor of the row's other branch, and whether this is its second (unfavourable) one.
  double otherFactor = 0;
  bool second = false;
  std::span<const GeoOpenRow> open;
  // Whether the branch above it was asked (FactorBranch::parentAsked): the
  // last branch asked with one more row open is then the one above it.
  bool parentAsked = false;
  // The rows before it that were taken in at their first factor (lo, of
  // two that differ; hi their second), in the rows' order: their second
  // branch comes later in the search.
  std::span<const GeoOpenRow> takenFirst;
  // The rows before it taken in at their second factor (lo their first, hi
  // their second), in the rows' order: their first branch came before.
  std::span<const GeoOpenRow> takenSecond;
};

// What a model proves about the variants of one combination's search.
class IGeoVariantBound {
 public:
  virtual ~IGeoVariantBound() = default;
  // True only when no variant of the branch can change what the search keeps.
  virtual bool CannotChange(const GeoBranch& branch) = 0;
  // After each evaluated variant.
  virtual void Evaluated() {}
  // Whether it reads a branch's `takenFirst` (gathered only then).
  virtual bool ReadsTakenFirst() const { return false; }
  // Whether it reads a branch's `takenSecond` (gathered only then).
  virtual bool ReadsTakenSecond() const { return false; }
  // Whether it is asked about the branches the search tries whatever the
  // answer (IFactorVariantTarget::AsksBranchesItTries).
  virtual bool AsksBranchesItTries() const { return false; }
};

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
  // The share of the case's uplift loads alone (CLastGeoRec::GetUpliftSums).
  // A combination of static equilibrium takes them with their destabilising
  // factor in every variant and the rest of their case with the variant's.
  virtual bool AddUpliftToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* rec) = 0;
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
  // The bound of a combination's search over every included row (null: every
  // variant is evaluated). Asked after ResetEnvelope. The list of rows stays
  // as it is, where it is, while the bound is asked: each branch's open rows
  // are a view of its end.
  virtual std::unique_ptr<IGeoVariantBound> MakeVariantBound(CKombGeoRec*, CTvxRecord*,
                                                             const std::vector<GeoOpenRow>&) {
    return nullptr;
  }
};

// The problem that owns a list's owner chain, or null.
IGeoProblemHost* FindGeoProblemHost(CTvxRecord* record);
