// The footings root record and document: the model's lists and classes, the
// standard's name and annex objects, the result window after a calculation,
// the warning texts, and a document saved and opened again.
#include <gtest/gtest.h>

#include "engine/concrete/reinforcement_data.h"
#include "engine/slabs/punching_links.h"
#include "platform/core/resources.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/model/footing_results.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/test_env.h"

using designfix::Document;

// The expected counts are the general reinforcement records of each model: three for the pad, the
// last of them the column's, and two for the strip.
TEST(FootingsRoot, ANewDocumentHoldsOneOptionsRecordProblemAndMaterial) {
  struct Case {
    int model;
    const CRuntimeClass* problem;
    int genArm;
  };
  for (const Case& c : {Case{GEO_MODEL_PAD, RUNTIME_CLASS(CGFundProblem), 3},
                        Case{GEO_MODEL_STRIP, RUNTIME_CLASS(CGStripeProblem), 2}}) {
    Document d(c.model);
    CTvxRarovaKjor* root = d.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetModelType(), c.model);
    EXPECT_EQ(root->GetModelList(GEO_LIST_CALC_OPTIONS)->GetCount(), 1);
    // This check stops the test rather than letting it go on, because the next line calls a method
    // on the problem record.
    ASSERT_EQ(root->GetModelList(GEO_LIST_PROBLEM)->GetCount(), 1);
    EXPECT_TRUE(d.Problem()->IsKindOf(c.problem)) << c.model;
    ASSERT_NE(root->GetMaterialRecord(), nullptr);
    ASSERT_NE(root->GetGenArmList(), nullptr);
    EXPECT_EQ(root->GetGenArmList()->GetCount(), c.genArm) << c.model;
    // The same record is read as a CKGenArmTvxRec just below, so record 0 must pass the cast to
    // both classes.
    EXPECT_NE(DynamicDowncast<CKGenArmSkjRec>(root->GetGenArmList()->GetRecord(0)), nullptr);
    // The parts of the footing are slabs; the pad's column record is a beam's.
    auto* first = DynamicDowncast<CKGenArmTvxRec>(root->GetGenArmList()->GetRecord(0));
    EXPECT_TRUE(first->IsSlab());
    // Index 2 exists only in the pad's list of three; the strip's two records end at index 1.
    if (c.model == GEO_MODEL_PAD) {
      auto* column = DynamicDowncast<CKGenArmTvxRec>(root->GetGenArmList()->GetRecord(2));
      EXPECT_FALSE(column->IsSlab());
      EXPECT_FLOAT_EQ(column->m_bottomDiameter, 16.0f);
    }
  }
}

// Setting the model type is not always a reset: with the type unchanged it must leave the user's
// input alone, and only a real change may build a new problem.
TEST(FootingsRoot, TheSameModelKeepsTheProblemAndAnotherReplacesIt) {
  Document d(GEO_MODEL_PAD);
  CRarovaProblem* before = d.Problem();
  d.Pad()->StoreFloat(2000, CGFundProblem::colWidth);
  d.Root()->SetModelType(GEO_MODEL_PAD);
  // The unchanged pointer shows that the record was not made anew, and the width of 2000 below
  // that its values were not set back to defaults.
  EXPECT_EQ(d.Problem(), before);
  EXPECT_FLOAT_EQ(d.Pad()->m_width, 2000);
  d.Root()->SetModelType(GEO_MODEL_STRIP);
  // The count stays at one because the strip problem takes the pad's place instead of being
  // appended after it. The old pointer is not used from here on.
  EXPECT_EQ(d.Root()->GetModelList(GEO_LIST_PROBLEM)->GetCount(), 1);
  EXPECT_NE(DynamicDowncast<CGStripeProblem>(d.Problem()), nullptr);
  EXPECT_EQ(d.Root()->GetModelList(GEO_LIST_CALC_OPTIONS)->GetCount(), 1);
}

TEST(FootingsRoot, ListClassesFollowTheModel) {
  Document pad(GEO_MODEL_PAD), strip(GEO_MODEL_STRIP);
  // The caller owns a list made this way, so the unique_ptr frees it. A temporary lives until its
  // whole check is done, which is long enough for the cast.
  auto made = [](Document& d, int id) { return std::unique_ptr<CTvxRecordList>(d.Root()->CreateList(d.Root(), id)); };
  EXPECT_NE(dynamic_cast<CLArmFGeoListe*>(made(pad, GEO_LIST_BOTTOM_BARS).get()), nullptr);
  auto stripBars = made(strip, GEO_LIST_BOTTOM_BARS);
  EXPECT_NE(dynamic_cast<CLArmSGeoListe*>(stripBars.get()), nullptr);
  // The cast above would also succeed for a class derived from CLArmSGeoListe, so the pad's class
  // is ruled out separately.
  EXPECT_EQ(dynamic_cast<CLArmFGeoListe*>(stripBars.get()), nullptr);
  EXPECT_NE(dynamic_cast<CSArmSGeoListe*>(made(pad, GEO_LIST_COLUMN_BARS).get()), nullptr);
  EXPECT_NE(dynamic_cast<CFundGjennomGeoList*>(made(pad, GEO_LIST_PUNCHING).get()), nullptr);
  EXPECT_NE(dynamic_cast<CGeoGenArmListe*>(made(pad, BET_LIST_REINFORCEMENT_DATA).get()), nullptr);
  // The pad's own lists are the root's classes, with their faces.
  auto* bottom = dynamic_cast<CLArmFGeoListe*>(pad.List(GEO_LIST_BOTTOM_BARS));
  auto* topZ = dynamic_cast<CLArmFGeoListe*>(pad.List(GEO_LIST_TOP_BARS_Z));
  // Both casts give null for a list of another class, so they are checked before their sides are
  // read: 1 for the bottom face, 0 for the top.
  ASSERT_TRUE(bottom && topZ);
  EXPECT_EQ(bottom->GetSide(), 1);
  EXPECT_EQ(topZ->GetSide(), 0);
  EXPECT_EQ(pad.Root()->GetPunchingList(), pad.List(GEO_LIST_PUNCHING));
  // A strip answers null for its punching, main bar and column bar lists, so code that serves both
  // models must test these pointers before using them.
  EXPECT_EQ(strip.Root()->GetPunchingList(), nullptr);
  EXPECT_EQ(pad.Root()->GetMainBarList(false), pad.List(GEO_LIST_BOTTOM_BARS_Z));
  EXPECT_EQ(strip.Root()->GetMainBarList(false), nullptr);
  EXPECT_EQ(strip.Root()->GetColumnOrWallBarList(), nullptr);
}

TEST(FootingsRoot, TheStandardNamesItselfAndReachesTheAnnexObjects) {
  Document d(GEO_MODEL_PAD, GEO_STANDARD_NS);
  const struct {
    int standard;
    const char* name;
  } cases[] = {{0, "Eurocode EN 1992 uten nasjonale tillegg"},
               {1, "Norsk Standard NS-EN 1997 og NS-EN1992 med nasjonale tillegg NA:2008"},
               {2, "Svensk Standard SS-EN 1992 med svensk nasjonalt tillegg NA:2007"},
               {3, ""}};
  for (const auto& c : cases) {
    // The annex is written straight to the field, without SetStandard, so the name has to be
    // worked out from the field at each call. The value 3 belongs to no standard and gives an
    // empty name.
    d.Root()->m_annex = c.standard;
    EXPECT_EQ(d.Root()->GetProgramName(), c.name) << c.standard;
    // The printed cover names the same standard.
    std::string cover = "x";
    d.Root()->GetNormDisplayName(cover);
    EXPECT_EQ(cover, c.name) << c.standard;
  }
  // SetStandard also carries the choice to the annex column of the material record, 0 for EN and 1
  // for NS. Going from one to the other shows that the column is written at each call.
  d.Root()->SetStandard(GEO_STANDARD_EN, 0);
  EXPECT_EQ(d.Root()->GetStandard(), GEO_STANDARD_EN);
  EXPECT_EQ(d.Root()->GetMaterialRecord()->GetInt(CBMatEuroRec::colAnnex), 0);
  d.Root()->SetStandard(GEO_STANDARD_NS, 0);
  EXPECT_EQ(d.Root()->GetMaterialRecord()->GetInt(CBMatEuroRec::colAnnex), 1);
}

TEST(FootingsDocument, TheResultWindowFollowsTheViewInFrontOrTheFirstOption) {
  Document d;
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  ASSERT_NE(options, nullptr);
  auto only = [&](std::initializer_list<int> on) {
    // All options in the column range are cleared first, so each case starts without those of the
    // case before. The order of the list passed in has no effect, since it only sets flags.
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    for (int c : on) options->m_options[c] = 1;
  };
  only({CRarovaBerRec::colBearing, CRarovaBerRec::colStability});
  // Bearing wins although stability is on too; in the next case crack wins over punching. With no
  // option on, the stability window is the answer.
  EXPECT_EQ(d.doc.ChooseResultWindow(), GEO_CMD_BEARING);
  only({CRarovaBerRec::colCrack, CRarovaBerRec::colPunching});
  EXPECT_EQ(d.doc.ChooseResultWindow(), GEO_CMD_CRACK);
  only({});
  EXPECT_EQ(d.doc.ChooseResultWindow(), GEO_CMD_STABILITY);
  int dialog = 229;
  // The callback holds dialog by reference, so the later assignments change the view in front
  // without setting the callback again.
  d.doc.activeViewDialog = [&] { return dialog; };
  only({CRarovaBerRec::colBearing});
  // The view in front goes before the options: dialog 229 gives punching although only bearing is
  // on. Dialog 500 further down matches no result view, so the choice falls back to the bearing
  // option.
  EXPECT_EQ(d.doc.ChooseResultWindow(), GEO_CMD_PUNCHING);
  dialog = 268;
  EXPECT_EQ(d.doc.ChooseResultWindow(), GEO_CMD_CRACK);
  dialog = 500;
  EXPECT_EQ(d.doc.ChooseResultWindow(), GEO_CMD_BEARING);
}

TEST(FootingsDocument, WarningBitsHaveTheirTextsByKind) {
  Document d;
  // The second argument selects the text: the same bit 0x1000 gives 3426 for kind 1 and 20024 for
  // kind 0. A pair without a text gives 0, as the checks with 0x800000 and 0x20 show.
  EXPECT_EQ(d.doc.GetWarningMessageId(0x1000, 1), 3426u);
  EXPECT_EQ(d.doc.GetWarningMessageId(0x1000, 0), 20024u);
  EXPECT_EQ(d.doc.GetWarningMessageId(0x200000, 0), 23042u);
  EXPECT_EQ(d.doc.GetWarningMessageId(0x800000, 0), 0u);
  EXPECT_EQ(d.doc.GetWarningMessageId(0x800, 1), 3424u);
  EXPECT_EQ(d.doc.GetWarningMessageId(0x20, 2), 0u);
  EXPECT_EQ(TvxLoadString(d.doc.GetWarningMessageId(0x1000, 1)),
            "Gjennomlokking: Formlene gjelder ikke for strekk i søylen. Dette må kontrolleres manuelt.");
}

TEST(FootingsDocument, ADocumentIsSavedAndOpenedAgain) {
  const std::string path = (tvxtest::MakeTempDir("footings") / "lagret.tvxp").string();
  {
    Document d(GEO_MODEL_PAD);
    d.Pad()->StoreFloat(2000, CGFundProblem::colWidth);
    auto* layer =
        DynamicDowncast<CLArmFGeoRec>(CTvxRecordList::GetAt(d.List(GEO_LIST_BOTTOM_BARS)->Append(nullptr, 0, nullptr)));
    ASSERT_NE(layer, nullptr);
    // The spacing and the ends are whole tens, so the rounding in SetValues leaves them as they
    // are and the values read after opening can be compared with these numbers.
    layer->SetValues(16, 0, 50, 150, 0, 2000, 0, 0.3f, 0.3f, 0, 3000);
    auto* bars =
        DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(d.List(GEO_LIST_COLUMN_BARS)->Append(nullptr, 0, nullptr)));
    ASSERT_NE(bars, nullptr);
    bars->StoreInt(4, CSArmSGeoRec::colCount);
    // The state is set by hand, as no calculation runs here; it only has to come back from the
    // file unchanged.
    d.doc.SetCalcState(0x7);
    ASSERT_TRUE(d.doc.OnSaveDocument(path));
  }
  // The file is opened into a strip document on purpose. Had this one been a pad already, a load
  // that ignored the stored model type would go unnoticed.
  Document d(GEO_MODEL_STRIP);
  ASSERT_TRUE(d.doc.OnOpenDocument(path));
  ASSERT_NE(d.Pad(), nullptr);
  EXPECT_EQ(d.Root()->GetModelType(), GEO_MODEL_PAD);
  EXPECT_FLOAT_EQ(d.Pad()->m_width, 2000);
  EXPECT_EQ(d.doc.GetCalcState(), 0x7);
  ASSERT_EQ(d.List(GEO_LIST_BOTTOM_BARS)->GetCount(), 1);
  auto* layer = DynamicDowncast<CLArmFGeoRec>(d.List(GEO_LIST_BOTTOM_BARS)->GetRecord(0));
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->m_spacing, 150);
  EXPECT_FLOAT_EQ(layer->m_acrossEnd, 3000);
  ASSERT_EQ(d.List(GEO_LIST_COLUMN_BARS)->GetCount(), 1);
  EXPECT_EQ(d.List(GEO_LIST_COLUMN_BARS)->GetRecord(0)->GetInt(CSArmSGeoRec::colCount), 4);
  // The strip started with two records and the pad saved three. A count of three shows that the
  // stored list replaced the old one; appending would give five.
  EXPECT_EQ(d.Root()->GetGenArmList()->GetCount(), 3);
}

// The minimum values' tree node answers from the section-check bit alone: a
// stability or bearing run leaves the minimum values without results, so
// their item must not show the results image.
TEST(FootingsRoot, TheMinimumNodeShowsResultsOnlyWhileTheSectionCheckHolds) {
  // A node that belongs to no root has no document to ask, and must answer 0.
  CGeoChangeViewMinArm detached;
  EXPECT_EQ(detached.GetCalcState(), 0);

  Document d(GEO_MODEL_PAD);
  CTvxChangeView* view = d.Root()->GetChangeView(CGeoChangeViewMinArm::kRootKey, false);
  auto* minimum = DynamicDowncast<CGeoChangeViewMinArm>(view);
  ASSERT_NE(minimum, nullptr);
  // Both values of the flag give the same pointer, so the root keeps one node for the key and
  // hands it out again.
  EXPECT_EQ(d.Root()->GetChangeView(CGeoChangeViewMinArm::kRootKey, true), view);
  // The other nodes of the root stay plain.
  EXPECT_EQ(DynamicDowncast<CGeoChangeViewMinArm>(d.Root()->GetChangeView(1, false)), nullptr);
  // The last two cases differ only in the section-check bit, which alone turns the answer from
  // true to false.
  const struct {
    int state;
    bool results;
  } cases[] = {
      {0, false},
      {FOOTING_STATE_MODEL | FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING, false},
      {FOOTING_STATE_MODEL | FOOTING_STATE_SECTION_CHECK, true},
      {0x1FF, true},
      {0x1FF & ~FOOTING_STATE_SECTION_CHECK, false},
  };
  for (const auto& c : cases) {
    // One node serves all the cases, so it must read the document's state at each call; an answer
    // kept from an earlier case would fail when the expected value changes.
    d.doc.SetCalcState(c.state);
    EXPECT_EQ(minimum->GetCalcState() != 0, c.results) << std::hex << c.state;
  }
  // The tree owns the nodes it asked for; without a tree the test gives them back.
  d.Root()->ReleaseChangeViews(true);
}
