#pragma once
// The printed report of a sectlab document: the parts the user chose in the
// report contents (the first record of list 1012), in a fixed order, each
// part written by the records that own its data. The main frame asks for it
// when the user previews or prints.
#include <functional>
#include <memory>

#include "framework/graphics/report_writer.h"
#include "platform/core/types.h"

class CBetUtsRec;
class CKolmiru1TvxRec;
class CTvxDrawing;

// The colour of an entry of the program's colour table.
using SectReportColours = std::function<COLORREF(int entry)>;

// The report contents of the document, or null.
CBetUtsRec* SectReportContents(CKolmiru1TvxRec* root);

// Writes the report into a new print file: in memory as the user's setting
// says without `path`, else on disk at `path`. When the file cannot be
// opened it is returned unopened with nothing written.
std::unique_ptr<CHvnPrintFile> SectPrintReport(CKolmiru1TvxRec* root, const SectReportColours& colours,
                                               const char* path = nullptr);

// The figures of the report, drawn by the section drawing (sect_report_figures.cpp).
bool SectReportHasExtent(CKolmiru1TvxRec& root);
void SectReportGeometryFigure(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectReportColours& colours);
bool SectReportBeginBarFigure(CTvxDrawing& drawing, CKolmiru1TvxRec& root);
void SectReportDrawBars(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectReportColours& colours);
void SectReportMaterialDiagram(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectReportColours& colours);
