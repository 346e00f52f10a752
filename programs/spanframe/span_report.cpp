/*
 * Writes the beam report in one pass. Two small adapters map record columns to view columns;
 * SpanWriteReport opens a temporary file, describes a group and a table on these adapters, writes
 * both and closes the file. The adapters are locals, so all writing has to be done before the
 * function returns.
 */
#include "programs/spanframe/span_report.h"

#include "engine/statics/beam_model.h"
#include "framework/records/spread_info.h"
#include "programs/spanframe/span_document.h"

namespace {

// The span list with the cross-section of the span's first segment beside
// its length: view column 0 the length, 1 and 2 the section's name and
// second moment of area.
class SpanTableInfo : public CTvxSpreadInfo {
 public:
  enum ViewColumn { vcLength = 0, vcSection = 1, vcSecondMoment = 2 };
  explicit SpanTableInfo(CTvxRecordList* spans) {
    SetMainSource(spans);
    SetColumn(vcLength, CStavTvxElem::colLength);
    // The -1 says that the span itself has no such column; the value is taken from the record
    // GetSubRecord answers, here the segment's section.
    SetColumn(vcSection, -1, CTGeomTvxRec::colName);
    SetColumn(vcSecondMoment, -1, CTGeomKBRec::colSecondMoment);
  }
  CTvxRecord* GetSubRecord(int, CTvxRecord* rowRecord) override {
    auto* span = DynamicDowncast<CStavTvxElem>(rowRecord);
    // Position 0 picks the segment at the start of the span, so later segments with other sections
    // do not show in the table. A row that is no span has no sub-record.
    return span ? span->FindSegmentAt(0.0f, true) : nullptr;
  }
};

// The run record's columns in view columns of the same number.
class BasisInfo : public CTvxSpreadInfo {
 public:
  explicit BasisInfo(CStatBjelkTvxRec* run) {
    SetMainSource(run);
    // Equal numbers on both sides let the report below name its columns by the record's own column
    // ids.
    for (int c : {int(CStatBjelkTvxRec::colModelType), int(CKjoringRecord::colTitleProjectText),
                  int(CStatBjelkTvxRec::colNationalAnnex)})
      SetColumn(c, c);
  }
};

}  // namespace

std::unique_ptr<CHvnPrintFile> SpanWriteReport(CSpanDocument& doc) {
  CStatBjelkTvxRec* beam = doc.GetBeam();
  if (!beam) return nullptr;
  BasisInfo basis(beam);
  SpanTableInfo spans(beam->GetSpans());
  auto report = std::make_unique<CHvnPrintFile>(CTvxPrintFile::kStorageDisk);
  report->SetPageLayout(beam);
  // Leaving here also destroys the report object, so the caller gets no half-open file.
  if (!report->Open(nullptr, CTvxPrintFile::kTemporaryFile)) return nullptr;
  report->WriteChapterId(IDS_SPAN_REPORT_CHAPTER, 0);

  const int group = report->AddGroup(&basis, IDS_SPAN_REPORT_BASIS, 1, 0, 0, 0, 0, CHvnPrintFile::kNumberedHeading);
  // The last argument turns the stored type into a title: type 1 reads string 5073 + 1 = 5074.
  report->AddGroupColumn(group, CStatBjelkTvxRec::colModelType, IDS_SPAN_REPORT_MODEL, 0, 0,
                         IDS_SPAN_MODEL_TITLE_FIRST);
  report->AddGroupColumn(group, CKjoringRecord::colTitleProjectText, IDS_SPAN_REPORT_PROJECT, 0, 0, 0);
  report->AddGroupColumn(group, CStatBjelkTvxRec::colNationalAnnex, IDS_SPAN_REPORT_ANNEX, 0, 0, 0);
  report->WriteGroups();

  const int table = report->AddTable(&spans, IDS_SPAN_REPORT_SPANS, 1, IDS_SPAN_REPORT_NUMBER, 0, 0,
                                     CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers);
  report->AddTableColumn(table, SpanTableInfo::vcLength, IDS_SPAN_REPORT_LENGTH_TEXT, IDS_SPAN_REPORT_LENGTH,
                         IDS_SPAN_REPORT_MM, 0, 0, 0, 0);
  report->AddTableColumn(table, SpanTableInfo::vcSection, IDS_SPAN_REPORT_SECTION_TEXT, IDS_SPAN_REPORT_SECTION, 0,
                         0, 0, 0, 0);
  report->AddTableColumn(table, SpanTableInfo::vcSecondMoment, IDS_SPAN_REPORT_SECOND_MOMENT_TEXT,
                         IDS_SPAN_REPORT_SECOND_MOMENT, IDS_SPAN_REPORT_MM4, 0, 0, 0, 0);
  // The columns must have been added by now.
  report->WriteTables();
  report->Close();
  return report;
}
