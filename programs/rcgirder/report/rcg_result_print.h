#pragma once
// The printed result tables of the concrete design, for the report: per
// chosen span the required reinforcement, the section summary and the
// moment, shear, crack and stress checks (each chapter headed once, the
// first table of a chapter explaining its symbols), and over the whole beam
// the capacity summary, the flange widths (only with a T-beam span), the
// deflections and the quantities.
#include <vector>

class CHvnPrintFile;
class CStatBjelkTvxRec;
class CTvxRecord;
class CTvxRecordList;

// What may be printed of a span: the bool columns of its print choices.
enum RcgSpanChoice : int {
  RCG_PRINT_REQUIRED = 0,
  RCG_PRINT_SUMMARY = 1,
  RCG_PRINT_MOMENT = 2,
  RCG_PRINT_SHEAR = 3,
  RCG_PRINT_CRACK = 4,
};
// The choices of each span, from the print choices parallel to the spans
// (a span without a choice record prints nothing).
std::vector<std::vector<bool>> RcgSpanChoices(CTvxRecordList* choices, int spanCount);

void RcgPrintRequiredReinforcement(CHvnPrintFile& file, CStatBjelkTvxRec& root,
                                   const std::vector<std::vector<bool>>& choices);
void RcgPrintCapacitySummary(CHvnPrintFile& file, CStatBjelkTvxRec& root);
void RcgPrintExtendedSummary(CHvnPrintFile& file, CStatBjelkTvxRec& root,
                             const std::vector<std::vector<bool>>& choices);
void RcgPrintMomentChecks(CHvnPrintFile& file, CStatBjelkTvxRec& root, const std::vector<std::vector<bool>>& choices);
void RcgPrintShearChecks(CHvnPrintFile& file, CStatBjelkTvxRec& root, const std::vector<std::vector<bool>>& choices);
void RcgPrintCrackChecks(CHvnPrintFile& file, CStatBjelkTvxRec& root, const std::vector<std::vector<bool>>& choices);
// Only when a span is a T-beam; answers whether the table was written.
bool RcgPrintFlangeWidths(CHvnPrintFile& file, CStatBjelkTvxRec& root);
// The deflections of a combination (null: of all serviceability ones).
void RcgPrintDeflections(CHvnPrintFile& file, CStatBjelkTvxRec& root, bool first, CTvxRecord* combination);
// The quantities group: web and flange volumes of a beam, the volume of a
// slab; the main-bar weight, and the stirrup weight of a beam.
void RcgPrintQuantities(CHvnPrintFile& file, CStatBjelkTvxRec& root, int modelType);
