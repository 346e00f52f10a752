/*
 * Builds the statics report of a beam document and returns it as a closed print file.
 * BeamPrintReport finds the run and its contents record, then PrintReport writes input figures,
 * input tables and, once something is calculated, envelopes, the chosen combinations and the sign
 * rules. Each part is gated by the ticks in the contents record, and most results also by the
 * calculation-state bits. Tables come from the BeamPrint functions; figures go through one
 * installed drawer shared by the whole program, and are left out while none is installed.
 */
#include "beam/statics_ui/beam_printout.h"

#include "beam/statics_ui/beam_printout_ids.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/combinations.h"
#include "engine/statics/list_ids.h"
#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/program_document.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"

namespace {

// Returned by reference, so the setter can assign through it. The pointer is null until a drawer
// is installed and is not deleted here, so the installed object must live as long as reports may
// be printed.
IBeamPrintFigures*& Figures() {
  static IBeamPrintFigures* figures = nullptr;
  return figures;
}

// Calculation-state bits of the beam document.
constexpr int kStaticsBit = 2;
// The bits are tested one by one: state 6 gives both forces and deflections, state 2 forces only.
constexpr int kDeflectionsBit = 4;
// Combination types: 0 ultimate, 1-3 serviceability, -2 not calculated.
constexpr int kNotCalculated = -2;
bool IsServiceability(int type) { return type >= 1 && type <= 3; }

// "%1 ... %2" with the two texts in place.
std::string FormatTwo(std::string pattern, const std::string& first, const std::string& second) {
  // Replaces the first occurrence of each mark; a mark missing from the pattern just drops its
  // text. "%1 x %2" with "Snow" and "1.50" gives "Snow x 1.50".
  for (const auto& [mark, text] : {std::pair<std::string, std::string>{"%1", first}, {"%2", second}})
    if (const auto at = pattern.find(mark); at != std::string::npos) pattern.replace(at, mark.size(), text);
  return pattern;
}

// A null case, a case without a list and an empty list all count as unloaded: the name is then
// printed without a figure.
bool HasLoads(CLastTvxRec* loadCase) {
  return loadCase && loadCase->GetLoads() && loadCase->GetLoads()->GetCount() > 0;
}

// The position of the last support: the length the figures show.
float BeamLength(CStatBjelkTvxRec& run) {
  // Takes the last record, so the supports must stand in order along the beam: positions 0, 4000
  // and 9000 give 9000. Fewer than two supports give 0, which PrintInputFigures treats as no beam.
  CTvxRecordList* nodes = run.GetNodes();
  if (!nodes || nodes->GetCount() < 2) return 0.0f;
  return nodes->GetRecord(nodes->GetCount() - 1)->GetFloat(CKnuteTvxElem::colX);
}

}  // namespace

// Returns the earlier drawer so that a caller can put it back. Passing null turns figures off;
// tables and headings are still written.
IBeamPrintFigures* BeamSetPrintFigures(IBeamPrintFigures* figures) {
  IBeamPrintFigures* previous = Figures();
  Figures() = figures;
  return previous;
}

IBeamPrintFigures* BeamGetPrintFigures() { return Figures(); }

// m_pRun can be null here; PrintReport tests it first, and the printing methods below rely on that
// test.
CBeamStaticsReport::CBeamStaticsReport(CStaBjeUtsRec& contents, CTvxDocument& document)
    : m_contents(contents), m_document(document), m_pRun(CStatBjelkTvxRec::FromObject(document.GetRootRecord())) {}

CBeamStaticsReport::~CBeamStaticsReport() = default;

bool CBeamStaticsReport::Option(int column) { return m_contents.GetOption(column); }
bool CBeamStaticsReport::StaticsDone() const { return (m_document.GetCalcState() & kStaticsBit) != 0; }
bool CBeamStaticsReport::DeflectionsDone() const { return (m_document.GetCalcState() & kDeflectionsBit) != 0; }

// The index is not checked here, so callers keep it within the list. A missing list or a record of
// another class gives null.
CKombValgRec* CBeamStaticsReport::ChoiceAt(int i) {
  CTvxRecordList* choices = m_contents.GetCombinationChoices();
  return choices ? DynamicDowncast<CKombValgRec>(choices->GetRecord(i)) : nullptr;
}

CKombTvxRec* CBeamStaticsReport::CombinationAt(int i) {
  CKombValgRec* choice = ChoiceAt(i);
  return choice ? choice->GetCombination() : nullptr;
}

// With a path the report goes to disk; with null it goes to a temporary memory file. The caller
// owns the result, and gets null if there is no run or the file can't be opened.
std::unique_ptr<CHvnPrintFile> CBeamStaticsReport::PrintReport(const char* path) {
  if (!m_pRun) return nullptr;
  auto file = std::make_unique<CHvnPrintFile>(path ? CTvxPrintFile::kStorageDisk : CTvxPrintFile::kStorageByCaller);
  file->SetPageLayout(m_pRun);
  const int flags = path ? 0 : CTvxPrintFile::kMemoryFile | CTvxPrintFile::kTemporaryFile;
  if (!file->Open(path, flags)) return nullptr;

  if (m_contents.HasInputFigures()) {
    file->WriteChapterId(IDS_PRN_INPUT_FIGURES, 0);
    PrintInputFigures(*file);
  }
  PrintInputTables(*file);
  // State 0 means input only. Any other state enters, and the parts inside test their own bit, so
  // state 4 gives deflections without force tables.
  if (m_document.GetCalcState() != 0) {
    // The same m_first is handed to every result table that follows, so it is reset once per
    // report and not between the sections.
    m_first = BeamFirstTables{};
    if (m_contents.HasResultFigures()) {
      file->WriteChapterId(IDS_PRN_RESULT_FIGURES, 0);
      // -1 asks for the envelope curves; PrintCombination passes the index of a choice instead.
      PrintCurves(*file, -1);
    }
    PrintExtremes(*file);
    const int count = m_contents.GetCombinationChoices() ? m_contents.GetCombinationChoices()->GetCount() : 0;
    for (int i = 0; i < count; ++i) PrintCombination(*file, i);
    PrintSignRules(*file);
  }
  TvxSetStatusText(0, false);
  file->Close();
  return file;
}

// ---------------------------------------------------------------- input

void CBeamStaticsReport::PrintInputFigures(CHvnPrintFile& file) {
  // Too short a beam ends the method before any heading, so the names of load cases and
  // combinations are left out too.
  if (BeamLength(*m_pRun) < 1.0f) return;
  IBeamPrintFigures* figures = BeamGetPrintFigures();
  bool beamPrinted = false;
  // Remembers that the beam was handled, so the last block does not add it again under a heading
  // of its own.
  auto printBeam = [&] {
    if (figures) figures->PrintBeamFigure(file, *m_pRun);
    beamPrinted = true;
  };
  if (Option(CStaBjeUtsRec::colLoadFigures)) {
    file.WriteChapterId(IDS_PRN_LOAD_CASES, 1);
    for (CLastKBRec* loadCase : TvxRecordsOf<CLastKBRec>(m_pRun->GetLoadCases())) {
      // A case's name is never left at a page's foot without its figure.
      const bool figure = figures && HasLoads(loadCase);
      if (figure) file.BeginKeepTogether(1, 0);
      PrintLabelledText(file, 1108, loadCase->GetString(CLastTvxRec::colName), -1);
      if (figure) {
        figures->PrintLoadFigure(file, *m_pRun, *loadCase);
        file.EndKeepTogether();
      }
    }
    // After the loop, so the beam comes once below all load cases, while in the combination part
    // it follows each combination. With three load cases and two combinations, all options ticked,
    // it is drawn 1 + 2 = 3 times.
    if (Option(CStaBjeUtsRec::colGeometryFigure)) printBeam();
  }
  if (Option(CStaBjeUtsRec::colCombinationFigures)) {
    file.WriteChapterId(IDS_PRN_COMBINATIONS, 1);
    // Walks all combinations of the run, not just those chosen in the contents record.
    for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(m_pRun->GetCombinations())) {
      file.SelectTextFont(TVX_RF_OTHER_HEADING);
      file.NewLines(file.GetBlankLines(TVX_RB_BEFORE_OTHER));
      file.WriteText(BeamCombinationTitle(*m_pRun, *combination).c_str());
      file.NewLines(1);
      file.SelectTextFont(TVX_RF_LABEL);
      for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(combination->GetRows())) {
        float gammaMax = 0;
        int kind = 0;
        // Fills gammaMax and kind; only the factor is printed. A row without a load case still
        // gets its line, with an empty name.
        CLastTvxRec* loadCase = row->GetRowData(gammaMax, kind);
        const std::string name = loadCase ? loadCase->GetString(CLastTvxRec::colName) : std::string();
        std::string factor;
        TvxCountrySettings().FormatFloat(gammaMax, factor, "%.2f", false, 2);
        // The figure drawer takes only CLastKBRec cases; a row with another kind of load case gets
        // its text line alone.
        auto* beamCase = DynamicDowncast<CLastKBRec>(loadCase);
        const bool figure = figures && beamCase && HasLoads(beamCase);
        if (figure) file.BeginKeepTogether(1, 0);
        file.WriteText(FormatTwo(TvxLoadString(IDS_PRN_ROW_FACTOR), name, factor).c_str());
        file.NewLines(1);
        if (figure) {
          figures->PrintLoadFigure(file, *m_pRun, *beamCase);
          file.EndKeepTogether();
        }
      }
      if (Option(CStaBjeUtsRec::colGeometryFigure)) printBeam();
    }
  }
  // Reached when neither part above drew the beam, for instance when combination figures are
  // ticked but the run has no combinations.
  if (Option(CStaBjeUtsRec::colGeometryFigure) && !beamPrinted) {
    file.WriteChapterId(IDS_BEAM_TREE_MAIN_GEOMETRY, 1);
    printBeam();
  }
}

void CBeamStaticsReport::PrintInputTables(CHvnPrintFile& file) {
  CStatBjelkTvxRec& run = *m_pRun;
  if (Option(CStaBjeUtsRec::colMaterial)) {
    TvxSetStatusText(IDS_PRN_STATUS_MATERIAL, false);
    BeamPrintMaterial(file, run);
  }
  // A missing list counts as empty, so the tests below need no null checks.
  const auto count = [](CTvxRecordList* list) { return list ? list->GetCount() : 0; };
  const bool anyGeometry =
      count(run.GetNodes()) > 0 || count(run.GetGeometries()) > 0 || count(run.GetColumnGeometries()) > 0;
  // Either geometry option opens this chapter, but the support table needs the table option;
  // cross-sections and column geometries come with both.
  if ((Option(CStaBjeUtsRec::colGeometryTables) || Option(CStaBjeUtsRec::colGeometryFigure)) && anyGeometry) {
    TvxSetStatusText(IDS_PRN_STATUS_GEOMETRY, false);
    file.WriteChapterId(IDS_PRN_GEOMETRY, 0);
    if (Option(CStaBjeUtsRec::colGeometryTables)) BeamPrintSupports(file, run);
    BeamPrintCrossSections(file, run);
    BeamPrintColumnGeometries(file, run);
  }
  const bool loadCases = Option(CStaBjeUtsRec::colLoadTables) && count(run.GetLoadCases()) > 0;
  const bool combinations = Option(CStaBjeUtsRec::colCombinationTables) && count(run.GetCombinations()) > 0;
  // Decided before the heading, so that no empty loads chapter is written.
  if (!loadCases && !combinations) return;
  file.WriteChapterId(IDS_PRN_LOADS, 0);
  if (loadCases) {
    TvxSetStatusText(IDS_PRN_STATUS_LOAD_CASES, false);
    BeamPrintLoadCases(file, run);
  }
  if (combinations) {
    TvxSetStatusText(IDS_PRN_STATUS_COMBINATIONS, false);
    BeamPrintCombinations(file, run);
  }
}

// ---------------------------------------------------------------- results

void CBeamStaticsReport::PrintFigure(CHvnPrintFile& file, int listId, CKombTvxRec* combination, int extremeIndex,
                                     UINT titleId) {
  // Envelope calls pass no combination and an extreme index; calls for one combination pass it
  // with -1, and the drawer looks up its row.
  if (IBeamPrintFigures* figures = BeamGetPrintFigures())
    figures->PrintCurveFigure(file, *m_pRun, listId, combination, extremeIndex, titleId);
}

void CBeamStaticsReport::PrintCurves(CHvnPrintFile& file, int i) {
  if (i < 0) {
    const bool sls = m_pRun->HasSlsCombination() != 0;
    if (Option(CStaBjeUtsRec::colSlsDeflectionCurves) && DeflectionsDone() && sls)
      PrintFigure(file, TEK_LIST_SECTION_DISPLACEMENT, nullptr, kBeamSlsExtremes, IDS_PRN_SLS_DEFLECTION_CURVES);
    if (Option(CStaBjeUtsRec::colUlsForceCurves) && StaticsDone() && m_pRun->HasUlsCombination()) {
      // This call and the next differ only in the title id, by which the drawer chooses between
      // moment and shear curves.
      PrintFigure(file, TEK_LIST_SECTION_EXTREMES, nullptr, kBeamUlsExtremes, IDS_PRN_ULS_MOMENT_CURVES);
      PrintFigure(file, TEK_LIST_SECTION_EXTREMES, nullptr, kBeamUlsExtremes, IDS_PRN_ULS_SHEAR_CURVES);
    }
    // A quasi-permanent combination alone is enough for these curves, while the deflection curves
    // above need sls.
    if (Option(CStaBjeUtsRec::colSlsForceCurves) && StaticsDone() && (sls || m_pRun->HasQuasiPermanentCombination())) {
      PrintFigure(file, TEK_LIST_SECTION_EXTREMES, nullptr, kBeamSlsExtremes, IDS_PRN_SLS_MOMENT_CURVES);
      PrintFigure(file, TEK_LIST_SECTION_EXTREMES, nullptr, kBeamSlsExtremes, IDS_PRN_SLS_SHEAR_CURVES);
    }
    return;
  }
  CKombValgRec* choice = ChoiceAt(i);
  CKombTvxRec* combination = CombinationAt(i);
  if (!choice || !combination) return;
  const int type = combination->GetType();
  // Deflection curves are for types 1-3 only; force curves below also take type 0, so an ultimate
  // combination gets forces alone.
  if (choice->GetInt(CKombValgRec::colDeflectionCurves) && DeflectionsDone() && IsServiceability(type))
    PrintFigure(file, TEK_LIST_SLS_DISPLACEMENTS, combination, -1, IDS_PRN_DEFLECTION_CURVES);
  if (choice->GetInt(CKombValgRec::colForceCurves) && StaticsDone() && type != kNotCalculated) {
    PrintFigure(file, TEK_LIST_COMBINATION_SECTION_FORCES, combination, -1, IDS_PRN_MOMENT_CURVES);
    PrintFigure(file, TEK_LIST_COMBINATION_SECTION_FORCES, combination, -1, IDS_PRN_SHEAR_CURVES);
  }
}

void CBeamStaticsReport::PrintExtremes(CHvnPrintFile& file) {
  CStatBjelkTvxRec& run = *m_pRun;
  const bool uls = run.HasUlsCombination() != 0;
  const bool sls = run.HasSlsCombination() != 0;
  if (Option(CStaBjeUtsRec::colSlsDeflections) && DeflectionsDone() && sls) {
    TvxSetStatusText(IDS_PRN_STATUS_DEFLECTIONS, false);
    BeamPrintDeflections(file, run, nullptr, m_first);
  }
  // Deflections have their own bit and are already printed by now; everything below needs the
  // statics results.
  if (!StaticsDone()) return;
  if (Option(CStaBjeUtsRec::colUlsSummary) || Option(CStaBjeUtsRec::colSlsSummary)) {
    TvxSetStatusText(IDS_PRN_STATUS_FORCES, false);
    if (Option(CStaBjeUtsRec::colUlsSummary) && uls) BeamPrintSpanForces(file, run, nullptr, kBeamUlsExtremes, m_first);
    if (Option(CStaBjeUtsRec::colSlsSummary) && sls) BeamPrintSpanForces(file, run, nullptr, kBeamSlsExtremes, m_first);
  }
  TvxSetStatusText(IDS_PRN_STATUS_FORCES, false);
  if (uls) BeamPrintSectionForces(file, run, nullptr, kBeamUlsExtremes, m_contents.GetSpanChoices(), m_first);
  if (Option(CStaBjeUtsRec::colSlsSummary) && sls)
    BeamPrintSectionForces(file, run, nullptr, kBeamSlsExtremes, m_contents.GetSpanChoices(), m_first);
  const bool ulsReactions = Option(CStaBjeUtsRec::colUlsReactions) && uls;
  const bool slsReactions = Option(CStaBjeUtsRec::colSlsReactions) && sls;
  // Both reaction tables share one chapter, so its heading waits until at least one is known to
  // follow.
  if (!ulsReactions && !slsReactions) return;
  TvxSetStatusText(IDS_PRN_STATUS_REACTIONS, false);
  file.WriteChapterId(IDS_PRN_SUPPORT_FORCES, 0);
  if (ulsReactions) BeamPrintReactions(file, run, nullptr, kBeamUlsExtremes, m_first);
  if (slsReactions) BeamPrintReactions(file, run, nullptr, kBeamSlsExtremes, m_first);
}

// False tells PrintCombination to skip the combination altogether: no choice or combination, a
// type outside 0-3 (such as -2, not calculated), or nothing ticked.
bool CBeamStaticsReport::WriteCombinationHeading(CHvnPrintFile& file, int i) {
  CKombValgRec* choice = ChoiceAt(i);
  CKombTvxRec* combination = CombinationAt(i);
  if (!choice || !combination) return false;
  const int type = combination->GetType();
  if (type < 0 || type > 3) return false;
  bool any = false;
  // Relies on the option columns lying side by side from colSummary to colDeflectionCurves; a new
  // option must fall in that range to bring out the heading by itself.
  for (int column = CKombValgRec::colSummary; column <= CKombValgRec::colDeflectionCurves; ++column)
    any = any || choice->GetInt(column) != 0;
  for (bool ticked : BeamTickedSpans(choice->GetSpanChoices())) any = any || ticked;
  if (!any) return false;
  const std::string typeText = BeamCombinationTypeText(*combination);
  file.WriteChapter(
      TvxFormatC(TvxLoadString(IDS_PRN_COMBINATION_RESULTS).c_str(), combination->m_name.c_str(), typeText.c_str())
          .c_str(),
      0);
  file.NewLines(1);
  return true;
}

void CBeamStaticsReport::PrintCombination(CHvnPrintFile& file, int i) {
  if (!WriteCombinationHeading(file, i)) return;
  // Neither pointer needs a test here: the heading returns true only after finding both.
  CKombValgRec* choice = ChoiceAt(i);
  CKombTvxRec* combination = CombinationAt(i);
  const int type = combination->GetType();
  if (m_contents.HasCombinationFigures(i)) {
    // Type 0 has no deflection curves, hence the title that names forces only.
    file.WriteChapterId(type == 0 ? IDS_PRN_FORCE_FIGURES : IDS_PRN_RESULT_FIGURES, 1);
    PrintCurves(file, i);
  }
  CStatBjelkTvxRec& run = *m_pRun;
  if (choice->GetInt(CKombValgRec::colDeflections) && DeflectionsDone() && IsServiceability(type)) {
    TvxSetStatusText(IDS_PRN_STATUS_DEFLECTIONS, false);
    BeamPrintDeflections(file, run, combination, m_first);
  }
  if (!StaticsDone()) return;
  if (choice->GetInt(CKombValgRec::colSummary)) {
    TvxSetStatusText(IDS_PRN_STATUS_FORCES, false);
    BeamPrintSpanForces(file, run, combination, -1, m_first);
  }
  TvxSetStatusText(IDS_PRN_STATUS_FORCES, false);
  // Called whether or not the summary is ticked; the span choices of this combination go along
  // with it.
  BeamPrintSectionForces(file, run, combination, -1, choice->GetSpanChoices(), m_first);
  if (choice->GetInt(CKombValgRec::colReactions)) {
    TvxSetStatusText(IDS_PRN_STATUS_REACTIONS, false);
    BeamPrintReactions(file, run, combination, -1, m_first);
  }
}

void CBeamStaticsReport::PrintSignRules(CHvnPrintFile& file) {
  file.WriteChapterId(IDS_PRN_SIGN_RULES, 0);
  file.SelectTextFont(TVX_RF_LABEL);
  file.NewLines(file.GetBlankLines(TVX_RB_PARAGRAPH));
  for (int i = 0; i < kPrnSignRuleCount; ++i) {
    // The rule texts must have consecutive ids from the first; adding one means raising the count
    // as well.
    file.WriteTextId(IDS_PRN_SIGN_RULE_FIRST + i);
    file.NewLines(1);
  }
}

// Null when the root is no beam run or the run has no contents record. The report object lives
// only for this call; the returned file outlives it.
std::unique_ptr<CHvnPrintFile> BeamPrintReport(CTvxDocument& document, const char* path) {
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(document.GetRootRecord());
  CStaBjeUtsRec* contents = run ? run->GetPrintoutContents() : nullptr;
  if (!contents) return nullptr;
  CBeamStaticsReport report(*contents, document);
  return report.PrintReport(path);
}
