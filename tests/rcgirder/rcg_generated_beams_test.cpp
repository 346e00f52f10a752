// Beams of ordinary shape drawn by a seeded generator (two to five spans of
// 3 to 12 m, rectangular and T sections, C20/25 to C50/60, supports 200 to
// 400 mm wide, light to very heavy uniform loads, the EN 1990 combinations
// of the generator), designed with "Beregne" through the document's road
// (the input check first) and then checked again ("Kontrollere") as a user
// calculates next. Every designed beam either stops with a message saying
// why, or passes everything, or lists what it could not meet: no
// utilisation above 1.00 is left without an entry in the unmet-requirement
// list. Most beams pass everything.
//
// CI draws the seeds and counts below. A wider sample is drawn with
// RCG_GENERATED_SEED, RCG_GENERATED_BEAMS and RCG_GENERATED_SLABS in the
// environment; the summary then tallies what the beams that do not pass
// list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/section_rows.h"
#include "framework/records/input_limits.h"
#include "framework/records/program_document.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/calculation_verdict.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;

namespace {

constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

// The texts a run lists where a proposal could not meet a check.
constexpr int kMomentExceeded = 20022;
constexpr int kShearExceeded = 20023;
constexpr int kStrutExceeded = 20021;
constexpr int kCrackExceeded = 20024;

// A whole number from the environment, or the CI value.
int FromEnvironment(const char* name, int ci) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : ci;
}

struct GeneratedBeam {
  bool slab = false;  // a slab strip 1000 mm wide, `height` thick
  bool tee = false;
  float web = 300, height = 600, overhang = 600;
  int strengthClass = 5;  // index of the material's class list: 3 C20/25 .. 9 C50/60
  std::vector<float> spans, supports;
  std::vector<float> g, q;  // kN/m per span
  std::string name;
};

// Whole numbers in [lo, hi] from the generator's raw output, the same on
// every platform.
int Pick(std::mt19937& rng, int lo, int hi) {
  return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1));
}

GeneratedBeam Draw(std::mt19937& rng) {
  GeneratedBeam b;
  const int n = Pick(rng, 2, 5);
  float longest = 0;
  for (int i = 0; i < n; ++i) {
    b.spans.push_back(100.0f * static_cast<float>(Pick(rng, 30, 120)));
    longest = std::max(longest, b.spans.back());
  }
  for (int i = 0; i <= n; ++i) b.supports.push_back(50.0f * static_cast<float>(Pick(rng, 4, 8)));
  b.tee = Pick(rng, 0, 1) == 1;
  // Depth about a tenth to a thirteenth of the longest span.
  b.height = std::clamp(50.0f * std::round(longest / static_cast<float>(Pick(rng, 10, 13)) / 50.0f), 400.0f, 1200.0f);
  b.web = 50.0f * static_cast<float>(Pick(rng, 4, 10));
  b.web = std::min(b.web, b.height * 0.6f);
  b.overhang = 50.0f * static_cast<float>(Pick(rng, 4, 16));
  b.strengthClass = Pick(rng, 3, 9);
  // Light, medium, heavy, very heavy: permanent and variable load per metre.
  const int level = Pick(rng, 0, 3);
  const float gBase[] = {6, 18, 32, 50}, qBase[] = {4, 12, 24, 38};
  for (int i = 0; i < n; ++i) {
    b.g.push_back(gBase[level] * static_cast<float>(Pick(rng, 75, 130)) / 100.0f);
    b.q.push_back(qBase[level] * static_cast<float>(Pick(rng, 75, 130)) / 100.0f);
  }
  const char* levels[] = {"light", "medium", "heavy", "very heavy"};
  b.name = std::string(b.tee ? "T " : "R ") + std::to_string(static_cast<int>(b.web)) + " x " +
           std::to_string(static_cast<int>(b.height)) + ", C class " + std::to_string(b.strengthClass) + ", " +
           levels[level] + ", spans";
  for (float s : b.spans) b.name += " " + std::to_string(static_cast<int>(s));
  b.name += ", supports";
  for (float s : b.supports) b.name += " " + std::to_string(static_cast<int>(s));
  return b;
}

// Slabs of ordinary shape: two to five spans of 3 to 8 m, a thickness of
// about a 28th of the longest span (160 to 400 mm), C20/25 to C50/60, the
// same four load levels per square metre a third of the beams' per metre.
GeneratedBeam DrawSlab(std::mt19937& rng) {
  GeneratedBeam b = Draw(rng);
  b.slab = true;
  b.tee = false;
  b.web = 1000;
  float longest = 0;
  for (float& s : b.spans) longest = std::max(longest, s = std::min(s, 8000.0f));
  b.height = std::clamp(10.0f * std::round(longest / 28 / 10), 160.0f, 400.0f);
  for (float& g : b.g) g /= 3;
  for (float& q : b.q) q /= 3;
  b.name =
      "slab " + std::to_string(static_cast<int>(b.height)) + ", C class " + std::to_string(b.strengthClass) + ", spans";
  for (float s : b.spans) b.name += " " + std::to_string(static_cast<int>(s));
  return b;
}

// A document that shows the check warnings as the program's document does.
class WarningDocument : public CHvnDocument {
 public:
  UINT GetWarningMessageId(UINT bit, int index) override { return RcgWarningMessageId(bit, index); }
};
using WarnedGirder = rcgfix::GirderOf<WarningDocument>;

template <class G>
CBetBjeBerRec* ChoicesOf(G& g) {
  return DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
}

template <class G>
void Build(G& g, const GeneratedBeam& b) {
  if (b.slab) {
    auto* slab = g.AddSection(BET_GEOM_SLAB);
    slab->StoreFloat(b.height, CBDekkTGTvxRec::colThickness);
  } else if (b.tee) {
    auto* tee = g.AddSection(BET_GEOM_TEE);
    tee->StoreFloat(b.web, CBTBjeTGTvxRec::colWeb);
    tee->StoreFloat(b.height, CBTBjeTGTvxRec::colHeight);
    tee->StoreFloat(b.overhang, CBTBjeTGTvxRec::colLeft);
    tee->StoreFloat(b.overhang, CBTBjeTGTvxRec::colRight);
  } else {
    auto* rectangle = g.AddSection(BET_GEOM_RECTANGLE);
    rectangle->StoreFloat(b.web, CBRBjeTGTvxRec::colWidth);
    rectangle->StoreFloat(b.height, CBRBjeTGTvxRec::colHeight);
  }
  if (auto* shape = DynamicDowncast<CBetTGTvxRec>(g.run->GetGeometries()->GetRecord(0))) shape->RecomputeShape();
  g.run->GetConcreteMaterial()->SetInt(b.strengthClass, kTyped, nullptr, CBMatEuroRec::colStrengthClass);
  CBeamBuilder builder(g.run);
  for (float length : b.spans) builder.AddSpan(length);
  for (size_t i = 0; i < b.supports.size(); ++i)
    g.Node(static_cast<int>(i))->StoreFloat(b.supports[i], CKnuteOpplKBElem::colWidth);
  CLastKBRec* permanent = builder.AddLoadCase("Egenlast", 1);
  CLastKBRec* variable = builder.AddLoadCase("Nyttelast", 2, true);
  for (size_t i = 0; i < b.spans.size(); ++i) {
    CBeamBuilder::AddLoad(permanent, BEAM_LOAD_UNIFORM, builder.Span(static_cast<int>(i)), 0, 0, b.g[i]);
    CBeamBuilder::AddLoad(variable, BEAM_LOAD_UNIFORM, builder.Span(static_cast<int>(i)), 0, 0, b.q[i]);
  }
  builder.GenerateCombinations();
}

template <class G>
void Choose(G& g, int mode) {
  CBetBjeBerRec* c = ChoicesOf(g);
  c->m_mode = mode;
  for (int* tick : {&c->m_statics, &c->m_deflections, &c->m_minimum, &c->m_required, &c->m_capacity, &c->m_quantities,
                    &c->m_cracks})
    *tick = 1;
}

CTvxRecordList* ListOf(CTvxRecord* record, int id) {
  CTvxRecordList** slot = record ? record->GetListSlot(id) : nullptr;
  return slot ? *slot : nullptr;
}

// The requirement a utilisation above 1.00 of each kind must be listed by.
struct Exceeded {
  int requirement;
  std::string what;
};

template <class G>
std::vector<Exceeded> ExceededChecks(G& g) {
  std::vector<Exceeded> out;
  const auto add = [&](int requirement, const std::string& what, int span, float x, float u) {
    out.push_back({requirement, what + " " + std::to_string(u) + " in span " + std::to_string(span + 1) + " at " +
                                    std::to_string(static_cast<int>(x))});
  };
  for (int span = 0; span < g.run->GetSpans()->GetCount(); ++span)
    for (CTvxRecord* point : TvxRecordsOf<CTvxRecord>(g.Span(span)->GetSections())) {
      const float x = point->GetFloat(0);
      for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(ListOf(point, BET_LIST_CAPACITY_RESULTS))) {
        if (r->GetFloat(BET_KAP_UTILISATION) > 1.0f)
          add(kMomentExceeded, "moment", span, x, r->GetFloat(BET_KAP_UTILISATION));
        if (r->GetFloat(BET_KAP_SHEAR_UTILISATION) > 1.0f)
          add(kShearExceeded, "shear", span, x, r->GetFloat(BET_KAP_SHEAR_UTILISATION));
        if (r->GetFloat(BET_KAP_STRUT_UTILISATION) > 1.0f)
          add(kStrutExceeded, "strut", span, x, r->GetFloat(BET_KAP_STRUT_UTILISATION));
      }
      for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(ListOf(point, BET_LIST_CRACK_RESULTS))) {
        if (r->GetFloat(BET_RIS_WIDTH_RATIO) > 1.0f)
          add(kCrackExceeded, "crack width", span, x, r->GetFloat(BET_RIS_WIDTH_RATIO));
        const float sc = r->GetFloat(BET_RIS_CONCRETE_STRESS), scLimit = r->GetFloat(BET_RIS_CONCRETE_LIMIT);
        if (scLimit != 0 && sc / scLimit > 1.0f) add(kRcgCrackConcreteStress, "concrete stress", span, x, sc / scLimit);
        const float ss = r->GetFloat(BET_RIS_STEEL_STRESS), ssLimit = r->GetFloat(BET_RIS_STEEL_LIMIT);
        if (ssLimit != 0 && ss / ssLimit > 1.0f) add(kRcgCrackSteelStress, "steel stress", span, x, ss / ssLimit);
      }
    }
  return out;
}

struct Outcome {
  bool stopped = false, clean = false;
  std::vector<std::string> silent;  // utilisations above 1.00 no entry lists
  std::vector<std::string> listed;  // the unmet requirements' texts
  std::vector<std::string> kinds;   // the same, by requirement, once each
};

// What the beams that do not pass list, by requirement, and how many list it.
std::string Tally(const std::map<std::string, int>& kinds) {
  std::vector<std::pair<int, std::string>> byCount;
  for (const auto& [kind, count] : kinds) byCount.emplace_back(count, kind);
  std::sort(byCount.rbegin(), byCount.rend());
  std::string out;
  for (const auto& [count, kind] : byCount) out += "  " + std::to_string(count) + "  " + kind + "\n";
  return out;
}

Outcome DesignAndCheck(const GeneratedBeam& b) {
  Outcome o;
  Girder g(b.slab ? 2 : 1);
  Build(g, b);
  Choose(g, 0);
  tvxtest::AnyMessageBox boxes;
  // The document's road: the input check, then the run.
  const bool admitted = TvxCheckInputLimits(g.run);
  EXPECT_TRUE(admitted) << "the typed beam is refused";
  const int bits = admitted ? ChoicesOf(g)->RunCalculation() : 0;
  if (!(bits & RCG_CALC_CAPACITY) || !(bits & RCG_CALC_REINFORCEMENT)) {
    o.stopped = true;
    EXPECT_FALSE(boxes.shown.empty()) << "a design that stops says why";
    return o;
  }
  // Links a builder can place: never closer than 75 mm (80 on the 10 mm
  // grid), at most two legs per 125 mm of web.
  for (CKLArmBKBRec* region : TvxRecordsOf<CKLArmBKBRec>(g.run->GetStirrups())) {
    EXPECT_GE(region->m_spacing, 80.0f) << "links at " << region->m_start;
    EXPECT_LE(region->m_legs, std::max(2, 2 * static_cast<int>(b.web / 125))) << "links at " << region->m_start;
  }
  std::vector<int> requirements;
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements())) {
    if (std::find(requirements.begin(), requirements.end(), entry->m_requirement) == requirements.end())
      o.kinds.push_back(std::to_string(entry->m_requirement) + " " +
                        TvxLoadString(static_cast<UINT>(entry->m_requirement)));
    requirements.push_back(entry->m_requirement);
    o.listed.push_back("span " + std::to_string(entry->m_span) + " at " + std::to_string(entry->m_position) + ": " +
                       TvxLoadString(static_cast<UINT>(entry->m_requirement)));
  }
  const auto unlisted = [&](const std::vector<Exceeded>& exceeded) {
    std::vector<std::string> out;
    for (const Exceeded& e : exceeded)
      if (std::find(requirements.begin(), requirements.end(), e.requirement) == requirements.end())
        out.push_back(e.what);
    return out;
  };
  const std::vector<Exceeded> exceeded = ExceededChecks(g);
  o.silent = unlisted(exceeded);
  o.clean = requirements.empty() && exceeded.empty();
  // What the design wrote passes the input check and checks again
  // ("Kontrollere") to no failure the design did not list.
  boxes.shown.clear();
  Choose(g, 1);
  if (!TvxCheckInputLimits(g.run)) {
    ADD_FAILURE() << "the input check refuses the designed bars: " << (boxes.shown.empty() ? "" : boxes.shown.front());
    return o;
  }
  const int again = ChoicesOf(g)->RunCalculation();
  EXPECT_NE(again & RCG_CALC_CAPACITY, 0) << "the designed beam does not check again";
  for (const std::string& s : unlisted(ExceededChecks(g))) o.silent.push_back("on checking again: " + s);
  return o;
}

}  // namespace

TEST(RcgGeneratedBeams, DesignedBeamsPassOrSayWhatTheyCouldNotMeet) {
  std::mt19937 rng(static_cast<uint32_t>(FromEnvironment("RCG_GENERATED_SEED", 9501)));
  const int kBeams = FromEnvironment("RCG_GENERATED_BEAMS", 80);
  int clean = 0, stopped = 0, longBeams = 0;
  std::string summary;
  std::map<std::string, int> kinds;
  std::vector<GeneratedBeam> beams;
  for (int i = 0; i < kBeams; ++i) beams.push_back(Draw(rng));
  // And a beam of seven spans, 53.9 m: its bars lie beyond 50 000 mm.
  GeneratedBeam seven;
  seven.tee = true;
  seven.height = 650;
  seven.spans.assign(7, 7700);
  seven.supports.assign(8, 300);
  seven.g.assign(7, 18);
  seven.q.assign(7, 12);
  seven.name = "T 300 x 650, seven spans of 7.7 m";
  beams.push_back(seven);
  for (const GeneratedBeam& b : beams) {
    SCOPED_TRACE(b.name);
    if (std::accumulate(b.spans.begin(), b.spans.end(), 0.0f) > 50000) ++longBeams;
    const Outcome o = DesignAndCheck(b);
    for (const std::string& s : o.silent) ADD_FAILURE() << "not listed: " << s;
    if (o.stopped) ++stopped;
    if (o.clean) ++clean;
    if (!o.clean && !o.stopped) {
      summary += b.name + "\n";
      for (const std::string& l : o.listed) summary += "    " + l + "\n";
      for (const std::string& k : o.kinds) ++kinds[k];
    }
  }
  // Beams the design stops on (compression steel needed, bars that do not
  // fit) are fair; of the others, nine in ten pass every check.
  // Beams over 50 m among them: their bars lie beyond 50 000 mm.
  EXPECT_GT(longBeams, 0);
  const int designed = static_cast<int>(beams.size()) - stopped;
  RecordProperty("clean", clean);
  RecordProperty("designed", designed);
  EXPECT_GE(10 * clean, 9 * designed) << clean << " of " << designed << " designed beams pass everything (" << stopped
                                      << " stopped)\n"
                                      << summary << Tally(kinds);
  if (std::getenv("RCG_GENERATED_BEAMS"))
    std::cout << summary << clean << " of " << designed << " designed beams pass everything (" << stopped
              << " stopped)\n"
              << Tally(kinds);
}

// Slabs designed the same way: their crack widths and stresses get bars
// too. Four in five pass everything; the rest list what they could not
// meet (the shear of a slab without links, the bottom bars of heavy slabs).
TEST(RcgGeneratedBeams, DesignedSlabsPassOrSayWhatTheyCouldNotMeet) {
  std::mt19937 rng(static_cast<uint32_t>(FromEnvironment("RCG_GENERATED_SEED", 9503)));
  const int slabs = FromEnvironment("RCG_GENERATED_SLABS", 30);
  int clean = 0, stopped = 0, designed = 0;
  std::string summary;
  std::map<std::string, int> kinds;
  for (int i = 0; i < slabs; ++i) {
    const GeneratedBeam b = DrawSlab(rng);
    SCOPED_TRACE(b.name);
    const Outcome o = DesignAndCheck(b);
    for (const std::string& s : o.silent) ADD_FAILURE() << "not listed: " << s;
    if (o.stopped) ++stopped;
    if (o.clean) ++clean;
    if (!o.clean && !o.stopped) {
      summary += b.name + "\n";
      for (const std::string& l : o.listed) summary += "    " + l + "\n";
      for (const std::string& k : o.kinds) ++kinds[k];
    }
  }
  designed = slabs - stopped;
  RecordProperty("clean", clean);
  EXPECT_GE(5 * clean, 4 * designed) << clean << " of " << designed << " designed slabs pass everything\n"
                                     << summary << Tally(kinds);
  if (std::getenv("RCG_GENERATED_SLABS"))
    std::cout << summary << clean << " of " << designed << " designed slabs pass everything (" << stopped
              << " stopped)\n"
              << Tally(kinds);
}

// The capacity warnings of a design come from its final state, once: the
// first checks of a proposal, before its links and bars grew, say nothing.
TEST(RcgGeneratedBeams, TheDesignWarnsOfWhatItsFinalStateExceeds) {
  std::mt19937 rng(9502);
  std::vector<GeneratedBeam> beams;
  for (int i = 0; i < 16; ++i) beams.push_back(Draw(rng));
  // And one whose proposal cannot carry its shear: links of 200 mm webs
  // under very heavy loads.
  GeneratedBeam heavy;
  heavy.web = 200;
  heavy.height = 800;
  heavy.strengthClass = 7;
  heavy.spans = {5400, 9400, 6400, 6700};
  heavy.supports = {400, 350, 200, 200, 200};
  heavy.g = {49.5f, 41, 62, 58.5f};
  heavy.q = {42.56f, 32.68f, 30.78f, 40.28f};
  heavy.name = "R 200 x 800, very heavy";
  beams.push_back(heavy);
  int boxed = 0;
  for (const GeneratedBeam& b : beams) {
    SCOPED_TRACE(b.name);
    WarnedGirder g(1);
    Build(g, b);
    Choose(g, 0);
    tvxtest::AnyMessageBox boxes;
    if (!(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY)) continue;
    int kinds[] = {kShearExceeded, kMomentExceeded, kCrackExceeded};
    for (int kind : kinds) {
      const std::string text = TvxLoadString(static_cast<UINT>(kind));
      const auto shown = std::count(boxes.shown.begin(), boxes.shown.end(), text);
      const std::vector<Exceeded> exceeded = ExceededChecks(g);
      const bool finalExceeds =
          std::any_of(exceeded.begin(), exceeded.end(), [&](const Exceeded& e) { return e.requirement == kind; });
      EXPECT_EQ(shown, finalExceeds ? 1 : 0) << text;
      boxed += static_cast<int>(shown);
    }
  }
  // Some of the beams do exceed a check: the boxes are not simply gone.
  EXPECT_GT(boxed, 0);
}

// A proposal checked by hand against EN 1992-1-1 from its own design forces:
// two spans of 5 m, R 250 x 500, C25/30, g 20 and q 15 kN/m, supports 300
// mm. Mid-span of span 1: MEd 95.2 kNm on 3 ø16 at d = 447 mm; the
// rectangular block (fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15) needs
// As = (1 - sqrt(1 - 2 mu)) b d fcd / fyd = 528.1 mm2 (mu = 0.1345); crack
// width (7.11) with hc,ef = 2.5 (h - d): rho = 603.2 / (250 * 132.5),
// sr,max = 3.4 * 45 + 0.425 * 0.8 * 0.5 * 16 / rho = 302.4 mm and (7.9)
// with kt = 0.4, fctm 2.565, alpha_e = Es / Ecm = 6.354 gives wk = 0.191 mm
// at sigma_s = 189.0 MPa. Left face of the middle support: VEd = 138.4 kN,
// z = 0.9 * 447, Asw / s = VEd / (z fywd) = 0.7914 mm2/mm: ø10 two-legged
// at 198.5, on the grid 190 mm.
TEST(RcgGeneratedBeams, AProposedSectionHoldsByTheEurocodeFormulas) {
  GeneratedBeam b;
  b.web = 250;
  b.height = 500;
  b.strengthClass = 4;
  b.spans = {5000, 5000};
  b.supports = {300, 300, 300};
  b.g = {20, 20};
  b.q = {15, 15};
  Girder g(1);
  Build(g, b);
  Choose(g, 0);
  tvxtest::AnyMessageBox boxes;
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY, 0);
  const double fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15, pi = 3.14159265358979;
  // The bottom bars over span 1: 3 ø16 (a first layer at d).
  float d = 0;
  for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(g.run->GetBottomBars()))
    if (bar->m_start < 2500 && bar->m_end > 2500 && bar->m_diameter == 16) d = bar->m_level;
  ASSERT_NEAR(d, 447.0f, 0.5f);
  CTvxTverrElem* middle = nullptr;
  float largest = 0;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections()))
    for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(ListOf(section, BET_LIST_CAPACITY_RESULTS)))
      if (-r->GetFloat(BET_KAP_MED) > largest) largest = -r->GetFloat(BET_KAP_MED), middle = section;
  ASSERT_NE(middle, nullptr);
  const double mu = largest * 1e6 / (250.0 * d * d * fcd);
  const double asHand = (1 - std::sqrt(1 - 2 * mu)) * 250 * d * fcd / fyd;
  CTvxRecord* need =
      DynamicDowncast<CStatikkBetTverrKB>(middle->GetStatikkObject())->GetResult(RCG_LIST_REQUIRED_RESULT);
  EXPECT_NEAR(need->GetFloat(2), asHand, 0.01 * asHand);
  EXPECT_NEAR(need->GetFloat(0), 3 * pi / 4 * 256, 0.5);
  // The crack rows of the section: sr,max and wk of each from (7.11) and (7.9).
  const double rho = 3 * pi / 4 * 256 / (250 * 2.5 * (500 - d));
  const double srMax = 3.4 * 45 + 0.425 * 0.8 * 0.5 * 16 / rho;
  const double fctm = 0.3 * std::pow(25.0, 2.0 / 3.0), alpha = 200000 / (22000 * std::pow(3.3, 0.3));
  int checked = 0;
  for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(ListOf(middle, BET_LIST_CRACK_RESULTS))) {
    CTvxRecord* row = r->GetPtr(0);
    if (!(r->GetFloat(BET_RIS_SPACING) > 0) || !row || row->GetFloat(CTRisBDSnittRec::colLongTerm) == 0) continue;
    const double sigma = r->GetFloat(BET_RIS_STEEL_STRESS);
    const double strain = std::max((sigma - 0.4 * fctm / rho * (1 + alpha * rho)) / 200000, 0.6 * sigma / 200000);
    EXPECT_NEAR(r->GetFloat(BET_RIS_SPACING), srMax, 0.005 * srMax);
    EXPECT_NEAR(r->GetFloat(BET_RIS_WIDTH), srMax * strain, 0.01 * srMax * strain);
    ++checked;
  }
  EXPECT_GT(checked, 0);
  // The links at the left face of the middle support.
  CTvxTverrElem* face =
      static_cast<CTvxTverrElem*>(g.Span(0)->GetSections()->GetRecord(g.Span(0)->GetSections()->GetCount() - 1));
  float shear = 0, required = 0;
  for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(ListOf(face, BET_LIST_CAPACITY_RESULTS))) {
    shear = std::max(shear, std::fabs(r->GetPtr(0)->GetFloat(CTKapBDSnittRec::colShear)));
    required = std::max(required, r->GetFloat(BET_KAP_REQUIRED_ASW));
  }
  const double perLength = shear * 1000 / (0.9 * d * fyd);
  EXPECT_NEAR(required / 1000, perLength, 0.005 * perLength);
  const CKLArmBKBRec* links = nullptr;
  for (CKLArmBKBRec* region : TvxRecordsOf<CKLArmBKBRec>(g.run->GetStirrups()))
    if (region->GetSpan() == g.Span(0) && region->m_end >= face->GetFloat(0) - 1) links = region;
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->m_diameter, 10.0f);
  EXPECT_EQ(links->m_legs, 2);
  EXPECT_EQ(links->m_spacing, static_cast<float>(10 * std::floor(2 * pi / 4 * 100 / perLength / 10)));
}

// A heavy slab's bottom bars, lapped 50 diameters into each other over the
// inner support, would lie closer than the least centre distance there
// (two spans of 7.7 and 8 m, 290 mm, C25/30, 19 and 10 kN/m2: ø12 at 50 and
// at 90 mm, together 32 mm, where ø12 needs 37): both end inside the
// 300 mm support instead, 120 mm from its axis, passing each other by
// 240 mm, more than the 10 ø = 120 mm of EN 1992-1-1 9.2.1.5(1).
TEST(RcgGeneratedBeams, AHeavySlabsBottomBarsEndInsideTheSupportWhereTheirLapIsTooDense) {
  GeneratedBeam b;
  b.slab = true;
  b.web = 1000;
  b.height = 290;
  b.strengthClass = 4;
  b.spans = {7700, 8000, 5300, 4800, 6700};
  b.supports = {300, 300, 300, 300, 300, 300};
  b.g = {19.2f, 17.2f, 14.7f, 19.7f, 19.2f};
  b.q = {10.3f, 9.6f, 9.6f, 11.5f, 16.2f};
  Girder g(2);
  Build(g, b);
  Choose(g, 0);
  tvxtest::AnyMessageBox boxes;
  ASSERT_TRUE(TvxCheckInputLimits(g.run));
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_REINFORCEMENT, 0) << (boxes.shown.empty() ? "" : boxes.shown[0]);
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements()))
    EXPECT_NE(entry->m_requirement, kRcgBottomSpacingTooSmall)
        << "span " << entry->m_span << " at " << entry->m_position;
  int ending = 0;
  for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(g.run->GetBottomBars())) {
    if (bar->m_end > 7000 && bar->m_end < 8500) {
      EXPECT_NEAR(bar->m_end, 7700 + 150 - 30, 5.0f);
      ++ending;
    }
    if (bar->m_start > 7000 && bar->m_start < 8500 && bar->m_end > 9000) {
      EXPECT_NEAR(bar->m_start, 7700 - 150 + 30, 5.0f);
      ++ending;
    }
  }
  EXPECT_GE(ending, 2);
}

// Slabs thinner than 200 mm cannot take links: their minimum values leave
// the least links and their share not set. Designed with "Beregne", such a
// slab passes the input check and calculates again. As,min of EN 1992-1-1
// 9.3.1.1 / 9.2.1.1(1) by hand, d = 0.9 h, b = 1000 mm, fyk = 500,
// fctm = 0.30 fck^(2/3): 160 mm, C50/60 (fctm 4.07): 0.26 x 4.07 / 500 x
// 1000 x 144 = 304.9 mm2/m; 180 mm, C40/50 (fctm 3.51): 0.26 x 3.51 / 500
// x 1000 x 162 = 295.6 mm2/m.
TEST(RcgGeneratedBeams, ADesignedSlabThinnerThanTwoHundredCalculatesAgain) {
  struct ThinSlab {
    float height;
    int strengthClass;
    std::vector<float> spans, supports, g, q;
    float asMin;  // mm2/m
  };
  const ThinSlab cases[] = {
      {160, 9, {3900, 3600}, {250, 350, 400}, {14.33f, 21.17f}, {16.09f, 13.3f}, 304.9f},
      {180, 7, {4300, 5100}, {200, 200, 300}, {1.72f, 2.02f}, {1.33f, 1.09f}, 295.6f},
  };
  for (const ThinSlab& c : cases) {
    SCOPED_TRACE(c.height);
    GeneratedBeam b;
    b.slab = true;
    b.web = 1000;
    b.height = c.height;
    b.strengthClass = c.strengthClass;
    b.spans = c.spans;
    b.supports = c.supports;
    b.g = c.g;
    b.q = c.q;
    Girder g(2);
    Build(g, b);
    Choose(g, 0);
    tvxtest::AnyMessageBox boxes;
    ASSERT_TRUE(TvxCheckInputLimits(g.run));
    ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_REINFORCEMENT, 0)
        << (boxes.shown.empty() ? "" : boxes.shown[0]);
    auto* geometry = DynamicDowncast<CBetTGTvxRec>(g.run->GetGeometries()->GetRecord(0));
    CTvxRecord* minimum = geometry ? geometry->GetMinimumValues() : nullptr;
    ASSERT_NE(minimum, nullptr);
    EXPECT_NEAR(minimum->GetFloat(0), c.asMin, 1.0f);
    EXPECT_EQ(minimum->GetFloat(6), FLT_MAX);
    EXPECT_EQ(minimum->GetFloat(7), FLT_MAX);
    boxes.shown.clear();
    Choose(g, 1);
    const bool admitted = TvxCheckInputLimits(g.run);
    EXPECT_TRUE(admitted) << (boxes.shown.empty() ? "" : boxes.shown[0]);
    const int again = admitted ? ChoicesOf(g)->RunCalculation() : 0;
    EXPECT_NE(again & RCG_CALC_CAPACITY, 0);
    EXPECT_EQ(tvxtest::CalculationVerdict(boxes.shown, again != 0, g.run), "");
  }
}
