// The report's figures of the section, apart from the report's order since
// the section drawing and the result figures name their colours alike.
#include "framework/graphics/drawing.h"
#include "programs/sectlab/ui/sect_graphics.h"
#include "programs/sectlab/report/sect_report.h"

bool SectReportHasExtent(CKolmiru1TvxRec& root) {
  SectExtent extent;
  return SectSectionExtent(root, extent);
}

void SectReportGeometryFigure(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectReportColours& colours) {
  if (!SectBeginSection(drawing, root)) return;
  SectDrawGeometry(drawing, root, colours);
  drawing.EndFigure();
}

bool SectReportBeginBarFigure(CTvxDrawing& drawing, CKolmiru1TvxRec& root) { return SectBeginSection(drawing, root); }

void SectReportDrawBars(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectReportColours& colours) {
  SectDrawSectionWithBars(drawing, root, colours);
  drawing.EndFigure();
}

void SectReportMaterialDiagram(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectReportColours& colours) {
  SectDrawMaterialDiagram(drawing, root, false, true, colours);
}
