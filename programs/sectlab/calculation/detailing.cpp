// The detailing checks of a sectlab section: stirrups, covers, bar spacings
// and counts, bar diameters, least and largest main reinforcement, the
// crack-control minimum and the stress limits of the crack rows. Each rule
// not met appends its message and the value checked against to list 331.
#include <algorithm>
#include <limits>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/stirrup.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

namespace {

constexpr float kNoSpacing = 1e19f;
constexpr float kNone = std::numeric_limits<float>::max();
constexpr float kThickestBar = 40.0f;

// The message ids of the rules.
enum SectDetailingMessage : int {
  kStirrupDiameter = 1851,
  kStirrupSpacing = 1852,
  kStirrupArea = 1853,
  kStirrupCover = 1854,
  kFlangeCover = 1860,
  kSingleCover = 1859,
  kSingleConflict = 1865,
  kFlangeSpacingLarge = 1872,
  kSingleSpacingSmall = 1871,
  kSingleSpacingLarge = 1877,
  kSingleFewBars = 1882,
  kThinBars = 1883,
  kBelowMinimum = 1884,
  kAboveMaximum = 1885,
  kCrackMinimum = 1886,
  kConcreteStress = 1887,
  kSteelStress = 1888,
};

// The messages of a face: cover, conflict with the stirrups, spacing too
// small, spacing too large, too few bars.
struct FaceMessages {
  int cover, conflict, small, large, few;
};
constexpr FaceMessages kBottom{1856, 1862, 1867, 1873, 1878};
constexpr FaceMessages kTop{1858, 1864, 1868, 1874, 1879};
constexpr FaceMessages kLeft{1855, 1861, 1869, 1875, 1880};
constexpr FaceMessages kRight{1857, 1863, 1870, 1876, 1881};

// What the rules learn of one list.
struct FaceFacts {
  float area = 0;
  float smallestSpacing = kNoSpacing;
  float thinnestBar = kThickestBar;
  int bars = 0;
};

class Detailing {
 public:
  Detailing(CKolmiru1TvxRec& root, CMinMangelB1Liste& list) : m_root(root), m_list(list) {
    m_model = root.GetModelType();
    m_geometry = root.GetGeometry();
    m_material = root.GetMaterial();
    m_minimum = root.GetMinReinforcement();
    m_cNom = m_material ? m_material->GetNominalCover() : 0.0f;
  }

  void Run() {
    const bool withStirrups = SectIsBeam(m_model) || SectIsColumn(m_model);
    CBTArmBoyleRec* stirrups = withStirrups ? m_root.GetStirrups() : nullptr;
    CBTArmBTvxRec* stirrup = stirrups ? stirrups->GetStirrup() : nullptr;
    const float phiB = stirrup ? stirrup->GetFloat(CBTArmBTvxRec::colDiameter) : 0.0f;
    const float cB = stirrup ? stirrup->GetFloat(CBTArmBTvxRec::colCover) : 0.0f;
    if (stirrup) CheckStirrups(stirrups, stirrup);
    // Bars must clear the nominal cover and the stirrups around them.
    m_cMain = withStirrups ? m_cNom + phiB : m_cNom;
    m_cInner = withStirrups ? cB + phiB : 0.0f;

    const bool single = m_model == SECT_MODEL_CIRCLE_COLUMN || m_model == SECT_MODEL_SINGLE_WALL;
    CBTArmStrekk* face1 = single ? nullptr : m_root.GetTensionBars(0);
    CBTArmStrekk* face2 = single ? nullptr : m_root.GetTensionBars(1);
    CBTArmStrekk* main = single ? m_root.GetTensionBars(0) : nullptr;
    const bool sides = SectIsColumnLike(m_model);
    const FaceMessages& m1 = sides ? kLeft : kBottom;
    const FaceMessages& m2 = sides ? kRight : kTop;
    if (single) {
      CheckCovers(main, kSingleCover, kSingleConflict);
    } else {
      CheckCovers(face1, m1.cover, m1.conflict);
      CheckCovers(face2, m2.cover, m2.conflict);
    }
    CBTArmStrekk* flange = m_model == SECT_MODEL_TEE_BEAM ? m_root.GetFlangeBars() : nullptr;
    if (flange)
      for (CBTArmSTvxRec* layer : flange->GetLayers())
        if (layer->GetFloat(CBTArmSTvxRec::colEdgeDistance) < m_cNom) Add(kFlangeCover, m_cNom);

    const FaceFacts f1 = single ? FaceFacts{} : Facts(face1, m1.small);
    const FaceFacts f2 = single ? FaceFacts{} : Facts(face2, m2.small);
    const FaceFacts fm = single ? Facts(main, kSingleSpacingSmall) : FaceFacts{};
    const float a = f1.area + f2.area;
    const float cm1 = m_root.GetCrackMinReinforcement(1);
    const float cm0 = m_root.GetCrackMinReinforcement(0);
    switch (m_model) {
      case SECT_MODEL_SLAB:
        Limits(a, 5, 4);
        if (f1.smallestSpacing > Limit(6)) Add(m1.large, Limit(6));
        if (f2.smallestSpacing < 1000.0f && f2.smallestSpacing > Limit(7)) Add(m2.large, Limit(7));
        CrackMinimum(f1.area, f2.area, cm1, cm0);
        break;
      case SECT_MODEL_RECT_BEAM:
      case SECT_MODEL_TEE_BEAM:
      case SECT_MODEL_POLYGON_BEAM:
        Limits(a, 5, 4);
        if (f1.bars < 2) Add(m1.few, 2);
        if (f2.bars < 2) Add(m2.few, 2);
        if (flange && FlangeInUse()) {
          const float s = CBTArmStrekk::GetLayerBarSpacing(flange, nullptr, m_geometry, 0.0f, true, false);
          if (s > Limit(20)) Add(kFlangeSpacingLarge, Limit(20));
        }
        CrackMinimum(f1.area, f2.area, cm1, cm0);
        break;
      case SECT_MODEL_RECT_COLUMN:
        Limits(a, 12, 13);
        if (f1.bars < 2) Add(m1.few, 2);
        if (f2.bars < 2) Add(m2.few, 2);
        if (f1.thinnestBar < Limit(11)) Add(kThinBars, Limit(11));
        if (f2.thinnestBar < Limit(11)) Add(kThinBars, Limit(11));
        CrackMinimum(f1.area, f2.area, cm1, cm0);
        break;
      case SECT_MODEL_CIRCLE_COLUMN:
        Limits(fm.area, 8, 9);
        if (fm.bars < 4) Add(kSingleFewBars, 4);
        if (fm.thinnestBar < Limit(7)) Add(kThinBars, Limit(7));
        CrackMinimum(fm.area / 2, fm.area / 2, cm1, cm0);
        break;
      case SECT_MODEL_DOUBLE_WALL:
        Limits(a, 12, 17);
        if (f1.smallestSpacing > Limit(13)) Add(m1.large, Limit(13));
        if (f2.smallestSpacing > Limit(13)) Add(m2.large, Limit(13));
        CrackMinimum(f1.area, f2.area, cm1, cm0);
        break;
      case SECT_MODEL_SINGLE_WALL:
        Limits(fm.area, 6, 11);
        if (fm.smallestSpacing > Limit(7)) Add(kSingleSpacingLarge, Limit(7));
        CrackMinimum(fm.area, fm.area, cm1, cm0);
        break;
      default: break;
    }

    float limit = 0.0f;
    if (m_root.FindStressLimitExceeded(1, limit)) Add(kSteelStress, limit);
    if (m_root.FindStressLimitExceeded(0, limit)) Add(kConcreteStress, limit);
  }

 private:
  void Add(int message, float value) { m_list.AddEntry(message, CMinMangelB1Liste::kNoSpan, kNone, value); }
  float Limit(int column) const { return m_minimum ? m_minimum->GetFloat(column) : 0.0f; }

  // Stirrup limits of the element type; a limit the type has not is 0 and never fires.
  void CheckStirrups(CBTArmBoyleRec* stirrups, CBTArmBTvxRec* stirrup) {
    float sMax = 0.0f, aswMin = 0.0f, phiMin = 0.0f;
    if (SectIsBeam(m_model)) {
      sMax = Limit(13);
      const float byCompression = Limit(16);
      if (byCompression > 1.0f && byCompression <= sMax) sMax = byCompression;
      aswMin = Limit(8);
    } else if (m_model == SECT_MODEL_RECT_COLUMN) {
      sMax = Limit(1);
      phiMin = Limit(15);
    } else {
      sMax = Limit(1);
      phiMin = Limit(11);
    }
    const float sb = stirrup->GetFloat(CBTArmBTvxRec::colSpacing);
    // A stirrup spacing within 1 mm of the limit passes.
    if (sMax > 0.0f && sb - 1.0f > sMax) Add(kStirrupSpacing, sMax);
    if (1000.0f * stirrups->GetAreaPerLength() + 1.0f < aswMin) Add(kStirrupArea, aswMin);
    if (m_cNom > stirrup->GetFloat(CBTArmBTvxRec::colCover)) Add(kStirrupCover, m_cNom);
    if (phiMin > stirrup->GetFloat(CBTArmBTvxRec::colDiameter)) Add(kStirrupDiameter, phiMin);
  }

  // Each layer too close to the face, else too close to the stirrups.
  void CheckCovers(CBTArmStrekk* list, int cover, int conflict) {
    if (!list) return;
    for (CBTArmSTvxRec* layer : list->GetLayers()) {
      const float c = layer->GetFloat(CBTArmSTvxRec::colEdgeDistance);
      if (c < m_cMain)
        Add(cover, m_cMain);
      else if (c < m_cInner)
        Add(conflict, m_cInner);
    }
  }

  // Area, bar count, thinnest bar and smallest spacing of a list; the first
  // layer whose bars lie closer than they may adds `small` once.
  FaceFacts Facts(CBTArmStrekk* list, int small) {
    FaceFacts f;
    if (!list) return f;
    f.area = list->GetTotalArea();
    bool reported = false;
    for (CBTArmSTvxRec* layer : list->GetLayers()) {
      const float s = CBTArmStrekk::GetLayerBarSpacing(list, layer, m_geometry, m_cMain, false, false);
      const float sMin = layer->GetMinCentreDistance(m_material);
      if (!reported && s < sMin) {
        Add(small, sMin);
        reported = true;
      }
      f.smallestSpacing = std::min(f.smallestSpacing, s);
      f.bars += layer->GetInt(CBTArmSTvxRec::colCount);
      f.thinnestBar = std::min(f.thinnestBar, layer->GetFloat(CBTArmSTvxRec::colDiameter));
    }
    return f;
  }

  void Limits(float area, int minColumn, int maxColumn) {
    if (area < Limit(minColumn)) Add(kBelowMinimum, Limit(minColumn));
    if (area > Limit(maxColumn)) Add(kAboveMaximum, Limit(maxColumn));
  }

  void CrackMinimum(float a1, float a2, float cm1, float cm0) {
    if (a1 < cm1) Add(kCrackMinimum, cm1);
    if (a2 < cm0) Add(kCrackMinimum, cm0);
  }

  // A T-beam whose flange has an area and whose flange bars count in the section.
  bool FlangeInUse() {
    if (!m_geometry) return false;
    const float t = m_geometry->GetFloat(CBTBjeTGTvxRec::colFlange);
    const float area =
        t * m_geometry->GetFloat(CBTBjeTGTvxRec::colLeft) + t * m_geometry->GetFloat(CBTBjeTGTvxRec::colRight);
    CKGenArmTvxRec* data = m_root.GetGeneralReinforcement();
    return area > 1.0f && data && data->FlangeCountsInSection();
  }

  CKolmiru1TvxRec& m_root;
  CMinMangelB1Liste& m_list;
  int m_model = 0;
  CBetTGTvxRec* m_geometry = nullptr;
  CBMatEuroRec* m_material = nullptr;
  CTvxRecord* m_minimum = nullptr;
  float m_cNom = 0, m_cMain = 0, m_cInner = 0;
};

// The crack rows with their results, and each row's total moment: slab and
// beam rows keep MEdG and MEdQ in columns 3 and 4, column and wall rows in 3 and 5.
template <class Visit>
void ForEachCrackRow(CKolmiru1TvxRec& root, Visit visit) {
  CTvxRecordList* rows = root.GetCrackSections();
  if (!rows) return;
  const int shortTerm = SectIsColumnLike(root.GetModelType()) ? 5 : 4;
  for (CTvxRecord* row : rows->GetRecords())
    if (CTvxRecord* result = row->GetPtr(2)) visit(row->GetFloat(3) + row->GetFloat(shortTerm), result);
}

// Result columns of a crack row.
enum : int {
  kSteelStrain = 9,
  kSteelStressColumn = 15,
  kSteelLimit = 16,
  kConcreteStressColumn = 17,
  kConcreteLimit = 18,
  kCrackMinArea = 19,
};

}  // namespace

float CKolmiru1TvxRec::GetCrackMinReinforcement(int side) {
  float largest = 0.0f;
  ForEachCrackRow(*this, [&](float moment, CTvxRecord* result) {
    const bool onSide = side == 1 ? moment <= 0.0f : moment >= 0.0f;
    if (onSide && result->GetFloat(kSteelStrain) > 0.0f) largest = std::max(largest, result->GetFloat(kCrackMinArea));
  });
  return largest;
}

// The row furthest beyond its limit governs, and so does its limit.
bool CKolmiru1TvxRec::FindStressLimitExceeded(int kind, float& limit) {
  bool found = false;
  float worst = 0.0f;
  ForEachCrackRow(*this, [&](float, CTvxRecord* result) {
    if (kind == 1) {
      const float stress = result->GetFloat(kSteelStressColumn), own = result->GetFloat(kSteelLimit);
      if (own < stress && stress > worst) {
        worst = stress;
        limit = own;
        found = true;
      }
    } else {
      const float stress = result->GetFloat(kConcreteStressColumn), own = result->GetFloat(kConcreteLimit);
      if (stress < own && stress < worst) {
        worst = stress;
        limit = own;
        found = true;
      }
    }
  });
  return found;
}

bool CKolmiru1TvxRec::CheckDetailing() {
  auto* list = DynamicDowncast<CMinMangelB1Liste>(GetRequirementsList());
  if (!list) return false;
  list->RemoveAll(0, nullptr);
  Detailing(*this, *list).Run();
  return list->GetCount() == 0;
}
