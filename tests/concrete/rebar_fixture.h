#pragma once
// A concrete member for the reinforcement tests: a material with hand-set
// values and its general reinforcement data, a geometry, and a member whose
// sections keep the face and stirrup lists.
#include <algorithm>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/reinforcement_input.h"
#include "tests/concrete/geometry_fixture.h"

namespace rebarfix {

// A material with the EN 1992-1-1 rules and values set by the test
// (recommended annex: k1 1, k2 5; C30/37, B500).
class FakeConcrete : public CGenMatTvxRec, public IBetRebarMaterial {
  TVX_DECLARE_SERIAL(FakeConcrete)
 public:
  void CreateChildLists() override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  void OnUpdate(bool restoring) override;

  float GetNominalCover() override { return cnom; }
  float GetBondCover(float phi) override { return phi + tolerance; }
  float GetMinClearBarDistance(float phi, int) override { return std::max({phi, dg + 5.0f, 20.0f}); }
  float GetBondTensileStrength() override { return fctd; }
  float GetDesignYieldStrength() override { return fyd; }

  CKGenArmTvxRec* Data() { return BetReinforcementDataOf(this); }

  float cnom = 25;  // cmin,dur 15 + tolerance 10
  float tolerance = 10;
  float dg = 16;
  float fctd = 1.3517f;  // 0.7 * 2.8965 / 1.5
  float fyd = 434.78f;   // 500 / 1.15
  bool beamData = true;
  CTvxRecordList* data = nullptr;
};

// A section that keeps the reinforcement lists of a beam section.
class FixtureSection : public CTvxTverrElem {
  TVX_DECLARE_SERIAL(FixtureSection)
 public:
  CBTArmStrekk* Face(int listId) { return DynamicDowncast<CBTArmStrekk>(GetList(listId)); }
  CBTArmBoyleRec* Stirrups(int listId) { return DynamicDowncast<CBTArmBoyleRec>(GetList(listId)); }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};

class FixtureMember : public CStavTvxElem {
  TVX_DECLARE_SERIAL(FixtureMember)
 public:
  FixtureMember() { m_nOwnKind = BET_GEOM_RECTANGLE; }
  void SetKind(int kind) {
    m_nOwnKind = kind;
    StoreInt(kind, colKind);
  }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};

// A run record whose lists are the reinforcement list classes.
class RebarRunRecord : public geomfix::FixtureRunRecord {
  TVX_DECLARE_SERIAL(RebarRunRecord)
 public:
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
};

// Material, geometry and one member with sections at the given positions.
struct Beam {
  explicit Beam(CBetTGTvxRec* geometry = nullptr, std::vector<float> sections = {0, 1000, 2000, 3000, 4000});
  ~Beam();
  Beam(const Beam&) = delete;
  Beam& operator=(const Beam&) = delete;

  FixtureSection* Section(int i) { return static_cast<FixtureSection*>(member->GetSections()->GetRecord(i)); }

  CTvxDocument doc;
  RebarRunRecord* run;
  FakeConcrete* material = nullptr;
  CBetTGTvxRec* geometry = nullptr;
  FixtureMember* member = nullptr;
};

// Appends a layer to a face list and sets its bars.
CBTArmSTvxRec* AddLayer(CTvxRecordList* list, float phi, int n, float edge);

}  // namespace rebarfix
