/*
 * Writes the result tables of the concrete design, either span by span or as one table for the
 * whole beam. The span tables share one path: ChapterOfSpans walks the choices from RcgSpanChoices
 * and calls a small function for each chosen span, which binds an info object to that span and
 * passes it to SpanTableOf. The whole-beam tables attach their info object to the root and write
 * at once. Neither kind tests whether results have been calculated; that is left to the caller.
 */
#include "programs/rcgirder/report/rcg_result_print.h"

#include <functional>
#include <initializer_list>

#include "beam/statics_ui/beam_printout_tables.h"
#include "engine/concrete/geometry.h"
#include "framework/graphics/report_writer.h"
#include "programs/rcgirder/ui/rcg_result_infos.h"

namespace {

// A printed column: the view column, its prompt (the symbol's explanation),
// symbol and unit (0: none).
struct PrintColumn {
  int view;
  UINT prompt;
  UINT symbol;
  UINT unit;
};

// The list sets the printed order and the view number only picks the source column, so 2 can stand
// before 1, as in the extended summary.
void AddColumns(CHvnPrintFile& file, int table, std::initializer_list<PrintColumn> columns) {
  for (const PrintColumn& c : columns) file.AddTableColumn(table, c.view, c.prompt, c.symbol, c.unit, 0, 0, 0, 0);
}

// A column whose prompt p has its symbol at p + 2 and unit at p + 3.
PrintColumn P(int view, UINT prompt, bool unit = true) { return {view, prompt, prompt + 2, unit ? prompt + 3 : 0u}; }

using SpanTable = std::function<void(CHvnPrintFile&, CStatBjelkTvxRec&, int span, bool first)>;

// The chapter's heading before its first chosen span, then the span's table.
void ChapterOfSpans(CHvnPrintFile& file, CStatBjelkTvxRec& root, const std::vector<std::vector<bool>>& choices,
                    int choice, UINT chapter, const SpanTable& table) {
  // Stays true until a span has been printed, not just passed. With spans 1 and 3 of four chosen,
  // the heading and the symbol explanations come with span 1, and span 3 gets its table alone.
  bool first = true;
  for (size_t span = 0; span < choices.size(); ++span) {
    // A row too short to hold the choice counts as not chosen; the size test must come first, as
    // the index would otherwise run past the row.
    if (choice >= static_cast<int>(choices[span].size()) || !choices[span][static_cast<size_t>(choice)]) continue;
    if (first) {
      // Written only once a chosen span turns up, so a chapter without any leaves no heading
      // behind.
      file.WriteChapterId(chapter, 1);
      file.NewLines(1);
    }
    // The table must still see `first` as true for the opening span, so the flag is cleared after
    // the call. The span index passed on is 0-based.
    table(file, root, static_cast<int>(span), first);
    first = false;
  }
}

// One span's table without a title; only a chapter's first explains its symbols.
template <class Info>
void SpanTableOf(CHvnPrintFile& file, CStatBjelkTvxRec& root, Info& info, int span, bool first,
                 std::initializer_list<PrintColumn> columns) {
  // The table itself has title 0, so this line is what tells the reader which span it belongs to.
  PrintSpanNumber(file, span, -1);
  const int table = file.AddTable(&info, 0, 0, 0, 0, 0, first ? 0 : CHvnPrintFile::kNoExplanations);
  AddColumns(file, table, columns);
  // Has to happen here, while the caller's info object, a local of its lambda, still exists.
  file.WriteTables();
  (void)root;
}

}  // namespace

// Gives exactly one row of five flags per span, whatever the length of the list. Three spans with
// two records give three rows, the last all false; surplus records are ignored. A negative count
// is raised to 0 before the cast, where it would become a huge size.
std::vector<std::vector<bool>> RcgSpanChoices(CTvxRecordList* choices, int spanCount) {
  std::vector<std::vector<bool>> out(static_cast<size_t>(std::max(0, spanCount)), std::vector<bool>(5, false));
  // A null list ends the loop at once and leaves every flag false. Record columns 0 to 4 match the
  // values of RcgSpanChoice, so a new choice needs the 5 raised here and in the row size.
  for (int span = 0; choices && span < spanCount && span < choices->GetCount(); ++span)
    if (CTvxRecord* record = choices->GetRecord(span))
      for (int c = 0; c < 5; ++c) out[static_cast<size_t>(span)][static_cast<size_t>(c)] = record->GetInt(c) != 0;
  return out;
}

void RcgPrintRequiredReinforcement(CHvnPrintFile& file, CStatBjelkTvxRec& root,
                                   const std::vector<std::vector<bool>>& choices) {
  // The ids follow from P: P(0, 3368) takes prompt 3368, symbol 3370 and unit 3371.
  ChapterOfSpans(file, root, choices, RCG_PRINT_REQUIRED, 3360,
                 [](CHvnPrintFile& f, CStatBjelkTvxRec& r, int span, bool first) {
                   CNodvKBResultInfo info;
                   info.BindSpan(&r, span);
                   SpanTableOf(f, r, info, span, first,
                               {P(0, 3368), P(1, 3372), P(2, 3376), P(3, 3380), P(4, 3384), P(7, 3416), P(8, 3432),
                                P(5, 3388), P(6, 3392), P(9, 3480)});
                 });
}

void RcgPrintExtendedSummary(CHvnPrintFile& file, CStatBjelkTvxRec& root,
                             const std::vector<std::vector<bool>>& choices) {
  ChapterOfSpans(file, root, choices, RCG_PRINT_SUMMARY, 3580,
                 [](CHvnPrintFile& f, CStatBjelkTvxRec& r, int span, bool first) {
                   // A new info object for each span, so no binding carries over from the span
                   // before.
                   CSammenSnittKBResultInfo info;
                   info.BindSpan(&r, span);
                   // The last column passes false and so has no unit: P(12, 3628, false) gives
                   // symbol 3630 and unit 0.
                   SpanTableOf(f, r, info, span, first,
                               {P(0, 3584), P(2, 3588), P(1, 3592), P(6, 3604), P(5, 3608), P(9, 3620), P(10, 3652),
                                P(11, 3624), P(12, 3628, false)});
                 });
}

void RcgPrintMomentChecks(CHvnPrintFile& file, CStatBjelkTvxRec& root, const std::vector<std::vector<bool>>& choices) {
  // One choice yields two chapters, bottom face first. Each goes through all the spans with its
  // own `first`, so the top-face chapter explains its symbols again.
  for (bool bottom : {true, false})
    ChapterOfSpans(file, root, choices, RCG_PRINT_MOMENT, bottom ? 3640 : 3642,
                   [bottom](CHvnPrintFile& f, CStatBjelkTvxRec& r, int span, bool first) {
                     CMomentKBResultInfo info;
                     // The face is part of the binding; the column list is the same for both.
                     info.BindSpan(&r, span, bottom);
                     SpanTableOf(f, r, info, span, first,
                                 {P(0, 3584), P(1, 4640), P(2, 4644), P(7, 4648), P(4, 3612), P(3, 3616), P(5, 3596),
                                  P(6, 3600), P(8, 4652), P(9, 4656), P(10, 4544)});
                   });
}

void RcgPrintShearChecks(CHvnPrintFile& file, CStatBjelkTvxRec& root, const std::vector<std::vector<bool>>& choices) {
  ChapterOfSpans(file, root, choices, RCG_PRINT_SHEAR, 3641,
                 [](CHvnPrintFile& f, CStatBjelkTvxRec& r, int span, bool first) {
                   CSkjaerKBResultInfo info;
                   info.BindSpan(&r, span);
                   // Column 0 takes its texts from 3584, as the summary, moment, crack and stress
                   // tables do, so a change there shows in all of them.
                   SpanTableOf(f, r, info, span, first,
                               {P(0, 3584), P(1, 3644), P(2, 3648), P(5, 3652), P(6, 3656), P(4, 3660), P(10, 4720),
                                P(9, 4724), P(3, 3664), P(7, 4680), P(8, 4684)});
                 });
}

// The single crack choice prints two chapters, the cracks and then the stresses, each with its own
// heading and its own explained first table.
void RcgPrintCrackChecks(CHvnPrintFile& file, CStatBjelkTvxRec& root, const std::vector<std::vector<bool>>& choices) {
  ChapterOfSpans(file, root, choices, RCG_PRINT_CRACK, 3680,
                 [](CHvnPrintFile& f, CStatBjelkTvxRec& r, int span, bool first) {
                   CRissKBResultInfo info;
                   info.BindSpan(&r, span);
                   SpanTableOf(f, r, info, span, first,
                               {P(0, 3584), P(1, 4640), P(2, 4644), P(3, 3692), P(4, 3696), P(5, 3700, false),
                                P(6, 4652), P(7, 4656), P(8, 4544), P(10, 4704)});
                 });
  ChapterOfSpans(file, root, choices, RCG_PRINT_CRACK, 3681,
                 [](CHvnPrintFile& f, CStatBjelkTvxRec& r, int span, bool first) {
                   CSpenKBResultInfo info;
                   info.BindSpan(&r, span);
                   // The stress utilisation is a ratio: its heading's second line is the
                   // limit's symbol, no unit.
                   SpanTableOf(f, r, info, span, first,
                               {P(0, 3584), P(1, 4640), P(2, 4644), P(3, 4652), P(4, 4656), P(5, 4544), P(7, 4688),
                                P(8, 4692), P(9, 4696), P(10, 4700), P(11, 4728)});
                 });
}

// Covers the whole beam, so it takes no span choices, and it has a title of its own instead of a
// span line.
void RcgPrintCapacitySummary(CHvnPrintFile& file, CStatBjelkTvxRec& root) {
  CSammenFeltKBResultInfo info;
  info.AttachSource(&root);
  const int table =
      file.AddTable(&info, 3541, 1, 3546, 0, 0, CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers);
  // View column 0 is not printed; the rows are numbered through kRowNumbers.
  AddColumns(file, table, {P(1, 3548), P(2, 3552), P(3, 3556), P(4, 3560), P(5, 3564), P(6, 3568), P(7, 3572, false)});
  file.WriteTables();
}

bool RcgPrintFlangeWidths(CHvnPrintFile& file, CStatBjelkTvxRec& root) {
  bool tee = false;
  // Looks only at the segment found at position 0 of each span, and a span without one is passed
  // over. One T-section is enough to print the table, which is then bound to the whole beam.
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(root.GetSpans()))
    if (CTvxRecord* geometry = span->FindSegmentAt(0, true); geometry && geometry->GetInt(1) == BET_GEOM_TEE)
      tee = true;
  if (!tee) return false;
  CKFlensKBInfo info;
  info.AttachSource(&root);
  const int table =
      file.AddTable(&info, 3248, 1, 3406, 0, 0, CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers);
  AddColumns(file, table, {P(1, 3252), P(2, 3256), P(3, 4712), P(4, 4716)});
  file.WriteTables();
  return true;
}

// The caller keeps track of `first` here, since each call writes a single table and cannot know
// whether its symbols have been explained.
void RcgPrintDeflections(CHvnPrintFile& file, CStatBjelkTvxRec& root, bool first, CTvxRecord* combination) {
  CForskyFeltKBetInfo info;
  info.BindSource(&root, combination);
  const int options =
      CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers | (first ? 0 : CHvnPrintFile::kNoExplanations);
  // A given combination and the table over all of them have different titles, 1614 and 1255.
  const int table = file.AddTable(&info, combination ? 1614 : 1255, combination ? 1 : 0, 1258, 0, 0, options);
  // fgk takes its own unit (3731).
  AddColumns(file, table, {P(3, 3728), P(0, 3732), P(4, 3736), P(5, 3740), P(1, 3744), P(2, 3748)});
  file.WriteTables();
}

void RcgPrintQuantities(CHvnPrintFile& file, CStatBjelkTvxRec& root, int modelType) {
  CKMengdeKBInfo info;
  info.AttachSource(&root);
  const int group = file.AddGroup(&info, 3760, 1, 0, 0, 0, 0, 0);
  // Model type 2 prints column 0, a single volume, in place of columns 1 and 2 for web and flange.
  // The groups are thus 0 and 3 for type 2, and 1 to 4 otherwise.
  if (modelType != 2) {
    // Group columns do not go through P, but the ids keep its spacing: prompt 3770, symbol 3772,
    // unit 3773.
    file.AddGroupColumn(group, 1, 3770, 3772, 3773, 0);
    file.AddGroupColumn(group, 2, 3776, 3778, 3779, 0);
  } else {
    file.AddGroupColumn(group, 0, 3764, 3766, 3767, 0);
  }
  file.AddGroupColumn(group, 3, 3782, 3784, 3785, 0);
  if (modelType != 2) file.AddGroupColumn(group, 4, 3788, 3790, 3791, 0);
  file.WriteGroups();
}
