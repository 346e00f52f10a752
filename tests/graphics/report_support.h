#pragma once
// Records, texts and a document with a page layout for the report writer's
// tests, and helpers that list what the writer recorded.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/document.h"
#include "framework/records/page_layout.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

namespace reptest {

// Texts of the test report.
enum TextId : UINT {
  kChapter = 61000,
  kGroupTitle,
  kTableTitle,
  kLabelName,
  kLabelLength,
  kSymbolLength,
  kUnitMetre,
  kLabelSpans,
  kSymbolSpans,
  kHeadingSpan,
  kHeadingLength,
  kHeadingUnit,
  kHeadingNumber,
  kExplainSpan,
  kExplainLength,
  kSecondTitle,
  kKindBase = 61100,  // enumeration texts 61100 + kind
};
void RegisterTexts();

// A beam: name, length (two decimals), span count, kind, utilisation ratio.
class BeamRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(BeamRecord)
 public:
  enum Column { colName = 0, colLength = 1, colSpans = 2, colKind = 3, colRatio = 4, colLoad = 5 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  std::string m_name;
  float m_length = 0;
  int m_spans = 0;
  int m_kind = 0;
  float m_ratio = 0;
  float m_load = 0;
};

// A document whose root record is a page layout with the built-in fonts and
// blank lines and the given flags; margins 10, 15, 20, 10 mm, pen 0.25 mm.
struct ReportDocument {
  explicit ReportDocument(LONG flags);
  struct Doc : CTvxDocument {};
  Doc doc;
  CKjoringRecord* layout;
};

// A list of beams shown through a spread info with view columns 0..5 on
// the record columns of the same number.
struct BeamTable {
  BeamTable() = default;
  BeamRecord* Add(const std::string& name, float length, int spans, int kind = 0, float ratio = 0);
  void Show();
  CTvxRecordList list;
  CTvxSpreadInfo info;
};

// One beam shown through a spread info (row 0).
struct BeamForm {
  BeamForm(const std::string& name, float length, int spans);
  BeamRecord beam;
  CTvxSpreadInfo info;
};

// A memory report opened on the document's layout.
std::unique_ptr<CHvnPrintFile> OpenReport(ReportDocument& d);
// Closes the report and lists it (time hidden).
std::vector<std::string> CloseAndList(CHvnPrintFile& report);
// The record lines only (no header), from the line after the last line that
// starts with `after`, or all.
std::vector<std::string> LinesAfter(const std::vector<std::string>& lines, const std::string& after);
bool Contains(const std::vector<std::string>& lines, const std::string& line);
int Count(const std::vector<std::string>& lines, const std::string& prefix);

}  // namespace reptest
