/*
 * Shows utilisation curves along the concrete beam, in a window and in the report.
 * RcgBuildUtilisationFigures decides from the run and the calculation state which figures exist,
 * and both users start from its list. The view hands the figures to its stack and renews them when
 * the capacity or crack bit of the state changes; the report binds, draws and deletes them one at
 * a time. Picking a section opens a dialog that adds the utilisations from that section's summary.
 */
#include "programs/rcgirder/ui/rcg_curves.h"

#include <cmath>
#include <memory>

#include "engine/statics/beam_run_record.h"
#include "engine/statics/elements.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record_list.h"
#include "platform/core/checked_int.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/ui/rcg_graphics_ids.h"

TVX_IMPLEMENT_DYNAMIC(CMaxUKUtnyttFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMaxOKUtnyttFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMaxSkjarUtnyttFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMaxRissUtnyttFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMaxSpenUtnyttFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CBetMinMaxDialog, CMinMaxDialog)
TVX_IMPLEMENT_DYNCREATE(CSammenKBSnittGrafView, CTKombKBSnittGrafView)
TVX_IMPLEMENT_DYNCREATE(CSammenKBSnittGrafFrame, CTKombKBSnittGrafFrame)

namespace {

// Both are masks into the calculation state; the view keeps the masked value itself, so its
// members hold 0 or 0x40, and 0 or 0x100.
constexpr int kStateCapacity = 0x40;
constexpr int kStateCrack = 0x100;

// Columns of the section summary (and of the stress check for its figure).
constexpr int kBottomMoment = 1;
constexpr int kTopMoment = 5;
constexpr int kShear = 8;
constexpr int kCrack = 11;
constexpr int kStress = 14;

}  // namespace

// The bottom-moment curve is the figure's lower curve with the scale turned
// over, so it hangs below the beam; the others rise above it.
CMaxUKUtnyttFigure::CMaxUKUtnyttFigure()
    : CMinMaxFigure(5000, 50000, 500, RCG_LIST_SECTION_SUMMARY, 0, -1, kBottomMoment, true, true,
                    IDS_RCG_TITLE_BOTTOM_MOMENT) {}
// The column takes the place where the bottom-moment figure has -1, and the other way round: each
// figure draws one curve, and -1 stands for the one it lacks.
CMaxOKUtnyttFigure::CMaxOKUtnyttFigure()
    : CMinMaxFigure(5000, 50000, 500, RCG_LIST_SECTION_SUMMARY, 0, kTopMoment, -1, false, true,
                    IDS_RCG_TITLE_TOP_MOMENT) {}
CMaxSkjarUtnyttFigure::CMaxSkjarUtnyttFigure()
    : CMinMaxFigure(5000, 50000, 500, RCG_LIST_SECTION_SUMMARY, 0, kShear, -1, false, true, IDS_RCG_TITLE_SHEAR) {}
CMaxRissUtnyttFigure::CMaxRissUtnyttFigure()
    : CMinMaxFigure(5000, 50000, 500, RCG_LIST_SECTION_SUMMARY, 0, kCrack, -1, false, true, IDS_RCG_TITLE_CRACK) {}
// Reads the stress list, not the summary, so column 14 must not be looked up in a summary record.
CMaxSpenUtnyttFigure::CMaxSpenUtnyttFigure()
    : CMinMaxFigure(5000, 50000, 500, RCG_LIST_STRESS, 0, kStress, -1, false, true, IDS_RCG_TITLE_STRESS) {}

// The caller takes over the new figures. The list is empty without a run or for a model that is
// neither concrete beam nor concrete slab.
std::vector<CMinMaxFigure*> RcgBuildUtilisationFigures(CStatBjelkTvxRec* run, int calcState) {
  std::vector<CMinMaxFigure*> figures;
  if (!run || (run->GetModelType() != BEAM_MODEL_CONCRETE_BEAM && run->GetModelType() != BEAM_MODEL_CONCRETE_SLAB))
    return figures;
  // Both conditions are needed: results in the state and a combination of the matching kind. State
  // 0x40 with an ultimate combination gives three figures, 0x140 with both kinds of combination
  // gives five.
  if ((calcState & kStateCapacity) && run->HasUlsCombination()) {
    figures.push_back(new CMaxUKUtnyttFigure);
    figures.push_back(new CMaxOKUtnyttFigure);
    figures.push_back(new CMaxSkjarUtnyttFigure);
  }
  if ((calcState & kStateCrack) && run->HasSlsCombination()) {
    figures.push_back(new CMaxRissUtnyttFigure);
    figures.push_back(new CMaxSpenUtnyttFigure);
  }
  return figures;
}

// ---------------------------------------------------------------------------
// The pick dialog

CBetMinMaxDialog::CBetMinMaxDialog(CTvxRecord* section, int spanIndex, int kind)
    : CMinMaxDialog(IDD_RCG_UTILISATION_PICK, section, spanIndex, kind, nullptr) {}

std::vector<std::pair<UINT, std::string>> CBetMinMaxDialog::UtilisationTexts() const {
  CTvxRecordList* list = BeamSectionResults(m_pSection, RCG_LIST_SECTION_SUMMARY);
  // Only the first record of the section's summary list is used.
  CTvxRecord* summary = list ? list->GetRecord(0) : nullptr;
  const std::pair<UINT, int> fields[] = {{IDC_RCG_PICK_BOTTOM_UTILISATION, kBottomMoment},
                                         {IDC_RCG_PICK_TOP_UTILISATION, kTopMoment},
                                         {IDC_RCG_PICK_SHEAR_UTILISATION, kShear},
                                         {IDC_RCG_PICK_CRACK_UTILISATION, kCrack}};
  std::vector<std::pair<UINT, std::string>> texts;
  for (const auto& [id, column] : fields) {
    std::string text;
    // Through the record's own display, as the summary table shows it.
    if (summary) summary->FormatFloatValue(summary->GetFloat(column), text, column, false);
    // Added even without a summary, so each field is then set to an empty text.
    texts.emplace_back(id, text);
  }
  return texts;
}

bool CBetMinMaxDialog::OnInitDialog() {
  // The base sets the dialog up first; the utilisation fields are filled in afterwards.
  const bool result = CMinMaxDialog::OnInitDialog();
  for (const auto& [id, text] : UtilisationTexts()) SetDlgItemText(static_cast<int>(id), text);
  return result;
}

// ---------------------------------------------------------------------------
// View and frame

int CSammenKBSnittGrafView::OnCreate() {
  const int answer = CTKombKBSnittGrafView::OnCreate();
  // A calculation that adds or removes the capacity or the crack checks
  // changes which figures there are.
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    const int state = static_cast<int>(w);
    // Both bits are compared and stored before anything is renewed, so a change in both renews the
    // figures once. Going from 0x40 to 0x140 leaves the capacity bit equal, but the crack bit goes
    // from 0 to 0x100 and triggers it.
    bool changed = (state & kStateCapacity) != m_nCapacityBit;
    m_nCapacityBit = state & kStateCapacity;
    if ((state & kStateCrack) != m_nCrackBit) {
      m_nCrackBit = state & kStateCrack;
      changed = true;
    }
    if (changed) RenewFigures(true);
    return CallBaseHandler(w, l);
  });
  return answer;
}

void CSammenKBSnittGrafView::OnInitialUpdate() {
  // No masked state equals -1, so the bits count as unknown until BuildFigures stores the real
  // ones.
  m_nCapacityBit = m_nCrackBit = -1;
  BuildFigures();
}

void CSammenKBSnittGrafView::BuildFigures() {
  // The old figures go first, so that building again does not stack a second set on them.
  RemoveAllFigures();
  m_fGridSpacing = 50;
  m_bSnap = true;
  m_bGrid = false;
  m_fRulerMajor = 1000;
  m_fRulerMinor = 1000;
  CTvxDocument* doc = GetFigureDocument();
  CStatBjelkTvxRec* run = doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
  const int state = doc ? doc->GetCalcState() : 0;
  // Stored from the same state that selects the figures below; otherwise the next state message
  // would compare against bits that do not match what is shown.
  m_nCapacityBit = state & kStateCapacity;
  m_nCrackBit = state & kStateCrack;
  // Reset before adding, so the height of an earlier stack is not carried over.
  m_fWorldHeight = 0;
  for (CMinMaxFigure* figure : RcgBuildUtilisationFigures(run, state)) {
    AddFigure(figure);
    figure->BindData();
  }
  // Called here and not in OnInitialUpdate, so that it runs with the figures already in place, and
  // again at each rebuild.
  CTvxDrawView::OnInitialUpdate();
  PositionContent();
}

CMinMaxDialog* CSammenKBSnittGrafView::CreatePickDialog(CTvxRecord* section, int spanIndex) {
  CTvxDocument* doc = GetFigureDocument();
  CStatBjelkTvxRec* run = doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
  // Without an ultimate combination the serviceability extremes are shown.
  return new CBetMinMaxDialog(section, spanIndex, run && run->HasUlsCombination() ? 0 : 1);
}

CBjelkeGraphicsView* CSammenKBSnittGrafFrame::MakeView() { return new CSammenKBSnittGrafView; }

void RcgPrintUtilisationCurves(CHvnPrintFile& file, CTvxDocument& document, bool moments, bool shear, bool cracks) {
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(document.GetRootRecord());
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  float length = 0;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(spans)) length += span->GetLength();
  // The length sets the horizontal scale below, so a beam without any is not printed.
  if (length < 1.0f) return;
  constexpr int kWidth = 1700, kMargin = 20;
  constexpr float kTenthsPerUnitUp = 0.125f;
  constexpr int kFlags = 0x20 | CHvnPrintFile::kDeferredFigure | 0x40;
  for (CMinMaxFigure* raw : RcgBuildUtilisationFigures(run, document.GetCalcState())) {
    // Owned from the start of the pass, so a figure that is skipped as not wanted is deleted too.
    std::unique_ptr<CMinMaxFigure> figure(raw);
    const bool wanted =
        (moments && (dynamic_cast<CMaxUKUtnyttFigure*>(raw) || dynamic_cast<CMaxOKUtnyttFigure*>(raw))) ||
        (shear && dynamic_cast<CMaxSkjarUtnyttFigure*>(raw)) ||
        (cracks && (dynamic_cast<CMaxRissUtnyttFigure*>(raw) || dynamic_cast<CMaxSpenUtnyttFigure*>(raw)));
    if (!wanted) continue;
    figure->BindTo(run);
    const float height = figure->GetWorldHeight();
    // Height in the block's units plus the margin at top and bottom: a figure 4000 high gives 500
    // + 40 = 540.
    const int tenths = TvxCheckedInt(height * kTenthsPerUnitUp, TvxIntRounding::Round) + 2 * kMargin;
    // The width drawn is 1.1 times the beam with an offset of 0.05, leaving a twentieth free at
    // each end: a beam of 10000 gives 500 and 11000.
    file.BeginFigure(kWidth, tenths, kMargin, kMargin, 0.05f * length, figure->m_offset.y, 1.1f * length, height,
                     kFlags);
    figure->Draw(&file);
    file.EndFigure();
  }
}
