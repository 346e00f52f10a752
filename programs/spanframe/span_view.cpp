/*
 * Turns a beam run record into the text of the document window. OnUpdate hands the document to
 * Describe, which lists spans, supports and load cases and then adds results as far as the
 * calculation-state bits allow. The results come through free functions that step from the run
 * through a span or support to a single result record, and answer false when a step finds nothing.
 * Each output line is a string resource that Line fills with texts already formatted.
 */
#include "programs/spanframe/span_view.h"

#include <cmath>
#include <cstdio>

#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"
#include "framework/records/country_settings.h"
#include "platform/core/resources.h"
#include "programs/spanframe/span_document.h"

TVX_IMPLEMENT_DYNCREATE(CSpanView, CTvxView)

namespace {

std::string Number(double value, int decimals) {
  std::string text;
  char format[8];
  // The doubled percent sign survives as one, so 2 decimals give the format "%.2f" for
  // FormatFloat.
  std::snprintf(format, sizeof format, "%%.%df", decimals);
  TvxCountrySettings().FormatFloat(value, text, format, false, decimals);
  return text;
}

// Sagging is negative inside the statics and shown positive: a moment is
// shown with its sign reversed, and one that rounds to zero as plain zero
// (the solver's round-off at a free end would otherwise show "-0,00").
std::string ShownMoment(float value) {
  if (!TvxIsComputedResult(value)) return "****";
  const double shown = -static_cast<double>(value);
  // The limit is half of the last shown decimal and goes with the 2 decimals: a stored 0.004
  // becomes -0.004 and is shown as zero, while 0.006 still shows as a negative hundredth.
  return Number(std::fabs(shown) < 0.005 ? 0.0 : shown, 2);
}

// A value that no combination reached (its start marker) is no number.
std::string ShownResult(float value, int decimals) {
  return TvxIsComputedResult(value) ? Number(value, decimals) : "****";
}

// The label's format filled with texts (every conversion of the labels is %s).
std::string Line(UINT label, std::initializer_list<std::string> values) {
  // Inserted texts are not scanned again, so a load case whose name contains "%s" is shown as it
  // is.
  const std::string format = TvxLoadString(label);
  std::string out;
  auto value = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      // A conversion without a text left is dropped, and texts beyond the last conversion are
      // ignored.
      if (value != values.end()) out += *value++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out + "\n";
}

template <class T>
T* Record(CTvxRecordList* list, int index) {
  // A missing list, an index out of range and a record of another type all give null, so callers
  // can chain lookups with one test at the end.
  return list && index >= 0 && index < list->GetCount() ? DynamicDowncast<T>(list->GetRecord(index)) : nullptr;
}

}  // namespace

bool SpanGetShownMoments(CStatBjelkTvxRec* run, int span, SpanMoments& out) {
  auto* member = run ? Record<CStavTvxElem>(run->GetSpans(), span) : nullptr;
  auto* summary =
      member ? Record<CFeltKreftKBRec>(member->GetList(TEK_LIST_SPAN_FORCES), run->GetShownExtreme()) : nullptr;
  // On failure out keeps what the caller had in it.
  if (!summary) return false;
  out.start = summary->m_startMoment;
  out.field = summary->m_spanMoment;
  out.end = summary->m_endMoment;
  return true;
}

bool SpanGetShownReaction(CStatBjelkTvxRec* run, int support, float& force) {
  auto* node = run ? Record<CKnuteOpplKBElem>(run->GetNodes(), support) : nullptr;
  auto* extreme =
      node ? Record<COpplExtKreftKBRec>(node->GetList(TEK_LIST_REACTION_EXTREMES), run->GetShownExtreme()) : nullptr;
  if (!extreme) return false;
  force = extreme->m_values[BEAM_REACTION_MAX_FORCE];
  // True means only that the record exists; its force may still be a start marker, which
  // ShownResult turns into "****".
  return true;
}

bool SpanGetMaxDeflection(CStatBjelkTvxRec* run, float& deflection) {
  if (!run) return false;
  bool found = false;
  deflection = 0;
  for (int i = 0; i < run->GetSpans()->GetCount(); ++i) {
    auto* member = Record<CStavTvxElem>(run->GetSpans(), i);
    // Record 0 of the span's deflections is its envelope over the combinations.
    auto* envelope = member ? Record<CForskyFeltKBRec>(member->GetList(TEK_LIST_SPAN_DEFLECTIONS), 0) : nullptr;
    if (!envelope) continue;
    // Sizes are compared but the signed value is kept: a maximum of 2 and a minimum of -7.5 give
    // -7.5. The found flag lets the first value in even when it is 0.
    for (float value : {envelope->m_max, envelope->m_min})
      if (!found || std::fabs(value) > std::fabs(deflection)) {
        deflection = value;
        found = true;
      }
  }
  return found;
}

std::string CSpanView::Describe(CHvnDocument& doc) {
  auto* span = DynamicDowncast<CSpanDocument>(&doc);
  CStatBjelkTvxRec* run = span ? span->GetBeam() : nullptr;
  // A document of another class, or one without a beam, gives an empty text.
  if (!run) return {};
  std::string text;
  CTvxRecordList* spans = run->GetSpans();
  CTvxRecordList* nodes = run->GetNodes();
  for (int i = 0; i < spans->GetCount(); ++i)
    if (auto* member = Record<CStavTvxElem>(spans, i))
      text += Line(IDS_SPAN_VIEW_SPAN, {std::to_string(i + 1), Number(member->GetLength(), 0)});
  // Numbers shown count from 1 and follow the list index, so a skipped record leaves a gap instead
  // of renumbering the rest. The support type is an offset from the first type string, so those
  // strings must stay in the order of the type values.
  for (int i = 0; i < nodes->GetCount(); ++i)
    if (auto* node = Record<CKnuteOpplKBElem>(nodes, i))
      text += Line(IDS_SPAN_VIEW_SUPPORT, {std::to_string(i + 1), Number(node->m_x, 0),
                                           TvxLoadString(IDS_BEAM_SUPPORT_TYPE_FIRST + node->m_type)});
  CTvxRecordList* cases = run->GetLoadCases();
  for (int i = 0; i < cases->GetCount(); ++i)
    if (auto* loadCase = Record<CLastKBRec>(cases, i))
      text += Line(IDS_SPAN_VIEW_LOAD_CASE, {loadCase->m_name, std::to_string(loadCase->GetLoads()->GetCount())});
  // Results show only while their calculation-state bits are set.
  if (doc.GetCalcState() & BEAM_RESULT_STATICS) {
    for (int i = 0; i < spans->GetCount(); ++i) {
      SpanMoments m;
      if (SpanGetShownMoments(run, i, m))
        text += Line(IDS_SPAN_VIEW_MOMENTS, {std::to_string(i + 1), ShownMoment(m.start), ShownMoment(m.field),
                                             ShownMoment(m.end)});
    }
    for (int i = 0; i < nodes->GetCount(); ++i) {
      float force = 0;
      if (SpanGetShownReaction(run, i, force))
        text += Line(IDS_SPAN_VIEW_REACTION, {std::to_string(i + 1), ShownResult(force, 2)});
    }
  }
  float deflection = 0;
  // Deflections have their own state bit and can appear without the moments and reactions.
  if ((doc.GetCalcState() & BEAM_RESULT_DEFLECTIONS) && SpanGetMaxDeflection(run, deflection))
    text += Line(IDS_SPAN_VIEW_DEFLECTION, {ShownResult(deflection, 1)});
  return text;
}

void CSpanView::OnUpdate() {
  if (m_pDocument) SetWindowText(Describe(*m_pDocument));
}
