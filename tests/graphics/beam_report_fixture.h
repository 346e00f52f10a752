#pragma once
// A continuous-beam document with a page layout, and its report written to a
// print file: title page and page frame, a chapter, a key/value group of the
// run record's columns and a table of the span list.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/graphics/report_writer.h"
#include "framework/records/ini_file.h"
#include "framework/records/spread_info.h"
#include "platform/core/resources.h"
#include "tests/statics/beam_fixture.h"

namespace beamreport {

// Texts of the test's own headings and labels.
enum TextId : UINT {
  kChapter = 61300,
  kGroupTitle,
  kTableTitle,
  kLabelModel,
  kLabelProject,
  kLabelAnnex,
  kLabelPen,
  kUnitMm,
  kHeadingSpan,
  kHeadingLength,
  kHeadingUnitMm,
  kHeadingSection,
  kHeadingSecondMoment,
  kHeadingUnitMm4,
  kExplainLength,
  kExplainSection,
  kExplainSecondMoment,
};

inline void RegisterTexts() {
  const std::pair<UINT, const char*> texts[] = {
      {kChapter, "Kontinuerlig bjelke"},
      {kGroupTitle, "Beregningsgrunnlag"},
      {kTableTitle, "Felt"},
      {kLabelModel, "Modell"},
      {kLabelProject, "Prosjekt"},
      {kLabelAnnex, "Nasjonalt tillegg"},
      {kLabelPen, "Strektykkelse"},
      {kUnitMm, "mm"},
      {kHeadingSpan, "Nr"},
      {kHeadingLength, "L"},
      {kHeadingUnitMm, "[mm]"},
      {kHeadingSection, "Tverrsnitt"},
      {kHeadingSecondMoment, "I"},
      {kHeadingUnitMm4, "[mm4]"},
      {kExplainLength, "Spennvidde"},
      {kExplainSection, "Tverrsnittsgeometri"},
      {kExplainSecondMoment, "Annet arealmoment"},
  };
  for (const auto& [id, text] : texts) tvx::SetString(id, text);
}

// Model titles of the beam's model-type column: string 5073 + type.
constexpr UINT kModelTitleBase = 5073;

// The span list with the span's cross-section shown beside its own columns:
// view column 0 the length, 1 and 2 the name and second moment of the
// geometry of the span's first segment.
class SpanSpreadInfo : public CTvxSpreadInfo {
 public:
  enum ViewColumn { vcLength = 0, vcSection = 1, vcSecondMoment = 2 };
  explicit SpanSpreadInfo(CTvxRecordList* spans) {
    SetMainSource(spans);
    SetColumn(vcLength, CStavTvxElem::colLength);
    SetColumn(vcSection, -1, CTGeomTvxRec::colName);
    SetColumn(vcSecondMoment, -1, CTGeomKBRec::colSecondMoment);
  }
  CTvxRecord* GetSubRecord(int, CTvxRecord* rowRecord) override {
    auto* span = DynamicDowncast<CStavTvxElem>(rowRecord);
    return span ? span->FindSegmentAt(0.0f, true) : nullptr;
  }
};

// The run record's columns in view columns of the same number.
class RunSpreadInfo : public CTvxSpreadInfo {
 public:
  explicit RunSpreadInfo(CStatBjelkTvxRec* run) {
    SetMainSource(run);
    for (int c : {int(CStatBjelkTvxRec::colModelType), int(CKjoringRecord::colTitleProjectText),
                  int(CStatBjelkTvxRec::colNationalAnnex), int(CKjoringRecord::colPenWidth1)})
      SetColumn(c, c);
  }
};

// Title page with company name and project heading; header with company
// name, page number and a rule after; footer text; symbol explanations.
constexpr LONG kBeamReportFlags = 0x4 | 0x40 | 0x100 | 0x10000 | 0x40000 | 0x1000000 | 0x2000000;

// Two spans of 6000 mm on the default 300 x 600 section, one uniform load
// case of 10 kN/m on both, and the page layout of the report.
struct BeamDocument : beamfix::BeamModel {
  BeamDocument() {
    RegisterTexts();
    CKalvxIniFile company;
    company.SetUserName("Bygg & Betong AS");

    run->LoadPageDefaults();
    run->m_flags = kBeamReportFlags;
    run->m_topMargin = 10.0f;
    run->m_bottomMargin = 15.0f;
    run->m_leftMargin = 25.0f;
    run->m_rightMargin = 10.0f;
    run->m_penWidth1 = 0.35f;
    run->m_firstPage = 1;
    run->m_pagenoPrefix = "Side ";
    run->m_titleProjectText = "Elvebrua";
    run->m_footerText = "Statikk for kontinuerlig bjelke";

    CTGeomKBRec* geometry = AppendGeometry();
    geometry->StoreString("R300x600", CTGeomTvxRec::colName);
    AppendSpan(6000.0f);
    AppendSpan(6000.0f);
    CLastKBRec* loadCase = AppendLoadCase();
    loadCase->StoreString("G", CLastTvxRec::colName);
    for (int i = 0; i < SpanCount(); ++i) AppendLoad(loadCase, BEAM_LOAD_UNIFORM, Span(i), 0, 0, 10.0f);
  }
};

// Writes the report of the document into a print file at `path`.
inline void WriteBeamReport(BeamDocument& d, const std::string& path) {
  RunSpreadInfo runInfo(d.run);
  SpanSpreadInfo spanInfo(d.run->GetSpans());

  CHvnPrintFile report(CTvxPrintFile::kStorageDisk);
  report.SetPageLayout(d.run);
  ASSERT_TRUE(report.Open(path.c_str(), 0));
  report.WriteChapterId(kChapter, 0);

  const int group = report.AddGroup(&runInfo, kGroupTitle, 1, 0, 0, 0, 0, CHvnPrintFile::kNumberedHeading);
  report.AddGroupColumn(group, CStatBjelkTvxRec::colModelType, kLabelModel, 0, 0, kModelTitleBase);
  report.AddGroupColumn(group, CKjoringRecord::colTitleProjectText, kLabelProject, 0, 0, 0);
  report.AddGroupColumn(group, CStatBjelkTvxRec::colNationalAnnex, kLabelAnnex, 0, 0, 0);
  report.AddGroupColumn(group, CKjoringRecord::colPenWidth1, kLabelPen, 0, kUnitMm, 0);
  report.WriteGroups();

  const int table = report.AddTable(&spanInfo, kTableTitle, 1, kHeadingSpan, 0, 0,
                                    CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers);
  report.AddTableColumn(table, SpanSpreadInfo::vcLength, kExplainLength, kHeadingLength, kHeadingUnitMm, 0, 0, 0, 0);
  report.AddTableColumn(table, SpanSpreadInfo::vcSection, kExplainSection, kHeadingSection, 0, 0, 0, 0, 0);
  report.AddTableColumn(table, SpanSpreadInfo::vcSecondMoment, kExplainSecondMoment, kHeadingSecondMoment,
                        kHeadingUnitMm4, 0, 0, 0, 0);
  report.WriteTables();
  report.Close();
}

}  // namespace beamreport
