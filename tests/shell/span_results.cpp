/*
 * Looks results up by index through nested lists: the run gives a span or node, that element gives
 * a list chosen by its TEK_LIST_ id, and the list gives the record. The shared lookup yields null
 * for a missing list or an index out of range, and the readers turn that into false or pass over
 * the span. Moments and reactions are taken from the extreme the run shows.
 */
#include "tests/shell/span_results.h"

#include <cmath>

#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"

namespace {

template <class T>
T* Record(CTvxRecordList* list, int index) {
  return list && index >= 0 && index < list->GetCount() ? DynamicDowncast<T>(list->GetRecord(index)) : nullptr;
}

}  // namespace

bool SpanGetShownMoments(CStatBjelkTvxRec* run, int span, SpanMoments& out) {
  auto* member = run ? Record<CStavTvxElem>(run->GetSpans(), span) : nullptr;
  auto* summary =
      member ? Record<CFeltKreftKBRec>(member->GetList(TEK_LIST_SPAN_FORCES), run->GetShownExtreme()) : nullptr;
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
    // Sizes are compared but the signed value is kept: a maximum of 2 and a minimum of -7 give 2
    // first and then -7. The flag lets the first value in even when it is 0, so an undeflected
    // beam still returns true.
    for (float value : {envelope->m_max, envelope->m_min})
      if (!found || std::fabs(value) > std::fabs(deflection)) {
        deflection = value;
        found = true;
      }
  }
  return found;
}
