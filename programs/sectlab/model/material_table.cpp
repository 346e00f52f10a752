// The material administrator's stress-strain table and the material group of
// the report.
#include "engine/concrete/geometry.h"
#include "engine/concrete/material_values.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_materials.h"

namespace {

// The material columns whose edits change the concrete curve.
bool ChangesCurve(int column) {
  for (int c : {3, 9, 10, 18, 19, 23, 31, 32, 33, 43, 44, 45})
    if (c == column) return true;
  return false;
}

CKolmiru1TvxRec* RootOf(CTvxRecord* record) {
  return CKolmiru1TvxRec::FromObject(record ? record->GetRootRecord() : nullptr);
}

// The section's material values of `material`: the first record of the
// geometry's list 242.
CTvxRecord* SectionValues(CBMatEuroRec& material) {
  CKolmiru1TvxRec* root = RootOf(&material);
  CBetTGTvxRec* geometry = root ? root->GetGeometry() : nullptr;
  CTvxRecordList* values = geometry ? geometry->GetMaterialValuesList() : nullptr;
  return values && values->GetCount() > 0 ? values->GetRecord(0) : nullptr;
}

// One row of the material group: its view column of the material grid, its
// label, the flag it prints with,
// the first text of an enumerated value, and which of the annex's optional
// inputs it is (0: always shown).
struct GroupRow {
  int view;
  UINT label;
  int flag;
  UINT enumBase = 0;
  int optional = 0;
};
// The symbol follows its label two ids on and the unit three, but for
// eps_c1, whose texts sit right after the label (eps_cu1 follows at +3).
UINT SymbolOf(UINT label) { return label == 2523 ? label + 1 : label + 2; }
// Rows without a unit: the id after their symbol is another text (the first
// choice of a class, or eps_c1's label after k).
UINT UnitOf(UINT label) {
  for (UINT unitless : {1004u, 2780u, 1040u, 1104u, 1944u, 1712u, 1976u, 1056u, 1008u, 2520u})
    if (label == unitless) return 0;
  return SymbolOf(label) + 1;
}
// The strength class prints its name from the annex's range of class names.
constexpr UINT IDS_STRENGTH_CLASS = 1972;
enum Optional : int { kStrengthName = 1, kDurability = 2, kStructural = 3, kDesignLife = 4 };

constexpr GroupRow kGroupRows[] = {{0, 1972, 1},
                                   {1, 1004, 1},
                                   {44, 1980, 1},
                                   {3, 1012, 2},
                                   {4, 1992, 2},
                                   {11, 1084, 2},
                                   {12, 1088, 2},
                                   {13, 2523, 2},
                                   {14, 2526, 2},
                                   {15, 2780, 2},
                                   {6, 1072, 2},
                                   {7, 1068, 2},
                                   {8, 1080, 2},
                                   {9, 1092, 2},
                                   {10, 1096, 2},
                                   {16, 1040, 1, 1043},
                                   {17, 1028, 1},
                                   {18, 1032, 1},
                                   {42, 1488, 2},
                                   {19, 1104, 2},
                                   {20, 1076, 2},
                                   {22, 1944, 1, 1948},
                                   {25, 1712, 1, 1715, kStructural},
                                   {26, 1968, 1, 0, kDesignLife},
                                   {27, 1048, 1},
                                   {23, 1700, 2},
                                   {24, 1708, 2},
                                   {28, 1704, 2, 0, kStrengthName},
                                   {29, 1976, 2, 0, kDurability},
                                   {30, 1056, 1, 1059},
                                   {31, 1008, 1},
                                   {32, 1020, 1},
                                   {33, 1024, 1},
                                   {34, 1112, 1},
                                   {35, 2520, 2},
                                   {36, 2500, 2},
                                   {37, 2504, 2},
                                   {38, 2508, 2},
                                   {39, 2512, 2},
                                   {40, 2516, 2}};

}  // namespace

int CAppAdmMatB1Rec::OnFieldChanged(CTvxRecord* record, void*, DWORD code, CObject*, int column) {
  auto* material = DynamicDowncast<CBMatEuroRec>(record);
  if (material && (code & TVX_SET_VALIDATE_AFTER) && ChangesCurve(column)) ComputeTable(*material);
  return 0;
}

bool CAppAdmMatB1Rec::ComputeTable(CBMatEuroRec& material) {
  m_tableValid = false;
  CTvxRecord* values = SectionValues(material);
  if (!values) return false;
  const float phi = values->GetFloat(CBMatSniRec::colCreep);
  material.SetCreepCurves(values);
  material.ApplyCreep(phi, 1);
  const bool curve1 = material.GetInt(CBMatEuroRec::colCurve) == 1;
  const float step = material.GetFloat(curve1 ? int{CBMatEuroRec::colEpsCu1} : int{CBMatEuroRec::colEpsCu2}) * 0.05f;
  for (int i = 0; i < kTablePoints; ++i) {
    const float x = static_cast<float>(i) * step / 1000.0f;
    float creep = 0.0f, creepStrain = 0.0f, stress = 0.0f;
    int error = 0;
    m_eps[i] = x;
    m_sigma0[i] = material.ConcreteStressDiagram(x, 0.0f, 0, creep, error, 0);
    creep = 0.0f;
    m_sigmaCreep[i] = material.ConcreteStressDiagram(x, phi, 1, creep, error, 0);
    m_epsShifted[i] = m_epsSection[i] = x + creep;
    m_sigmaSection[i] = material.ConcreteStress(m_epsShifted[i], phi, 1, 0, creepStrain, stress, error, 0, 0);
  }
  m_tableValid = true;
  return true;
}

void CAppAdmMatB1Rec::PrintRecord(CBMatEuroRec& material, CHvnPrintFile& file, int flags) {
  CBMatB1Info info;
  info.AttachSource(RootOf(&material));
  if (!info.GetRowSource()) return;
  int strengthName = 0, durability = 0, structural = 0, designLife = 0;
  material.GetShownMaterialInputs(strengthName, durability, structural, designLife);
  const int shown[] = {1, strengthName, durability, structural, designLife};
  const int group = file.AddGroup(&info, 1000, 1, 0, 0, 0, 0, 0);
  int firstName = 0, lastName = 0;
  material.GetStrengthClassNameRange(firstName, lastName);
  for (const GroupRow& row : kGroupRows) {
    if (!(row.flag & flags) || !shown[row.optional]) continue;
    const UINT names = row.label == IDS_STRENGTH_CLASS ? static_cast<UINT>(firstName) : row.enumBase;
    file.AddGroupColumn(group, row.view, row.label, SymbolOf(row.label), UnitOf(row.label), names);
  }
  file.WriteGroups();
}
