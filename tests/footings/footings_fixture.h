#pragma once
// A footings document for tests: the root record with its calculation
// options and a problem of a test class that records what the driver and
// the search ask of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/statics/elements.h"
#include "framework/records/document.h"
#include "framework/records/program_document.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/stability_records.h"

namespace footfix {

// Registers the footings texts once.
void LinkStrings();

// A problem whose steps are written down; the soil step checks a footing
// of width `width` against the capacity `capacity` with the load cases'
// resultant columns (vertical downward, moment about the centre, horizontal).
class TestProblem : public CRarovaProblem {
  TVX_DECLARE_SERIAL(TestProblem)
 public:
  bool MakeSelfWeightCases() override { return Log("self weight", selfWeightOk); }
  bool TransferLoadCases() override { return Log("transfer", true); }
  bool ApplyLoadsToElements() override { return Log("apply", true); }
  bool AddCombinationLoads(CKombGeoRec*, int) override { return Log("combination loads", true); }
  int ResetCombinationRecord(CTvxRecord* rec) override;
  bool AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* rec) override;
  bool CalcSoilAction(CTvxRecord* rec, CKombGeoRec* combination) override;
  bool CalcCombinationForces() override { return Log("combination forces", forcesOk); }
  bool DesignReinforcement() override { return Log("design", true); }
  int MakeConcreteResults() override {
    Log("concrete results", true);
    return concreteBits;
  }
  void EndCalculation() override { Log("end", true); }
  bool BuildStructuralModel() override { return Log("build model", true); }
  bool CheckSectionCapacity() override { return Log("section check", sectionCheckOk); }
  bool ValidateInput() override { return Log("validate", inputOk); }
  bool IsBearingSkipped() override { return bearingSkipped; }
  bool CanCheckReinforcement() override { return bottomBars; }
  UINT GetSoilMessage(bool* error) override {
    if (error) *error = soilError;
    return soilMessage;
  }
  bool CalcGroundPressure(CTvxRecord*, CKombGeoRec*, int) override { return Log("ground pressure", true); }
  // The model's ground-pressure step ends each variant of a section-force
  // combination with the sections' envelope update.
  bool IterateGroundPressure(CTvxRecord*, CKombGeoRec* combination) override { return UpdateEnvelope(combination); }
  std::string GetPartName(int index) override { return index == 0 ? "Tå" : "Hæl " + std::to_string(index); }

  bool Log(const std::string& step, bool answer) {
    steps.push_back(step);
    return answer;
  }
  int Count(const std::string& step) const;

  std::vector<std::string> steps;
  bool selfWeightOk = true, inputOk = true, forcesOk = true, sectionCheckOk = true, bearingSkipped = false,
       soilError = false;
  bool bottomBars = false;
  UINT soilMessage = 0;
  int concreteBits = 0x20;
  double width = 2000, capacity = 400;
  int variants = 0;
  bool capacityOptionDuringLoads = false;
};

// A section of a footing member: its load-case and combination records are the footing's.
class TestSection : public CTvxTverrElem {
  TVX_DECLARE_SERIAL(TestSection)

 protected:
  CTvxRecord* CreateOwnRecord(int listId) override;
};

struct Document {
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  CLastGeoRec* AddLoadCase(const std::string& name, float vertical, float moment, float horizontal);
  CKombGeoRec* AddCombination(int type, const std::string& name);
  CEnkKombTvxRec* AddRow(CKombGeoRec* combination, CLastGeoRec* loadCase, float gammaMin, float gammaMax,
                         float psi = 1.0f);
  CTvxRecordList* List(int id) { return problem->GetList(id); }
  CKnuteTvxElem* AddNode(float x, float y);
  CStavTvxElem* AddMember(CKnuteTvxElem* start, CKnuteTvxElem* end);
  TestSection* AddSection(CStavTvxElem* member, float x);

  CHvnDocument doc;
  CTvxRarovaKjor* root = nullptr;
  CRarovaBerRec* options = nullptr;
  TestProblem* problem = nullptr;
};

}  // namespace footfix
