// The bending-schedule exchange file, byte for byte against files written
// by hand from its layout: the frame, the bar lines, the shape codes with
// their end-hook suffixes, hairpins and stirrup pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/concrete/reinforcement_data.h"
#include "framework/records/country_settings.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "tests/rcgirder/rcg_fixture.h"

using rcgfix::Girder;

namespace {

const CTime kNow(2026, 12, 14, 10, 30, 0);

// Two spans of 6 m, 300 x 600, covers of 35 mm all round.
struct ScheduleBeam {
  ScheduleBeam() {
    g.AddSection(BET_GEOM_RECTANGLE);
    CBeamBuilder(g.run).UniformBeam(2, 6000, 20);
    auto* general = DynamicDowncast<CKGenArmTvxRec>(g.run->GetGeneralReinforcement());
    general->m_topCover = general->m_bottomCover = general->m_sideCover = 35;
  }
  CKLArmSKBRec* Bar(CTvxRecordList* list, float diameter, int count, float level, float from, float to,
                    float startFactor, float endFactor) {
    auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    bar->SetBars(diameter, count, level, 0, from, to, 0, 0, 0);
    bar->m_startFactor = startFactor;
    bar->m_endFactor = endFactor;
    return bar;
  }
  CBoyeListeKonvRec& Settings() { return *g.run->EnsureScheduleSettings(); }
  // The lines written between the frame's header and its end.
  std::string Bars() {
    std::string out;
    EXPECT_EQ(g.run->WriteBendingSchedule(out, kNow), 1);
    const std::string head = "[BARS]\r\n", tail = "[QZV-END]\r\n";
    const size_t from = out.find(head);
    EXPECT_NE(from, std::string::npos);
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    return out.substr(from + head.size(), out.size() - tail.size() - from - head.size());
  }
  Girder g{1};
};

}  // namespace

TEST(RcgSchedule, FrameAndStraightBarsOfBothFaces) {
  ScheduleBeam b;
  b.Bar(b.g.run->GetBottomBars(), 12, 3, 550, 0, 5000, 0, 0);
  b.Bar(b.g.run->GetTopBars(), 16, 2, 50, 0, 12000, 0, 0);
  std::string out;
  ASSERT_EQ(b.g.run->WriteBendingSchedule(out, kNow), 1);
  const CTvxCountrySettings& country = TvxCountrySettings();
  std::string date, time;
  country.FormatDate(kNow, date, country.GetShortDatePicture());
  country.FormatTime(kNow, time);
  const std::string expected =
      "[QZV-START]\r\n"
      "DATE = " +
      date + " " + time +
      "\r\n"
      "PROG = " +
      TvxLoadString(27009) +
      "\r\n"
      "VER = 1\r\n"
      "[BARS]\r\n"
      "BAR1 = 1; 12; 1; ; 3; ; NS-B500C; ; ;_\r\n"
      "NS-00; 5000; ; ; ; ; ;\r\n"
      "BAR1 = 2; 16; 1; ; 2; ; NS-B500C; ; ;_\r\n"
      "NS-00; 12000; ; ; ; ; ;\r\n"
      "[QZV-END]\r\n";
  EXPECT_EQ(out, expected);
}

TEST(RcgSchedule, BentEndsByTheMainBarShape) {
  // A top bar of 16 mm at level 50: a bent end runs to the bottom face at
  // 600 less its 35 mm cover: |50 - 600| + 8 - 35 = 523.
  struct Case {
    int shape;
    float start, end;
    const char* line;
  };
  const Case cases[] = {
      {0, 0.3f, 0, "NS-11; 523; 6000; ; ; ; ;\r\n"},       {0, 0, 0.3f, "NS-11; 523; 6000; ; ; ; ;\r\n"},
      {0, 0.3f, 0.3f, "NS-21; 523; 6000; 523; ; ; ;\r\n"}, {1, 0.3f, 0, "NS-00-HL; 6000; ; ; ; ; ;\r\n"},
      {1, 0, 0.3f, "NS-00-HR; 6000; ; ; ; ; ;\r\n"},       {1, 0.3f, 0.3f, "NS-00-HLR; 6000; ; ; ; ; ;\r\n"},
      {2, 0.3f, 0, "NS-11-HR; 523; 6000; ; ; ; ;\r\n"},    {2, 0.3f, 0.3f, "NS-21-HLR; 523; 6000; 523; ; ; ;\r\n"},
  };
  for (const Case& k : cases) {
    ScheduleBeam b;
    b.Settings().m_mainShape = k.shape;
    b.Settings().m_mainSteel = "B500B";
    b.Bar(b.g.run->GetTopBars(), 16, 2, 50, 0, 6000, k.start, k.end);
    EXPECT_EQ(b.Bars(), std::string("BAR1 = 1; 16; 1; ; 2; ; NS-B500B; ; ;_\r\n") + k.line)
        << k.shape << " " << k.start << " " << k.end;
  }
}

TEST(RcgSchedule, HairpinsHorizontalAndVertical) {
  {
    // Four bottom bars ending as hairpins: two hairpins across the web, 300 - 2 x 35 = 230.
    ScheduleBeam b;
    b.Settings().m_hairpinSteel = "B500A";
    b.Bar(b.g.run->GetBottomBars(), 20, 4, 550, 0, 6000, 0, 0.8f);
    EXPECT_EQ(b.Bars(), "BAR1 = 1; 20; 1; ; 2; ; NS-B500A; ; ;_\r\nNS-21; 6000; 230; 6000; ; ; ;\r\n");
  }
  {
    // Vertical with hooks: the bottom bar meets the top bar's hairpin end and
    // writes nothing; the top bar writes max(3, 4) hairpins as high as its bent leg.
    ScheduleBeam b;
    b.Settings().m_hairpinShape = 3;
    b.Bar(b.g.run->GetBottomBars(), 20, 4, 550, 0, 6000, 0, 0.8f);
    b.Bar(b.g.run->GetTopBars(), 16, 3, 50, 0, 6000, 0, 0.8f);
    EXPECT_EQ(b.Bars(), "BAR1 = 1; 16; 1; ; 4; ; NS-B500C; ; ;_\r\nNS-21-HLR; 6000; 523; 6000; ; ; ;\r\n");
  }
}

TEST(RcgSchedule, StirrupPiecesAndHooks) {
  // 10 mm at 200 over 3000 mm: 16 a row. The outer dimensions at the
  // stirrup's own cover of 25 mm (the general covers of 35 are the main
  // bars'): H = 600 - 50 = 550, W = 300 - 50 = 250; the hook max(200, 300)
  // limited to the inner width 250 - 20 = 230.
  struct Case {
    int legs, shape;
    const char* lines;
  };
  const Case cases[] = {
      {2, 0, "BAR1 = 2; 10; 1; ; 16; ; NS-B500C; ; ;_\r\nNS-51; 250; 550; 230; 230; ; ;\r\n"},
      {6, 3,
       "BAR1 = 2; 10; 1; ; 32; ; NS-B500C; ; ;_\r\nNS-51-HLR; 100; 550; 230; 230; ; ;\r\n"
       "BAR1 = 3; 10; 1; ; 16; ; NS-B500C; ; ;_\r\nNS-51-HLR; 150; 550; 230; 230; ; ;\r\n"},
      {2, 1,
       "BAR1 = 2; 10; 1; ; 16; ; NS-B500C; ; ;_\r\nNS-21; 550; 250; 550; ; ; ;\r\n"
       "BAR1 = 3; 10; 1; ; 16; ; NS-B500C; ; ;_\r\nNS-21; 230; 250; 230; ; ; ;\r\n"},
      {4, 5, "BAR1 = 2; 10; 1; ; 32; ; NS-B500C; ; ;_\r\nNS-21-HLR; 550; 166; 550; ; ; ;\r\n"},
  };
  for (const Case& k : cases) {
    ScheduleBeam b;
    b.Settings().m_stirrupShape = k.shape;
    b.Bar(b.g.run->GetBottomBars(), 12, 3, 550, 0, 6000, 0, 0);
    auto* stirrup =
        DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(b.g.run->GetStirrups()->Append(nullptr, 0, nullptr)));
    stirrup->SetRegion(b.g.Span(0), 10, k.legs, 25, 200, 0, 3000);
    EXPECT_EQ(b.Bars(), std::string("BAR1 = 1; 12; 1; ; 3; ; NS-B500C; ; ;_\r\nNS-00; 6000; ; ; ; ; ;\r\n") + k.lines)
        << k.legs << " " << k.shape;
  }
}

TEST(RcgSchedule, TheExampleBeamByHand) {
  Girder g(1);
  RcgBuildExampleBeam(g.run);
  auto* general = DynamicDowncast<CKGenArmTvxRec>(g.run->GetGeneralReinforcement());
  auto* tee = DynamicDowncast<CBetTGTvxRec>(g.run->GetGeometries()->GetRecord(0));
  ASSERT_TRUE(general && tee);
  const float web = tee->GetWebWidth(), h = tee->GetSectionHeight();
  ASSERT_FLOAT_EQ(web, 300.0f);
  ASSERT_FLOAT_EQ(h, 600.0f);
  const float cs = general->m_sideCover;
  // The two runs through the beam (50 to 22750, 22700 mm) are fully anchored
  // at both ends (factor 1 above 0.5): horizontal hairpins, half the bars
  // (4 at the bottom: 2, 2 at the top: 1), across the web less the side
  // covers. The extra top bars over the inner supports (4500 to 10100 and
  // 12700 to 18300) are straight, 3 of 5600 mm each.
  const int across = static_cast<int>(web - 2 * cs);
  // Stirrups of 10 mm, round(length / spacing) + 1 in each region: span 1
  // 5000 / 200 -> 26 and 2200 / 120 = 18.3 -> 19; span 2 2000 / 120 = 16.7
  // -> 18, 4400 / 200 -> 23 and 18 again; span 3 19 and 26.
  // Each stirrup at its outer dimensions, its own cover of 35 mm to every
  // face: 300 - 70 = 230 by 600 - 70 = 530, as the section drawing shows it;
  // the hook max(200, 300) limited to the inner width 230 - 20 = 210.
  const float cover = DynamicDowncast<CKLArmBKBRec>(g.run->GetStirrups()->GetRecord(0))->m_cover;
  ASSERT_FLOAT_EQ(cover, 35.0f);
  const int height = static_cast<int>(h - 2 * cover), width = static_cast<int>(web - 2 * cover);
  ASSERT_EQ(width, 230);
  ASSERT_EQ(height, 530);
  const int hook = std::min(300, std::min(width, height) - 20);
  auto stirrup = [&](int mark, int count) {
    return "BAR1 = " + std::to_string(mark) + "; 10; 1; ; " + std::to_string(count) + "; ; NS-B500C; ; ;_\r\n" +
           "NS-51; " + std::to_string(width) + "; " + std::to_string(height) + "; " + std::to_string(hook) + "; " +
           std::to_string(hook) + "; ; ;\r\n";
  };
  const std::string hairpins = "; 22700; " + std::to_string(across) + "; 22700; ; ; ;\r\n";
  const std::string straight =
      "BAR1 = 3; 20; 1; ; 3; ; NS-B500C; ; ;_\r\nNS-00; 5600; ; ; ; ; ;\r\n"
      "BAR1 = 4; 20; 1; ; 3; ; NS-B500C; ; ;_\r\nNS-00; 5600; ; ; ; ; ;\r\n";
  const std::string expected = "BAR1 = 1; 20; 1; ; 2; ; NS-B500C; ; ;_\r\nNS-21" + hairpins +
                               "BAR1 = 2; 20; 1; ; 1; ; NS-B500C; ; ;_\r\nNS-21" + hairpins + straight +
                               stirrup(5, 26) + stirrup(6, 19) + stirrup(7, 18) + stirrup(8, 23) + stirrup(9, 18) +
                               stirrup(10, 19) + stirrup(11, 26);
  std::string out;
  ASSERT_EQ(g.run->WriteBendingSchedule(out, kNow), 1);
  const std::string head = "[BARS]\r\n", tail = "[QZV-END]\r\n";
  const size_t from = out.find(head);
  ASSERT_NE(from, std::string::npos);
  EXPECT_EQ(out.substr(from + head.size()), expected + tail);
}

// The settings of the export shape only the file: a calculated beam keeps
// every result when the user changes them (or confirms them unchanged).
TEST(RcgSchedule, ChangingTheSettingsKeepsTheResults) {
  ScheduleBeam beam;
  const int calculated = RCG_CALC_STATICS | RCG_CALC_REQUIRED | RCG_CALC_CAPACITY | RCG_CALC_CRACKS |
                         RCG_CALC_QUANTITIES | RCG_CALC_ULS_FORCES | RCG_CALC_SLS_FORCES;
  beam.g.doc.AddCalcState(calculated);
  CBoyeListeKonvRec& settings = beam.Settings();
  constexpr DWORD kUserEdit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;
  EXPECT_TRUE(settings.SetInt(2, kUserEdit, nullptr, CBoyeListeKonvRec::colStirrupShape));
  EXPECT_TRUE(settings.SetInt(settings.m_mainShape, kUserEdit, nullptr, CBoyeListeKonvRec::colMainShape));
  EXPECT_TRUE(settings.SetFloat(0.75f, kUserEdit, nullptr, CBoyeListeKonvRec::colLimit));
  EXPECT_TRUE(settings.SetString("B500NC", kUserEdit, nullptr, CBoyeListeKonvRec::colMainSteel));
  EXPECT_EQ(beam.g.doc.GetCalcState() & calculated, calculated);
}
