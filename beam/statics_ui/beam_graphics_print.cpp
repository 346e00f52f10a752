#include "beam/statics_ui/beam_graphics_print.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/envelope.h"
#include "beam/statics_ui/load_figure.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/combinations.h"
#include "engine/statics/list_ids.h"
#include "framework/records/record_list.h"
#include "platform/core/checked_int.h"

namespace {

// A figure block 170 mm wide. Every block of a beam has the same two scales:
// across, the beam over the block's width, so that a load stands over its
// span in the beam figure below it; upward, a fixed 0.0125 mm per world unit,
// so that texts and symbol heights keep their room on a beam of any length
// (the symbols' widths follow the length). Text below a block continues
// after it.
constexpr int kWidth = 1700;
constexpr int kMargin = 20;
constexpr float kTenthsPerWorldUnitUp = 0.125f;
// The world fills the block on both axes (no aspect fitting).
constexpr int kBothScales = 0x40;
constexpr int kContinueBelow = 0x20 | CHvnPrintFile::kDeferredFigure;

float BeamLength(CStatBjelkTvxRec& run) {
  float length = 0;
  for (int i = 0; run.GetSpans() && i < run.GetSpans()->GetCount(); ++i)
    length += run.GetSpans()->GetRecord(i)->GetFloat(2);
  return length;
}

void Block(CHvnPrintFile& file, float left, float bottom, float worldWidth, float worldHeight) {
  const int height = TvxCheckedInt(worldHeight * kTenthsPerWorldUnitUp, TvxIntRounding::Round) + 2 * kMargin;
  file.BeginFigure(kWidth, height, kMargin, kMargin, -left, -bottom, worldWidth, worldHeight,
                   kContinueBelow | kBothScales);
}

}  // namespace

void CBeamPrintFigures::PrintBeamFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run) {
  const float length = BeamLength(run);
  if (length < 1.0f) return;
  CBeamFigure figure(5000, 50000, 500, true);
  figure.BindTo(&run);
  figure.RebuildObjects();
  Block(file, -0.05f * length, -1450, 1.1f * length, 1850);
  figure.Draw(&file);
  file.EndFigure();
}

void CBeamPrintFigures::PrintLoadFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run, CLastKBRec& loadCase) {
  const float length = BeamLength(run);
  if (length < 1.0f) return;
  CLoadFigure figure(5000, 50000, 500);
  figure.BindTo(&run);
  figure.ShowLoadCase(&loadCase);
  // Every printed case on one scale.
  BeamLoadLayout maxima;
  figure.GetLargestLoads(maxima.point, maxima.moment, maxima.uniform, maxima.trapezoid);
  figure.Layout(maxima, false);
  const float top = std::max(figure.GetLayout().totalHeight, 500.0f);
  // Room above the highest band for its labels.
  Block(file, -0.05f * length, -200, 1.1f * length, top + 500);
  figure.Draw(&file);
  // The beam's axis under the loads.
  file.MoveTo(0, -40);
  file.LineTo(length, -40);
  file.EndFigure();
}

void CBeamPrintFigures::PrintCurveFigure(CHvnPrintFile& file, CStatBjelkTvxRec& run, int listId,
                                         CKombTvxRec* combination, int extremeIndex, UINT titleId) {
  const float length = BeamLength(run);
  if (length < 1.0f) return;
  auto* combinations = DynamicDowncast<CKombinasjonerKBList>(run.GetCombinations());
  int row = extremeIndex;
  if (listId == TEK_LIST_COMBINATION_SECTION_FORCES)
    row = combinations && combination ? combinations->IndexOfCalculated(combination) : -1;
  else if (listId == TEK_LIST_SLS_DISPLACEMENTS)
    row = combinations && combination ? combinations->IndexOfSls(combination) : -1;
  else if (listId == TEK_LIST_SECTION_DISPLACEMENT)
    row = 0;
  if (row < 0) return;
  std::unique_ptr<CMinMaxFigure> figure;
  switch (titleId) {
    case IDS_BEAM_ULS_MOMENT_TITLE:
    case IDS_BEAM_SLS_MOMENT_TITLE:
    case IDS_BEAM_COMBINATION_MOMENT_TITLE: figure.reset(new CMinMaxMomentFigure(listId, row, titleId)); break;
    case IDS_BEAM_ULS_SHEAR_TITLE:
    case IDS_BEAM_SLS_SHEAR_TITLE:
    case IDS_BEAM_COMBINATION_SHEAR_TITLE: figure.reset(new CMinMaxSkjaerFigure(listId, row, titleId)); break;
    default: figure.reset(new CMinMaxForskyFigure(listId, row, titleId)); break;
  }
  figure->BindTo(&run);
  const float height = figure->GetWorldHeight();
  Block(file, -0.05f * length, -figure->m_offset.y, 1.1f * length, height);
  figure->Draw(&file);
  file.EndFigure();
}

void BeamInstallPrintFigures() {
  static CBeamPrintFigures figures;
  BeamSetPrintFigures(&figures);
}
