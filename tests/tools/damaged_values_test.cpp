// The programs' example documents damaged value by value through
// their JSON form, as a hand-made or damaged file can be: each calculation is
// refused by the input check with the limits message naming the field (by its
// form and label where a form shows it), never
// reaches an engine with the value, opening the document works out nothing
// from it, and `tvxdump --calc` ends with exit status
// 1 and the reason on standard error. A calculation that runs but stops at a
// step says so too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/test_env.h"
#include "tests/tools/example_json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

using tvxtest::Damaged;
using tvxtest::ReadText;

struct DamagedValue {
  const char* example;
  const char* what;
  const char* recordClass;
  int column;
  const char* value;
  const char* field;  // as the limits message names it: by its form and label where a form shows it
  int nth = 0;        // the record of the class that many after the first
};

// Per program, values no form lets in; each once gave NaN, infinity, undefined
// behaviour or a hang in an engine.
const DamagedValue kDamagedValues[] = {
    {"rcgirder-tbjelke.tvxk", "loading age of -0.44 days", "CBMatKBRec", 10, "-0.44", "Materialdata: t0"},
    {"rcgirder-tbjelke.tvxk", "negative fck", "CBMatKBRec", 5, "-30.0", "Materialdata: fck,cube"},
    {"rcgirder-tbjelke.tvxk", "fyk of 0", "CBMatKBRec", 8, "0.0", "Materialdata: fywk"},
    {"rcgirder-tbjelke.tvxk", "web width of 1e30 mm", "CBTBjeTGKBRec", 10, "1e30", "T-formet bjelketverrsnitt: b"},
    {"rcgirder-tbjelke.tvxk", "a span length of 1e30 mm", "CBTBjeStav", 2, "1e30", "Hovedgeometri: L"},
    // One class of bars in the lists of the bottom and top face, named by the form of each.
    {"rcgirder-tbjelke.tvxk", "a bottom bar of 1e30 mm", "CKLArmSKBRec", 0, "1e30", "Armering i underkant: ØU"},
    {"rcgirder-tbjelke.tvxk", "a top bar of 1e30 mm", "CKLArmSKBRec", 0, "1e30", "Armering i overkant: ØO", 1},
    {"rcgirder-tbjelke.tvxk", "2e9 top bars", "CKLArmSKBRec", 1, "2000000000", "Armering i overkant: nO", 1},
    {"rcgirder-tbjelke.tvxk", "a stirrup cover of 1e30 mm", "CKLArmBKBRec", 3, "1e30", "Bøylearmering: c"},
    {"sectlab-soyle.tvxi", "fck of 1e-30", "CBMatSoyleEuroRec", 5, "1e-30", "Materialdata: fck,cube"},
    {"sectlab-soyle.tvxi", "a row's force of -1e36", "CTKapSB1SnittRec", 4, "-1e36", "Kapasitetskontroll: NEdG"},
    {"sectlab-soyle.tvxi", "2^31 - 1 bars", "CBTArmSTvxRec", 3, "2147483647", "Armering i venstre kant: n"},
    {"sectlab-soyle.tvxi", "2e9 bars a bundle", "CBTArmSTvxRec", 4, "2000000000", "Armering i høyre kant: n/b", 1},
    {"sectlab-bjelke.tvxi", "a row's moment of 1e30", "CTKapBDB1SnittRec", 3, "1e30", "Kapasitetskontroll: MEdG"},
    {"sectlab-bjelke.tvxi", "a crack row's moment of 1e30", "CTRisBDB1SnittRec", 4, "1e30", "Risskontroll: MEdQ"},
    {"sectlab-soyle.tvxi", "a crack row's force of 1e30", "CTRisSB1SnittRec", 6, "1e30", "Risskontroll: NEdQ"},
    {"sectlab-bjelke.tvxi", "2e9 bottom bars", "CBTArmSTvxRec", 3, "2000000000", "Armering i underkant: n"},
    {"sectlab-bjelke.tvxi", "2e9 top bars", "CBTArmSTvxRec", 3, "2000000000", "Armering i overkant: n", 1},
    {"sectlab-bjelke.tvxi", "a stirrup spacing of 1e30 mm", "CBTArmBTvxRec", 2, "1e30", "Bøyler: CCb"},
    // A layer's or the stirrups' value is left where it was entered on opening.
    {"sectlab-bjelke.tvxi", "a bottom bar of 1e30 mm", "CBTArmSTvxRec", 0, "1e30", "Armering i underkant: Ø"},
    {"sectlab-bjelke.tvxi", "a top bar of 1e-30 mm", "CBTArmSTvxRec", 0, "1e-30", "Armering i overkant: Ø", 1},
    {"sectlab-bjelke.tvxi", "a bottom edge distance of 1e30 mm", "CBTArmSTvxRec", 1, "1e30", "Armering i underkant: c"},
    {"sectlab-bjelke.tvxi", "a stirrup of 1e30 mm", "CBTArmBTvxRec", 0, "1e30", "Bøyler: Øb"},
    {"sectlab-bjelke.tvxi", "a stirrup cover of 1e30 mm", "CBTArmBTvxRec", 1, "1e30", "Bøyler: cb"},
    {"sectlab-soyle.tvxi", "a column width of 1e30 mm", "CBRSoyTGB1Rec", 10, "1e30", "Rektangulært søyletverrsnitt: b"},
    {"slabpunch-innersoyle.tvxo", "bar diameter of 1e-30", "CBTArmSGjRec", 0, "1e-30", "Armering: Ø"},
    {"slabpunch-innersoyle.tvxo", "a least spacing of 1e30 mm", "CBTArmSGjRec", 7, "1e30", "Armering: ccmin", 1},
    {"slabpunch-innersoyle.tvxo", "a link angle of 1e30", "CKGenArmSkjRec", 9, "1e30",
     "Armering: Helningsvinkel for skjærarmeringen (grader)"},
    {"slabpunch-innersoyle.tvxo", "loaded area of 1e30 mm", "CTvxGeoflateRekt", 1, "1e30",
     "Geometri: Lastflatens utstrakning langs Z-aksen (høyde)"},
    // slabpunch's material form prompts its fields in words.
    {"slabpunch-innersoyle.tvxo", "negative fck", "CBMatGjenRec", 5, "-37.0",
     "Materialdata: Betongens kubefasthet (MPa)"},
    {"slabpunch-innersoyle.tvxo", "fcd of 1e30", "CBMatGjenRec", 33, "1e30",
     "Materialdata: Betongens dimensjonerende trykkfasthet (MPa)"},
    {"slabpunch-innersoyle.tvxo", "a punching force of 1e36 kN", "CTGPLastEURec", 1, "1e36", "Krefter: N"},
    {"slabpunch-innersoyle.tvxo", "a moment of 1e36 kNm", "CTGPLastEURec", 3, "1e36", "Krefter: Mz", 1},
    {"footings-fundament.tvxp", "pad width of 1e30 mm", "CGFundProblem", 1, "1e30", "Geometri: B"},
    {"footings-fundament.tvxp", "fyk of 0", "CBMatGeotRec", 8, "0.0", "Materialdata for betong: fywk"},
    {"footings-fundament.tvxp", "a load of 1e36 kN", "CLastFundRec", 3, "1e36", "Lasttilfeller: N"},
    // One class of layers in each face's list, named by the table of each.
    {"footings-fundament.tvxp", "a bar spacing of 1e30 mm", "CLArmFGeoRec", 3, "1e30",
     "Armering i underkant bredderetningen: cc"},
    {"footings-fundament.tvxp", "a layer across to 1e30 mm", "CLArmFGeoRec", 12, "1e30",
     "Armering i underkant lengderetningen: X2", 1},
    {"footings-stottemur.tvxp", "a stem layer 1e30 mm long", "CLArmSGeoRec", 6, "1e30", "Armering i bakkant mur: Y3",
     2},
    {"footings-stottemur.tvxp", "a slab layer from 1e30 mm", "CLArmSGeoRec", 4, "1e30", "Armering i overkant såle: X1",
     1},
    // The general reinforcement data: one record of one class per group of bars, each under its own symbols.
    {"footings-fundament.tvxp", "a general diameter of 1e30 mm", "CKGenArmSkjRec", 0, "1e30",
     "Generelle armeringsdata: ØUB"},
    {"footings-fundament.tvxp", "a link angle of 1e30", "CKGenArmSkjRec", 9, "1e30", "Generelle armeringsdata: AlfaSL",
     1},
    {"footings-stottemur.tvxp", "a stem cover of 1e30 mm", "CKGenArmTvxRec", 3, "1e30", "Generelle armeringsdata: cBM",
     1},
    {"spanframe-laster.tvxj", "a span length of 1e30 mm", "CStavTvxElem", 2, "1e30", "Hovedgeometri: L"},
    {"spanframe-laster.tvxj", "a support at -1e30 mm", "CKnuteOpplKBElem", 0, "-1e30", "Hovedgeometri: X"},
    {"spanframe-laster.tvxj", "a uniform load of 1e36 kN/m", "CJevnLastKBRec", 6, "1e36", "Lasttilfelle: q1/P/M"},
    {"spanframe-laster.tvxj", "a load factor of 1e36", "CEnkKombTvxRec", 1, "1e36", "Lastkombinasjon: Max γ"},
    {"footings-fundament.tvxp", "a combination factor of 1e36", "CEnkKombTvxRec", 1, "1e36",
     "Lastkombinasjon: Max gamma"},
};

}  // namespace

TEST(DamagedValues, EachCalculationIsRefusedWithTheLimitsMessageNamingTheField) {
  const auto dir = tvxtest::MakeTempDir("damaged-values");
  for (const DamagedValue& d : kDamagedValues) {
    SCOPED_TRACE(std::string(d.example) + ": " + d.what);
    const std::string json =
        Damaged(ReadText(kExamples / (std::string(d.example) + ".json")), d.recordClass, d.column, d.value, d.nth);
    ASSERT_FALSE(json.empty()) << "no column " << d.column << " in " << d.recordClass;
    const std::string path = (dir / d.example).string();
    std::string error;
    ASSERT_TRUE(TvxWriteDocument(json, path, error)) << error;
    std::string calculated;
    EXPECT_FALSE(TvxCalcDocument(path, "", calculated, error));
    // Opening works out nothing from the value (the document is as the
    // program opened it): no NaN or infinity that a save would store.
    for (const char* notANumber : {"\"nan\"", "\"inf\"", "\"-inf\""})
      EXPECT_EQ(calculated.find(notANumber), std::string::npos) << notANumber;
    EXPECT_NE(error.find("Grensene for gyldige verdier er "), std::string::npos) << error;
    const std::string field = std::string(" i ") + d.field + " ligger utenfor grensene.";
    EXPECT_NE(error.find(field), std::string::npos) << error;
    const tvxtest::CommandResult run =
        tvxtest::RunCommand(std::string(TVX_TVXDUMP_PATH) + " --calc " + tvxtest::Quoted(path) + " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(field), std::string::npos) << run.output;
  }
}

// A value the forms take still calculates: the check holds the damage, not
// the examples (each calculates, and calculates again once calculated).
TEST(DamagedValues, TheExamplesPassTheInputCheckBeforeAndAfterTheirCalculation) {
  const auto dir = tvxtest::MakeTempDir("undamaged-values");
  for (const char* example : {"rcgirder-tbjelke.tvxk", "sectlab-soyle.tvxi", "sectlab-bjelke.tvxi",
                              "slabpunch-innersoyle.tvxo", "slabpunch-kantsoyle.tvxo", "slabpunch-hjornesoyle.tvxo",
                              "footings-fundament.tvxp", "footings-stottemur.tvxp", "footings-stripefundament.tvxp"}) {
    SCOPED_TRACE(example);
    std::string json, error;
    ASSERT_TRUE(TvxCalcDocument((kExamples / example).string(), "", json, error)) << error;
    const std::string again = (dir / example).string();
    ASSERT_TRUE(TvxWriteDocument(json, again, error)) << error;
    EXPECT_TRUE(TvxCalcDocument(again, "", json, error)) << error;
  }
}

// What a calculation stores from values at the edge of what the check takes
// passes the next calculation's check: a combination factor the check takes
// (a hundred times the form's), a wall as thin as its form takes, the least
// modulus of the concrete, a section as wide or deep as the check takes.
// Each once stored a section force beyond every bound (3e16), a "not set"
// where no marker is taken, a long-term modulus below its limits, or a
// second moment beyond a typed one's bound (8e22), and the next calculation
// was refused naming a value the user never typed.
TEST(DamagedValues, WhatARunStoresFromValuesAtTheEdgePassesTheNextCheck) {
  struct Edge {
    const char* example;
    const char* recordClass;
    int column;
    const char* value;
  };
  const Edge edges[] = {
      {"footings-fundament.tvxp", "CEnkKombTvxRec", 1, "300"},
      {"footings-fundament.tvxp", "CEnkKombTvxRec", 4, "-100"},
      {"footings-fundament.tvxp", "CBMatGeotRec", 15, "1000"},
      {"footings-stottemur.tvxp", "CGStotteProblem", 6, "60"},
      {"footings-stottemur.tvxp", "CGStotteProblem", 8, "60"},
      {"footings-stripefundament.tvxp", "CBMatGeotRec", 15, "1000"},
      {"rcgirder-tbjelke.tvxk", "CEnkKombTvxRec", 1, "300"},
      {"rcgirder-tbjelke.tvxk", "CEnkKombTvxRec", 3, "-300"},
      {"rcgirder-tbjelke.tvxk", "CBMatKBRec", 15, "1000"},
      // The largest section dimensions the check takes: the second moment
      // and the least reinforcement worked out from them.
      {"sectlab-soyle.tvxi", "CBRSoyTGB1Rec", 10, "1000000"},
      {"sectlab-soyle.tvxi", "CBRSoyTGB1Rec", 11, "1000000"},
      {"sectlab-bjelke.tvxi", "CBRBjeTGB1Rec", 11, "1000000"},
  };
  const auto dir = tvxtest::MakeTempDir("edge-values");
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::string(e.example) + ": " + e.recordClass + " " + std::to_string(e.column) + " = " + e.value);
    const std::string json =
        Damaged(ReadText(kExamples / (std::string(e.example) + ".json")), e.recordClass, e.column, e.value, 0);
    ASSERT_FALSE(json.empty());
    const std::string path = (dir / e.example).string();
    std::string error, calculated;
    ASSERT_TRUE(TvxWriteDocument(json, path, error)) << error;
    TvxCalcDocument(path, "", calculated, error);
    EXPECT_EQ(error.find("utenfor grensene"), std::string::npos) << error;
    ASSERT_TRUE(TvxWriteDocument(calculated, path, error)) << error;
    error.clear();
    TvxCalcDocument(path, "", calculated, error);
    EXPECT_EQ(error.find("utenfor grensene"), std::string::npos) << error;
  }
}

// A combination factor no form lets in is refused before the run, naming
// the combination's field, instead of being carried into section forces.
TEST(DamagedValues, AFactorBeyondWhatTheCheckTakesIsRefusedAtTheFirstCalculation) {
  const auto dir = tvxtest::MakeTempDir("factor-values");
  for (const char* example : {"footings-fundament.tvxp", "rcgirder-tbjelke.tvxk"}) {
    SCOPED_TRACE(example);
    const std::string json =
        Damaged(ReadText(kExamples / (std::string(example) + ".json")), "CEnkKombTvxRec", 1, "1e15", 0);
    ASSERT_FALSE(json.empty());
    const std::string path = (dir / example).string();
    std::string error, calculated;
    ASSERT_TRUE(TvxWriteDocument(json, path, error)) << error;
    EXPECT_FALSE(TvxCalcDocument(path, "", calculated, error));
    EXPECT_NE(error.find("Grensene for gyldige verdier er -3,00 og 3,00."), std::string::npos) << error;
    EXPECT_NE(error.find("Verdien 1e+15"), std::string::npos) << error;
  }
}
