/*
 * Builds the printed report of a concrete beam or slab by running the statics report and adding
 * chapters for reinforcement, capacity and quantities after its input tables. RcgPrintReport
 * chooses between this report and the plain statics one, and the PrintInputTables override is
 * where the concrete chapters join in. Each chapter first weighs the print options against the
 * calculation state and the records at hand, then writes its heading, then its tables. Tables read
 * from info objects that are locals here, so each is written out before its info object leaves
 * scope.
 */
#include "programs/rcgirder/report/rcg_report.h"

#include "beam/statics_ui/beam_printout_tables.h"
#include "framework/records/document.h"
#include "framework/records/program_document.h"
#include "platform/core/services.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_arm_graphics.h"
#include "programs/rcgirder/ui/rcg_curves.h"
#include "programs/rcgirder/ui/rcg_minimum_views.h"
#include "programs/rcgirder/report/rcg_result_print.h"
#include "programs/rcgirder/ui/rcg_section_views.h"

namespace {

constexpr UINT IDS_CHAPTER_REINFORCEMENT = 3260, IDS_CHAPTER_CAPACITY = 3540;
constexpr UINT IDS_STATUS_REINFORCEMENT = 4256, IDS_STATUS_CAPACITY = 4257, IDS_STATUS_QUANTITIES = 4258;
// IDS_TABLE_STIRRUPS also labels the stirrup value of the quantities group, so a change to its
// text shows in both places.
constexpr UINT IDS_TABLE_STIRRUPS = 3262, IDS_TABLE_BOTTOM = 3263, IDS_TABLE_TOP = 3264, IDS_TABLE_FLANGE = 3266;
constexpr UINT IDS_DIAMETER = 3268, IDS_SPACING = 3272, IDS_COUNT = 3276;
constexpr UINT IDS_MM = 3437, IDS_PIECES = 3438, IDS_SYMBOL_DIAMETER = 3322, IDS_SYMBOL_COUNT = 3448;
constexpr UINT IDS_SYMBOL_SPACING = 3325, IDS_SYMBOL_COVER = 3439;
constexpr UINT IDS_TABLE_REQUIREMENTS = 3500;
constexpr UINT IDS_TABLE_SPAN_SUMMARY = 3456, IDS_TABLE_QUANTITIES = 3464;

struct Column {
  int view;
  UINT explanation, heading0, heading1;
};

// Columns are added in the order of the list, while `view` picks the column of the source. The two
// may differ: a slab's bar table takes view columns 0, 3, 2, 4 and so on.
void AddColumns(CHvnPrintFile& file, int table, std::initializer_list<Column> columns) {
  for (const Column& c : columns) file.AddTableColumn(table, c.view, c.explanation, c.heading0, c.heading1, 0, 0, 0, 0);
}

// The span summary of every span: the span's summary record as its row.
class SpanSummaryRows : public CTvxSpreadInfo {
 public:
  // The -1 stands where QuantityValues names a column of the main record: these values come from
  // the record GetSubRecord returns, not from the span.
  explicit SpanSummaryRows(CTvxRecordList* spans) {
    SetMainSource(spans);
    for (int column = 0; column < 7; ++column) SetColumn(column, -1, column);
  }
  // Goes from the span to its statics object and on to the summary. Another record type, or a
  // statics object that is not the concrete kind, gives null instead of a bad cast.
  CTvxRecord* GetSubRecord(int, CTvxRecord* span) override {
    auto* member = DynamicDowncast<CStavTvxElem>(span);
    auto* statics = member ? DynamicDowncast<CStatikkBetStavKB>(member->GetStatikkObject()) : nullptr;
    return statics ? statics->GetSpanSummary() : nullptr;
  }
};

// The quantities record as one key/value group.
class QuantityValues : public CTvxSpreadInfo {
 public:
  // View columns 0 to 4 map straight onto record columns 0 to 4; PrintQuantities then picks those
  // that suit the model type.
  explicit QuantityValues(CTvxRecord* quantities) {
    SetMainSource(quantities);
    for (int column = 0; column < 5; ++column) SetColumn(column, column);
  }
};

}  // namespace

// m_concrete and the base's m_contents are the same record seen through two types, one for the
// concrete options and one for the statics options. m_pRoot stays null when the root is not a
// concrete beam. The material printer captures nothing, so it does not depend on the lifetime of
// this report.
CBetBjeReport::CBetBjeReport(CBetBjeUtsRec& contents, CTvxDocument& document)
    : CBeamStaticsReport(contents, document),
      m_concrete(contents),
      m_pRoot(DynamicDowncast<CBetBjelkeTvxRec>(document.GetRootRecord())) {
  // The concrete material writes its own chapter.
  BeamSetMaterialPrinter([](CHvnPrintFile& file, CStatBjelkTvxRec& run) {
    // The material is taken from the run handed in, not from m_pRoot; one that is not concrete
    // prints nothing here.
    if (auto* material = DynamicDowncast<CBMatKBRec>(run.GetMaterial())) material->Print(&file);
  });
}

void CBetBjeReport::PrintInputTables(CHvnPrintFile& file) {
  CBeamStaticsReport::PrintInputTables(file);
  // The three chapters below use m_pRoot without testing it, so this check must stay ahead of
  // them.
  if (!m_pRoot || !m_pRoot->IsConcreteModel()) return;
  PrintReinforcement(file);
  PrintCapacity(file);
  PrintQuantities(file);
}

// Works out first what there is to print, because the chapter heading goes out before the tables.
// The order is entered bars, required and minimum reinforcement, drawings, unmet requirements,
// flange widths.
void CBetBjeReport::PrintReinforcement(CHvnPrintFile& file) {
  const auto count = [](CTvxRecordList* list) { return list ? list->GetCount() : 0; };
  const bool beam = m_pRoot->GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  // Flange bars and stirrups count for a beam only. A slab with no bars but three stirrup records
  // gives 0, so it has nothing to list or draw.
  const bool anyBars = count(m_pRoot->GetBottomBars()) + count(m_pRoot->GetTopBars()) +
                           (beam ? count(m_pRoot->GetFlangeBars()) + count(m_pRoot->GetStirrups()) : 0) >
                       0;
  const int spans = count(m_pRoot->GetSpans());
  const int requirements = count(m_pRoot->GetRequirements());
  const bool text = m_concrete.GetOption(CBetBjeUtsRec::colBarsText);
  const bool unmet = m_concrete.GetOption(CBetBjeUtsRec::colRequirements) && requirements > 0;
  // This looks at options and spans only; the calculation state is tested at each result table
  // further down.
  const bool required =
      (m_concrete.GetOption(CBetBjeUtsRec::colRequired) || m_concrete.GetOption(CBetBjeUtsRec::colMinimum)) &&
      spans > 0;
  const bool drawings = m_concrete.GetOption(CBetBjeUtsRec::colBarsGraphic) && anyBars;
  // The text option counts only together with bars, while the drawings flag already includes that
  // condition.
  if (!(text && anyBars) && !unmet && !required && !drawings) return;
  TvxSetStatusText(IDS_STATUS_REINFORCEMENT, false);
  file.WriteChapterId(IDS_CHAPTER_REINFORCEMENT, 0);
  if (text) {
    // Slabs give their bars by spacing, beams by count.
    const Column second =
        beam ? Column{1, IDS_COUNT, IDS_SYMBOL_COUNT, IDS_PIECES} : Column{3, IDS_SPACING, IDS_SYMBOL_SPACING, IDS_MM};
    // A slab gets null for the flange list, which counts as 0 and is skipped like an empty one.
    // `text` may be set here without any bars, when something else opened the chapter; then no
    // list prints.
    const std::pair<CKLArmSKBListe*, UINT> lists[] = {{m_pRoot->GetBottomBars(), IDS_TABLE_BOTTOM},
                                                      {m_pRoot->GetTopBars(), IDS_TABLE_TOP},
                                                      {beam ? m_pRoot->GetFlangeBars() : nullptr, IDS_TABLE_FLANGE}};
    for (const auto& [list, title] : lists) {
      if (count(list) == 0) continue;
      CKLArmSKBInfo info;
      info.AttachSource(list);
      const int table = file.AddTable(&info, title, 1, 0, 0, 0, CHvnPrintFile::kRowNumbers);
      AddColumns(file, table,
                 {{0, IDS_DIAMETER, IDS_SYMBOL_DIAMETER, IDS_MM},
                  second,
                  {2, 3280, IDS_SYMBOL_COVER, IDS_MM},
                  {4, 3284, 3440, IDS_MM},
                  {5, 3288, 3441, IDS_MM},
                  {6, 3292, 3442, IDS_MM},
                  {7, 3296, 3443, 0},
                  {8, 3300, 3444, 0}});
      file.WriteTables();
    }
    if (beam && count(m_pRoot->GetStirrups()) > 0) {
      CKLArmBKBInfo info;
      info.AttachSource(m_pRoot->GetStirrups());
      const int table = file.AddTable(&info, IDS_TABLE_STIRRUPS, 1, 0, 0, 0, CHvnPrintFile::kRowNumbers);
      // In this view the diameter is column 1, not 0 as in the bar tables, but it is still printed
      // first.
      AddColumns(file, table,
                 {{1, 3320, IDS_SYMBOL_DIAMETER, IDS_MM},
                  {0, 3324, 3321, 0},
                  {2, 3328, 3323, IDS_PIECES},
                  {3, 3332, IDS_SYMBOL_SPACING, IDS_MM},
                  {4, 3336, IDS_SYMBOL_COVER, IDS_MM},
                  {5, 3340, 3327, IDS_MM},
                  {6, 3344, 3329, IDS_MM}});
      file.WriteTables();
    }
  }
  const int state = m_document.GetCalcState();
  // One row per span, with false wherever a choice is missing, so the rows can be indexed by span
  // number without further checks.
  const std::vector<std::vector<bool>> choices = RcgSpanChoices(m_concrete.GetConcreteSpanChoices(), spans);
  // Needs both the calculated results and an ultimate limit state combination. The spans listed
  // follow from `choices`; with none chosen, not even the subheading is written.
  if ((state & RCG_CALC_REQUIRED) && m_pRoot->HasUlsCombination())
    RcgPrintRequiredReinforcement(file, *m_pRoot, choices);
  // The minimum tables take no span choices: they cover the whole beam, with separate forms for
  // beams and slabs.
  if (m_concrete.GetOption(CBetBjeUtsRec::colMinimum) && (state & RCG_CALC_MINIMUM) && spans > 0) {
    if (beam) {
      RcgPrintMinimumReinforcementBeam(file, *m_pRoot);
      RcgPrintMinimumStirrups(file, *m_pRoot);
    } else {
      RcgPrintMinimumReinforcementSlab(file, *m_pRoot);
    }
  }
  if (drawings) RcgPrintReinforcementDrawings(file, m_document);
  // The sections across the beam follow the drawings along it.
  if (drawings) RcgPrintSections(file, m_document);
  if (unmet && spans > 0) {
    CMinMangelKBInfo info;
    // The source is the root and not the requirements list, which was only counted to see whether
    // there is anything to show.
    info.AttachSource(m_pRoot);
    const int table = file.AddTable(&info, IDS_TABLE_REQUIREMENTS, 1, 0, 0, 0, CHvnPrintFile::kRowNumbers);
    AddColumns(file, table, {{0, 3804, 3806, 0}, {1, 3808, 3810, 3811}, {2, 3812, 3814, 0}, {3, 3816, 3818, 0}});
    file.WriteTables();
  }
  // This is the statics report's own geometry option, hence m_contents instead of m_concrete.
  if (beam && spans > 0 && m_contents.GetOption(CStaBjeUtsRec::colGeometryTables)) RcgPrintFlangeWidths(file, *m_pRoot);
}

// The span summary depends on a report option, the other tables on the choices made for each span.
// Either is enough to open the chapter.
void CBetBjeReport::PrintCapacity(CHvnPrintFile& file) {
  const int state = m_document.GetCalcState();
  CTvxRecordList* spans = m_pRoot->GetSpans();
  CTvxRecordList* spanChoices = m_concrete.GetConcreteSpanChoices();
  // With no spans or no choice records the whole chapter is dropped, the span summary included.
  if (!spans || spans->GetCount() == 0 || !spanChoices || spanChoices->GetCount() == 0) return;
  const std::vector<std::vector<bool>> choices = RcgSpanChoices(spanChoices, spans->GetCount());
  // The search starts at RCG_PRINT_SUMMARY because choice 0, the required reinforcement, belongs
  // to the reinforcement chapter. A beam whose spans have only that choice leaves anyChosen false.
  bool anyChosen = false;
  for (const std::vector<bool>& span : choices)
    for (int choice = RCG_PRINT_SUMMARY; choice <= RCG_PRINT_CRACK; ++choice)
      anyChosen = anyChosen || (static_cast<size_t>(choice) < span.size() && span[static_cast<size_t>(choice)]);
  const bool summary = m_concrete.GetOption(CBetBjeUtsRec::colSpanSummary);
  if (!summary && !anyChosen) return;
  TvxSetStatusText(IDS_STATUS_CAPACITY, false);
  file.WriteChapterId(IDS_CHAPTER_CAPACITY, 0);
  // Either result is enough: with cracks calculated but not capacity, the summaries still print
  // and only the moment and shear tables are left out.
  const bool checked = state & (RCG_CALC_CAPACITY | RCG_CALC_CRACKS);
  if (summary && checked) PrintSpanSummary(file);
  if (checked) RcgPrintExtendedSummary(file, *m_pRoot, choices);
  // Moment and shear go with the ultimate limit state, cracks with the serviceability one, so each
  // needs its own result bit and a combination of its own kind.
  if ((state & RCG_CALC_CAPACITY) && m_pRoot->HasUlsCombination()) {
    RcgPrintMomentChecks(file, *m_pRoot, choices);
    RcgPrintShearChecks(file, *m_pRoot, choices);
  }
  if ((state & RCG_CALC_CRACKS) && m_pRoot->HasSlsCombination()) RcgPrintCrackChecks(file, *m_pRoot, choices);
}

// Relies on PrintCapacity having found at least one span and a finished check.
void CBetBjeReport::PrintSpanSummary(CHvnPrintFile& file) {
  SpanSummaryRows rows(m_pRoot->GetSpans());
  const int table = file.AddTable(&rows, IDS_TABLE_SPAN_SUMMARY, 1, 3321, 0, 0, CHvnPrintFile::kRowNumbers);
  // View column 5 is bound in SpanSummaryRows but not printed, so 6 follows 4.
  AddColumns(file, table,
             {{0, 3457, 3440, IDS_MM},
              {1, 3458, 3459, 0},
              {2, 3460, 3441, IDS_MM},
              {3, 3461, 3459, 0},
              {4, 3462, 3459, 0},
              {6, 3463, 3459, 0}});
  file.WriteTables();
  // The curves belong to the summary: their three options have an effect only when the summary
  // itself is printed.
  RcgPrintUtilisationCurves(file, m_document, m_concrete.GetOption(CBetBjeUtsRec::colMomentCurves),
                            m_concrete.GetOption(CBetBjeUtsRec::colShearCurves),
                            m_concrete.GetOption(CBetBjeUtsRec::colCrackCurves));
}

void CBetBjeReport::PrintQuantities(CHvnPrintFile& file) {
  CKMengdeKBRec* quantities = m_pRoot->GetQuantities();
  // Option, result bit and record must all be present, and the test comes before the heading so
  // that a refusal leaves no trace.
  if (!m_concrete.GetOption(CBetBjeUtsRec::colQuantities) || !(m_document.GetCalcState() & RCG_CALC_QUANTITIES) ||
      !quantities)
    return;
  TvxSetStatusText(IDS_STATUS_QUANTITIES, false);
  QuantityValues values(quantities);
  const int group = file.AddGroup(&values, IDS_TABLE_QUANTITIES, 0, 0, 0, 0, 0, 0);
  file.AddGroupColumn(group, 0, 3465, 0, 3469, 0);
  // A beam shows values 0 to 4, a slab only 0 and 3. The model type is tested twice to keep the
  // columns in ascending order.
  if (m_pRoot->GetModelType() == BEAM_MODEL_CONCRETE_BEAM) {
    file.AddGroupColumn(group, 1, 3466, 0, 3469, 0);
    file.AddGroupColumn(group, 2, 3467, 0, 3469, 0);
  }
  file.AddGroupColumn(group, 3, 3468, 0, 3470, 0);
  if (m_pRoot->GetModelType() == BEAM_MODEL_CONCRETE_BEAM)
    file.AddGroupColumn(group, 4, IDS_TABLE_STIRRUPS, 0, 3470, 0);
  file.WriteGroups();
}

// The type of the printout contents decides: a missing root, another root type or plain statics
// contents all lead to the statics report.
std::unique_ptr<CHvnPrintFile> RcgPrintReport(CTvxDocument& document, const char* path) {
  auto* root = DynamicDowncast<CBetBjelkeTvxRec>(document.GetRootRecord());
  auto* contents = root ? DynamicDowncast<CBetBjeUtsRec>(root->GetPrintoutContents()) : nullptr;
  if (!contents) return BeamPrintReport(document, path);
  // Constructing the report also registers the concrete material printer, so it has to happen
  // before PrintReport runs.
  CBetBjeReport report(*contents, document);
  return report.PrintReport(path);
}
