// What rcgirder makes itself passes its own input check: every model the
// File New chooser offers (statics, beam, slab) made through the chooser,
// with each cross-section kind the model takes and a beam entered as the
// forms take it (a seeded generator of spans, supports, loads of every kind
// and the generated combinations), calculated with "Beregne", checked
// ("Kontrollere") and designed again, saved, opened again and calculated in
// both modes once more. No run is refused by the check, and after each run
// the tree holds no value the next check would refuse.
#include <random>
#include <string>

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/list_ids.h"
#include "framework/records/input_limits.h"
#include "framework/shell/shell_ids.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/generated_beam.h"
#include "tests/support/calculation_verdict.h"
#include "tests/support/form_input_names.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/typed_numbers.h"

namespace rcgapp {
namespace {

constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
constexpr int kDesign = 0, kCheck = 1;

class OwnDocuments : public AppTest {
 protected:
  // F9 with every step ticked in the mode ("Beregne" 0, "Kontrollere" 1),
  // every box answered by its default; what a refused run said or what the
  // next check would refuse, else "".
  std::string Calculate(CTvxRudalDoc& doc, int mode) {
    if (auto* c = DynamicDowncast<CBetBjeBerRec>(doc.GetGirder()->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0))) {
      c->m_mode = mode;
      for (int* tick : {&c->m_statics, &c->m_deflections, &c->m_minimum, &c->m_required, &c->m_capacity,
                        &c->m_quantities, &c->m_cracks})
        *tick = 1;
    }
    tvxtest::AnyMessageBox boxes;
    doc.OnCalculate();
    return tvxtest::CalculationVerdict(boxes.shown, doc.GetCalcState() != 0, doc.GetRootRecord());
  }
  static const char* ModeName(int mode) { return mode == kDesign ? "Beregne" : "Kontrollere"; }
};

// A cross-section of the kind as its form takes it, drawn.
std::string AddSection(CBetBjelkeTvxRec* run, int kind, std::mt19937& rng) {
  CTvxRecordList* list = run->GetGeometries();
  CTvxRecord* section =
      CTvxRecordList::GetAt(list->Append(list->CreateRecord(kind, CTGeomTvxRec::colType), 0, nullptr));
  const float height = 50.0f * static_cast<float>(tvxtest::DrawInt(rng, 4, 24));
  const float width = 50.0f * static_cast<float>(tvxtest::DrawInt(rng, 4, 12));
  if (kind == BET_GEOM_SLAB) {
    section->SetFloat(height / 2, kTyped, nullptr, CBDekkTGTvxRec::colThickness);
  } else if (kind == BET_GEOM_TEE) {
    section->SetFloat(width, kTyped, nullptr, CBTBjeTGTvxRec::colWeb);
    section->SetFloat(height, kTyped, nullptr, CBTBjeTGTvxRec::colHeight);
    section->SetFloat(100.0f * static_cast<float>(tvxtest::DrawInt(rng, 0, 10)), kTyped, nullptr,
                      CBTBjeTGTvxRec::colLeft);
    section->SetFloat(100.0f * static_cast<float>(tvxtest::DrawInt(rng, 0, 10)), kTyped, nullptr,
                      CBTBjeTGTvxRec::colRight);
  } else {
    section->SetFloat(width, kTyped, nullptr, CBRBjeTGTvxRec::colWidth);
    section->SetFloat(height, kTyped, nullptr, CBRBjeTGTvxRec::colHeight);
  }
  if (auto* shape = DynamicDowncast<CBetTGTvxRec>(section)) shape->RecomputeShape();
  return "section " + std::to_string(kind) + " " + std::to_string(static_cast<int>(width)) + " x " +
         std::to_string(static_cast<int>(height));
}

// Each model of the chooser, with each section kind a beam or a slab takes.
struct ModelCase {
  int model, section;  // the chooser's model; the section kind (-1: the statics' own)
};
constexpr ModelCase kModelCases[] = {{BEAM_MODEL_STATICS, -1},
                                     {BEAM_MODEL_CONCRETE_BEAM, BET_GEOM_RECTANGLE},
                                     {BEAM_MODEL_CONCRETE_BEAM, BET_GEOM_TEE},
                                     {BEAM_MODEL_CONCRETE_SLAB, BET_GEOM_SLAB}};

TEST_F(OwnDocuments, EveryModelMadeNewCalculatesInEachModeAgainAndAfterReopening) {
  Start();
  std::mt19937 rng(96);
  int index = 0;
  for (const ModelCase& c : kModelCases)
    for (int draw = 0; draw < 3; ++draw, ++index) {
      CTvxRudalDoc* doc = NewDocument(c.model);
      ASSERT_NE(doc, nullptr);
      CBetBjelkeTvxRec* run = doc->GetGirder();
      ASSERT_EQ(run->GetModelType(), c.model);
      std::string what;
      if (c.section >= 0) {
        what = AddSection(run, c.section, rng) + ", ";
        run->GetConcreteMaterial()->SetInt(tvxtest::DrawInt(rng, 3, 9), kTyped, nullptr,
                                           CBMatEuroRec::colStrengthClass);
      }
      CBeamBuilder builder(run);
      if (c.section < 0 && !run->GetDefaultSection()) builder.AddSection("300x600", 180000.0f, 5.4e9f);
      what += tvxtest::DrawBeamInto(builder, rng);
      SCOPED_TRACE("model " + std::to_string(c.model) + ", " + what);
      const bool concrete = c.model != BEAM_MODEL_STATICS;
      for (const int mode : {kDesign, kCheck, kDesign}) {
        EXPECT_EQ(Calculate(*doc, mode), "") << ModeName(mode);
        if (!concrete) break;
      }
      const std::string path = (m_work / ("ny" + std::to_string(index) + ".tvxk")).string();
      ASSERT_TRUE(doc->OnSaveDocument(path));
      doc->OnCloseDocument();
      auto* opened = DynamicDowncast<CTvxRudalDoc>(m_app->OpenDocumentFile(path));
      ASSERT_NE(opened, nullptr);
      for (const int mode : {kCheck, kDesign}) {
        EXPECT_EQ(Calculate(*opened, mode), "") << "reopened, " << ModeName(mode);
        if (!concrete) break;
      }
      opened->SetModifiedFlag(false);
      opened->OnCloseDocument();
    }
}

// Every form the record tree shows of each model made new and calculated
// (its results in the tree too): the input check takes every value a field
// takes, a field that offers a list holds the check to the list's least and
// largest choice, and every field the user can change has a name.
TEST_F(OwnDocuments, EveryFormOfEachModelHoldsTheCheckToItsFieldsLimits) {
  Start();
  std::mt19937 rng(96);
  for (const ModelCase& c : kModelCases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + ", section " + std::to_string(c.section));
    CTvxRudalDoc* doc = NewDocument(c.model);
    ASSERT_NE(doc, nullptr);
    CBetBjelkeTvxRec* run = doc->GetGirder();
    if (c.section >= 0) AddSection(run, c.section, rng);
    CBeamBuilder builder(run);
    if (c.section < 0 && !run->GetDefaultSection()) builder.AddSection("300x600", 180000.0f, 5.4e9f);
    tvxtest::DrawBeamInto(builder, rng);
    EXPECT_EQ(Calculate(*doc, kDesign), "");
    ASSERT_NE(ActiveFrame(), nullptr);
    int items = 0;
    EXPECT_EQ(tvxtest::TreeLimitMismatches(*ActiveFrame(), items), std::vector<std::string>());
    EXPECT_GT(items, 5);
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
  }
}

// What is typed into a number field of an edit and of a grid cell of the
// program's forms is the number stored: "7.5" and "7,5" 7.5, "1e3" 1000,
// and "12.5.3" a message with the value kept.
TEST_F(OwnDocuments, ANumberTypedIntoAnEditAndAGridCellIsStoredAsTyped) {
  Start();
  std::mt19937 rng(96);
  CTvxRudalDoc* doc = NewDocument(BEAM_MODEL_CONCRETE_BEAM);
  ASSERT_NE(doc, nullptr);
  AddSection(doc->GetGirder(), BET_GEOM_RECTANGLE, rng);
  CBeamBuilder builder(doc->GetGirder());
  tvxtest::DrawBeamInto(builder, rng);
  ASSERT_NE(ActiveFrame(), nullptr);
  int found = 0;
  EXPECT_EQ(tvxtest::TypedNumbersOfTree(*ActiveFrame(), found), std::vector<std::string>());
  EXPECT_EQ(found, 2);
  doc->SetModifiedFlag(false);
}

}  // namespace
}  // namespace rcgapp
