// Crack data of a material: the table by exposure class and by the older
// environment classes, the EN values from the annex object, and the user's
// own values.
#include <gtest/gtest.h>

#include "engine/concrete/crack_data.h"
#include "tests/concrete/material_fixture.h"
#include "tests/support/record_archive_util.h"

namespace {

using matfix::MaterialDocument;
constexpr DWORD kUserEdit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

struct Expected {
  float wk, factor, cover;
};

// Uses EXPECT, so one wrong value still lets the other two and the remaining rows be checked.
void ExpectValues(CRissdataTvxRec& r, Expected e, const char* what) {
  EXPECT_NEAR(r.m_wk, e.wk, 1e-6) << what;
  EXPECT_NEAR(r.m_factor, e.factor, 1e-6) << what;
  EXPECT_NEAR(r.m_cover, e.cover, 1e-6) << what;
}

TEST(CrackDataTable, ByExposureClassAndCorrosionSensitivity) {
  CRissdataTvxRec r;
  r.SetInitialValues();
  // In these rows sensitivity adds 10 mm of cover, as from 25 to 35 for XC3, except for X0, which
  // stays at 15.
  const struct {
    int exposure;
    Expected insensitive, sensitive;
  } rows[] = {
      {BET_EXPOSURE_X0, {0.6f, 1.0f, 15}, {0.4f, 1.0f, 15}},  {BET_EXPOSURE_XC1, {0.4f, 1.0f, 15}, {0.2f, 1.0f, 25}},
      {BET_EXPOSURE_XC3, {0.4f, 1.0f, 25}, {0.2f, 1.5f, 35}}, {BET_EXPOSURE_XD2, {0.3f, 1.5f, 40}, {0.2f, 2.0f, 50}},
      {BET_EXPOSURE_XS1, {0.3f, 1.5f, 40}, {0.2f, 2.0f, 50}}, {BET_EXPOSURE_XS2, {0.4f, 1.5f, 40}, {0.2f, 2.0f, 50}},
      {BET_EXPOSURE_XS3, {0.3f, 1.5f, 50}, {0.2f, 2.0f, 60}}, {BET_EXPOSURE_XF1, {0.4f, 1.0f, 25}, {0.2f, 1.5f, 35}},
      {BET_EXPOSURE_XF3, {0.3f, 1.5f, 40}, {0.2f, 2.0f, 50}}, {BET_EXPOSURE_XF4, {0.3f, 1.5f, 50}, {0.2f, 2.0f, 60}},
      {BET_EXPOSURE_XA2, {0.4f, 1.0f, 25}, {0.2f, 1.5f, 35}}, {BET_EXPOSURE_XA4, {0.3f, 1.5f, 40}, {0.2f, 2.0f, 50}},
  };
  for (const auto& row : rows) {
    // The first argument, 1, picks the exposure class; the 0 after it is the environment class,
    // which counts when the first is 0. One record serves all rows, so each call must replace all
    // three values.
    EXPECT_TRUE(r.SetByExposureClass(1, 0, row.exposure, 0, 50));
    ExpectValues(r, row.insensitive, "not sensitive");
    EXPECT_TRUE(r.SetByExposureClass(1, 0, row.exposure, 1, 50));
    ExpectValues(r, row.sensitive, "sensitive");
  }
}

TEST(CrackDataTable, LongDesignLifeAddsTenMillimetresExceptForX0) {
  CRissdataTvxRec r;
  r.SetInitialValues();
  r.SetByExposureClass(1, 0, BET_EXPOSURE_XC3, 0, 100);
  ExpectValues(r, {0.4f, 1.0f, 35}, "XC3 100 years");
  r.SetByExposureClass(1, 0, BET_EXPOSURE_X0, 0, 100);
  ExpectValues(r, {0.6f, 1.0f, 15}, "X0 100 years");
  // After the 100-year calls XC3 falls back from 35 to 25, so the 10 mm do not pile up, and 70
  // years is still too short to add them.
  r.SetByExposureClass(1, 0, BET_EXPOSURE_XC3, 0, 70);
  ExpectValues(r, {0.4f, 1.0f, 25}, "XC3 70 years");
}

TEST(CrackDataTable, OwnClassAndUndefinedClasses) {
  CRissdataTvxRec r;
  r.SetInitialValues();
  // Sensitivity 1 and 100 years add nothing here: the own cover stays 60.
  EXPECT_TRUE(r.SetByExposureClass(1, 0, BET_EXPOSURE_XSA, 1, 100));
  ExpectValues(r, {0.2f, 2.5f, 60}, "XSA takes the own values");
  // An undefined class must clear the values as well as answer false, or the XSA values from the
  // call above would remain.
  EXPECT_FALSE(r.SetByExposureClass(1, 0, 20, 0, 50));
  ExpectValues(r, {0, 0, 0}, "undefined exposure");
  // The older environment classes; the design life plays no part.
  const struct {
    int environment, sensitive;
    Expected values;
  } rows[] = {{0, 0, {0.6f, 1.0f, 15}}, {0, 1, {0.4f, 1.0f, 25}}, {1, 0, {0.4f, 1.0f, 25}}, {1, 1, {0.2f, 1.5f, 35}},
              {2, 0, {0.3f, 1.5f, 40}}, {2, 1, {0.2f, 2.0f, 50}}, {3, 0, {0.2f, 2.5f, 60}}};
  for (const auto& row : rows) {
    // XC3 at 100 years would give 0.4 and 35 mm by exposure class; environment class 0 without
    // sensitivity must still give 0.6 and 15.
    EXPECT_TRUE(r.SetByExposureClass(0, row.environment, BET_EXPOSURE_XC3, row.sensitive, 100));
    ExpectValues(r, row.values, "environment class");
  }
  EXPECT_FALSE(r.SetByExposureClass(0, 4, BET_EXPOSURE_XC3, 0, 50));
}

TEST(CrackDataTable, TypedValuesBecomeTheOwnValuesTableValuesDoNot) {
  MaterialDocument d;
  // Append gets no record, so the material comes into being inside that call and both switches
  // must be set before it. The static_cast checks nothing and relies on them.
  d.run->plainMaterials = true;
  d.run->eurocode = 0;
  auto* m = static_cast<CBMatTvxRec*>(CTvxRecordList::GetAt(d.run->materials->Append(nullptr, 0, nullptr)));
  auto* r = DynamicDowncast<CRissdataTvxRec>(m->GetCrackData());
  ASSERT_NE(r, nullptr);
  // Filled from the environment class 2 on creation.
  ExpectValues(*r, {0.3f, 1.5f, 40}, "environment class 2");
  // The fill set m_wk to 0.3, yet the own value keeps its initial 0.2.
  EXPECT_FLOAT_EQ(r->m_ownWk, 0.2f);
  r->SetFloat(0.25f, kUserEdit, nullptr, CRissdataTvxRec::colWk);
  EXPECT_FLOAT_EQ(r->m_ownWk, 0.25f);
  r->SetFloat(45.0f, kUserEdit, nullptr, CRissdataTvxRec::colCover);
  EXPECT_FLOAT_EQ(r->m_ownCover, 45.0f);
  // The material's user change of its environment class refills from the table.
  m->SetInt(3, kUserEdit, nullptr, CBMatTvxRec::colEnvironment);
  // Class 3 reads the own values: 0.25 and 45 as typed, and 2.5 for the factor, which was not
  // typed.
  ExpectValues(*r, {0.25f, 2.5f, 45}, "own values");
  // Leaving class 3 must not overwrite the own values. The table cover becomes 25, which with a
  // tolerance of 10 gives the nominal 35 checked below.
  m->SetInt(1, kUserEdit, nullptr, CBMatTvxRec::colEnvironment);
  EXPECT_FLOAT_EQ(r->m_ownWk, 0.25f);
  // The nominal cover of the base material adds the placement tolerance.
  EXPECT_NEAR(m->GetNominalCover(), 35.0, 1e-5);
}

TEST(CrackDataEuro, ValuesFromTheAnnexAndOwnValues) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  auto* r = DynamicDowncast<CRissdataEuroRec>(m->GetCrackData());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(m->GetListSlot(BET_LIST_CRACK_DATA)[0]->GetCount(), 1);
  // XC3, S4, 50 years: w_max 0.3, cmin,dur 25.
  EXPECT_NEAR(r->m_wmax, 0.3, 1e-6);
  EXPECT_NEAR(r->m_cover, 25.0, 1e-5);
  EXPECT_EQ(r->m_strengthClassName, 20205);
  EXPECT_EQ(r->m_durabilityClassName, 20200);
  float wmax = 0, cover = 0;
  int name = 0;
  r->GetValues(wmax, cover, name);
  EXPECT_EQ(name, 20205);
  m->SetInt(BET_EXPOSURE_XC4, kUserEdit, nullptr, CBMatEuroRec::colExposure);
  EXPECT_NEAR(r->m_cover, 30.0, 1e-5);
  // Typed values become the own values; the annex values do not.
  r->SetFloat(0.2f, kUserEdit, nullptr, CRissdataEuroRec::colWmax);
  EXPECT_FLOAT_EQ(r->m_ownWmax, 0.2f);
  // Only the crack width was typed, so the own cover still has its initial 60 and not the 30 in
  // m_cover.
  EXPECT_FLOAT_EQ(r->m_ownCover, 60.0f);
  m->SetInt(BET_EXPOSURE_XD1, kUserEdit, nullptr, CBMatEuroRec::colExposure);
  EXPECT_FLOAT_EQ(r->m_ownWmax, 0.2f);
  EXPECT_NEAR(r->m_cover, 35.0, 1e-5);
}

// A plain material of the older rules keeps its crack data and own values
// through the stored form.
TEST(CrackDataArchive, BaseMaterialAndItsCrackDataComeBack) {
  // Declared before the document, so the version scope outlives it and covers storing, loading and
  // teardown.
  tvxtest::DataVersionScope version(622);
  MaterialDocument d;
  d.doc.SetFileVersion(622);
  d.run->plainMaterials = true;
  d.run->eurocode = 0;
  auto* m = static_cast<CBMatTvxRec*>(CTvxRecordList::GetAt(d.run->materials->Append(nullptr, 0, nullptr)));
  auto* r = DynamicDowncast<CRissdataTvxRec>(m->GetCrackData());
  ASSERT_NE(r, nullptr);
  // Class 3 takes the own values, so the crack data to store are 0.15, 2.5 and 60. The typed
  // entries differ from their initial values, so a load that lost one would show.
  r->SetFloat(0.15f, kUserEdit, nullptr, CRissdataTvxRec::colWk);
  m->SetInt(3, kUserEdit, nullptr, CBMatTvxRec::colEnvironment);
  m->SetFloat(15.0f, kUserEdit, nullptr, CBMatTvxRec::colTolerance);
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*d.run, d.doc);

  auto* fresh = tvxtest::ReloadRecordTree<matfix::MaterialRunRecord>(d.doc, bytes);
  // The switch belongs to the run object, so the reloaded one needs its own setting. `m` and `r`
  // point into the stored tree, not this one.
  fresh->eurocode = 0;
  d.run = fresh;
  ASSERT_EQ(fresh->materials->GetCount(), 1);
  auto* back = static_cast<CBMatTvxRec*>(fresh->materials->GetRecord(0));
  EXPECT_FALSE(back->IsKindOf(RUNTIME_CLASS(CBMatEuroRec)));
  EXPECT_EQ(back->m_environment, 3);
  EXPECT_FLOAT_EQ(back->m_tolerance, 15.0f);
  ASSERT_EQ(back->GetListSlot(BET_LIST_CRACK_DATA)[0]->GetCount(), 1);
  auto* crack = DynamicDowncast<CRissdataTvxRec>(back->GetCrackData());
  ASSERT_NE(crack, nullptr);
  ExpectValues(*crack, {0.15f, 2.5f, 60}, "own values after loading");
  EXPECT_FLOAT_EQ(crack->m_ownWk, 0.15f);
  // The own cover of 60 plus the stored tolerance of 15.
  EXPECT_NEAR(back->GetNominalCover(), 75.0, 1e-5);
}

}  // namespace
