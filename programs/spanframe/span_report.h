#pragma once
// The printout of a beam document: the report frame of its page layout, a
// chapter with the calculation basis (model, project, annex) and the span
// table (length, cross-section, second moment of area).
#include <memory>

#include "framework/graphics/report_writer.h"

class CSpanDocument;

// String ids of the printout.
inline constexpr UINT IDS_SPAN_REPORT_CHAPTER = 27970;
inline constexpr UINT IDS_SPAN_REPORT_BASIS = 27971;
inline constexpr UINT IDS_SPAN_REPORT_SPANS = 27972;
inline constexpr UINT IDS_SPAN_REPORT_MODEL = 27973;
inline constexpr UINT IDS_SPAN_REPORT_PROJECT = 27974;
inline constexpr UINT IDS_SPAN_REPORT_ANNEX = 27975;
inline constexpr UINT IDS_SPAN_REPORT_NUMBER = 27976;
inline constexpr UINT IDS_SPAN_REPORT_LENGTH = 27977;
inline constexpr UINT IDS_SPAN_REPORT_MM = 27978;
inline constexpr UINT IDS_SPAN_REPORT_SECTION = 27979;
inline constexpr UINT IDS_SPAN_REPORT_SECOND_MOMENT = 27980;
inline constexpr UINT IDS_SPAN_REPORT_MM4 = 27981;
inline constexpr UINT IDS_SPAN_REPORT_LENGTH_TEXT = 27982;
inline constexpr UINT IDS_SPAN_REPORT_SECTION_TEXT = 27983;
inline constexpr UINT IDS_SPAN_REPORT_SECOND_MOMENT_TEXT = 27984;
// Model titles of the beam's model-type column: this id + type.
inline constexpr UINT IDS_SPAN_MODEL_TITLE_FIRST = 5073;

// The report of the document in a new print file (a temporary disk file,
// closed and ready to play); null when the document has no beam or the file
// cannot be made.
std::unique_ptr<CHvnPrintFile> SpanWriteReport(CSpanDocument& doc);
